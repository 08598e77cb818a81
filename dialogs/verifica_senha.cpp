#include "dialogs/verifica_senha.h"

#include "dialogs/guarded.h"
#include "dialogs/modal.h"

#include "db/connection.h"
#include "db/query.h"
#include "session/u_orvek.h"

#include <QCoreApplication>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace dialogs {

namespace {

QLineEdit *campo(QWidget *parent, const char *nome, bool senha)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(nome));
    e->setMinimumSize(260, 36);
    QFont f = e->font();
    f.setPointSize(f.pointSize() + 3);
    e->setFont(f);
    if (senha) {
        e->setEchoMode(QLineEdit::Password);
        e->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase);
    }
    return e;
}

QLabel *titulo(const QString &texto, QWidget *parent)
{
    auto *l = new QLabel(texto, parent);
    l->setObjectName(QStringLiteral("Label1"));
    QFont f = l->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 2);
    l->setFont(f);
    return l;
}

// A field's caption, as large as the field's text.
QLabel *rotulo(const QString &texto, QLineEdit *buddy, QWidget *parent)
{
    auto *l = new QLabel(texto, parent);
    l->setFont(buddy->font());
    l->setBuddy(buddy);
    return l;
}

QFormLayout *formulario(QWidget *parent, QLineEdit *usuario, QLineEdit *senha)
{
    auto *form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->setFormAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    form->addRow(rotulo(QCoreApplication::translate("dialogs::TF_VerificaSenha", "Usuário"), usuario, parent), usuario);
    form->addRow(rotulo(QCoreApplication::translate("dialogs::TF_VerificaSenha", "Senha"), senha, parent), senha);
    return form;
}

// The credential block both password dialogs show: the title over the user
// (upper case as typed) and the password (lower case as typed), in that tab order.
void montaCredenciais(QWidget *client, QLabel *titulo, QLineEdit *usuario, QLineEdit *senha)
{
    forcaMaiusculas(usuario);
    forcaMinusculas(senha);
    auto *layout = new QVBoxLayout(client);
    layout->setContentsMargins(16, 12, 16, 16);
    layout->addWidget(titulo);
    layout->addSpacing(8);
    layout->addLayout(formulario(client, usuario, senha));
    QWidget::setTabOrder(usuario, senha);
}

bool ehEnter(const QKeyEvent *e)
{
    return (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !(e->modifiers() & ~Qt::KeypadModifier);
}

bool ehEsc(const QKeyEvent *e)
{
    return e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier;
}

// Opens a second session with the typed credentials on the module's database.
// Any failure (wrong user, wrong password, no database) leaves it closed:
// the caller only needs to know whether the pair opens a session.
// copiaParametros: start from the module connection's parameters (TF_VerificaSenha)
// rather than from an empty list (TF_LoginLiberacaoPesagemDesossa).
void abreSegundaConexao(db::Connection &conexao, const QString &usuario, const QString &senha, bool copiaParametros)
{
    conexao.close();
    QStringList params;
    db::Connection *modulo = copiaParametros ? db::Connection::byName(QStringLiteral("Data_Base")) : nullptr;
    if (modulo) {
        // The module's parameters, without its own password.
        for (const QString &linha : modulo->params()) {
            const QString nome = linha.section(QLatin1Char('='), 0, 0).trimmed();
            if (nome.compare(QLatin1String("PASSWORD"), Qt::CaseInsensitive) == 0)
                continue;
            params << linha;
        }
    }
    conexao.setParams(params);
    const QString servidor = servidorDoModulo();
    conexao.setParam(QStringLiteral("SERVER NAME"), servidor);
    conexao.setParam(QStringLiteral("USER NAME"), usuario);
    try {
        conexao.open(servidor, usuario, senha);
    } catch (...) {}
}

} // namespace

// The second connections keep the form's connection name while no other
// connection holds it (two confirmations may be open at once: a name is unique).
static std::unique_ptr<db::Connection> novaConexao(const QString &nome)
{
    return std::make_unique<db::Connection>(db::Connection::byName(nome) ? QString() : nome);
}

QString servidorDoModulo()
{
    db::Connection *modulo = db::Connection::byName(QStringLiteral("Data_Base"));
    if (!modulo)
        return QString();
    if (modulo->connected() && modulo->handle())
        return QString::fromStdString(modulo->handle()->file());
    return modulo->param(QStringLiteral("SERVER NAME"));
}

// ---------------------------------------------------------------- TF_VerificaSenha

