#pragma once

#include <QDialog>

class QPushButton;

namespace varnel {

// The small modal window shown while a file is worked on for longer than a
// moment: what is being done, a bar that shows the work goes on and, where
// the work may be broken off, a "取消" button. A cancel - the button, Escape
// or the close box - is told once; the window then stays, its button
// disabled, until whoever shows it closes it at the work's end. Where there
// is no cancel, Escape and the close box do nothing.
class ProgressWindow final : public QDialog {
    Q_OBJECT

public:
    ProgressWindow(const QString& text, bool cancellable, QWidget* owner);

    void reject() override;

signals:
    void cancelled();

private:
    QPushButton* m_cancel = nullptr;
};

}  // namespace varnel
