/*
 * Answers the module's messages and dialogs for widget tests without a human. message records each
 * message and returns the next queued answer or a fallback button. exec shows the dialog
 * offscreen, runs the next queued script on it and returns the dialog's result. clear resets the
 * recorded and queued state between phases of a test.
 */
#include "tests/support/scripted_modal.h"

#include "tests/support/offscreen_app.h"

#include <QCoreApplication>

namespace testsupport {

ScriptedModal::ScriptedModal() = default;

ScriptedModal::~ScriptedModal() = default;

QWidget *ScriptedModal::janela()
{
    // The window is made on first use and handed the services once; later calls return the same
    // widget.
    if (!m_janela) {
        m_janela = std::make_unique<QWidget>();
        entrega(m_janela.get());
    }
    return m_janela.get();
}

std::vector<QString> ScriptedModal::texts() const
{
    std::vector<QString> r;
    for (const auto &m : messages)
        r.push_back(m.text);
    return r;
}

void ScriptedModal::clear()
{
    messages.clear();
    answers.clear();
    dialogScripts.clear();
    dialogsRun.clear();
    unscriptedDialogs = 0;
}

dialogs::Button ScriptedModal::message(QWidget *, const dialogs::Message &m)
{
    messages.push_back(m);
    if (!answers.empty()) {
        const dialogs::Button b = answers.front();
        answers.pop_front();
        return b;
    }
    if (m.defaultButton != dialogs::Button::None)
        return m.defaultButton;
    // With no queued answer and no default button, the first offered button in this order is
    // taken: Ok, Yes, No, Cancel, Retry, Ignore, Abort. A message offering none of them gets Ok.
    for (dialogs::Button b : {dialogs::Button::Ok, dialogs::Button::Yes, dialogs::Button::No, dialogs::Button::Cancel,
                              dialogs::Button::Retry, dialogs::Button::Ignore, dialogs::Button::Abort}) {
        if (m.buttons.testFlag(b))
            return b;
    }
    return dialogs::Button::Ok;
}

int ScriptedModal::exec(QDialog *dialog)
{
    if (!dialog)
        return QDialog::Rejected;
    dialogsRun.push_back(QString::fromLatin1(dialog->metaObject()->className()));
    // The result starts as Rejected, so a script that neither accepts nor rejects still yields
    // Rejected.
    dialog->setResult(QDialog::Rejected);
    dialog->show();
    // One pass of the event loop lets the dialog's show handlers run before the script fills it.
    QCoreApplication::processEvents();
    if (dialogScripts.empty()) {
        ++unscriptedDialogs;
        dialog->reject();
    } else {
        DialogScript script = std::move(dialogScripts.front());
        dialogScripts.pop_front();
        // The script is popped before it runs, so a dialog that the script itself opens takes the
        // next queued script.
        script(*dialog);
    }
    if (dialog->isVisible())
        dialog->hide();
    return dialog->result();
}

} // namespace testsupport
