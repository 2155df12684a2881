#pragma once

#include <QObject>
#include <QSet>

class QWidget;

namespace varnel {

// For measuring start-up from outside: with the environment variable
// VARNEL_CLOSE_AFTER_FIRST_PAINT set, each window - the start-up warning, then
// the main window - closes as soon as it has been painted for the first time,
// so the program ends once its main window has been on the screen. Without the
// variable this does nothing.
class CloseAfterFirstPaint : public QObject {
    Q_OBJECT

public:
    CloseAfterFirstPaint();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QSet<QWidget*> m_painted;
};

}  // namespace varnel
