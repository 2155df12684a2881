#pragma once

#include <QObject>
#include <atomic>
#include <chrono>
#include <exception>
#include <thread>

#include "BusyCursor.hpp"
#include "Prompts.hpp"

namespace varnel {

// Work on a thread of its own while the window's thread goes on handling
// events, with the busy cursor shown from start to end. Both kinds of
// prompts wait for work through it, each showing the user what it likes.
class BackgroundWork final : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kForever = std::chrono::milliseconds::max();

    // Starts the work at once.
    explicit BackgroundWork(const Work& work);
    // Asks the work to stop and waits for its end: no thread outlives the
    // command that started it.
    ~BackgroundWork() override;

    bool hasEnded() const { return m_ended; }
    bool stopRequested() const { return m_thread.get_stop_token().stop_requested(); }
    // Paints, timers and the like are handled until the work has ended or
    // limit has passed; true when it has ended. The user's input waits
    // meanwhile, and no window of the program closes or takes a drop, so
    // that no second command can start.
    bool waitWithoutInput(std::chrono::milliseconds limit);
    // Once the work has ended: false when a stop was asked for; otherwise
    // true, after raising again what the work raised.
    bool finish() const;

public slots:
    // The user's cancel: the work is asked to stop.
    void stop() { m_thread.request_stop(); }

signals:
    // Once the work has ended, when the window's thread handles events.
    void ended();

private:
    BusyCursor m_busy;
    std::exception_ptr m_failure;
    std::atomic<bool> m_ended{false};
    // Last, so the thread starts when everything it uses is there.
    std::jthread m_thread;
};

}  // namespace varnel
