#pragma once

// core::Pesagem: the station's scale. The chosen scale item (its settings and
// model), the frames of its connection read by the model's reader (the
// capture, devices/captura_balanca.h), whether the station takes a weight now,
// request mode and the weight file, and the weighing itself: the reading as
// numbers (gross, tare and net to the gram) and what the weights panel shows.
// The window shows the panel (formatting "###0.000" for display only) and
// applies what a reading says to the confirm button; the label issue takes the
// net (Peso_Gravar) and the tare from here, never from a label's text.
//
//   pesagem.CarregaParametros(item);               // the chooser, F1
//   pesagem.ConectaBalanca(p, porta, ...);         // reads the scale from now on
//   connect(&pesagem, &Pesagem::pesosMostradosMudaram, janela, &Janela::MostraPesos);
//   connect(&pesagem, &Pesagem::leituraAplicada, janela, &Janela::AplicaLeitura);
//
// Lives on the window's thread, like the devices it reads.

#include "devices/leitura_balanca.h"
#include "devices/parametrizacao.h"
#include "devices/peso.h"

#include "db/query.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QIODevice;
class QTcpSocket;

namespace devices {
class CapturaBalanca;
class PortaSerial;
} // namespace devices

namespace station::core {

class Estacao;

// What the weights panel shows: gross, tare and net to the gram; or, in place
// of a gross weight, that a scale in request mode waits to be asked, or that a
// scale was just chosen.
struct PesosMostrados {
    enum class Estado {
        Pesos,
        AguardandoPesagem, // "Aguardando pesagem..." as gross
        BalancaEscolhida   // "0.00" as gross
    };
    Estado estado = Estado::Pesos;
    devices::Peso bruto;
    devices::Peso tara;
    devices::Peso liquido;
    bool zerosAEsquerda = false; // a Lider reading: "#000.000"

    // The gross weight the panel shows, as a number (0 when it shows a word in its place).
    devices::Peso BrutoMostrado() const { return estado == Estado::Pesos ? bruto : devices::Peso(); }
};

class Pesagem : public QObject {
    Q_OBJECT
public:
    explicit Pesagem(Estacao &estacao);
    ~Pesagem() override;

    Pesagem(const Pesagem &) = delete;
    Pesagem &operator=(const Pesagem &) = delete;

    // The scale's frames from its connection to its model's reader, which
    // keeps the weighing state between frames (Nova_Pesagem, the readings
    // collected for stability, ligou, the generic parser objBalanca).
    devices::CapturaBalanca &Captura() const { return *m_captura; }
    devices::LeitorBalanca &Leitor() const;

    // ---------------------------------------------------------------- state
    bool pesagemAtiva = false; // frames are read only while set
    bool ler_peso = false;
    bool parametrizado = false; // the workstation has a scale (TerminalSemPortaSerial not set)
    devices::TParametrizacaoPeriferico parametroPeriferico; // the chosen scale item's settings
    bool validaPesoMinimoMaximo = false;                    // the production lot validates weights
    double Peso_Gravar = 0;                                 // the net weight the label records (kg)
    // The operator's switches "&Pesagem Automática" and "Peso Padrão", as he left them.
    bool pesagemAutomatica = false;
    bool pesoPadrao = false;

    db::Query qryBalanca;     // the workstation's scale items (the chooser's list)
    db::Query Q_ListaBalanca; // one scale item per port

    // ---------------------------------------------------------------- the chosen scale
    // Opens qryBalanca: the workstation's scale items of the line's company, the default first.
    void AbreBalancas();
    // Of qryBalanca's current row: the model name (upper case), the rank of its
    // connection, its item.
    QString NomeModeloBalanca();
    int IndiceBalanca();
    db::Value ItemBalanca();
    // Loads the settings of a scale item of the workstation (the line's company).
    void CarregaParametros(int item);
    // The chosen settings and model into the reader (the frame parser of generic scales).
    void ConfiguraBalanca();
    bool ModoPedido() const { return parametroPeriferico.protocoloBalancaPrix == 1; }
    // The settings of each port's first item (Q_ListaBalanca), in INDICE
    // order; parametroPeriferico keeps the last one.
    std::vector<devices::TParametrizacaoPeriferico> ListaBalancas();
    // Connects the chosen scale: the serial port `porta` (the connection at the
    // chooser's INDICE), or the TCP client `socket`; the device of the other
    // kind (`portaAtual`, `socket`) is closed. Device warnings go to the
    // operator and the station goes on. True when the scale is read from a new
    // connection now.
    bool ConectaBalanca(const devices::TParametrizacaoPeriferico &p, devices::PortaSerial *porta,
                        devices::PortaSerial *portaAtual, QTcpSocket *socket);
    // A lost scale tried again, silently: true when its device opened.
    bool ReabreBalanca(QIODevice *dispositivo);
    // Clears the scale port's buffers and a frame half received (a weight read
    // before the operator changed something is not used).
    void LimpaBuffers();

    // ---------------------------------------------------------------- the weighing
    // What the readers read for each frame and tick: the product being
    // weighed (its description shown, its code entered, its order item and
    // limit weight), the tares and the operator's switches, all the core's.
    devices::ContextoLeitura ContextoLeitura() const;

    // A reading of the capture (or a tick of the weight file): its weights are
    // shown and its net kept in Peso_Gravar; then leituraAplicada. An error of
    // the reader goes to the operator and the panel keeps its values.
    void AplicaLeitura(const devices::SaidaLeitura &s);

    // Request mode: a press of the confirm button that is not the scale's
    // answer, with "Peso Padrão" off, arms a new weighing and asks the scale
    // for a weight; true when it did (the label follows the answer).
    bool PedeLeitura(bool respostaDaBalanca);

    // The weight file: the switch on (the file forgotten, the readings
    // restarted), off, and one tick.
    void LigaArquivo();
    void DesligaArquivo();
    void LeArquivo();

    // ---------------------------------------------------------------- the weights panel
    const PesosMostrados &Mostrado() const { return m_mostrado; }
    // Gross and net weights (a standard weight, a portioned label's); the tare stays.
    void MostraPesos(devices::Peso bruto, devices::Peso liquido);
    void MostraTara(devices::Peso tara);
    // "0.000" in the three.
    void ZeraPesos();
    // A scale in request mode waits to be asked: "Aguardando pesagem..." and "0.000".
    void AguardaPesagem();
    // A scale just chosen: "0.00" and "0.000", the box's tare.
    void BalancaEscolhida();

Q_SIGNALS:
    void pesosMostradosMudaram();
    // A reading was applied: the window sets the confirm button and the lamp
    // by it and runs what follows a confirmable reading.
    void leituraAplicada(const devices::SaidaLeitura &s);

private:
    void mostra(const PesosMostrados &m);

    Estacao &m_estacao;
    std::unique_ptr<devices::CapturaBalanca> m_captura;
    PesosMostrados m_mostrado;
    QString m_enderecoTcp; // the TCP scale the socket was opened for
};

} // namespace station::core
