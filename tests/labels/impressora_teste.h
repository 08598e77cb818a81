#pragma once

// Printers for the label tests:
//   TransporteGravador - records every job (route, port or destination, bytes)
//                        and can fail on purpose; for rendering and routing.
//   ImpressoraSimulada - a running estacao-printer on a free port of
//                        127.0.0.1, its jobs read back from its folder.

#include "labels/transporte_impressora.h"

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <optional>
#include <vector>

namespace testlabels {

struct Job {
    enum class Rota { Porta, Spool } rota = Rota::Porta;
    QString porta;                       // Porta: the port text
    labels::DestinoSpool destino;        // Spool: the destination
    labels::FormatoSpool formato = labels::FormatoSpool::Raw;
    QString titulo;
    QByteArray dados;
};

class TransporteGravador : public labels::TransporteImpressora {
public:
    std::vector<Job> jobs;
    // Fails the n-th job (1-based) with this failure; 0 = never.
    int falhaNoJob = 0;
    std::optional<labels::FalhaImpressora> falha;

    void enviaPorta(const QString &porta, const QByteArray &dados) override;
    void enviaSpool(const labels::DestinoSpool &destino, const QByteArray &dados, labels::FormatoSpool formato,
                    const QString &titulo) override;

private:
    void talvezFalhe();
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
    QString endereco() const;              // "127.0.0.1:PORT"
    QString pasta() const { return m_pasta.path(); }
    // The stored jobs, in order, waiting up to `ms` for at least `quantos`.
    QList<QByteArray> jobs(int quantos = 0, int ms = 5000);
    QString saida();                       // what the simulator printed so far
    bool esperaSaida(const QString &texto, int ms = 5000);   // waits until its output holds `texto`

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
