#include "host/modulo.h"

#include "host/etiquetas.h"

#include "db/connection.h"
#include "db/query.h"
#include "dialogs/erro.h"
#include "dialogs/guarded.h"
#include "dialogs/modal.h"
#include "dialogs/pesquisa.h"
#include "env/environment.h"
#include "env/errors.h"
#include "labels/servico_etiquetas.h"
#include "login/impressao_etiquetas_login.h"
#include "session/datamodule_library.h"
#include "session/u_orvek.h"
#include "station/impressao_etiquetas.h"

#include <QApplication>
#include <QCoreApplication>
#include <QPointer>

#include <memory>

namespace host {

namespace {

// The module-wide references of the objects that live from start-up to LibExit.
struct Modulo {
    bool iniciado = false;
    // The application the module created because the host had none.
    QApplication *aplicacaoPropria = nullptr;
    dialogs::TF_PesquisaGlobal *F_PesquisaGlobal = nullptr;
    dialogs::TF_PesquisaGlobal2 *F_PesquisaGlobal2 = nullptr;
    dialogs::TF_PesquisaGlobal5 *F_PesquisaGlobal5 = nullptr;
    dialogs::TF_PesquisaGlobal5Report *F_PesquisaGlobal5Report = nullptr;
    dialogs::TF_Erro *F_Erro = nullptr;
    session::TDataModule_Library *DataModule_Library = nullptr;
    // The one label service of the module: its worker thread serves every
    // station window the module opens.
    labels::ServicoEtiquetas *ServicoEtiquetas = nullptr;
    QPointer<QDialog> F_ImpressaoEtiquetasLogin;
};

Modulo &modulo()
{
    static Modulo m;
    return m;
}

// The module's windows need a QApplication. A Qt host already has one and the
// module shares it; a host without Qt gets one owned by the module.
QApplication *garanteAplicacao()
{
    if (QCoreApplication *existente = QCoreApplication::instance()) {
        if (!qobject_cast<QApplication *>(existente))
            throw env::ModuleError(QStringLiteral("libetiquetas: the host's application is not a QApplication; "
                                                  "the module's windows need one"));
        return nullptr;
    }
    // QApplication keeps references to argc and argv for its whole life.
    static int argc = 1;
    static char nome[] = "etiquetas";
    static char *argv[] = {nome, nullptr};
    return new dialogs::GuardedApplication(argc, argv);
}

// Clears the module-wide reference before freeing its object, so that nothing
// reached during the destruction finds a half-destroyed object through it.
template<class T>
void libera(T *&referencia)
{
    T *objeto = referencia;
    referencia = nullptr;
    delete objeto;
}

void liberaCompartilhados(Modulo &m)
{
    // The label worker ends (its label in progress finished) while the
    // connection it writes on still exists. A station window still open keeps
    // the service it was given: it goes with the window.
    if (m.ServicoEtiquetas) {
        m.ServicoEtiquetas->Encerra();
        if (QDialog *estacao = login::F_ImpressaoEtiquetas()) {
            m.ServicoEtiquetas->setParent(estacao);
            m.ServicoEtiquetas = nullptr;
        }
    }
    libera(m.ServicoEtiquetas);
    libera(m.F_PesquisaGlobal);
    libera(m.F_PesquisaGlobal2);
    libera(m.F_PesquisaGlobal5);
    libera(m.F_PesquisaGlobal5Report);
    libera(m.F_Erro);
    libera(m.DataModule_Library);
}

session::TDataModule_Library &dataModule()
{
    Inicia();
    return *modulo().DataModule_Library;
}

// What a Qt host's guarded event dispatch hands back (host/etiquetas.h): the
// module's handler shows it, exactly as for its own guarded handlers.
void trataExcecaoDoHost(QObject *receiver, std::exception_ptr erro)
{
    try {
        std::rethrow_exception(erro);
    } catch (const std::exception &e) {
        dialogs::handleException(receiver, e);
    } catch (...) {
        dialogs::handleUnknownException(receiver);
    }
}

QString trHost(const char *texto)
{
    return QCoreApplication::translate("host::ExibeLogin", texto);
}

} // namespace

void Inicia()
{
    Modulo &m = modulo();
    if (m.iniciado)
        return;

    // 1. The toolkit: the application the module's windows run in.
    if (!m.aplicacaoPropria) // kept by an earlier LibExit for a window still open
        m.aplicacaoPropria = garanteAplicacao();
    // A host's own application learns where to hand what escapes its handlers.
    if (!m.aplicacaoPropria && qApp)
        qApp->setProperty(kTrataExcecaoModulo, QVariant::fromValue(reinterpret_cast<quintptr>(&trataExcecaoDoHost)));
    // A good login opens the station window, owned by the login form, on the
    // module's label service.
    login::setFabricaEstacao([](login::TF_ImpressaoEtiquetasLogin &l) -> QDialog * {
        Inicia();
        return new station::TF_ImpressaoEtiquetas(l, *modulo().ServicoEtiquetas);
    });

    // 2. The shared dialogs and the data module, in this order.
    try {
        m.F_PesquisaGlobal = new dialogs::TF_PesquisaGlobal();
        m.F_PesquisaGlobal2 = new dialogs::TF_PesquisaGlobal2();
        m.F_PesquisaGlobal5 = new dialogs::TF_PesquisaGlobal5();
        m.F_PesquisaGlobal5Report = new dialogs::TF_PesquisaGlobal5Report();
        m.F_Erro = new dialogs::TF_Erro();
        m.DataModule_Library = new session::TDataModule_Library();
        m.ServicoEtiquetas = new labels::ServicoEtiquetas();
    } catch (...) {
        liberaCompartilhados(m);
        throw;
    }

    // 3. The short date format "dd/mm/yyyy" is the one of the module's own
    // conversions (db::dateToString, session::DataCurta); the process-wide
    // locale belongs to the host and is left as it is.
    m.iniciado = true;
}

void Finaliza()
{
    Modulo &m = modulo();
    liberaCompartilhados(m);
    m.iniciado = false;
    if (qApp)
        qApp->setProperty(kTrataExcecaoModulo, QVariant());

    // Last, the toolkit's end: the application the module created. Windows the
    // module does not free here (a login still open) keep it alive.
    if (m.aplicacaoPropria) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (QApplication::topLevelWidgets().isEmpty())
            libera(m.aplicacaoPropria);
    }
}