TF_VerificaSenha::TF_VerificaSenha(QWidget *parent) : TFilter5(parent)
{
    setObjectName(QStringLiteral("F_VerificaSenha"));
    setWindowTitle(tr("Login"));

    Label1 = titulo(tr("Digite o nome do usuário e a senha"), Client);
    Usuario = campo(Client, "Usuario", false);
    Senha = campo(Client, "Senha", true);
    montaCredenciais(Client, Label1, Usuario, Senha);

    Query1 = new db::Query(this);
    // A round trip on the module's own session before the second one is tried.
    Query1->SQL.Add(QStringLiteral("SELECT /*PRG #4760*/ * FROM DUAL"));

    connectGuarded(Usuario, &QLineEdit::editingFinished, this, &TF_VerificaSenha::UsuarioExit);
}

TF_VerificaSenha::~TF_VerificaSenha() = default;

void TF_VerificaSenha::FormShow()
{
    // The caller may have put the user in already; otherwise the session's user.
    if (Usuario->text().isEmpty())
        Usuario->setText(session::UsuarioBanco());
    Conectou = false;
    if (Senha->isEnabled() && Senha->isVisible())
        Senha->setFocus();
}

void TF_VerificaSenha::UsuarioExit()
{
    Usuario->setText(Usuario->text().toUpper());
}

bool TF_VerificaSenha::FormKeyDown(QWidget *alvo, QKeyEvent *e)
{
    if (alvo == Usuario) {
        if (ehEnter(e)) {
            Senha->setFocus();
            return true;
        }
        if (ehEsc(e)) {
            SpeedButton2Click();
            return true;
        }
    } else if (alvo == Senha && (ehEnter(e) || ehEsc(e))) {
        // Esc in the password checks it too: the supervisor's key is never "Cancel".
        SpeedButton2Click();
        return true;
    }
    return false;
}

void TF_VerificaSenha::SpeedButton2Click()
{
    Query1->Close();
    Query1->Open(); // the module's own session must be alive
    Query1->Close();
    UsuarioExit();

    if (!Database_Login)
        Database_Login = novaConexao(QStringLiteral("Database_Senha"));
    abreSegundaConexao(*Database_Login, Usuario->text(), Senha->text(), true);

    if (Database_Login->connected()) {
        Conectou = true;
        if (QWidget *f = focusWidget())
            f->clearFocus();
        accept();
        return;
    }
    Conectou = false;
    Message m;
    m.icon = Icon::Error;
    m.buttons = Button::Ok;
    m.text = tr("Senha e usuário não combinam !");
    showMessage(this, m);
    Senha->setFocus();
}

void TF_VerificaSenha::SpeedButton1Click()
{
    if (Database_Login)
        Database_Login->close();
    TFilter5::SpeedButton1Click();
}

// ---------------------------------------------------------------- TF_LoginLiberacaoPesagemDesossa

TF_LoginLiberacaoPesagemDesossa::TF_LoginLiberacaoPesagemDesossa(QWidget *parent) : TFilter5(parent)
{
    setObjectName(QStringLiteral("F_LoginLiberacaoPesagemDesossa"));
    setWindowTitle(tr("Login para Liberação"));

    Label1 = titulo(tr("Digite o nome e a Senha do Usuário"), Client);
    Edit1 = campo(Client, "Edit1", false);
    Edit2 = campo(Client, "Edit2", true);
    montaCredenciais(Client, Label1, Edit1, Edit2);
}

TF_LoginLiberacaoPesagemDesossa::~TF_LoginLiberacaoPesagemDesossa() = default;

void TF_LoginLiberacaoPesagemDesossa::FormShow()
{
    Edit1->setText(session::UsuarioBanco());
    Edit2->setFocus();
}

bool TF_LoginLiberacaoPesagemDesossa::FormKeyDown(QWidget *, QKeyEvent *e)
{
    if (ehEnter(e)) {
        B_OkClick();
        return true;
    }
    if (ehEsc(e)) {
        B_CancelClick();
        return true;
    }
    return false;
}

void TF_LoginLiberacaoPesagemDesossa::B_OkClick()
{
    if (!Database_Login)
        Database_Login = novaConexao(QStringLiteral("Database_Liberacao"));
    const QString usuario = Edit1->text().trimmed().toUpper();
    abreSegundaConexao(*Database_Login, usuario, Edit2->text(), false);
    if (Database_Login->connected()) {
        Conected = true;
        Username = usuario;
        db::Query q;
        q.SQL.Add(QStringLiteral(" SELECT USER_ID ID FROM ALL_USERS "));
        q.SQL.Add(QStringLiteral("  WHERE USERNAME = :USUARIO "));
        q.ParamByName(QStringLiteral("USUARIO")).setAsString(Username);
        q.Open();
        UserCode = int(q.FieldByName(QStringLiteral("ID")).AsInteger());
        accept();
    } else {
        Conected = false;
        reject();
    }
}

void TF_LoginLiberacaoPesagemDesossa::B_CancelClick()
{
    if (Database_Login)
        Database_Login->close();
    reject();
}

} // namespace dialogs
