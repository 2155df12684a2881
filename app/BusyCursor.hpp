#pragma once

#include <QCursor>
#include <QGuiApplication>

namespace varnel {

// The wait cursor over the whole application while a file is being worked
// on. end() gives the normal cursor back early, before the user is asked or
// told anything; otherwise it comes back when the object goes.
class BusyCursor {
public:
    BusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { end(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

    void end() {
        if (!m_busy) return;
        m_busy = false;
        QGuiApplication::restoreOverrideCursor();
    }

private:
    bool m_busy = true;
};

}  // namespace varnel
