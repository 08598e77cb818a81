#include "host/modulo.h"

#include "host/etiquetas.h"

#include "db/connection.h"
#include "db/query.h"
#include "dialogs/erro.h"
#include "dialogs/guarded.h"
#include "dialogs/modal.h"
#include "dialogs/pesquisa.h"
#include "dialogs/servicos.h"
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

// What the module leaves on the host's application while it runs.
constexpr const char *kModuloDaAplicacao = "etiquetas.modulo";
// An application the module created and could not free at LibExit (a window
// still open): the next start takes it back as its own.
constexpr const char *kAplicacaoDoModulo = "etiquetas.aplicacaoPropria";

// The module's windows need a QApplication. A Qt host already has one and the
// module shares it; a host without Qt gets one owned by the module.
QApplication *garanteAplicacao()
{
    if (QCoreApplication *existente = QCoreApplication::instance()) {
        auto *aplicacao = qobject_cast<QApplication *>(existente);
        if (!aplicacao)
            throw env::ModuleError(QStringLiteral("libetiquetas: the host's application is not a QApplication; "
                                                  "the module's windows need one"));
        return aplicacao->property(kAplicacaoDoModulo).toBool() ? aplicacao : nullptr;
    }
    // QApplication keeps references to argc and argv for its whole life, so
    // they live as long as the library: constants in all but the type.
    static int argc = 1;
    static char nome[] = "etiquetas";
    static char *argv[] = {nome, nullptr};
    auto *aplicacao = new dialogs::GuardedApplication(argc, argv);
    aplicacao->setProperty(kAplicacaoDoModulo, true);
    return aplicacao;
}

// Clears the reference before freeing its object, so that nothing reached
// during the destruction finds a half-destroyed object through it.
template<class T>
void libera(QPointer<T> &referencia)
{
    T *objeto = referencia.data();
    referencia = nullptr;
    delete objeto;
}

// The host's application hands escaped exceptions to this function; the
// module it belongs to is the one that left its address on the application.
void trataExcecaoDoHost(QObject *receiver, std::exception_ptr erro)
{
    const QVariant modulo = qApp ? qApp->property(kModuloDaAplicacao) : QVariant();
    if (modulo.isValid() && modulo.value<quintptr>() != 0)
        reinterpret_cast<Modulo *>(modulo.value<quintptr>())->trataExcecao(receiver, erro);
}

QString trHost(const char *texto)
{
    return QCoreApplication::translate("host::ExibeLogin", texto);
}

} // namespace

Modulo::Modulo(dialogs::ModalService *modal)
{
    m_servicos = modal ? std::make_unique<dialogs::ServicosModulo>(*modal)
                       : std::make_unique<dialogs::ServicosModulo>(std::make_unique<dialogs::ProductionModalService>());

    // 1. The toolkit: the application the module's windows run in.
    m_aplicacaoPropria = garanteAplicacao();
    // A host's own application learns where to hand what escapes its handlers.
    if (!m_aplicacaoPropria && qApp) {
        qApp->setProperty(kModuloDaAplicacao, QVariant::fromValue(reinterpret_cast<quintptr>(this)));
        qApp->setProperty(kTrataExcecaoModulo, QVariant::fromValue(reinterpret_cast<quintptr>(&trataExcecaoDoHost)));
    }

    // 2. The shared dialogs and the data module, in this order.
    dialogs::ServicosModulo &s = *m_servicos;
    try {
        s.pesquisaGlobal = new dialogs::TF_PesquisaGlobal();
        s.pesquisaGlobal2 = new dialogs::TF_PesquisaGlobal2();
        s.pesquisaGlobal5 = new dialogs::TF_PesquisaGlobal5();
        s.pesquisaGlobal5Report = new dialogs::TF_PesquisaGlobal5Report();
        s.erro = new dialogs::TF_Erro();
        for (QObject *janela : std::initializer_list<QObject *>{s.pesquisaGlobal, s.pesquisaGlobal2, s.pesquisaGlobal5,
                                                                s.pesquisaGlobal5Report, s.erro})
            dialogs::entregaServicos(janela, s);
        m_dataModule = std::make_unique<session::TDataModule_Library>();
        m_servicoEtiquetas = new labels::ServicoEtiquetas();
    } catch (...) {
        liberaCompartilhados();
        desligaDaAplicacao();
        throw;
    }

    // 3. The short date format "dd/mm/yyyy" is the one of the module's own
    // conversions (db::dateToString, session::DataCurta); the process-wide
    // locale belongs to the host and is left as it is.
}

