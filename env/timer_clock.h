#pragma once

// The clock of time that passes: monotonic milliseconds, and calls made after
// a number of them. Every wait of the station and its devices (the scale's
// silence, the pause before a TCP scale connects, the lamp, the reader's
// window, the retry of a lost scale) asks this clock, through env::Timer and
// env::callAfter (env/environment.h), never Qt's wall clock directly.
//
// Production uses the system's clock (env::systemTimerClock(): Qt's timers and
// its monotonic clock). A test installs a clock that moves only when the test
// moves it (testsupport::TestEnvironment::advance), so time rules are tested
// exactly and no test sleeps for a timer.

#include <QObject>
#include <QtGlobal>

#include <functional>
#include <memory>

namespace env {

// A call a clock has promised. cancel() before it runs and it never runs;
// dropping the handle leaves the call armed.
class ScheduledCall {
public:
    virtual ~ScheduledCall() = default;
    virtual void cancel() = 0;
};

class TimerClock {
public:
    virtual ~TimerClock() = default;

    // Milliseconds from an origin of the clock's own; never goes back.
    virtual qint64 now() const = 0;

    // Calls `callback` once, `ms` (at least 0) after now, on the thread of
    // `context` (never null), unless `context` is destroyed or the call
    // cancelled first. Calls due at the same moment run in the order they
    // were made. Called from the thread of `context`.
    virtual std::unique_ptr<ScheduledCall> callAfter(int ms, QObject *context, std::function<void()> callback) = 0;
};

// The system's clock: Qt's timers (precise to the millisecond) and its
// monotonic clock. Never null; shared by the whole process.
std::shared_ptr<TimerClock> systemTimerClock();

} // namespace env
