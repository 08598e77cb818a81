/*
 * Implements the label-test fixtures: a global test environment that creates the one
 * QCoreApplication, a mutex-guarded recorder for worker messages, a listener that collects the
 * label service's signals, and the database fixture. BancoEtiquetas builds its pieces in order:
 * database, an installation file that ESTACAO_CONFIG points to, the data module's connection, then
 * recorder, service and reports. It tears them down in reverse so no request outlives its
 * connection. executa ties them together by queueing a request and running events until its end is
 * reported.
 */
#include "tests/labels/labels_fixture.h"

#include "db/engine/demo.h"
#include "station/core/requisicao.h"
#include "tests/station/operador_gravado.h"
#include "tests/support/demo_database.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSettings>
#include <QThread>
#include <QTimer>

namespace testlabels {

namespace {

class AplicacaoNucleo : public ::testing::Environment {
public:
    void SetUp() override
    {
        // Creates the application only when none exists. argc and argv are static because
        // QCoreApplication keeps references to them for its whole life.
        if (!QCoreApplication::instance()) {
            static int argc = 1;
            static char nome[] = "labels_tests";
            static char *argv[] = {nome, nullptr};
            m_app = new QCoreApplication(argc, argv);
        }
    }
    void TearDown() override
    {
        // Deletes only an application this environment created; m_app is null otherwise.
        delete m_app;
        m_app = nullptr;
    }

private:
    QCoreApplication *m_app = nullptr;
};

} // namespace

namespace detail {
bool registraAplicacao()
{
    ::testing::AddGlobalTestEnvironment(new AplicacaoNucleo);
    return true;
}
} // namespace detail

void MensagensGravadas::registra(const labels::TMensagemEtiqueta &m)
{
    // The callback runs before the lock is taken, so it may call todas or textos without
    // deadlocking.
    if (aoMostrar)
        aoMostrar(m.texto);
    std::lock_guard lock(m_mutex);
    m_mensagens.push_back({m.texto, m.tamanhoFonte, m.disparaSomErro});
}

std::vector<MensagensGravadas::Mensagem> MensagensGravadas::todas() const
{
    std::lock_guard lock(m_mutex);
    // Returns a copy made under the lock, so the caller reads it without holding the mutex.
    return m_mensagens;
}

std::vector<QString> MensagensGravadas::textos() const
{
    std::lock_guard lock(m_mutex);
    std::vector<QString> r;
    for (const Mensagem &m : m_mensagens)
        r.push_back(m.texto);
    return r;
}

void MensagensGravadas::limpa()
{
    std::lock_guard lock(m_mutex);
    m_mensagens.clear();
}

Relatos::Relatos(labels::ServicoEtiquetas &s)
{
    using S = labels::ServicoEtiquetas;
    m_conexoes.push_back(QObject::connect(&s, &S::Iniciada, [this](quint64 r, int recebida, int quantidade) {
        // Each slot records the thread it ran on, so tests can check where the signals arrived.
        threads.insert(QThread::currentThread());
        iniciadas.push_back({r, recebida, quantidade});
    }));
    m_conexoes.push_back(
        QObject::connect(&s, &S::EtiquetaConcluida, [this](quint64 r, const labels::TResultadoEtiqueta &e) {
            threads.insert(QThread::currentThread());
            etiquetas.push_back({r, e});
            if (aoConcluir)
                aoConcluir(r, e);
        }));
    m_conexoes.push_back(QObject::connect(&s, &S::Progresso, [this](quint64 r, int etiqueta, int quantidade) {
        threads.insert(QThread::currentThread());
        progresso.push_back({r, etiqueta, quantidade});
    }));
    m_conexoes.push_back(QObject::connect(&s, &S::Terminada, [this](quint64 r, const labels::TEstadoGeracao &e) {
        threads.insert(QThread::currentThread());
        // Keyed by request: a second end report for the same request overwrites the first. aguarda
        // watches this map.
        terminadas[r] = e;
    }));
}

Relatos::~Relatos()
{
    // Disconnects by handle, so the lambdas, which capture this, are never called after
    // destruction.
    for (const QMetaObject::Connection &c : m_conexoes)
        QObject::disconnect(c);
}

std::vector<labels::TResultadoEtiqueta> Relatos::daRequisicao(quint64 requisicao) const
{
    std::vector<labels::TResultadoEtiqueta> r;
    for (const Etiqueta &e : etiquetas) {
        if (e.requisicao == requisicao)
            r.push_back(e.resultado);
    }
    return r;
}

bool Relatos::aguarda(quint64 requisicao, int timeoutMs)
{
    QElapsedTimer relogio;
    relogio.start();
    // Wakes the loop now and then to look at the clock.
    QTimer despertador;
    despertador.start(50);
    while (!terminadas.count(requisicao)) {
        if (relogio.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    return true;
}

BancoEtiquetas::BancoEtiquetas(bool emServidor)
{
    if (emServidor) {
        servidor = std::make_unique<testsupport::TestDatabase>(true);
        // Without a usable server the constructor stops here. dataModule stays null, which tells
        // the destructor that nothing was opened.
        if (!servidor->unavailable().empty() || !servidor->failure().empty())
            return;
        servidor->createDemo();
        arquivo = servidor->target();
    } else {
        arquivo = testsupport::freshDemoDatabase();
    }
    // Both whether ESTACAO_CONFIG was set and its value are saved, so the destructor can restore
    // it or unset it.
    m_tinhaConfig = qEnvironmentVariableIsSet("ESTACAO_CONFIG");
    m_configAnterior = qgetenv("ESTACAO_CONFIG");
    configuracao = m_pasta.filePath(QStringLiteral("estacao.ini"));
    {
        QSettings cfg(configuracao, QSettings::IniFormat);
        cfg.setValue(QStringLiteral("role/password"), QString::fromLatin1(engine::demo::kRolePassword));
        cfg.sync();
    }
    QFile::setPermissions(configuracao, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // Set before the data module and its connection are created below.
    qputenv("ESTACAO_CONFIG", configuracao.toLocal8Bit());

    dataModule = std::make_unique<session::TDataModule_Library>();
    conexao().setParam(QStringLiteral("SERVER NAME"), QString::fromStdString(arquivo));
    conexao().setParam(QStringLiteral("USER NAME"), QString::fromLatin1(engine::demo::kOperator));
    conexao().setParam(QStringLiteral("PASSWORD"), QString::fromLatin1(engine::demo::kOperatorPassword));
    conexao().open();

    mensagens = std::make_shared<MensagensGravadas>();
    servico = std::make_unique<labels::ServicoEtiquetas>();
    // The handler is set before Relatos connects and before any request can be queued.
    servico->setTratadorMensagens(tratador());
    relatos = std::make_unique<Relatos>(*servico);
}

BancoEtiquetas::~BancoEtiquetas()
{
    if (!dataModule)
        return; // no database: nothing was opened or changed
    // No request may outlive the database it writes on.
    relatos.reset();
    servico.reset();
    dataModule.reset();
    if (m_tinhaConfig)
        qputenv("ESTACAO_CONFIG", m_configAnterior);
    else
        qunsetenv("ESTACAO_CONFIG");
}

engine::Result BancoEtiquetas::exec(const std::string &sql, const engine::Binds &binds)
{
    return conexao().execute(sql, binds);
}

engine::Value BancoEtiquetas::valor(const std::string &sql, const engine::Binds &binds)
{
    const engine::Result r = exec(sql, binds);
    // A statement with no rows or no columns gives a default Value.
    if (r.rows.empty() || r.rows.front().empty())
        return engine::Value();
    return r.rows.front().front();
}

qint64 BancoEtiquetas::conta(const std::string &sql, const engine::Binds &binds)
{
    return valor(sql, binds).asInteger();
}

// Net weight is gross minus tare: 20.8 - 0.8 = 20.0 kg.
labels::TEtiqueta BancoEtiquetas::etiquetaItem1(int quantidade)
{
    station::core::PedidoCaixaItem pedido;
    pedido.idItemTabelaPcp = 1;
    pedido.pesoBruto = 20.8;
    pedido.tara = 0.8;
    pedido.pecas = 4;
    pedido.quantidade = quantidade;
    pedido.estacao = QString::fromLatin1(engine::demo::kWorkstation);
    pedido.imprime = false;
    estacaotest::OperadorGravado operador;
    return station::core::RequisicaoDoItem(operador, pedido);
}

std::unique_ptr<db::Connection> BancoEtiquetas::novaConexao(const QString &nome)
{
    auto c = std::make_unique<db::Connection>(nome);
    // Copies the module connection's parameters and after-connect hook, so the new connection logs
    // in the same way under its own name.
    c->setParams(conexao().params());
    c->afterConnect = &session::TDataModule_Library::AfterConnect;
    c->open();
    return c;
}

labels::ServicoEtiquetas::TratadorMensagens BancoEtiquetas::tratador()
{
    // The lambda holds the shared recorder, not the fixture, so it keeps recording even if the
    // service outlives this object.
    return [m = mensagens](quint64, const labels::TMensagemEtiqueta &mensagem) { m->registra(mensagem); };
}

void BancoEtiquetas::liga(labels::TGeraEtiquetaTesteira &w)
{
    w.retorno.mensagem = [m = mensagens](const labels::TMensagemEtiqueta &mensagem) { m->registra(mensagem); };
}

labels::TEstadoGeracao executa(BancoEtiquetas &b, const labels::TEtiqueta &etq, int timeoutMs)
{
    const quint64 id = b.servico->Enfileira(etq);
    EXPECT_TRUE(b.relatos->aguarda(id, timeoutMs)) << "the request did not end";
    // After a timeout the failed expectation is recorded, and operator[] inserts and returns a
    // default end state.
    return b.relatos->terminadas[id];
}

} // namespace testlabels
