#pragma once

// The frames of the scale models the station reads: how each model lays out a
// weight, how its frame is cut from the line and how one frame reads. The scale
// simulator writes these frames and the monitor reads them, so a technician
// sees on the bench exactly what the station will see.
//
// Generic scales are laid out entirely by the settings and read by TBalanca.
// The other models have fixed layouts around the settings' start and end
// characters, motion marker (CaracterOsc) and stability marker (CaracterEstab):
//
//   model     frame on the line (STX = start character, CR = end character;
//             a CR end is followed by LF, as scales send it)
//   --------  ------------------------------------------------------------------
//   GENERIC   STX, then the settings' layout, by default the demo plant's:
//             "S" stable or "M" moving, the weight in grams as 7 digits, "kg",
//             CR LF ("\x02S0012400kg\r\n" is 12.400 kg, stable). Positions count
//             from the character after STX on TCP (stability 1, weight 2-8, and
//             the station cuts 10 characters) and from STX itself on a serial
//             line, where the packet keeps its start character (stability 2,
//             weight 3-9). A frame length on TCP pads the frame to that length.
//   TOLEDO    STX, a status character, the marker (M moving, S stable), a blank,
//             the weight in 6 digits with implied decimals, the tare in 6 digits, CR
//   LIDER     STX, the weight with its point ("012.340"), the marker (M moving), CR
//   LIBRATEK  STX, 25 characters, CR: the stability marker first when stable,
//             the weight with its point in 19..25
//   DIGITRON  STX, the marker at the settings' stability position, the weight in
//             the settings' length of digits at its weight position (counted from
//             STX), CR
//
// The station reads these frames with LeitorBalanca (devices/leitura_balanca.h),
// and so does the monitor.

#include "devices/parametrizacao.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace devices {

class TBalanca;

enum class ModeloBalanca {
    Generico,
    Toledo,
    Lider,
    LibraTek,
    Digitron
};
enum class Transporte {
    Tcp,
    Serial
};

// "GENERIC" (also "GENERICO", "GENÉRICO", "G"), "TOLEDO", "LIDER", "LIBRATEK", "DIGITRON";
// any case, blanks around ignored.
std::optional<ModeloBalanca> ModeloDeNome(const QString &nome);
QString NomeModelo(ModeloBalanca modelo);

// The frame settings of one scale, in the settings' terms.
struct FormatoQuadro {
    ModeloBalanca modelo = ModeloBalanca::Generico;
    int caracterInicio = 2; // CaracterInicio (0: none)
    int caracterFim = 13;   // CaracterFim (0: none)
    QString caracterEstab = QStringLiteral("S");
    QString caracterOsc = QStringLiteral("M");
    int numeroDecimais = 3;
    int posicaoPeso = 2;                   // generic and Digitron
    int tamanhoPeso = 7;                   // generic and Digitron
    int posicaoEstab = 1;                  // generic and Digitron
    int tamanhoBuffer = 10;                // generic
    int utilizaEstabilizacao = 1;          // generic: 1 marker, 0 equal readings
    int quantidadeVerificacao = 3;         // generic: equal readings for stability
    QString sufixo = QStringLiteral("kg"); // generic: written after the weight
};

// The layout the simulator and the monitor use when no flags say otherwise.
FormatoQuadro FormatoPadrao(ModeloBalanca modelo, Transporte transporte);
// The layout the workstation's settings describe.
FormatoQuadro FormatoDeParametrizacao(const TParametrizacaoPeriferico &p, ModeloBalanca modelo);
// Configures the generic parser for a layout.
void AplicaFormato(TBalanca &balanca, const FormatoQuadro &f);
// The settings that describe a layout (what a workstation's settings row
// would hold for it), for reading it with LeitorBalanca.
TParametrizacaoPeriferico ParametrizacaoDeFormato(const FormatoQuadro &f);

// One frame of the model carrying a weight in kilograms. `sequencia` fills the
// counters some models carry (LibraTek).
QByteArray GeraQuadro(const FormatoQuadro &f, Transporte transporte, double peso, bool estavel, int sequencia = 0);

// The text between cIni and cFim of the last complete frame in sS (the Lider reader's cut).
QString RetornaValor(const QString &cIni, const QString &cFim, const QString &sS);

// True when the text is a number as a scale writes it (LeNumeroQuadro).
bool TestaReal(const QString &linha);

} // namespace devices
