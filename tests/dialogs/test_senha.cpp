// The two password dialogs: a second connection with the typed credentials.

#include "dialogs/verifica_senha.h"

#include "db/connection.h"
#include "tests/support/module_session.h"
#include "tests/support/offscreen_app.h"
#include "tests/support/scripted_modal.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QToolButton>

using namespace dialogs;
using testsupport::ModuleSession;
using testsupport::ScriptedModal;

TEST(TF_VerificaSenha, RightCredentialsConnectAndClose)
{
    // ModuleSession supplies the logged-in session whose user the dialog proposes and whose
    // database file the second connection must use.
    ModuleSession ms;
    ScriptedModal modal;
    TF_VerificaSenha dlg;
    modal.entrega(&dlg);
    modal.onDialog<TF_VerificaSenha>([&](TF_VerificaSenha &d) {
        EXPECT_EQ(d.Usuario->text(), "ORVEK") << "the session's user by default";
        EXPECT_EQ(d.focusWidget(), d.Senha);
        d.Usuario->clear();
        // insert goes through the field's typing path, which upper-cases the user.
        d.Usuario->insert("supervisor"); // typed: upper case as it is typed
        EXPECT_EQ(d.Usuario->text(), "SUPERVISOR");
        // The password field lower-cases what is typed, so the check uses "supervisor".
        d.Senha->insert("SuperVisor"); // the password is typed in lower case
        EXPECT_EQ(d.Senha->text(), "supervisor");
        EXPECT_EQ(d.Senha->echoMode(), QLineEdit::Password);
        testsupport::grab(&d, "verifica_senha");
        d.Senha->setFocus();
        // Enter in the password runs the check; with a matching pair the dialog accepts.
        testsupport::pressKey(d.Senha, Qt::Key_Return);
    });
    EXPECT_EQ(execDialog(&dlg), QDialog::Accepted);
    EXPECT_TRUE(dlg.Conectou);
    EXPECT_EQ(dlg.Usuario->text(), "SUPERVISOR");
    // Database_Login is a separate connection made with the typed user to the session's database
    // file.
    ASSERT_TRUE(dlg.Database_Login);
    EXPECT_TRUE(dlg.Database_Login->connected());
    EXPECT_EQ(dlg.Database_Login->handle()->user(), "SUPERVISOR");
    EXPECT_EQ(dlg.Database_Login->handle()->file(), ms.file);
    EXPECT_TRUE(modal.messages.empty());
}

TEST(TF_VerificaSenha, WrongCredentialsKeepTheDialogOpen)
{
    ModuleSession ms;
    ScriptedModal modal;
    TF_VerificaSenha dlg;
    modal.entrega(&dlg);
    // Set before exec, this user is kept instead of the session's.
    dlg.Usuario->setText("SUPERVISOR"); // the caller's user wins over the session's
    modal.onDialog<TF_VerificaSenha>([&](TF_VerificaSenha &d) {
        EXPECT_EQ(d.Usuario->text(), "SUPERVISOR");
        d.Senha->setText("errada");
        d.Senha->setFocus();
        // Esc in the password runs the check, it does not cancel.
        testsupport::pressKey(d.Senha, Qt::Key_Escape);
        EXPECT_TRUE(d.isVisible());
        EXPECT_FALSE(d.Conectou);
        ASSERT_EQ(modal.messages.size(), 1u);
        EXPECT_EQ(modal.last().text, "Senha e usuário não combinam !");
        EXPECT_EQ(modal.last().icon, Icon::Error);
        // After a failed check the focus returns to the password for another try.
        EXPECT_EQ(d.focusWidget(), d.Senha);
        // Enter in the user field moves on to the password.
        d.Usuario->setFocus();
        testsupport::pressKey(d.Usuario, Qt::Key_Return);
        EXPECT_EQ(d.focusWidget(), d.Senha);
        d.SpeedButton1->click(); // "&Cancela"
    });
    EXPECT_EQ(execDialog(&dlg), QDialog::Rejected);
    EXPECT_FALSE(dlg.Conectou);
}

TEST(TF_LoginLiberacaoPesagemDesossa, ReportsTheUserAndItsId)
{
    ModuleSession ms;
    ScriptedModal modal;
    // The user's id is read from the catalog so the dialog's UserCode can be compared with it.
    const qint64 id =
        ms.exec("SELECT USER_ID FROM ALL_USERS WHERE USERNAME = 'SUPERVISOR'").rows.at(0).at(0).asInteger();

    TF_LoginLiberacaoPesagemDesossa dlg;
    modal.entrega(&dlg);
    modal.onDialog<TF_LoginLiberacaoPesagemDesossa>([&](TF_LoginLiberacaoPesagemDesossa &d) {
        EXPECT_EQ(d.Edit1->text(), "ORVEK");
        // Edit1 holds the user and Edit2 the password, which starts with the focus.
        EXPECT_EQ(d.focusWidget(), d.Edit2);
        d.Edit1->setText("SUPERVISOR");
        d.Edit2->setText("supervisor");
        testsupport::grab(&d, "liberacao");
        // The keypad Enter runs the check here just as Return does in TF_VerificaSenha.
        testsupport::pressKey(d.Edit2, Qt::Key_Enter);
    });
    EXPECT_EQ(execDialog(&dlg), QDialog::Accepted);
    EXPECT_TRUE(dlg.Conected);
    // On success the dialog reports the user and its id.
    EXPECT_EQ(dlg.Username, "SUPERVISOR");
    EXPECT_EQ(dlg.UserCode, id);

    TF_LoginLiberacaoPesagemDesossa errado;
    modal.entrega(&errado);
    modal.onDialog<TF_LoginLiberacaoPesagemDesossa>([&](TF_LoginLiberacaoPesagemDesossa &d) {
        d.Edit1->setText("SUPERVISOR");
        d.Edit2->setText("nada");
        // B_OkClick runs the check directly; on failure the dialog closes without a message and
        // leaves Conected false for the caller to act on.
        d.B_OkClick();
        EXPECT_FALSE(d.isVisible()) << "closes also on failure; the caller reports";
    });
    execDialog(&errado);
    EXPECT_FALSE(errado.Conected);
    EXPECT_TRUE(modal.messages.empty());

    TF_LoginLiberacaoPesagemDesossa cancelado;
    modal.entrega(&cancelado);
    modal.onDialog<TF_LoginLiberacaoPesagemDesossa>(
        [&](TF_LoginLiberacaoPesagemDesossa &d) { testsupport::pressKey(d.Edit2, Qt::Key_Escape); });
    EXPECT_EQ(execDialog(&cancelado), QDialog::Rejected);
    EXPECT_FALSE(cancelado.Conected);
}
