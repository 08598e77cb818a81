#pragma once

// Fixtures of the label worker's tests.
//
// Including this header registers a GoogleTest environment that creates one
// QCoreApplication: the worker's synchronised steps then run on the test's
// main thread, as they run on the station's user-interface thread, and a test
// waits for a request with TEstadoGeracao::AguardaFim (which keeps running them).
//
// BancoEtiquetas: the test environment (fixed clocks at 15/03/2024 10:30,
// folders of its own, recorded sounds and printer jobs), a fresh copy of the
// demo plant, the installation file with the demo role password
// (ESTACAO_CONFIG points at it while the fixture lives), the data module's
// connection "Data_Base" open as the demo operator, a plant user (after-connect
// steps: the role ORVEK_USER, formats, company) and a recording message service.

#include "db/engine/engine.h"
#include "labels/etiqueta.h"
#include "labels/gera_etiqueta.h"
#include "session/datamodule_library.h"
#include "tests/support/test_database.h"
#include "tests/support/test_environment.h"

#include <gtest/gtest.h>

#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <vector>

inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace testlabels {

// Records the worker's messages (text, font size, error sound) on whatever thread shows them.
class MensagensGravadas : public labels::TMensagensEtiqueta {
public:
    struct Mensagem {
        QString texto;
        int tamanhoFonte = 0;
        bool disparaSomErro = false;
    };
    void MensagemPadrao(const QString &texto, int tamanhoFonte, bool disparaSomErro) override;
    std::vector<Mensagem> todas() const;
    std::vector<QString> textos() const;
    void limpa();
    // Runs on the thread that shows the message, before it is recorded.
    std::function<void(const QString &)> aoMostrar;

private:
    mutable std::mutex m_mutex;
    std::vector<Mensagem> m_mensagens;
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

// Runs a request to its end on real threads and returns its end state.
std::shared_ptr<labels::TEstadoGeracao> executa(const labels::TEtiqueta &etq, int timeoutMs = 60000);

// Fakes of the forms a request references (called on the main thread only).
struct PainelFalso : labels::TPainelConfirmacao {
    int mostrado = 0, ocultado = 0;
    bool visivel = false;
    void Mostra() override
    {
        ++mostrado;
        visivel = true;
    }
    void Oculta() override
    {
        ++ocultado;
        visivel = false;
    }
};

struct BarraFalsa : labels::TBarraProgressao {
    int maximo = -1, pos = -1;
    void setMaximo(int m) override { maximo = m; }
    void setPosicao(int p) override { pos = p; }
    int posicao() const override { return pos; }
};

struct StatusFalso : labels::TBarraStatus {
    std::vector<QString> textos;
    int limpezas = 0;
    void LimpaPaineis() override { ++limpezas; }
    void setTextoSimples(const QString &t) override { textos.push_back(t); }
};

namespace detail {
bool registraAplicacao();
inline const bool aplicacaoRegistrada = registraAplicacao();
} // namespace detail

} // namespace testlabels
