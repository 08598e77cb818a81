#pragma once

// The two dialogs by which a person (usually a supervisor) confirms an
// operation with his own database credentials. Both open a second connection
// on the same database as "Data_Base" with the typed user name and password;
// what the caller does with the confirmed identity is the caller's business.
//
//   TF_VerificaSenha dlg(this);
//   dlg.Usuario->setText(usuarioDoLogin);          // optional
//   dialogs::execDialog(&dlg);
//   if (dlg.Conectou) ... dlg.Usuario->text() ...
//
//   TF_LoginLiberacaoPesagemDesossa lib(this);
//   dialogs::execDialog(&lib);
//   if (lib.Conected) ... lib.Username, lib.UserCode ...

#include "dialogs/base_forms.h"

#include <memory>

class QLabel;
class QLineEdit;

namespace db {
class Connection;
class Query;
} // namespace db

namespace dialogs {

class TF_VerificaSenha : public TFilter5 {
    Q_OBJECT
public:
    explicit TF_VerificaSenha(QWidget *parent = nullptr);
    ~TF_VerificaSenha() override;

    QLabel *Label1 = nullptr;
    QLineEdit *Usuario = nullptr;
    QLineEdit *Senha = nullptr;
    std::unique_ptr<db::Connection> Database_Login; // "Database_Senha", opened by OK
    db::Query *Query1 = nullptr;
    bool Conectou = false;

    void UsuarioExit();
    // OK: checks the credentials; on success closes with OK, otherwise
    // "Senha e usuário não combinam !" and the dialog stays open.
    void SpeedButton2Click() override;
    void SpeedButton1Click() override;

protected:
    void FormShow() override;
    bool FormKeyDown(QWidget *alvo, QKeyEvent *e) override;
};

class TF_LoginLiberacaoPesagemDesossa : public TFilter5 {
    Q_OBJECT
public:
    explicit TF_LoginLiberacaoPesagemDesossa(QWidget *parent = nullptr);
    ~TF_LoginLiberacaoPesagemDesossa() override;

    QLabel *Label1 = nullptr;
    QLineEdit *Edit1 = nullptr; // user name
    QLineEdit *Edit2 = nullptr; // password
    std::unique_ptr<db::Connection> Database_Login;
    bool Conected = false;
    QString Username;
    int UserCode = 0;

    // OK: closes in both cases; Conected tells the result (no message here).
    void B_OkClick();
    void B_CancelClick();
    void SpeedButton2Click() override { B_OkClick(); }
    void SpeedButton1Click() override { B_CancelClick(); }

protected:
    void FormShow() override;
    bool FormKeyDown(QWidget *alvo, QKeyEvent *e) override;
};

// The database (file) of the module's connection "Data_Base": its open
// session's file, else its "SERVER NAME" parameter.
QString servidorDoModulo();

} // namespace dialogs
