#pragma once

// A scale on the bench: it sends frames in a model's format to the stations
// connected over TCP or down a tty, weighing like a line does: the empty scale
// (0.000, stable), a box put on (a few readings in motion), the box's stable
// weight for a few seconds, taken off (readings in motion down to zero). Box
// weights come from a script (one weight per line, cycled) or a random range.
// In request mode it answers each request character with one frame of the
// current reading instead.

#include "apps/estacao-scale/configuracao.h"

#include <QObject>
#include <QPointer>

#include <random>
#include <vector>

class QIODevice;
class QTcpServer;

namespace env {
class Timer;
}

namespace devices {
class PortaSerial;
}

namespace estacao_scale {

// The line's cycle of readings, one per tick.
class CicloPesagem {
public:
    CicloPesagem(double taxa, double segundosVazia, double segundosCaixa, std::vector<double> roteiro, double minimo,
                 double maximo, quint32 semente);
    struct Leitura {
        double peso = 0;
        bool estavel = true;
    };
    Leitura proxima();
    Leitura atual() const { return m_atual; }

private:
    double proximaCaixa();

    int m_vazia, m_subida, m_estavel, m_descida; // ticks in each phase
    int m_tick = 0;
    double m_caixa = 0;
    std::vector<double> m_roteiro;
    size_t m_proximoRoteiro = 0;
    double m_minimo, m_maximo;
    std::mt19937 m_aleatorio;
    Leitura m_atual;
};

class Simulador : public QObject {
    Q_OBJECT
public:
    Simulador(const Opcoes &opcoes, ConfiguracaoBalanca configuracao, QObject *parent = nullptr);
    ~Simulador() override;

    // Starts listening or opens the device. False with `erro` set when it cannot.
    bool inicia(QString &erro);

private:
    void tick();
    void novaConexao();
    void atendePedidos(QIODevice *origem);
    QByteArray quadro(const CicloPesagem::Leitura &l);
    void envia(QIODevice *destino, const QByteArray &bytes);

    Opcoes m_opcoes;
    ConfiguracaoBalanca m_configuracao;
    CicloPesagem m_ciclo;
    QTcpServer *m_servidor = nullptr;
    devices::PortaSerial *m_porta = nullptr; // the serial line's end
    env::Timer *m_timer = nullptr;
    std::vector<QPointer<QIODevice>> m_clientes;
    int m_sequencia = 0;
};

// Reads a weight script: one weight in kilograms per line ("12.340" or "12,340");
// blank lines and lines starting with "#" are skipped. False with `erro` on a bad line.
bool LeRoteiro(const QString &arquivo, std::vector<double> &pesos, QString &erro);

} // namespace estacao_scale
