#pragma once

// Printers for the label tests, beside the environment's recorder
// (testsupport::TestEnvironment::printer()):
//   TransporteFalhaNoJob - fails one job of a request on purpose.
//   ImpressoraSimulada   - a running estacao-printer on a free port of
//                          127.0.0.1, its jobs read back from its folder.

#include "env/printer_transport.h"

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <utility>

namespace testlabels {

// Hands every job to a recorder (which must outlive it), except the n-th
// (1-based), which fails with the given error: a printer that fails
// mid-request.
class TransporteFalhaNoJob : public env::PrinterTransport {
public:
    TransporteFalhaNoJob(env::PrinterTransport &gravador, int n, env::TransportError falha)
        : m_gravador(gravador)
        , m_n(n)
        , m_falha(std::move(falha))
    {}
    env::PrintResult send(const env::PrintJob &job) override
    {
        if (++m_enviados == m_n)
            throw m_falha;
        return m_gravador.send(job);
    }
    QStringList printers() override { return m_gravador.printers(); }
    QString defaultPrinter() override { return m_gravador.defaultPrinter(); }

private:
    env::PrinterTransport &m_gravador;
    int m_n;
    int m_enviados = 0;
    env::TransportError m_falha;
};

class ImpressoraSimulada {
public:
    // Extra options of estacao-printer (--refuse, --hang, --drop-after N, --status S).
    explicit ImpressoraSimulada(const QStringList &opcoes = {});
    ~ImpressoraSimulada();
    ImpressoraSimulada(const ImpressoraSimulada &) = delete;
    ImpressoraSimulada &operator=(const ImpressoraSimulada &) = delete;

    bool rodando() const { return porta != 0; }
    quint16 porta = 0;
    QString endereco() const; // "127.0.0.1:PORT"
    QString pasta() const { return m_pasta.path(); }
    // The stored jobs, in order, waiting up to `ms` for at least `quantos`.
    QList<QByteArray> jobs(int quantos = 0, int ms = 5000);
    QString saida();                                       // what the simulator printed so far
    bool esperaSaida(const QString &texto, int ms = 5000); // waits until its output holds `texto`

private:
    QTemporaryDir m_pasta;
    QProcess m_processo;
    QByteArray m_saida;
};

// The folder of the built programs (ESTACAO_BIN_DIR).
QString pastaProgramas();

// A TCP port of 127.0.0.1 on which nobody listens.
quint16 portaFechada();

} // namespace testlabels
