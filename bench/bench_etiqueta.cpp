// The label worker's time per label for record-only requests, on both plant
// databases side by side: a database file (the embedded engine) and a
// database of a throwaway PostgreSQL cluster on this machine (the way a plant
// with many stations runs). Box numbering, the validations and the recording
// of the production row, on the module's label service (its worker thread;
// the confirmation panel is the station window's and costs the worker
// nothing). One request of 2,000 labels on a fresh demo plant per database;
// the worker measures each label itself. Target: median under 5 ms, 99th percentile under 15 ms, on the wall
// clock. The worker thread's processor time per label is printed beside it:
// on a busy machine the wall clock also counts the time the thread waited for
// a processor (and, on the server, for the server's answers), and the load
// average printed first tells how busy it was. Where no server can start, its
// line says why.

#include "bench/pg_cluster.h"
#include "db/engine/demo.h"
#include "db/engine/engine.h"
#include "labels/gera_etiqueta.h"
#include "env/errors.h"
#include "station/core/requisicao.h"
#include "labels/servico_etiquetas.h"
#include "session/datamodule_library.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QSettings>
#include <QThread>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// Nobody answers the station's core here: it has nothing to say to a plain box.
class Calado final : public station::core::Operador {
public:
    void MensagemPadrao(const QString &, int, bool) override {}
    void MensagemOk(const QString &, int, Cor) override {}
    void MensagemDetalhe(const QString &, std::optional<int>) override {}
    bool Pergunta(const QString &, int, Cor) override { return false; }
    void Aviso(Icone, const QString &) override {}
    bool Confirma(Icone, const QString &) override { return false; }
    void AvisoDispositivo(const env::DeviceError &) override {}
};

constexpr int kEtiquetas = 2000;
constexpr double kMedianaAlvoMs = 5;
constexpr double kP99AlvoMs = 15;

double percentil(std::vector<double> v, double p)
{
    std::sort(v.begin(), v.end());
    const std::size_t i = std::min(v.size() - 1, std::size_t(p * double(v.size() - 1) + 0.5));
    return v[i];
}

// One request of kEtiquetas labels on the demo plant at `banco`; prints its
// line and tells whether the target was met.
bool mede(const char *nome, const std::string &banco)
{
    session::TDataModule_Library dataModule;
    dataModule.Database1.setParam(QStringLiteral("SERVER NAME"), QString::fromStdString(banco));
    dataModule.Database1.setParam(QStringLiteral("USER NAME"), QString::fromLatin1(engine::demo::kOperator));
    dataModule.Database1.setParam(QStringLiteral("PASSWORD"), QString::fromLatin1(engine::demo::kOperatorPassword));
    dataModule.Database1.open();
    dataModule.Database1.execute(
        "UPDATE ORVEK_PCP.ITEM_TABELA_PCP SET QUANTIDADE_PRODUZIR = 100000000 WHERE ID_ITEM_TABELA_PCP = 1");

    station::core::PedidoCaixaItem pedido;
    pedido.idItemTabelaPcp = 1;
    pedido.pesoBruto = 20.8;
    pedido.tara = 0.8;
    pedido.pecas = 4;
    pedido.quantidade = kEtiquetas;
    pedido.estacao = QString::fromLatin1(engine::demo::kWorkstation);
    pedido.imprime = false;
    labels::ServicoEtiquetas servico;
    labels::TEstadoGeracao fim;
    QEventLoop laco;
    QObject::connect(&servico, &labels::ServicoEtiquetas::Terminada, &laco,
                     [&](quint64, const labels::TEstadoGeracao &estado) {
                         fim = estado;
                         laco.quit();
                     });
    // The request as estacao-label fills it.
    Calado operador;
    servico.Enfileira(station::core::RequisicaoDoItem(operador, pedido));
    laco.exec();

    std::vector<double> tempos, cpu;
    int falhas = 0;
    for (const labels::TResultadoEtiqueta &r : fim.resultados) {
        tempos.push_back(r.duracaoMs);
        cpu.push_back(r.cpuMs);
        if (!r.confirmada)
            ++falhas;
    }
    if (tempos.empty()) {
        std::printf("%-8s no label was produced\n", nome);
        return false;
    }
    const double mediana = percentil(tempos, 0.5), p99 = percentil(tempos, 0.99);
    const bool ok = falhas == 0 && mediana < kMedianaAlvoMs && p99 < kP99AlvoMs;
    std::printf("%-8s labels %zu (failed %d)  wall: median %.3f ms  p99 %.3f ms  max %.3f ms  "
                "worker processor time: median %.3f ms  p99 %.3f ms  target %s\n",
                nome, tempos.size(), falhas, mediana, p99, *std::max_element(tempos.begin(), tempos.end()),
                percentil(cpu, 0.5), percentil(cpu, 0.99), ok ? "met" : "NOT MET");
    return ok;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    double carga[1] = {0};
    if (getloadavg(carga, 1) == 1)
        std::printf("load average %.2f on %d processors\n", carga[0], QThread::idealThreadCount());
    std::printf("target: median < %.0f ms, p99 < %.0f ms\n", kMedianaAlvoMs, kP99AlvoMs);
    QTemporaryDir pasta;
    engine::setPasswordHashCost(engine::HashCost::Minimum);
    const QString configuracao = pasta.filePath(QStringLiteral("estacao.ini"));
    {
        QSettings cfg(configuracao, QSettings::IniFormat);
        cfg.setValue(QStringLiteral("role/password"), QString::fromLatin1(engine::demo::kRolePassword));
    }
    QFile::setPermissions(configuracao, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    qputenv("ESTACAO_CONFIG", configuracao.toLocal8Bit());

    const std::string arquivo = pasta.filePath(QStringLiteral("plant.db")).toStdString();
    engine::demo::createDemoDatabase(arquivo, true);
    bool ok = mede("file", arquivo);

    bench::PgCluster cluster;
    if (!cluster.unavailable().empty()) {
        std::printf("%-8s PostgreSQL not available, skipped: %s\n", "server", cluster.unavailable().c_str());
        return ok ? 0 : 1;
    }
    try {
        const std::string servidor =
            cluster.createDatabase("bench_etiqueta", engine::demo::kErpUser, engine::demo::kErpPassword);
        engine::demo::createDemoDatabase(servidor, true);
        ok = mede("server", servidor) && ok;
    } catch (const std::exception &e) {
        std::printf("%-8s failed: %s\n", "server", e.what());
        ok = false;
    }
    return ok ? 0 : 1;
}
