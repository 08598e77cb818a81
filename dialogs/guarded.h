#pragma once

// How the module's event handlers end on a failure.
//
// An operation that has shown its own message to the operator ends with
//     throw dialogs::SilentAbort();
// which stops the handler and shows nothing more. The other exceptions that
// escape a handler are told apart by type (env/errors.h):
//   - env::DeviceError: its warning, as the device asked for it (a message box
//     with its title and icon and an OK button);
//   - anything else (db::Error, env::ModuleError, ...): the exception handler
//     of the sender's services (dialogs/servicos.h), the error dialog's
//     TF_Erro::Translate once the host has synchronised the module (DBSync),
//     a plain error box before that or for a sender without services.
//
// Every handler runs guarded, either connected with connectGuarded:
//     dialogs::connectGuarded(B_OK, &QToolButton::clicked, this, &TF_X::B_OKClick);
// or wrapped by hand:
//     connect(edit, &QLineEdit::editingFinished, this, [this] {
//         dialogs::guarded(this, [&] { Edit2Exit(); });
//     });
// An application that the module owns is a GuardedApplication, whose notify()
// does the same for exceptions thrown from event overrides.

#include "dialogs/servicos.h"
#include "env/errors.h"

#include <QApplication>
#include <QObject>
#include <QString>

#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

namespace dialogs {

// The operation was cancelled after it showed its own message (the layers
// below the forms throw the same type).
using SilentAbort = env::SilentAbort;

// Throws SilentAbort: the end of an operation that has shown its own message.
[[noreturn]] void Abort();

// Shows a device's warning the way the device asked for it. Forms that go on
// after a device failed (the station keeps running without its scale) catch
// env::DeviceError and call this.
void showDeviceError(QWidget *parent, const env::DeviceError &error);

// Gives an escaped exception to the handler. A failure of the handler itself
// (for example the translation query on a lost connection) is shown as a plain
// error box, so the operator always learns that the operation failed.
void handleException(QObject *sender, const std::exception &error);
void handleUnknownException(QObject *sender);

// Runs f; SilentAbort ends it quietly, any other exception goes to the handler.
// Returns true when f completed.
template<class F>
bool guarded(QObject *sender, F &&f)
{
    try {
        std::forward<F>(f)();
        return true;
    } catch (const SilentAbort &) {
        return false;
    } catch (const std::exception &e) {
        handleException(sender, e);
        return false;
    } catch (...) {
        handleUnknownException(sender);
        return false;
    }
}

// Connects a signal to a member handler of the receiver, run guarded. The
// handler may take fewer arguments than the signal carries (the first ones).
template<class Sender, class Signal, class Receiver, class Owner, class Ret, class... Args>
QMetaObject::Connection connectGuarded(const Sender *sender, Signal signal, Receiver *receiver,
                                       Ret (Owner::*handler)(Args...))
{
    static_assert(std::is_base_of_v<Owner, Receiver>, "the handler must be a member of the receiver");
    return QObject::connect(sender, signal, receiver, [receiver, handler](Args... args) {
        guarded(receiver, [&] { (receiver->*handler)(std::forward<Args>(args)...); });
    });
}

// The same for a lambda or other callable without arguments.
template<class Sender, class Signal, class F>
QMetaObject::Connection connectGuarded(const Sender *sender, Signal signal, QObject *context, F f)
{
    return QObject::connect(sender, signal, context, [context, f]() mutable { guarded(context, f); });
}

// An application whose event delivery runs guarded.
class GuardedApplication : public QApplication {
public:
    GuardedApplication(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};

// The text of an exception as the module shows and translates it.
QString exceptionText(const std::exception &error);

} // namespace dialogs
