#pragma once

namespace varnel {

// Qt's own texts - the buttons and pickers of its dialogs, the command-line
// parser's messages - in Simplified Chinese, as Varnel's are: from Qt's
// translations folder, or else from the copy a program built with a static
// Qt carries in its resources (:/i18n). Call once the application object
// exists; the texts stay installed for its life. Without either, Qt's
// English texts remain.
void InstallQtChineseTexts();

}  // namespace varnel
