#pragma once

// LeitorBalanca: how a scale reading becomes what the station shows. One frame
// (or one tick of the weight file) in, together with the few station values
// the readers look at (ContextoLeitura); out comes the reading as numbers
// (gross as shown, tare, net, to the gram: devices/peso.h), whether the confirm
// button and LedConfirma go on or off, and whether ConfirmaPesagem runs. The
// reader keeps the weighing state that lives between frames: Nova_Pesagem, the
// buffer of recent readings (nPeso1..npeso4 and their counters), ligou, and the
// generic parser objBalanca.
//
// The station's model owns one reader (inside its CapturaBalanca,
// devices/captura_balanca.h, which also receives the frames) and keeps the
// reading it gives (station/core/pesagem.h). The estacao-scale monitor runs the
// very same reader, so the bench shows what the station will do.
//
// A plain object: no threads, no windows, no waiting. It needs Qt Core only.
//
// Dispatch (Le): TipoRotinaBalanca "G" reads with LeituraGenerica; any other
// routine by the chooser's model name: "LIDER", "TOLEDO", "LIBRATEK",
// "DIGITRON"; another name reads nothing.
//
// Frames are cut by the settings' start and end characters (CaracterInicio,
// CaracterFim); CaracterOsc is the motion marker and CaracterEstab the
// stability marker of the model readers.
//
//   LIDER     STX "012.340" marker CR. The last complete frame of the text;
//             its last character is the marker (CaracterOsc: in motion), the
//             rest the weight with its point.
//   TOLEDO    STX status marker blank, 6 digits, ... CR. The content starts 2
//             after STX; the 6-digit field 2 after the marker (CaracterOsc:
//             motion, CaracterEstab: stable), divided by 10^NumeroDecimais.
//   LIBRATEK  STX, 25 characters, CR. Stable when CaracterEstab occurs in
//             them; the weight with its point in characters 19-25.
//   DIGITRON  STX ... CR, positions counted from STX: the marker at
//             PosicoesInicioEstab (CaracterEstab: stable), TamanhoString
//             characters at PosicoesInicioPeso of which only the digits are
//             kept, divided by 10^NumeroDecimais.
//
// A new weighing is armed (Nova_Pesagem) when the scale comes back to 0, or
// below the product's limite_peso with weight validation on; a confirmable
// reading needs Nova_Pesagem, so a box left on the scale is labelled once.
// Confirmable also needs equal consecutive stable readings: four for Lider
// (nPeso1..npeso4), two for Toledo, LibraTek and Digitron (nPeso1, nPeso2),
// a stable frame for the generic parser (by its marker or its count).
//
// A damaged frame (garbage between the markers, a weight field that is not a
// number, a cut frame; a Digitron field keeps its digits) never stands for a reading: the display keeps its last
// values, nothing is armed or counted, and the confirm button goes off.
//
// The station's side, in a few lines (the CapturaBalanca does the frames):
//
//   SaidaLeitura s = captura.Leitor().Le(quadro, contextoLeitura());   // or from the Leitura signal
//   if (!s.erro.isEmpty()) { error dialog (OK) with s.erro; return; }
//   if (s.leu) { keep s.bruto, s.tara, s.liquido; show them with FormataPeso }
//   if (s.confirmacao != Confirmacao::Mantem) { BitBtn3->setEnabled(s.confirmavel()); LedConfirma->setChecked(s.confirmavel()); }
//   if (s.confirmaPesagem) ConfirmaPesagem();   // PassosConfirmaPesagem says what it runs
//   if (s.emiteEtiqueta) BitBtn3Click(&captura);   // request mode: the scale answered
//
// File mode (a weight file written by another program): b_Liga on calls
// Liga(file) and starts Timer2, off calls Desliga() and stops it; every tick
// calls Timer2Timer(file, contextoLeitura()) and applies its result the same way.

#include "devices/balanca.h"
#include "devices/parametrizacao.h"
#include "devices/peso.h"

#include <QByteArray>
#include <QString>

#include <functional>

namespace devices {

// The station values that the readers read, taken afresh for every frame and tick.
struct ContextoLeitura {
    bool pesagemAtiva = false;           // frames are read only while set
    bool produtoNoBanner = false;        // Label5 shows a product (neither empty nor "-")
    bool detalhesAbertos = false;        // Q_DetalhesProduto is open
    double limite_peso = 0;              // Q_DetalhesProduto's limit weight
    bool validaPesoMinimoMaximo = false; // weight validation of the production lot
    double p_tara = 0;                   // total tare
    double vUtilizaEmbalagemPlastica = 0;
    double taraAgregada = 0;
    bool pesagemAutomatica = false; // "&Pesagem Automática" ticked
    // The frame handlers ignore frames while standard weight is ticked or a
    // weight file is configured (CapturaBalanca checks these two).
    bool pesoPadrao = false;     // "Peso Padrão" ticked
    bool arquivoBalanca = false; // the login names a weight file
    // File mode.
    bool codigoProdutoInformado = false; // the product edit is not blank
    QString origem;                      // the login's origin code ("T": carcass rail)
    // The tare the file mode subtracts: the station recomputes its tares
    // (Atualiza_Tara, unless verified already) and returns p_tara. Empty: p_tara.
    std::function<double()> taraMostrada;
};

// What happens to the confirm button BitBtn3 and the lamp LedConfirma.
enum class Confirmacao {
    Mantem,
    Desliga,
    Liga
};

// What one frame or tick read.
struct SaidaLeitura {
    bool leu = false;     // a reading was taken: the weights below are the new ones
    double peso = 0;      // the reading (gross as read)
    bool estavel = false; // the reading was stable
    // To the gram: the gross as shown (with plastic packaging the reading less
    // the tare plus the packaging the plastic replaces), the tare subtracted,
    // and the net, reading less tare (Peso_Gravar).
    Peso bruto;
    Peso tara;
    Peso liquido;
    bool zerosAEsquerda = false; // the Lider shows its weights "#000.000"
    Confirmacao confirmacao = Confirmacao::Mantem;
    bool confirmaPesagem = false; // run ConfirmaPesagem (automatic weighing, or a stable weight file)
    bool emiteEtiqueta = false;   // request mode: the scale answered, issue the label (set by CapturaBalanca)
    QString erro;                 // show as an error dialog with an OK button

