/*
 * Shows the module's modal interactions in production and sends each one to the right service.
 * showMessage picks the service (the parent's, else the message window's), first moving to the
 * user-interface thread when called from a worker. ProductionModalService::message then runs the
 * caller's prepared window, builds a standard message, or assembles a QMessageBox from kBotoes. A
 * window reports the button it closed with through the "modalButton" property: setButtonOf writes
 * it and buttonOf reads it back.
 */
#include "dialogs/modal.h"

#include "dialogs/mensagens.h"
#include "dialogs/servicos.h"
#include "dialogs/som_erro.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QThread>

namespace dialogs {

namespace {

QString trModal(const char *text)
{
    return QCoreApplication::translate("dialogs::Modal", text);
}

// Icon::None, and any value the switch does not name, gives NoIcon.
QMessageBox::Icon iconeQt(Icon icon)
{
    switch (icon) {
    case Icon::Information:
        return QMessageBox::Information;
    case Icon::Warning:
        return QMessageBox::Warning;
    case Icon::Error:
        return QMessageBox::Critical;
    case Icon::Question:
        return QMessageBox::Question;
    case Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

struct BotaoInfo {
    Button button;
    QMessageBox::ButtonRole role;
    const char *texto;
};

// The order in which the buttons stand in the box, with the module's own texts.
const BotaoInfo kBotoes[] = {
    {Button::Yes, QMessageBox::YesRole, QT_TRANSLATE_NOOP("dialogs::Modal", "&Sim")},
    {Button::No, QMessageBox::NoRole, QT_TRANSLATE_NOOP("dialogs::Modal", "&Não")},
    {Button::Ok, QMessageBox::AcceptRole, QT_TRANSLATE_NOOP("dialogs::Modal", "&OK")},
    {Button::Cancel, QMessageBox::RejectRole, QT_TRANSLATE_NOOP("dialogs::Modal", "&Cancela")},
    {Button::Abort, QMessageBox::RejectRole, QT_TRANSLATE_NOOP("dialogs::Modal", "&Abortar")},
    {Button::Retry, QMessageBox::AcceptRole, QT_TRANSLATE_NOOP("dialogs::Modal", "&Repetir")},
    {Button::Ignore, QMessageBox::AcceptRole, QT_TRANSLATE_NOOP("dialogs::Modal", "&Ignorar")},
};

} // namespace

QString defaultTitle(Icon icon)
{
    switch (icon) {
    case Icon::Warning:
        return trModal("Aviso");
    case Icon::Error:
        return trModal("Erro");
    case Icon::Question:
        return trModal("Confirmação");
    case Icon::Information:
        return trModal("Informação");
    case Icon::None:
        break;
    }
    return trModal("Mensagem");
}

// A stored 0 (Button::None) counts as unset. A window closed without its own buttons, for example
// rejected by Esc, then reads as Cancel, and an accepted one reads as Ok.
Button buttonOf(const QDialog *dialog)
{
    if (!dialog)
        return Button::None;
    const QVariant v = dialog->property("modalButton");
    if (v.isValid() && v.toInt() != 0)
        return Button(v.toInt());
    return dialog->result() == QDialog::Accepted ? Button::Ok : Button::Cancel;
}

void setButtonOf(QDialog *dialog, Button button)
{
    if (dialog)
        dialog->setProperty("modalButton", int(button));
}

namespace {

// A message's service: the parent's, else that of the module window that shows it.
ModalService &servicoDaMensagem(QWidget *parent, const Message &m)
{
    // The || binds before ?:, so the window's own service answers only when the parent has no
    // services and a window is attached.
    return servicosDe(parent) || !m.dialog ? modalDe(parent) : modalDe(m.dialog);
}

} // namespace

Button showMessage(QWidget *parent, const Message &m)
{
    QCoreApplication *app = QCoreApplication::instance();
    // With no application object, or when already on its thread, the call runs directly; a
    // blocking queued call made from that thread would deadlock.
    if (app && QThread::currentThread() != app->thread()) {
        // A worker's message: the window lives on the user-interface thread and
        // the worker waits for the operator.
        Button answer = Button::None;
        // BlockingQueuedConnection keeps the worker waiting until the lambda has run, so answer,
        // parent and m, captured by reference, outlive the call.
        QMetaObject::invokeMethod(
            app, [&] { answer = servicoDaMensagem(parent, m).message(parent, m); }, Qt::BlockingQueuedConnection);
        return answer;
    }
    return servicoDaMensagem(parent, m).message(parent, m);
}

int execDialog(QDialog *dialog)
{
    return modalDe(dialog).exec(dialog);
}

Button ProductionModalService::message(QWidget *parent, const Message &m)
{
    if (m.dialog) {
        // Clears any value left by an earlier showing of the same window, so it is not read as
        // this showing's answer.
        setButtonOf(m.dialog, Button::None);
        m.dialog->exec();
        return buttonOf(m.dialog);
    }
    if (m.kind == MessageKind::MensagemPadrao) {
        // A standard message asked for without its window: build it here.
        TF_MensagemPadrao form(parent);
        form.Prepara(m.text, m.fontSize, m.errorSound);
        form.exec();
        return Button::Ok;
    }

    QMessageBox box(parent);
    box.setIcon(iconeQt(m.icon));
    box.setWindowTitle(m.title.isEmpty() ? defaultTitle(m.icon) : m.title);
    box.setText(m.text);
    if (m.fontSize > 0) {
        QFont f = box.font();
        f.setPointSize(m.fontSize);
        box.setFont(f);
    }
    // An empty button set still gets an Ok button, so the box always has a way out.
    const Buttons botoes = m.buttons ? m.buttons : Buttons(Button::Ok);
    QAbstractButton *padrao = nullptr;
    QAbstractButton *escape = nullptr;
    std::vector<std::pair<QAbstractButton *, Button>> mapa;
    // Walking kBotoes rather than the flags fixes the on-screen order ("&Sim", "&Não", "&OK",
    // ...), whatever order the caller combined the flags in.
    for (const BotaoInfo &b : kBotoes) {
        if (!botoes.testFlag(b.button))
            continue;
        QPushButton *pb = box.addButton(trModal(b.texto), b.role);
        pb->setMinimumSize(96, 36); // big enough for a gloved hand
        mapa.emplace_back(pb, b.button);
        if (b.button == m.defaultButton)
            padrao = pb;
        // The first No or Cancel in table order becomes the Esc button; with Yes|No|Cancel that is
        // "&Não".
        if (b.button == Button::Cancel || b.button == Button::No)
            escape = escape ? escape : pb;
    }
    // With no matching defaultButton, the first button in table order is the default, e.g. "&Sim"
    // for Yes|No.
    if (!padrao && !mapa.empty())
        padrao = mapa.front().first;
    if (padrao)
        box.setDefaultButton(qobject_cast<QPushButton *>(padrao));
    // A single button of any kind, such as a lone "&OK", also answers Esc.
    if (!escape && mapa.size() == 1)
        escape = mapa.front().first;
    if (escape)
        box.setEscapeButton(escape);
    if (m.errorSound)
        TocaSomErro();
    box.exec();
    // A box closed without a click counts as its escape button; with neither, the loop matches
    // nothing and None is returned.
    QAbstractButton *escolhido = box.clickedButton() ? box.clickedButton() : escape;
    for (const auto &[widget, button] : mapa) {
        if (escolhido == widget)
            return button;
    }
    return Button::None;
}

// A null dialog counts as rejected and nothing is run.
int ProductionModalService::exec(QDialog *dialog)
{
    return dialog ? dialog->exec() : QDialog::Rejected;
}

} // namespace dialogs
