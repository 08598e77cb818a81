// How fast the generic scale parser reads frames: 100,000 generic frames per
// iteration, parsed alone (serial packets) and assembled from a TCP stream first.
// Reported as frames per second.

#include "devices/balanca.h"
#include "devices/quadros.h"

#include <benchmark/benchmark.h>

#include <QString>

#include <vector>

namespace {

constexpr int kQuadros = 100000;

devices::FormatoQuadro formato(devices::Transporte t)
{
    return devices::FormatoPadrao(devices::ModeloBalanca::Generico, t);
}

// A line's worth of readings: empty scale, a box in motion, its stable weight.
std::vector<QString> quadros(devices::Transporte t)
{
    std::vector<QString> r;
    r.reserve(kQuadros);
    for (int i = 0; i < kQuadros; ++i) {
        const int fase = i % 20;
        const double peso = fase < 5 ? 0.0 : 10.0 + (i / 20 % 50) * 0.125 + (fase < 9 ? 0.3 * (9 - fase) : 0.0);
        r.push_back(QString::fromLatin1(devices::GeraQuadro(formato(t), t, peso, fase < 5 || fase >= 9)));
    }
    return r;
}

void BM_ProcessarString(benchmark::State &state)
{
    const std::vector<QString> entrada = quadros(devices::Transporte::Serial);
    devices::TBalanca b;
    devices::AplicaFormato(b, formato(devices::Transporte::Serial));
    for (auto _ : state) {
        for (const QString &q : entrada)
            b.processarString(q);
        benchmark::DoNotOptimize(b.Peso());
    }
    state.counters["frames/s"] = benchmark::Counter(double(state.iterations()) * kQuadros, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ProcessarString)->Unit(benchmark::kMillisecond);

void BM_GeraStringLeituraEProcessa(benchmark::State &state)
{
    const std::vector<QString> entrada = quadros(devices::Transporte::Tcp);
    devices::TBalanca b;
    devices::AplicaFormato(b, formato(devices::Transporte::Tcp));
    for (auto _ : state) {
        for (const QString &q : entrada) {
            for (QString f = b.geraStringLeitura(q); !f.isEmpty(); f = b.geraStringLeitura(QString()))
                b.processarString(f);
        }
        benchmark::DoNotOptimize(b.Peso());
    }
    state.counters["frames/s"] = benchmark::Counter(double(state.iterations()) * kQuadros, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_GeraStringLeituraEProcessa)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
