/*
 * Runs a control's enter or exit handler from an event filter. Each FiltroFoco is a child of its
 * control, so it is deleted along with it, and it reacts to only the one focus event type it was
 * given.
 */
#include "dialogs/foco.h"

#include "dialogs/guarded.h"

#include <QEvent>
#include <QFocusEvent>
#include <QPointer>
#include <QWidget>

namespace dialogs {

namespace {

class FiltroFoco : public QObject {
public:
    FiltroFoco(QWidget *controle, QObject *contexto, QEvent::Type tipo, std::function<void()> handler)
        : QObject(controle)
        , m_contexto(contexto)
        , m_tipo(tipo)
        , m_handler(std::move(handler))
    {
        // The filter is installed on its own parent, so it stays installed exactly as long as the
        // control exists.
        controle->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != m_tipo)
            return false;
        const Qt::FocusReason motivo = static_cast<QFocusEvent *>(event)->reason();
        // Focus changes caused by window activation, pop-ups or the menu bar are ignored.
        if (motivo == Qt::ActiveWindowFocusReason || motivo == Qt::PopupFocusReason || motivo == Qt::MenuBarFocusReason)
            return false;
        // m_contexto is a QPointer, so once the context object is destroyed the handler is
        // skipped.
        if (m_contexto)
            guarded(m_contexto, m_handler);
        // Always false: the control still receives its focus event after the handler ran.
        return false;
    }

private:
    QPointer<QObject> m_contexto;
    QEvent::Type m_tipo;
    std::function<void()> m_handler;
};

} // namespace

void aoEntrar(QWidget *controle, QObject *contexto, std::function<void()> handler)
{
    new FiltroFoco(controle, contexto, QEvent::FocusIn, std::move(handler));
}

void aoSair(QWidget *controle, QObject *contexto, std::function<void()> handler)
{
    new FiltroFoco(controle, contexto, QEvent::FocusOut, std::move(handler));
}

} // namespace dialogs
