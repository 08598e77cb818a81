/*
 * Carries an escaped exception to the operator. handleException drops SilentAbort and shows device
 * errors in their own boxes. Everything else goes to the services' handler, with a plain error box
 * as the fallback when no handler exists or when the handler itself throws. GuardedApplication
 * routes every event delivery through guarded.
 */
#include "dialogs/guarded.h"

#include "dialogs/modal.h"

#include <QCoreApplication>
#include <QWidget>
#include <QtGlobal>

namespace dialogs {

namespace {

QWidget *janelaDe(QObject *sender)
{
    // Walks up the parents to the first widget and returns its top-level window; a sender with no
    // widget among its ancestors gives nullptr.
    for (QObject *o = sender; o; o = o->parent()) {
        if (auto *w = qobject_cast<QWidget *>(o))
            return w->window();
    }
    return nullptr;
}

Icon iconeDe(env::DeviceError::Icon icone)
{
    switch (icone) {
    case env::DeviceError::Icon::Error:
        return Icon::Error;
    case env::DeviceError::Icon::Information:
        return Icon::Information;
    case env::DeviceError::Icon::Warning:
        break;
    }
    // Warning, and any value the switch does not list, give Icon::Warning.
    return Icon::Warning;
}

// Over the sender's window, through the sender's services (which the sender
// may have without being inside a window: the module's own objects).
void mostra(QObject *sender, const Message &m)
{
    QWidget *janela = janelaDe(sender);
    // A window without services falls back to the sender's modal service, which still receives the
    // window, possibly null, as its parent.
    if (janela && servicosDe(janela))
        showMessage(janela, m);
    else
        modalDe(sender).message(janela, m);
}

void caixaDeErro(QObject *sender, const QString &texto)
{
    Message m;
    m.kind = MessageKind::MessageBox;
    m.icon = Icon::Error;
    m.buttons = Button::Ok;
    m.text = texto;
    mostra(sender, m);
}

Message avisoDoDispositivo(const env::DeviceError &error)
{
    Message m;
    m.kind = MessageKind::MessageBox;
    m.title = error.title();
    m.text = error.text();
    m.icon = iconeDe(error.icon());
    m.buttons = Button::Ok;
    return m;
}

} // namespace

void Abort()
{
    throw SilentAbort();
}

QString exceptionText(const std::exception &error)
{
    return QString::fromUtf8(error.what());
}

void showDeviceError(QWidget *parent, const env::DeviceError &error)
{
    showMessage(parent, avisoDoDispositivo(error));
}

void handleException(QObject *sender, const std::exception &error)
{
    // Checked first: SilentAbort means a message was already shown.
    if (dynamic_cast<const SilentAbort *>(&error))
        return;
    // A device's warning is the operator's text already, with its own box.
    if (const auto *dispositivo = dynamic_cast<const env::DeviceError *>(&error)) {
        mostra(sender, avisoDoDispositivo(*dispositivo));
        return;
    }
    const ServicosModulo *servicos = servicosDe(sender);
    // A copy of the stored handler; an empty one means no handler is installed.
    const ExceptionHandler handler = servicos ? servicos->tratador : ExceptionHandler();
    if (!handler) {
        caixaDeErro(sender, exceptionText(error));
        return;
    }
    try {
        handler(sender, error);
    } catch (const SilentAbort &) {
    } catch (const std::exception &e) {
        caixaDeErro(sender, exceptionText(e));
    } catch (...) {
        // A non-standard exception from the handler has no text, so a fixed one is shown.
        caixaDeErro(sender, QCoreApplication::translate("dialogs::Guarded", "Erro desconhecido."));
    }
}

void handleUnknownException(QObject *sender)
{
    // A non-standard exception is wrapped in a type with a fixed what(), so it follows the same
    // path as the others.
    struct Desconhecido : std::exception {
        const char *what() const noexcept override { return "Unknown error"; }
    };
    handleException(sender, Desconhecido());
}

GuardedApplication::GuardedApplication(int &argc, char **argv) : QApplication(argc, argv) {}

bool GuardedApplication::notify(QObject *receiver, QEvent *event)
{
    bool tratado = false;
    // Exceptions thrown while any receiver handles an event are caught here; on a failure tratado
    // stays false, so the event counts as not handled.
    guarded(receiver, [&] { tratado = QApplication::notify(receiver, event); });
    return tratado;
}

} // namespace dialogs
