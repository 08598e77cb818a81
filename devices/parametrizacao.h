#pragma once

// A workstation's peripheral settings: which scale it reads and how the scale's
// frames are laid out, its barcode readers and their serial lines, its printer
// ports and a few switches. Loaded from ORVEK_PCP.PARAMETRO_BALANCA (station
// row), ORVEK_PCP.PARAMETRO_BALANCA_ITEM (scale item) and ORVEK_PCP.BALANCA
// (scale model) by BuscaParametrizacaoPeriferico (devices/perifericos.h).
//
// The record is a value: the login, the station, the reversal dialog and the
// conference each keep their own copy. Fields marked "carried" are loaded for
// other modules that share the record; the station itself reads none of them.

#include <QString>
#include <QVariant>
#include <QtGlobal>

#include <cstdint>

namespace devices {

enum TParidadePeriferico : std::uint8_t {
    ppNenhum,
    ppPar,
    ppImpar,
    ppMarca,
    ppEspaco
};
enum TControleFluxo : std::uint8_t {
    cfNenhum,
    cfHardware,
    cfSoftware
};

struct TParametrizacaoPeriferico {
    bool Parametrizado = false;              // a settings row exists; otherwise ports use "PORT.INI"
    bool ArmazenaBuffer = false;             // carried
    QString Balanca;                         // scale model name, upper case (carried)
    QString TipoRotinaBalanca;               // "G": generic frame parser; other: model readers
    QString PortaComunicacao;                // the scale's serial port, upper case ("COM1")
    qint32 TempoEspera = 0;                  // ms the generic reader waits before parsing
    QString CaracterEstab;                   // stable-weight marker (one character)
    QString CaracterOsc;                     // weight marker of the model readers
    QString MascaraStringPeso;               // carried
    qint32 UtilizaEstabilizacaoBalanca = 1;  // 1: stability from the marker; 0: from equal readings
    qint32 UtilizaEstabilizacaoBalancao = 1; // carried
    qint32 TamanhoBuffer = 0;                // frame length; 0: no length rule
    qint32 TamanhoString = 0;                // length of the weight field
    qint32 NumeroDecimais = 0;               // implied decimals of the weight field
    qint32 CaracterInicio = 0;               // code of the frame's start character (0: none)
    qint32 CaracterFim = 0;                  // code of the frame's end character (0: none)
    qint32 PosicoesInicioPeso = 0;           // 1-based position of the weight field
    qint32 PosicoesInicioEstab = 0;          // 1-based position of the stability character
    qint32 QuantidadeVerificacaoPeso = 0;    // equal readings that make a weight stable
    double VariacaoVerificacaoPeso = 0;      // carried
    qint32 BitsSegundos = 0;                 // scale line speed
    qint32 BitsDados = 0;
    double BitsParada = 0; // 1, 1.5 or 2
    TParidadePeriferico Paridade = ppNenhum;
    TControleFluxo ControleFluxo = cfNenhum;
    qint32 IntervaloPeso = 0;       // carried
    QString PortaComunicacaoLeitor; // barcode reader 1, upper case
    QString TipoLeitor;             // "S" serial reader, "L" keyboard wedge
    QString StringInicioLeitor;
    QString StringFimLeitor;
    qint32 BitsSegundosLeitor = 0;
    qint32 BitsDadosLeitor = 0;
    double BitsParadaLeitor = 0;
    TParidadePeriferico ParidadeLeitor = ppNenhum;
    TControleFluxo ControleFluxoLeitor = cfNenhum;
    qint32 EnviarFeedBackLeitorSerial = 0;    // carried
    qint32 FormaEnvioPeso = 0;                // 0: the scale streams frames; else it sends on stable or on its key
    qint32 PosicaoInicioIndicadorPesagem = 0; // carried
    qint32 TamanhoIndicadorPesagem = 0;       // carried
    qint32 AtivaLeitor2 = 0;                  // carried: second reader
    QString PortaComunicacaoLeitor2;
    QString TipoLeitor2;
    QString StringInicioLeitor2;
    QString StringFimLeitor2;
    qint32 BitsSegundosLeitor2 = 0;
    qint32 BitsDadosLeitor2 = 0;
    double BitsParadaLeitor2 = 0;
    TParidadePeriferico ParidadeLeitor2 = ppNenhum;
    TControleFluxo ControleFluxoLeitor2 = cfNenhum;
    qint32 EnviarFeedBackLeitorSerial2 = 0;
    QString PortaComunicacaoLeitorPH; // carried: pH meter
    QString TipoLeitorPH;
    qint32 BitsSegundosLeitorPH = 0;
    qint32 BitsDadosLeitorPH = 0;
    double BitsParadaLeitorPH = 0;
    TParidadePeriferico ParidadeLeitorPH = ppNenhum;
    TControleFluxo ControleFluxoLeitorPH = cfNenhum;
    qint32 TerminalPossuiLeitorPH = 0;
    QString StringInicioLeitorPH;
    QString StringFimLeitorPH;
    qint32 TamanhoMedicaoPH = 0;
    qint32 PosicaoInicioMedicaoPH = 0;
    qint32 NumeroDecimaisMedicaoPH = 0;
    bool UsaSpoolImpressaoEtiqueta = false; // carried
    qint32 TerminalSemPortaSerial = 0;      // non-zero: no scale and no serial reader here
    qint32 utilizaRFID = 0;                 // carried
    bool EquipClasConfirmacaoAuto = false;  // carried: carcass classification equipment
    QString EquipClasCarcIniStr;
    QString EquipClasCarcFimStr;
    QString EquipClasPortaComunicacao;
    qint32 EquipClasBitsSegundos = 0;
    qint32 EquipClasBitsDados = 0;
    double EquipClasBitsParada = 0;
    TParidadePeriferico EquipClasParidade = ppNenhum;
    TControleFluxo EquipClasControleFluxo = cfNenhum;
    qint16 PosicaoInicialToucinho = 0;
    qint16 TamanhoToucinho = 0;
    qint16 PosicaoInicialLombo = 0;
    qint16 TamanhoLombo = 0;
    qint16 PosicaoCarneMagra = 0;
    qint16 TamanhoCarneMagra = 0;
    qint16 ComandoLeituraPrix = 0;      // character written to ask a request-mode scale
    qint16 protocoloBalancaPrix = 0;    // 1: request mode
    qint16 trocarProdBalancaZerada = 0; // 1: typing a product needs a new weighing
    qint16 protocoloCapturaPeso = 0;    // same column as protocoloBalancaPrix; carried
    QString portaImpressora1;           // label printer port (login)
    QString portaImpressora2;           // carried
    QString balancaComunicacao;         // "S" serial scale, "I" TCP scale
    QString balancaIP;
    qint16 balancaIpPorta = 0;              // TCP port; see PortaTcp() for ports above 32767
    qint16 terminalDIF = 0;                 // carried
    qint16 detectar_porta_serial = 0;       // 1: probe the COM ports for the scale
    QVariant id_parametro_balanca_item = 0; // key of the scale item row
    QVariant id_parametro_balanca = 0;      // key of the station row

    friend bool operator==(const TParametrizacaoPeriferico &, const TParametrizacaoPeriferico &) = default;
};

// Parity by the settings' text: upper-cased "NENHUM", "PAR", "ÍMPAR", "MARCA";
// every other text, empty included, is space parity (the plant's settings
// have always read that way, so existing rows keep their meaning).
TParidadePeriferico ParidadeDeTexto(const QString &texto);
// Flow control by the settings' text: "NENHUM", "HARDWARE", "SOFTWARE"; any other text: none.
TControleFluxo ControleFluxoDeTexto(const QString &texto);

// The characters "0" to "9" of a text, in order.
QString SomenteNumeros(const QString &texto);

// The TCP port of a TCP scale. The column is read into a 16-bit field, so ports
// above 32767 arrive negative; the bits are the port's, read as unsigned.
quint16 PortaTcp(const TParametrizacaoPeriferico &p);

} // namespace devices
