#pragma once

// Reads a scale the way the station does and prints one line per reading:
//   peso=12.340 estavel=1 confirmavel=0
// The frames go through the station's own reception and reader
// (devices::CapturaBalanca) with what the station would have on screen: a
// product shown on the banner, its details open, a limit weight of 0, weight
// validation off, no tare, and automatic weighing, so that a confirmable
// reading stands for a label issued (and the box must leave the scale before
// the next one). In request mode every request stands for the operator's
// press of the confirm button.
//
// A connection lost after it was up (the simulator stopped, the cable pulled)
// is tried again every second; the notes go to the standard error output.

#include "apps/estacao-scale/configuracao.h"
#include "devices/captura_balanca.h"
#include "env/timer.h"

#include <QObject>
#include <QPointer>

class QIODevice;

namespace estacao_scale {

class Monitor : public QObject {
    Q_OBJECT
public:
    Monitor(const Opcoes &opcoes, ConfiguracaoBalanca configuracao,
            std::optional<devices::TParametrizacaoPeriferico> parametros, QObject *parent = nullptr);

    // Connects to the scale. False when it cannot, with the reason in `erro`
    // (a station warning as one line).
    bool inicia(QString &erro);

private:
    bool conecta(QString &erro);
    void conectou(QIODevice *dispositivo);
    void caiu();
    void tentaDeNovo();
    void leitura(const devices::SaidaLeitura &s);
    void falha(const QString &mensagem);
    void termina(int codigo);
    QString endereco() const;
    devices::ContextoLeitura contexto() const;

    Opcoes m_opcoes;
    ConfiguracaoBalanca m_configuracao;
    std::optional<devices::TParametrizacaoPeriferico> m_parametros;
    devices::CapturaBalanca m_captura;
    QPointer<QIODevice> m_dispositivo;
    env::Timer m_pedidos;
    env::Timer m_prazoConexao;
    env::Timer m_reconexao;
    bool m_jaConectou = false;
    bool m_caida = false; // lost after it was up; being tried again
    int m_lidos = 0;
    bool m_terminando = false;
};

} // namespace estacao_scale