void Modulo::liberaCompartilhados()
{
    // The label worker ends (its label in progress finished) while the
    // connection it writes on still exists. A station window still open keeps
    // the service it was given: it goes with the window.
    if (m_servicoEtiquetas) {
        m_servicoEtiquetas->Encerra();
        auto *login = qobject_cast<login::TF_ImpressaoEtiquetasLogin *>(m_login.data());
        if (QDialog *estacao = login ? login->F_ImpressaoEtiquetas() : nullptr) {
            m_servicoEtiquetas->setParent(estacao);
            m_servicoEtiquetas = nullptr;
        }
    }
    delete std::exchange(m_servicoEtiquetas, nullptr);
    dialogs::ServicosModulo &s = *m_servicos;
    libera(s.pesquisaGlobal);
    libera(s.pesquisaGlobal2);
    libera(s.pesquisaGlobal5);
    libera(s.pesquisaGlobal5Report);
    libera(s.erro);
    m_dataModule.reset();
}

void Modulo::desligaDaAplicacao()
{
    if (qApp && qApp->property(kModuloDaAplicacao).value<quintptr>() == reinterpret_cast<quintptr>(this)) {
        qApp->setProperty(kModuloDaAplicacao, QVariant());
        qApp->setProperty(kTrataExcecaoModulo, QVariant());
    }
}

Modulo::~Modulo()
{
    liberaCompartilhados();
    // A login still open keeps answering through the module's services (and
    // keeps the handler DBSync installed): they go with it.
    if (QDialog *login = m_login.data()) {
        m_servicos->setParent(login);
        static_cast<void>(m_servicos.release());
    }
    desligaDaAplicacao();

    // Last, the toolkit's end: the application the module created. Windows the
    // module does not free here (a login still open) keep it alive.
    if (m_aplicacaoPropria) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (QApplication::topLevelWidgets().isEmpty())
            delete std::exchange(m_aplicacaoPropria, nullptr);
    }
}

login::FabricaEstacao Modulo::fabricaEstacao()
{
    return [this](login::TF_ImpressaoEtiquetasLogin &l) -> QDialog * {
        return new station::TF_ImpressaoEtiquetas(l, *m_servicoEtiquetas, m_memoria);
    };
}

void Modulo::trataExcecao(QObject *receiver, std::exception_ptr erro)
{
    // An object outside the module's windows (the host's own) is shown
    // through the module's services.
    QObject *quem = dialogs::servicosDe(receiver) ? receiver : m_servicos.get();
    try {
        std::rethrow_exception(erro);
    } catch (const std::exception &e) {
        dialogs::handleException(quem, e);
    } catch (...) {
        dialogs::handleUnknownException(quem);
    }
}

void Modulo::DBSync(engine::Session *handle)
{
    // 1. The application exists (the module shows windows of its own).
    session::TDataModule_Library &dm = *m_dataModule;
    // 2. Exceptions that escape an event handler go to TF_Erro::Translate.
    dialogs::instalaTradutorDeErros(*m_servicos);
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

void Modulo::Ex_F_ImpressaoEtiquetasLogin(bool modal)
{
    auto *form = new login::TF_ImpressaoEtiquetasLogin(*m_servicos, fabricaEstacao());
    m_login = form;
    if (!modal)
        form->setAttribute(Qt::WA_DeleteOnClose); // nobody waits for it: it goes when closed
    ExibeLogin(form, modal);
}

void Modulo::ExibeLogin(QDialog *form, bool modal)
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
        m_servicos->modal().message(nullptr, aviso);
        return;
    }
    dialogs::execDialog(form);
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
