#pragma once

// The scripted modal-interaction service of the widget tests.
//
//   testsupport::ScriptedModal modal;              // the service of the windows it is handed to
//   modal.entrega(&form);                          // (or a module object built on it)
//   modal.answers.push_back(dialogs::Button::Yes); // answers to questions, in order
//   modal.onDialog<dialogs::TF_VerificaSenha>([](dialogs::TF_VerificaSenha &d) {
//       d.Senha->setText("supervisor");
//       d.SpeedButton2Click();                      // fill and confirm, as the operator would
//   });
//   ... run the code under test ...
//   EXPECT_EQ(modal.messages.at(0).text, "...");
//
// Every message is recorded (text, kind, icon, font size, error sound). A
// message takes the next queued answer; with none queued, its default button
// (else Ok, else Yes, else the first of its buttons). A dialog run through
// execDialog is shown offscreen (its show handlers run), the next dialog
// script fills and closes it, and exec returns the dialog's result; with no
// script queued the dialog is rejected. Nothing ever waits for a human.

#include "dialogs/modal.h"
#include "dialogs/servicos.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QString>
#include <QWidget>

#include <deque>
#include <memory>
#include <functional>
#include <vector>

namespace testsupport {

class ScriptedModal : public dialogs::ModalService {
public:
    ScriptedModal();
    ~ScriptedModal() override;

    ScriptedModal(const ScriptedModal &) = delete;
    ScriptedModal &operator=(const ScriptedModal &) = delete;

    // Services on this script, for the windows a test makes itself (a
    // module object built on the script has services of its own).
    dialogs::ServicosModulo servicos{*this};
    void entrega(QObject *janela) { dialogs::entregaServicos(janela, servicos); }
    // A window on these services, the parent for a message or form that a
    // test shows without a window of its own.
    QWidget *janela();

    std::vector<dialogs::Message> messages;
    std::deque<dialogs::Button> answers;

    using DialogScript = std::function<void(QDialog &)>;
    std::deque<DialogScript> dialogScripts;
    std::vector<QString> dialogsRun; // class names of the dialogs run, in order
    int unscriptedDialogs = 0;       // dialogs rejected for want of a script

    // Queues a script for the next dialog; it fails the test when the dialog is of another class.
    template<class D>
    void onDialog(std::function<void(D &)> script)
    {
        dialogScripts.push_back([script](QDialog &d) {
            auto *typed = dynamic_cast<D *>(&d);
            ASSERT_NE(typed, nullptr) << "unexpected dialog " << d.metaObject()->className();
            script(*typed);
        });
    }
    void onAnyDialog(DialogScript script) { dialogScripts.push_back(std::move(script)); }

    // Texts of the recorded messages, in order.
    std::vector<QString> texts() const;
    const dialogs::Message &last() const { return messages.back(); }
    void clear();

    dialogs::Button message(QWidget *parent, const dialogs::Message &m) override;
    int exec(QDialog *dialog) override;

private:
    std::unique_ptr<QWidget> m_janela;
};

} // namespace testsupport
