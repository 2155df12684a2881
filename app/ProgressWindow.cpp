#include "ProgressWindow.hpp"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "ApplicationNames.hpp"
#include "LayoutUnits.hpp"
#include "Translations.hpp"
#include "texts/UserTexts.hpp"

namespace varnel {

namespace {

// The 8-point font of Varnel's other small windows.
constexpr LayoutUnits kUnits{6, 13};

//   objectName     x   y  width height
constexpr ControlPlace kText{"text", 7, 7, 166, 10};
constexpr ControlPlace kBar{"bar", 7, 20, 166, 9};
constexpr ControlPlace kCancelButton{"cancel", 123, 36, 50, 14};
constexpr int kWidth = 180;
constexpr int kHeightWithCancel = 57;
constexpr int kHeightWithout = 36;

}  // namespace

ProgressWindow::ProgressWindow(const QString& text, bool cancellable, QWidget* owner)
    : QDialog(owner, cancellable ? Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                       Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                                 : Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setWindowTitle(executableBaseName());
    setModal(true);
    setFixedSize(kUnits.x(kWidth), kUnits.y(cancellable ? kHeightWithCancel : kHeightWithout));
    QFont font = this->font();
    font.setPointSize(8);
    setFont(font);

    auto* label = placeControl(new QLabel(text, this), kText, kUnits);
    label->setTextFormat(Qt::PlainText);
    // No measure of how far the work has come: the bar only moves.
    auto* bar = placeControl(new QProgressBar(this), kBar, kUnits);
    bar->setRange(0, 0);
    bar->setTextVisible(false);
    if (cancellable) {
        m_cancel = placeControl(new QPushButton(userText(kCancel), this), kCancelButton, kUnits);
        connect(m_cancel, &QPushButton::clicked, this, &ProgressWindow::reject);
    }
}

void ProgressWindow::reject() {
    if (m_cancel == nullptr || !m_cancel->isEnabled()) return;
    m_cancel->setEnabled(false);
    emit cancelled();
}

}  // namespace varnel
