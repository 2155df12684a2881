#include "CloseAfterFirstPaint.hpp"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace varnel {

CloseAfterFirstPaint::CloseAfterFirstPaint() {
    if (qEnvironmentVariableIsSet("VARNEL_CLOSE_AFTER_FIRST_PAINT")) qApp->installEventFilter(this);
}

bool CloseAfterFirstPaint::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        // The window is painted before its children, all in one pass: closing
        // it once the pass is over leaves the whole window painted.
        if (widget->isWindow() && !m_painted.contains(widget)) {
            m_painted.insert(widget);
            QTimer::singleShot(0, widget, &QWidget::close);
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace varnel
