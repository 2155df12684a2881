#include "BackgroundWork.hpp"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>

namespace varnel {

namespace {

// Keeps every window from closing or taking a dropped file, which would
// start a command while another one runs.
class RefuseCloseAndDrop final : public QObject {
public:
    RefuseCloseAndDrop() { QCoreApplication::instance()->installEventFilter(this); }
    ~RefuseCloseAndDrop() override { QCoreApplication::instance()->removeEventFilter(this); }
    RefuseCloseAndDrop(const RefuseCloseAndDrop&) = delete;
    RefuseCloseAndDrop& operator=(const RefuseCloseAndDrop&) = delete;

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        switch (event->type()) {
            case QEvent::Close:
            case QEvent::DragEnter:
            case QEvent::DragMove:
            case QEvent::Drop: event->ignore(); return true;
            default: return false;
        }
    }
};

}  // namespace

BackgroundWork::BackgroundWork(const Work& work)
    : m_thread([this, work](std::stop_token stop) {
          try {
              work(stop);
          } catch (...) {
              m_failure = std::current_exception();
          }
          m_ended = true;
          // Sent on the window's thread, where whoever waits for it lives.
          QMetaObject::invokeMethod(this, &BackgroundWork::ended, Qt::QueuedConnection);
      }) {}

BackgroundWork::~BackgroundWork() {
    m_thread.request_stop();
    m_thread.join();
}

bool BackgroundWork::waitWithoutInput(std::chrono::milliseconds limit) {
    QEventLoop loop;
    connect(this, &BackgroundWork::ended, &loop, &QEventLoop::quit);
    QTimer timer;
    timer.setSingleShot(true);
    connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    if (limit != kForever) timer.start(limit);
    // Checked after connecting: an end from now on quits the loop.
    if (!hasEnded()) {
        const RefuseCloseAndDrop refuse;
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    return hasEnded();
}

bool BackgroundWork::finish() const {
    if (stopRequested()) return false;
    if (m_failure) std::rethrow_exception(m_failure);
    return true;
}

}  // namespace varnel
