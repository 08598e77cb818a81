#pragma once

// The one place for what the station takes from the machine it runs on, and
// what a test replaces: the server's and the local clock, the clock of time
// that passes (every timer), the workstation's name, the module's folders,
// the error-sound player, and the transports that reach the printer and the
// scale.
//
// Callers read it through the accessors below (env::localNow(),
// env::moduleFolder(), ...). A program installs its environment once, before
// the first window or the first session: the host library on its first call,
// each command-line tool in main(). Tests install fakes with
// testsupport::TestEnvironment (tests/support/test_environment.h), which puts
// back the previous environment when it goes.
//
// Until something is installed the system's environment is in use (see
// systemEnvironment()). Reading and installing are thread-safe: the label
// worker reads the clocks and the printer transport while the user-interface
// thread runs.
//
// Time that passes (env/timer_clock.h) is one clock: monotonic milliseconds
// (monotonicNow) and calls after a number of them (callAfter, and env::Timer,
// env/timer.h, for the timers of the windows and the devices). Nothing in the
// station or its devices waits on Qt's wall clock directly (no QTimer, no
// sleep), so a test that installs a manual clock decides when time passes:
//   - a call or a timer fires only when the clock reaches its moment, in the
//     order of those moments (calls due at the same one in the order they
//     were made); a repeating timer is due again an interval after its moment;
//   - a timer or call stays on the clock it was armed on when another
//     environment is installed meanwhile;
//   - testsupport::TestEnvironment installs such a clock and moves it with
//     advance(ms): every call due by then runs, each one's queued events run
//     after it, and the fixed date-times (serverNow, localNow) move along by
//     the same milliseconds.

#include "env/printer_transport.h"
#include "env/scale_transport.h"
#include "env/timer_clock.h"

#include <QString>

#include <functional>
#include <memory>

namespace env {

// A date-time of the station: days since 30 Dec 1899, local time, the time of
// day as the fraction (db::DateTime).
using Clock = std::function<double()>;

struct Environment {
    // What SYSDATE reads in the sessions the module opens (db::Connection).
    // Empty: the system clock.
    Clock serverClock;
    // The workstation's own clock. Empty: the system clock.
    Clock localClock;
    // The clock of time that passes: every timer and delayed call. Null: the
    // system's (systemTimerClock()).
    std::shared_ptr<TimerClock> timerClock;

    // The terminal client's name, the variable "ClientName" (a null text: the
    // variable is not set). Empty: the process environment.
    std::function<QString()> clientName;
    // The computer's name. Empty: the host name without its domain.
    std::function<QString()> computerName;

    // The module's folder for local files (PORT.INI, print files). Empty:
    // ESTACAO_MODULE_DIR, else <temporary folder>/QUILLORA (see folders.h).
    QString moduleFolder;
    // The folder of the serial and printer devices. Empty: ESTACAO_DEVICE_DIR, else /dev.
    QString deviceFolder;
    // The folder of the sound files. Empty: the installation's (dialogs/som_erro.h).
    QString soundsFolder;

    // Plays the error sound: a WAV file, or an empty text for the system beep.
    // Empty: nothing is played (a program with a window installs its player).
    std::function<void(const QString &file)> soundPlayer;

    // Null: a transport that refuses every job with a clear error.
    std::shared_ptr<PrinterTransport> printerTransport;
    // Null: a factory that refuses with a clear error.
    std::shared_ptr<ScaleTransportFactory> scaleTransports;
};

// The machine's own environment: the system clocks, names and folders, no
// sound player, and no transports.
Environment systemEnvironment();

// The environment in use (a copy).
Environment current();
// Installs an environment for the whole process and returns the one it replaces.
Environment install(Environment environment);

// ---------------------------------------------------------------- accessors

double serverNow();
double localNow();

// Never null: the installed clock of time that passes, or the system's.
std::shared_ptr<TimerClock> timerClock();
// Its monotonic milliseconds.
qint64 monotonicNow();
// QTimer::singleShot on that clock: `callback` runs on the thread of `context`
// (never null) `ms` after now, unless `context` is destroyed first. Call it
// from that thread.
void callAfter(int ms, QObject *context, std::function<void()> callback);

QString clientName(); // null when "ClientName" is not set
QString computerName();

// Folders, without a trailing slash. The module folder is created when missing.
QString moduleFolder();
QString deviceFolder();
QString soundsFolder(); // empty: the installation's default

// Plays the error sound through the installed player; never throws.
void playErrorSound(const QString &file);

// Never null: the installed transport, or one that throws TransportError.
std::shared_ptr<PrinterTransport> printerTransport();
// Never null: the installed factory, or one that throws std::runtime_error.
std::shared_ptr<ScaleTransportFactory> scaleTransports();

} // namespace env