    bool confirmavel() const { return confirmacao == Confirmacao::Liga; }
};

// The steps of ConfirmaPesagem, in this order.
struct PassosConfirmaPesagem {
    bool desligaBalanca = false;              // b_Liga off (Desliga)
    bool verificaQuantidadeProduzida = false; // VerificaQuantidadeProduzida
    bool pressionaConfirma = false;           // press the confirm button (label issue)
    bool religaBalanca = false;               // b_Liga on again (Liga)
};

// ConfirmaPesagem's decision: automatic weighing ticked, the login's origin
// code, the order's `generica` and the station's `parametrizado`.
PassosConfirmaPesagem ConfirmaPesagem(bool pesagemAutomatica, const QString &origem, int generica, bool parametrizado);

class LeitorBalanca {
public:
    LeitorBalanca() = default;

    // The settings of the chosen scale item and the chooser's model name
    // (NOME_MODELO_BALANCA). A generic routine ("G") configures objBalanca
    // (ConfiguraBalanca); its running state is kept.
    void Configura(const TParametrizacaoPeriferico &p, const QString &nomeModelo);
    const TParametrizacaoPeriferico &Parametros() const { return m_parametros; }
    // The model read by Le: "G" for the generic parser, else the upper-cased model name.
    QString Modelo() const { return m_modelo; }
    bool Generica() const { return m_modelo == u"G"; }
    bool ModoPedido() const { return m_parametros.protocoloBalancaPrix == 1; }

    // Reads one frame with the reader of the configured scale.
    SaidaLeitura Le(const QString &vString, const ContextoLeitura &c);

    SaidaLeitura LeituraGenerica(const QString &vString, const ContextoLeitura &c);
    SaidaLeitura LeituraLider(const QString &vString, const ContextoLeitura &c);
    SaidaLeitura LeituraToledo(const QString &vString, const ContextoLeitura &c);
    SaidaLeitura LeituraLibraTek(const QString &vString, const ContextoLeitura &c);
    SaidaLeitura LeituraDigitron(const QString &vString, const ContextoLeitura &c);

    // Request mode: pressing the confirm button by hand arms a new weighing;
    // the result is the one character to write to the scale (ComandoLeituraPrix).
    QByteArray PedeLeitura();

    // File mode. Liga: Timer2 on, the buffer reset, the lamp and button off,
    // the file deleted. Desliga: Timer2 off. Timer2Timer: one tick.
    SaidaLeitura Liga(const QString &arquivo);
    void Desliga();
    bool Timer2Ligado() const { return m_timer2; }
    SaidaLeitura Timer2Timer(const QString &arquivo, const ContextoLeitura &c);

    // The label was issued: the stored readings and Nova_Pesagem are cleared.
    void LimpaLeituras();
    // The scale was reconnected or went silent: readings taken so far no longer
    // count towards stability; the confirm button goes off.
    SaidaLeitura DescartaLeituras();

    // The weighing state the readers keep between frames.
    bool Nova_Pesagem = false;
    double nPeso = 0;
    double nPeso1 = 1, nPeso2 = 2, nPeso3 = 3, npeso4 = 4;
    int contador = 0, contador1 = 0, contador2 = 0;
    double ligou = 0;
    QString Linha;
    TBalanca objBalanca;

private:
    void mostra(SaidaLeitura &s, double leitura, const ContextoLeitura &c, bool lider = false);
    void confirmavel(SaidaLeitura &s, const ContextoLeitura &c);
    void reiniciaBuffer();
    void guardaEstavel(double leitura);
    SaidaLeitura estavelModelo(double leitura, bool campoCompleto, const ContextoLeitura &c, bool desligaAbaixoDeZero);
    void movimentoModelo(SaidaLeitura &s, double leitura, const ContextoLeitura &c);
    // Whether a model's frame (Toledo, LibraTek, Digitron) is read: only in
    // production with a product shown; without a product the counted weights
    // start over.
    bool leModelo(const ContextoLeitura &c);

    TParametrizacaoPeriferico m_parametros;
    QString m_modelo;
    bool m_timer2 = false;
};

} // namespace devices
