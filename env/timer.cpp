#include "env/timer.h"

#include "env/environment.h"
#include "env/timer_clock.h"

#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <chrono>

namespace env {

namespace {

class QtCall : public ScheduledCall {
public:
    explicit QtCall(QTimer *timer) : m_timer(timer) {}
    void cancel() override
    {
        if (m_timer) {
            m_timer->stop();
            m_timer->deleteLater();
        }
    }

private:
    QPointer<QTimer> m_timer;
};

class QtTimerClock : public TimerClock {
public:
    qint64 now() const override
    {
        using namespace std::chrono;
        return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    }

    std::unique_ptr<ScheduledCall> callAfter(int ms, QObject *context, std::function<void()> callback) override
    {
        // One QTimer per call, a child of the context so that it goes with it.
        // It leaves its parent before the call runs: a callback that deletes
        // its context does not delete the timer that is calling it.
        auto *timer = new QTimer(context);
        timer->setSingleShot(true);
        timer->setTimerType(Qt::PreciseTimer);
        QObject::connect(timer, &QTimer::timeout, context, [timer, callback = std::move(callback)] {
            timer->setParent(nullptr);
            timer->deleteLater();
            callback();
        });
        timer->start(std::max(0, ms));
        return std::make_unique<QtCall>(timer);
    }
};

} // namespace

std::shared_ptr<TimerClock> systemTimerClock()
{
    static const auto clock = std::make_shared<QtTimerClock>();
    return clock;
}

// ---------------------------------------------------------------- Timer

Timer::Timer(QObject *parent) : QObject(parent) {}

Timer::~Timer()
{
    stop();
}

void Timer::setInterval(int ms)
{
    m_interval = std::max(0, ms);
}

void Timer::start()
{
    stop();
    m_clock = timerClock();
    m_due = m_clock->now() + m_interval;
    arm();
}

void Timer::start(int ms)
{
    setInterval(ms);
    start();
}

void Timer::stop()
{
    if (m_call) {
        m_call->cancel();
        m_call.reset();
    }
}

void Timer::arm()
{
    m_call = m_clock->callAfter(int(std::max<qint64>(0, m_due - m_clock->now())), this, [this] { fire(); });
}

void Timer::fire()
{
    // The call that is running is spent: a repeating timer is armed again
    // first, so its handler may stop it (or delete the timer).
    if (m_singleShot) {
        m_call.reset();
    } else {
        m_due += m_interval;
        const qint64 now = m_clock->now();
        if (m_due < now)
            m_due = now + m_interval;
        arm();
    }
    Q_EMIT timeout();
}

} // namespace env
