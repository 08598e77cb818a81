#pragma once

// Reads a scale the way the station does and prints one line per frame:
//   peso=12.340 estavel=1
// The frame layout comes from the flags, or from the workstation's settings in
// the database; a generic scale is read by TBalanca (TCP text assembled by it,
// serial packets cut by the packet filter), the other models by their frame
// readers.

#include "apps/estacao-scale/opcoes.h"
#include "devices/balanca.h"
#include "devices/filtro_pacotes.h"
#include "devices/parametrizacao.h"

#include <QObject>
#include <QTimer>

#include <optional>

class QIODevice;
class QTcpSocket;

namespace estacao_scale {

class Monitor : public QObject {
    Q_OBJECT
public:
    Monitor(const Opcoes &opcoes, std::optional<devices::TParametrizacaoPeriferico> parametros,
            QObject *parent = nullptr);

    // Connects to the scale. False when it cannot, with the reason in `erro`
    // (a station warning as one line).
    bool inicia(QString &erro);

private:
    bool conectaPelaParametrizacao(QString &erro);
    bool conectaTcp(const QString &host, quint16 porta, QString &erro);
    bool conectaSerial(const QString &caminho, QString &erro);
    void liga(QIODevice *dispositivo);
    void recebe();
    void leQuadro(const QString &quadro);
    void falha(const QString &mensagem);
    void termina(int codigo);

    Opcoes m_opcoes;
    std::optional<devices::TParametrizacaoPeriferico> m_parametros;
    devices::Transporte m_transporte = devices::Transporte::Tcp;
    devices::FormatoQuadro m_formato;
    std::optional<QChar> m_pedido;
    devices::TBalanca m_balanca;
    devices::FiltroPacotes m_filtro;
    QIODevice *m_dispositivo = nullptr;
    QTimer m_pedidos;
    QTimer m_prazoConexao;
    int m_lidos = 0;
    bool m_terminando = false;
};

} // namespace estacao_scale
