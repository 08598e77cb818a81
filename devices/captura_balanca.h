#pragma once

// CapturaBalanca: the scale's frames from its connection to the reader. The
// station and the estacao-scale monitor share it.
//
//   - A serial scale (QSerialPort, PortaSerial) goes through the packet filter:
//     each packet runs from the start character to the end character, both
//     included (CaracterInicio, CaracterFim).
//   - A generic TCP scale (TipoRotinaBalanca "G") goes through the frame
//     parser's reassembly (objBalanca.geraStringLeitura): TamanhoBuffer
//     characters after the start character, 25 when 0.
//   - A model scale on TCP (Toledo, Lider, LibraTek, Digitron) goes through the
//     packet filter like a serial one: its readers cut the frame by its start
//     and end characters, which the reassembly would strip (and which it only
//     knows for generic scales).
//   - Each frame is read by Leitor() with the station's values of the moment
//     (the contexto function) and the result goes out as the Leitura signal.
//     Frames are ignored while "Peso Padrão" is ticked or a weight file is set.
//     A generic scale's frame waits TempoEspera milliseconds first (a call on
//     the environment's clock, frames stay in order).
//
// Connection state (the lamp StatusBalanca): on while the device is connected
// and frames keep arriving. A scale that only sends garbage or stops mid-frame
// for PrazoSilencio() ms, a dropped TCP connection and an unplugged serial
// device turn it off (the silence is timed on the environment's clock: after a
// frame at 0 ms and none since, the lamp is still on at 2999 ms and goes off at
// 3000); the display keeps its last values, and the confirm
// button goes off (a Leitura with Confirmacao::Desliga). An unplugged serial
// port is closed, so the station's "connect when not connected" (F1, the
// chooser) opens it again. The silence counts only for a scale that streams
// (Transmite): a scale in request mode is silent until asked, and one whose
// FormaEnvioPeso is not 0 sends a frame only when its weight is stable (or
// its key is pressed), so for those only the connection counts and the box
// they weighed stays confirmable.
//
// Reconnection: Liga(device) again (after AbreBalanca). Everything received
// before it is forgotten: a packet in progress, the TCP accumulator, frames
// waiting for TempoEspera, the reader's collected readings and a pending
// request. A reading is never confirmed from bytes older than the last
// reconnection.
//
// Request mode (protocoloBalancaPrix 1): PedePeso() arms a new weighing and
// writes the command character; the frame that answers comes out with
// emiteEtiqueta set (once per request), on either transport.
//
// The station's model (station/core/pesagem.h), in a few lines:
//
//   captura.Configura(parametroPeriferico, nomeModeloDoSeletor);    // production start, chooser
//   captura.setContexto([this] { return ContextoLeitura(); });     // once
//   connect(&captura, &CapturaBalanca::Leitura, this, &Pesagem::AplicaLeitura);  // the weights, as numbers
//   AbreBalanca(porta, parametroPeriferico); captura.Liga(porta);   // ConectaBalanca
//   StatusBalanca->setChecked(captura.StatusBalanca());            // the window's Timer1Timer
//
// Runs on the thread that owns it (the window's); the devices it is given are
// not owned and may be deleted at any time.

#include "devices/leitura_balanca.h"

#include <QIODevice>
#include "env/timer.h"

#include <QObject>
#include <QPointer>

#include <functional>

namespace devices {

class FiltroPacotes;

class CapturaBalanca : public QObject {
    Q_OBJECT
public:
    explicit CapturaBalanca(QObject *parent = nullptr);
    ~CapturaBalanca() override;

    LeitorBalanca &Leitor() { return m_leitor; }
    const LeitorBalanca &Leitor() const { return m_leitor; }
    // The packet filter that cuts serial (and model TCP) frames. It is fed by
    // the capture: never bind it to a port of its own.
    FiltroPacotes *Filtro() const { return m_filtro; }

    // The chosen scale: its settings and the chooser's model name.
    void Configura(const TParametrizacaoPeriferico &p, const QString &nomeModelo);
    // Where the station's values come from, asked for every frame.
    void setContexto(std::function<ContextoLeitura()> contexto);

    // Reads the scale on this device from now on (a serial port or a TCP
    // socket, open or still connecting); forgets all that came before.
    void Liga(QIODevice *dispositivo);
    // Stops reading (the device stays as it is).
    void Desliga();
    QIODevice *Dispositivo() const { return m_dispositivo.data(); }

    // The serial port is open or the socket connected.
    bool Conectada() const;
    // The lamp: connected and frames arriving (a scale that does not stream: connected).
    bool StatusBalanca() const;
    // The scale sends frames all the time (FormaEnvioPeso 0, not request mode).
    bool Transmite() const;

    // While paused (an operation of the station in progress) every byte
    // received is dropped, so nothing read meanwhile is weighed afterwards.
    void setPausada(bool pausada);
    bool Pausada() const { return m_pausada; }

    // Request mode: arms a new weighing and, when connected, asks the scale
    // for a weight. True when the request was written.
    bool PedePeso();

    // Clears the serial port's buffers and a packet in progress (a weight read
    // before the operator changed the product is not used).
    void LimpaBuffers();

    // How long frames may stay away before the lamp goes off (3000 ms).
    int PrazoSilencio() const { return m_prazoSilencio; }
    void setPrazoSilencio(int ms);

Q_SIGNALS:
    void Leitura(const devices::SaidaLeitura &saida);
    void StatusMudou(bool ligada);

private:
    void recebe();
    void quadro(const QString &texto);
    void entrega(const QString &texto, quint64 geracao);
    void conectou();
    void perdeConexao();
    void silencio();
    void esquece();
    void atualizaStatus();
    bool tcp() const;

    LeitorBalanca m_leitor;
    FiltroPacotes *m_filtro;
    std::function<ContextoLeitura()> m_contexto;
    QPointer<QIODevice> m_dispositivo;
    QList<QMetaObject::Connection> m_conexoes;
    env::Timer m_silencio;
    int m_prazoSilencio = 3000;
    quint64 m_geracao = 0;
    quint64 m_geracaoRecebida = 0; // the generation of the bytes being read
    bool m_recebendo = false;
    bool m_pausada = false;
    bool m_pedidoPendente = false;
    bool m_statusAnterior = false;
};

} // namespace devices
