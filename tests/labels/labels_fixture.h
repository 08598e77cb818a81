#pragma once

// Fixtures of the label worker's tests.
//
// Including this header registers a GoogleTest environment that creates one
// QCoreApplication. The test's main thread is the producer's thread: the label
// service's signals and the worker's messages arrive there, as they arrive on
// the station window's thread, and a test waits for a request's end by running
// events (Relatos::aguarda, executa).
//
// BancoEtiquetas: the test environment (fixed clocks at 15/03/2024 10:30,
// folders of its own, recorded sounds and printer jobs), a fresh copy of the
// demo plant, the installation file with the demo role password
// (ESTACAO_CONFIG points at it while the fixture lives), the data module's
// connection "Data_Base" open as the demo operator, a plant user (after-connect
// steps: the role ORVEK_USER, formats, company), and the module's label
// service with a message handler that records and what the service reported.

#include "db/engine/engine.h"
#include "labels/etiqueta.h"
#include "labels/gera_etiqueta.h"
#include "labels/servico_etiquetas.h"
#include "session/datamodule_library.h"
#include "tests/support/test_database.h"
#include "tests/support/test_environment.h"

#include <gtest/gtest.h>

#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <ostream>
#include <set>
#include <string>
#include <vector>

class QThread;

inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace testlabels {

// Records the worker's messages (text, font size, error sound) on whatever thread shows them.
class MensagensGravadas {
public:
    struct Mensagem {
        QString texto;
        int tamanhoFonte = 0;
        bool disparaSomErro = false;
    };
    void registra(const labels::TMensagemEtiqueta &m);
    std::vector<Mensagem> todas() const;
    std::vector<QString> textos() const;
    void limpa();
    // Runs on the thread that shows the message, before it is recorded.
    std::function<void(const QString &)> aoMostrar;

private:
    mutable std::mutex m_mutex;
    std::vector<Mensagem> m_mensagens;
};

// What a label service reported, as the test's thread received it.
class Relatos {
public:
    explicit Relatos(labels::ServicoEtiquetas &servico);
    ~Relatos();

    Relatos(const Relatos &) = delete;
    Relatos &operator=(const Relatos &) = delete;

    struct Etiqueta {
        quint64 requisicao = 0;
        labels::TResultadoEtiqueta resultado;
    };
    struct Contagem {
        quint64 requisicao = 0;
        int etiqueta = 0; // Iniciada: the quantity as received
        int quantidade = 0;
    };
    std::vector<Contagem> iniciadas;
    std::vector<Etiqueta> etiquetas; // EtiquetaConcluida, in order
    std::vector<Contagem> progresso;
    std::map<quint64, labels::TEstadoGeracao> terminadas;
    std::set<QThread *> threads; // the threads the signals arrived on
    // Runs on the test's thread when a label is reported.
    std::function<void(quint64 requisicao, const labels::TResultadoEtiqueta &)> aoConcluir;

    // The labels reported of one request, in order.
    std::vector<labels::TResultadoEtiqueta> daRequisicao(quint64 requisicao) const;
    // Runs events until the request's end is reported; false after timeoutMs.
    bool aguarda(quint64 requisicao, int timeoutMs = 60000);

private:
    std::vector<QMetaObject::Connection> m_conexoes;
};

class BancoEtiquetas {
public:
    // On a server (tests built as postgres_*: ESTACAO_TEST_SERVER) the demo
    // plant is created in a fresh database of the test cluster; check it
    // with ESTACAO_REQUIRE_BANCO before using the fixture.
    explicit BancoEtiquetas(bool servidor = false);
    ~BancoEtiquetas();

    BancoEtiquetas(const BancoEtiquetas &) = delete;
    BancoEtiquetas &operator=(const BancoEtiquetas &) = delete;

    testsupport::TestEnvironment ambiente;
    // On a server: its database (skipped or failed when it is not there).
    std::unique_ptr<testsupport::TestDatabase> servidor;
    // The database's target: a file path or a postgresql:// URL.
    std::string arquivo;
    QString configuracao;
    std::unique_ptr<session::TDataModule_Library> dataModule;
    std::shared_ptr<MensagensGravadas> mensagens;
    // The module's label service (its messages recorded) and its reports.
    std::unique_ptr<labels::ServicoEtiquetas> servico;
    std::unique_ptr<Relatos> relatos;

    db::Connection &conexao() { return dataModule->Database1; }
    engine::Result exec(const std::string &sql, const engine::Binds &binds = {});
    // The first column of the first row (NULL when no row).
    engine::Value valor(const std::string &sql, const engine::Binds &binds = {});
    qint64 conta(const std::string &sql, const engine::Binds &binds = {});

    // A valid request for a box of product 101 on order item 1 (line 1,
    // deboning), 20.000 kg net, recorded without printing.
    labels::TEtiqueta etiquetaItem1(int quantidade = 1);

    // Opens another connection of its own on the same database (a second
    // worker alias), after-connect steps included.
    std::unique_ptr<db::Connection> novaConexao(const QString &nome);

    // A message handler that records here (for this service or another).
    labels::ServicoEtiquetas::TratadorMensagens tratador();
    // A worker that is not started, its messages recorded here: its steps
    // run on the test's thread.
    void liga(labels::TGeraEtiquetaTesteira &w);

private:
    QTemporaryDir m_pasta;
    QByteArray m_configAnterior;
    bool m_tinhaConfig = false;
};

// Skips the test when the fixture's server cannot run here; fails it when the
// server runs but gave no database.
#define ESTACAO_REQUIRE_BANCO(b)                                                                                       \
    do {                                                                                                               \
        if ((b).servidor)                                                                                              \
            ESTACAO_REQUIRE_DATABASE(*(b).servidor);                                                                   \
    } while (0)

// Runs a request to its end on the fixture's label service and returns its end state.
labels::TEstadoGeracao executa(BancoEtiquetas &b, const labels::TEtiqueta &etq, int timeoutMs = 60000);

namespace detail {
bool registraAplicacao();
inline const bool aplicacaoRegistrada = registraAplicacao();
} // namespace detail

} // namespace testlabels
