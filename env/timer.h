#pragma once

// A timer on the environment's clock (env/timer_clock.h), used the way QTimer
// is: an interval, single-shot or repeating, start/stop/isActive and the
// timeout signal.
//
//   Timer1 = new env::Timer(this);
//   Timer1->setInterval(500);
//   connect(Timer1, &env::Timer::timeout, this, &TF_X::Timer1Timer);
//   Timer1->start();
//
// start() takes the clock installed at that moment and arms the timer on it;
// stop() and a new start() disarm it there. A repeating timer is due every
// interval from its start, however late a timeout ran (one that ran more than
// an interval late counts the next interval from then, without a burst); it
// is re-armed before timeout is emitted (so a handler may stop it), a
// single-shot one is inactive when timeout is emitted. Runs on the thread that
// owns it; a timer may be deleted in its own timeout handler.

#include <QObject>

#include <memory>

namespace env {

class ScheduledCall;
class TimerClock;

class Timer : public QObject {
    Q_OBJECT
public:
    explicit Timer(QObject *parent = nullptr);
    ~Timer() override;

    void setInterval(int ms); // a running timer keeps its moment until started again
    int interval() const { return m_interval; }
    void setSingleShot(bool singleShot) { m_singleShot = singleShot; }
    bool isSingleShot() const { return m_singleShot; }
    bool isActive() const { return m_call != nullptr; }

    // (Re)starts it: timeout after interval() ms from now.
    void start();
    // setInterval(ms), then start().
    void start(int ms);
    void stop();

Q_SIGNALS:
    void timeout();

private:
    void arm();
    void fire();

    int m_interval = 0;
    bool m_singleShot = false;
    std::shared_ptr<TimerClock> m_clock; // the one it was started on
    qint64 m_due = 0;                    // its next moment on that clock
    std::unique_ptr<ScheduledCall> m_call;
};

} // namespace env