void DBSync(engine::Session *handle)
{
    // 1. The application exists (the module shows windows of its own).
    session::TDataModule_Library &dm = dataModule();
    // 2. Exceptions that escape an event handler go to TF_Erro::Translate.
    dialogs::instalaTradutorDeErros();
    // 3. Datasets first, then the connection.
    db::Connection &conexao = dm.Database1;
    conexao.close();
    // 4. From here on "Data_Base" runs on the host's own session.
    conexao.adopt(handle);
    // 5. The host's parameters, read once.
    const QString parametros = CarregaParametrosSessao();
    // 6. The host's list replaces the whole design-time list.
    conexao.release();
    conexao.setParams(parametros.split(QLatin1Char('\n')));
    conexao.adopt(handle);
    // 7. The language.
    bool ok = false;
    int idioma = conexao.param(QStringLiteral("LANGUAGE")).toInt(&ok);
    if (!ok)
        idioma = session::TDataModule_Library::Portuguese;
    dm.setLanguage(idioma);
}

QString CarregaParametrosSessao()
{
    QStringList linhas;
    {
        db::Query q;
        q.DatabaseName = QStringLiteral("data_base");
        q.SQL.Add(QStringLiteral("select * from orvek.orvek_session where name like '*BDE*%' order by n_value"));
        q.Open();
        while (!q.Eof()) {
            QString nome = q.FieldByName(QStringLiteral("name")).AsString();
            nome.remove(QStringLiteral("*BDE*"), Qt::CaseSensitive);
            linhas << nome + QLatin1Char('=') + q.FieldByName(QStringLiteral("c_value")).AsString();
            q.Next();
        }
    }
    // Read once: the next DBSync needs rows written anew by the host.
    db::Query apaga;
    apaga.DatabaseName = QStringLiteral("data_base");
    apaga.SQL.Add(QStringLiteral("delete orvek.orvek_session where name like '*BDE*%'"));
    apaga.ExecSQL();
    return linhas.join(QLatin1Char('\n'));
}

void Ex_F_ImpressaoEtiquetasLogin(bool modal)
{
    Inicia();
    auto *form = new login::TF_ImpressaoEtiquetasLogin();
    modulo().F_ImpressaoEtiquetasLogin = form;
    if (!modal)
        form->setAttribute(Qt::WA_DeleteOnClose); // nobody waits for it: it goes when closed
    ExibeLogin(form, modal);
}

void ExibeLogin(QDialog *form, bool modal)
{
    // A modal form is this call's to free, also when reading a clock fails.
    std::unique_ptr<QDialog> dono(modal ? form : nullptr);

    const double servidor = session::DataHoraServidor();
    const double local = env::localNow();

    if (!modal) {
        form->show();
        return;
    }
    if (!RelogiosConferem(servidor, local)) {
        dialogs::Message aviso;
        aviso.kind = dialogs::MessageKind::MessageBox;
        aviso.icon = dialogs::Icon::Warning;
        aviso.buttons = dialogs::Button::Ok;
        aviso.text = MensagemRelogioDivergente();
        dialogs::showMessage(nullptr, aviso);
        return;
    }
    dialogs::execDialog(form);
}

QDialog *F_ImpressaoEtiquetasLogin()
{
    return modulo().F_ImpressaoEtiquetasLogin.data();
}

bool RelogiosConferem(double servidor, double local)
{
    return !(servidor - kDiferencaMaximaRelogios > local || servidor + kDiferencaMaximaRelogios < local);
}

QString MensagemRelogioDivergente()
{
    return trHost("Data/hora do servidor é muito diferente do computador local.");
}

} // namespace host
