// TBalanca: the weight field, the length rule, the three ways of deciding
// stability and the TCP frame assembly, by tables of frames.

#include "devices/balanca.h"
#include "devices/parametrizacao.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using devices::TBalanca;

namespace {

// Converts the weight to double so EXPECT_DOUBLE_EQ can compare it with the table values.
double peso(const TBalanca &b)
{
    return static_cast<double>(b.Peso());
}

// Builds a scale whose weight field starts at posicao, is tamanho characters wide and has casas
// implied decimals. Stability uses mode 1: the marker E at position 1.
TBalanca campo(int posicao, int tamanho, int casas)
{
    TBalanca b;
    b.setPosicaoInicioPeso(qint16(posicao));
    b.setTamanhoPeso(qint16(tamanho));
    b.setCasasDecimaisPeso(qint16(casas));
    b.setUtilizaEstabilizacaoBalanca(1);
    b.setPosicaoCaracterEstabilizacao(1);
    b.setCaracterPesoEstavel(QStringLiteral("E"));
    return b;
}

// One row of the weight-field table: the frame, the field's position, width and decimals, and the
// expected weight.
struct CasoCampo {
    const char *nome;
    QString frame;
    int posicao, tamanho, casas;
    double esperado; // kAnterior: the previous weight stands
};
// No expected weight in the table is -1, so this sentinel cannot collide with a real reading.
constexpr double kAnterior = -1;

} // namespace

// Example: E1.234,5 at position 2 with width 7 reads 1.234,5. The first point and the first comma
// are dropped, leaving 12345, and one decimal gives 1234.5. Example: E0012 with width 6 reads only
// 0012, and 12 with three decimals is 0.012.
TEST(TBalanca, LeCampoPeso)
{
    const std::vector<CasoCampo> casos = {
        {"blanks before the digits", QStringLiteral("E  1234"), 2, 6, 3, 1.234},
        {"its point is dropped", QStringLiteral("E01.234"), 2, 6, 3, 1.234},
        {"implied decimals", QStringLiteral("E001234"), 2, 6, 2, 12.34},
        {"no decimals", QStringLiteral("E001234"), 2, 6, 0, 1234},
        {"first comma dropped", QStringLiteral("E12,340"), 2, 6, 3, 12.34},
        {"comma then point: only the first of each goes", QStringLiteral("E1.234,5"), 2, 7, 1, 1234.5},
        {"a second point is the decimal point", QStringLiteral("E1.2.3"), 2, 5, 0, 12.3},
        {"three points: invalid", QStringLiteral("E1.2.3.4"), 2, 7, 0, kAnterior},
        {"a sign: invalid", QStringLiteral("E-00150"), 2, 6, 3, kAnterior},
        {"a letter: invalid", QStringLiteral("E0012a4"), 2, 6, 3, kAnterior},
        {"a tab: invalid", QStringLiteral("E001\t34"), 2, 6, 3, kAnterior},
        {"blank inside the digits: conversion fails", QStringLiteral("E12 345"), 2, 6, 3, kAnterior},
        {"field beyond the frame: empty, conversion fails", QStringLiteral("E001234"), 20, 6, 3, kAnterior},
        {"field cut by the frame's end", QStringLiteral("E0012"), 2, 6, 3, 0.012},
        {"CR and LF do not count as positions", QStringLiteral("\r\nE001234\r\n"), 2, 6, 3, 1.234},
        {"position 0 reads from the first character", QStringLiteral("001234E"), 0, 6, 3, 1.234},
        {"trailing point", QStringLiteral("E1234."), 2, 5, 0, 1234},
        {"leading point after the first is dropped", QStringLiteral("E..5"), 2, 3, 0, 0.5},
        {"only a point", QStringLiteral("E."), 2, 1, 0, kAnterior},
        {"negative decimals multiply", QStringLiteral("E000012"), 2, 6, -2, 1200},
    };
    for (const CasoCampo &c : casos) {
        SCOPED_TRACE(c.nome);
        TBalanca b = campo(2, 6, 3);
        // A valid reading comes first, so a rejected field shows up as 7.777 staying in place
        // rather than as zero.
        b.processarString(QStringLiteral("E007777")); // the previous weight: 7.777
        ASSERT_DOUBLE_EQ(peso(b), 7.777);
        // The field layout is changed only after the previous weight is set, so that first frame
        // is always read with position 2, width 6 and 3 decimals.
        b.setCasasDecimaisPeso(qint16(c.casas));
        b.setPosicaoInicioPeso(qint16(c.posicao));
        b.setTamanhoPeso(qint16(c.tamanho));
        b.processarString(c.frame);
        // Even a frame whose field is rejected counts as processed; only the weight keeps its old
        // value.
        EXPECT_TRUE(b.StringProcessada());
        EXPECT_DOUBLE_EQ(peso(b), c.esperado == kAnterior ? 7.777 : c.esperado);
    }
}

// With a buffer of 12, longer frames are cut to 12 characters and shorter ones are rejected whole.
TEST(TBalanca, LengthRuleCutsLongFramesAndRejectsShortOnes)
{
    TBalanca b = campo(2, 20, 3);
    b.setTamanhoBuffer(12);

    // 14 characters: only the first 12 are read, so the trailing "99" never
    // reaches the field (it would make "001234     99" invalid).
    b.processarString(QStringLiteral("E001234     99"));
    EXPECT_TRUE(b.StringProcessada());
    EXPECT_DOUBLE_EQ(peso(b), 1.234);
    // The character at position 1 is E, the configured marker, so the reading is stable.
    EXPECT_TRUE(b.PesoEstavel());

    // 11 characters: rejected, the previous weight and stability stay.
    b.processarString(QStringLiteral("M005000    "));
    EXPECT_FALSE(b.StringProcessada());
    EXPECT_DOUBLE_EQ(peso(b), 1.234);
    EXPECT_TRUE(b.PesoEstavel());

    // Exactly 12: read as it is.
    b.processarString(QStringLiteral("M005000     "));
    EXPECT_TRUE(b.StringProcessada());
    EXPECT_DOUBLE_EQ(peso(b), 5.0);
    // M at the marker position gives a fresh, unstable reading of 5.000.
    EXPECT_FALSE(b.PesoEstavel());
}

// Mode 1 compares the character at the marker position with the configured marker, and mode 2
// never reports stable. Unlike the weight field, the marker position counts CR and LF.
TEST(TBalanca, MarkerStability)
{
    struct Caso {
        const char *nome;
        QString frame;
        int posicao;
        QString marca;
        int modo;
        bool estavel;
    };
    const std::vector<Caso> casos = {
        {"marker present", QStringLiteral("E001234"), 1, QStringLiteral("E"), 1, true},
        {"other character", QStringLiteral("M001234"), 1, QStringLiteral("E"), 1, false},
        {"position counts CR and LF", QStringLiteral("\nE001234"), 2, QStringLiteral("E"), 1, true},
        {"marker case matters", QStringLiteral("e001234"), 1, QStringLiteral("E"), 1, false},
        {"beyond a short frame with an empty marker", QStringLiteral("E001234"), 40, QString(), 1, true},
        {"beyond a short frame with a marker", QStringLiteral("E001234"), 40, QStringLiteral("E"), 1, false},
        {"stability mode 2: never stable", QStringLiteral("E001234"), 1, QStringLiteral("E"), 2, false},
    };
    // A position past the frame's end reads as empty, which matches an empty marker but not E.
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        TBalanca b;
        b.setPosicaoInicioPeso(2);
        b.setTamanhoPeso(6);
        b.setCasasDecimaisPeso(3);
        b.setPosicaoCaracterEstabilizacao(qint16(c.posicao));
        b.setCaracterPesoEstavel(c.marca);
        b.setUtilizaEstabilizacaoBalanca(qint16(c.modo));
        b.processarString(c.frame);
        EXPECT_EQ(b.PesoEstavel(), c.estavel);
    }
}

// Mode 0 counts equal weights in a row. With count n, the reading becomes stable on the (n+1)th
// equal frame, and a different weight ends the run. Example with count 2: frames 1 and 2 are
// unstable, 3 and 4 are stable, and 6.000 drops back.
TEST(TBalanca, CountingStability)
{
    struct Caso {
        const char *nome;
        int quantidade;
        std::vector<const char *> frames;
        std::vector<bool> estavel;
    };
    const std::vector<Caso> casos = {
        {"count 2: the third equal frame is stable",
         2,
         {"M005000", "M005000", "M005000", "M005000", "M006000"},
         {false, false, true, true, false}},
        {"count 3: the fourth equal frame",
         3,
         {"M005000", "M005000", "M005000", "M005000"},
         {false, false, false, true}},
        {"an invalid field counts as an equal reading", 2, {"M005000", "M-00150", "MXXXXXX"}, {false, false, true}},
        {"the first zero equals the starting weight", 1, {"M000000"}, {true}},
        {"count 0 in counting mode: never stable", 0, {"M005000", "M005000", "M005000"}, {false, false, false}},
        // "reconnect": the readings before it do not count towards the run.
        {"a reconnection starts the run again",
         2,
         {"M005000", "M005000", "reconnect", "M005000", "M005000", "M005000"},
         {false, false, false, false, false, true}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        TBalanca b = campo(2, 6, 3);
        // campo starts in marker mode; 0 switches to counting. An invalid field leaves the
        // previous weight in place, so it counts as an equal reading.
        b.setUtilizaEstabilizacaoBalanca(0);
        b.setQuantidadeVerificacoesPeso(qint16(c.quantidade));
        for (size_t i = 0; i < c.frames.size(); ++i) {
            // The word reconnect is a table marker, not a frame: it calls ReiniciaLeituras, which
            // clears the run of equal readings.
            if (QLatin1String(c.frames[i]) == u"reconnect") {
                b.ReiniciaLeituras();
                continue;
            }
            b.processarString(QString::fromLatin1(c.frames[i]));
            EXPECT_EQ(b.PesoEstavel(), c.estavel[i]) << "frame " << i;
        }
    }
}

// CampoPesoValido is the only way to tell a parsed field from a rejected one, because a rejected
// field leaves Peso() at the previous weight.
TEST(TBalanca, TellsAStandInFromAReading)
{
    TBalanca b = campo(2, 6, 3);
    b.processarString(QStringLiteral("E012400"));
    EXPECT_TRUE(b.CampoPesoValido());
    b.processarString(QStringLiteral("E01A400"));
    EXPECT_DOUBLE_EQ(double(b.Peso()), 12.4); // the previous weight stands in
    EXPECT_FALSE(b.CampoPesoValido());
}

// In request mode every parsed frame is stable, even though mode 0 with count 0 would never allow
// it on its own.
TEST(TBalanca, RequestModeMakesEveryReadingStable)
{
    TBalanca b = campo(2, 6, 3);
    b.setUtilizaEstabilizacaoBalanca(0); // neither marker nor count would ever be stable
    b.setQuantidadeVerificacoesPeso(0);
    b.setUtilizaProtocoloPrt1(true);
    for (const char *f : {"M001000", "M002500", "M013750"}) {
        b.processarString(QString::fromLatin1(f));
        EXPECT_TRUE(b.PesoEstavel()) << f;
    }
    // The last frame, 013750 with three decimals, gives 13.75.
    EXPECT_DOUBLE_EQ(peso(b), 13.75);
}

// A new scale has weight 0, no stability, nothing processed and an empty accumulator.
TEST(TBalanca, StartsEmpty)
{
    TBalanca b;
    EXPECT_EQ(b.Peso(), 0);
    EXPECT_FALSE(b.PesoEstavel());
    EXPECT_FALSE(b.StringProcessada());
    EXPECT_EQ(b.TamanhoStringSerial(), 0);
}

// geraStringLeitura accumulates pieces and returns a frame only once the start character and
// TamanhoBuffer characters after it have arrived. The start character is not part of the result.
TEST(TBalanca, GeraStringLeituraWaitsForAWholeFrame)
{
    TBalanca b;
    b.setCaracterInicioString(2);
    b.setTamanhoBuffer(10);
    const QString stream = QStringLiteral("xx\x02") + QStringLiteral("ABCDEFGHIJ") + QStringLiteral("\x02KL");
    std::vector<QString> saidas;
    for (qsizetype i = 0; i < stream.size(); i += 4)
        saidas.push_back(b.geraStringLeitura(stream.mid(i, 4)));
    // Pieces: "xx\x02A" "BCDE" "FGHI" "J\x02KL": the frame is complete with the fourth.
    ASSERT_EQ(saidas.size(), 4u);
    EXPECT_TRUE(saidas[0].isEmpty());
    EXPECT_TRUE(saidas[1].isEmpty());
    EXPECT_TRUE(saidas[2].isEmpty());
    // What remains is the second start character plus KL, three characters, waiting for more
    // input.
    EXPECT_EQ(saidas[3], QStringLiteral("ABCDEFGHIJ"));
    // The start character, the frame and the garbage before them were consumed.
    EXPECT_EQ(b.TamanhoStringSerial(), 3);
}

// Each row gives one expected result per piece and the accumulator length left at the end. In
// ABCDEF followed by the start character and XY, the six characters before the start are dropped,
// leaving 3. With no start character at all, all 8 characters are kept.
TEST(TBalanca, GeraStringLeituraCases)
{
    struct Caso {
        const char *nome;
        int buffer;
        std::vector<QString> pedacos;
        std::vector<QString> esperados; // one per piece
        int resto;
    };
    const QString stx = QStringLiteral("\x02");
    // 7 characters, 17 spaces and CR make 25 characters; with buffer 0 all of them come out as the
    // frame.
    const QString corpo25 = QStringLiteral("E001234") + QString(17, QLatin1Char(' ')) + QStringLiteral("\r");
    const std::vector<Caso> casos = {
        {"no frame length: 25 characters", 0, {stx + corpo25}, {corpo25}, 0},
        {"fewer than n characters in all: nothing",
         10,
         {QStringLiteral("\x02"
                         "ABC")},
         {QString()},
         4},
        {"no start character: nothing", 5, {QStringLiteral("ABCDEFGH")}, {QString()}, 8},
        {"incomplete frame drops what precedes its start", 5, {QStringLiteral("ABCDEF\x02XY")}, {QString()}, 3},
        {"two frames at once: one per call",
         3,
         {stx + QStringLiteral("AAA") + stx + QStringLiteral("BBB"), QString(), QString()},
         {QStringLiteral("AAA"), QStringLiteral("BBB"), QString()},
         0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        TBalanca b;
        b.setCaracterInicioString(2);
        b.setTamanhoBuffer(qint16(c.buffer));
        // An empty piece still lets an already accumulated frame out: the second frame of the
        // double piece comes from the next call.
        for (size_t i = 0; i < c.pedacos.size(); ++i)
            EXPECT_EQ(b.geraStringLeitura(c.pedacos[i]), c.esperados[i]) << "piece " << i;
        EXPECT_EQ(b.TamanhoStringSerial(), c.resto);
    }
}

// kMaximoStringSerial bounds the accumulator whether the garbage arrives 7 characters at a time or
// 5000 at once.
TEST(TBalanca, AccumulatorNeverExceeds200Characters)
{
    TBalanca b;
    b.setCaracterInicioString(2);
    // A scale that never sends the start character, in small and in huge pieces.
    for (int i = 0; i < 300; ++i) {
        b.geraStringLeitura(QStringLiteral("0123456"));
        ASSERT_LE(b.TamanhoStringSerial(), TBalanca::kMaximoStringSerial);
    }
    b.geraStringLeitura(QString(5000, QLatin1Char('x')));
    // 5000 characters with no start character leave the accumulator exactly at the cap, not
    // emptied.
    EXPECT_EQ(b.TamanhoStringSerial(), TBalanca::kMaximoStringSerial);
    // A frame length above the cap: the accumulator stays capped while it waits.
    b.setTamanhoBuffer(500);
    b.geraStringLeitura(QString(100, QLatin1Char('y')));
    EXPECT_LE(b.TamanhoStringSerial(), TBalanca::kMaximoStringSerial);
    // The frame that follows the garbage still comes out whole.
    b.setTamanhoBuffer(0);
    const QString corpo = QStringLiteral("E005000") + QString(17, QLatin1Char(' ')) + QStringLiteral("\r");
    // The capped garbage ahead of the start character does not leak into the returned frame.
    EXPECT_EQ(b.geraStringLeitura(QStringLiteral("\x02") + corpo), corpo);
}

// The stream is fed in 7-character pieces. The inner loop keeps calling with empty text until
// nothing comes back, so two frames completed by one piece are both parsed.
TEST(TBalanca, TcpStreamToWeights)
{
    // The station's way with a TCP scale: assemble, then parse.
    TBalanca b;
    b.setCaracterInicioString(2);
    b.setPosicaoInicioPeso(2);
    b.setTamanhoPeso(6);
    b.setCasasDecimaisPeso(3);
    b.setUtilizaEstabilizacaoBalanca(1);
    b.setPosicaoCaracterEstabilizacao(1);
    b.setCaracterPesoEstavel(QStringLiteral("E"));
    const QString frame1 = QStringLiteral("\x02M003500") + QString(17, QLatin1Char(' ')) + QStringLiteral("\r");
    const QString frame2 = QStringLiteral("\x02"
                                          "E012400") +
                           QString(17, QLatin1Char(' ')) + QStringLiteral("\r");
    // The leading CR LF sits before any start character and must be discarded.
    const QString stream = QStringLiteral("\r\n") + frame1 + frame2;
    std::vector<std::pair<double, bool>> lidas;
    for (qsizetype i = 0; i < stream.size(); i += 7) {
        for (QString f = b.geraStringLeitura(stream.mid(i, 7)); !f.isEmpty(); f = b.geraStringLeitura(QString())) {
            b.processarString(f);
            lidas.emplace_back(peso(b), b.PesoEstavel());
        }
    }
    ASSERT_EQ(lidas.size(), 2u);
    // M003500 reads 3.500 and is unstable under marker M; E012400 reads 12.400 and is stable.
    EXPECT_DOUBLE_EQ(lidas[0].first, 3.5);
    EXPECT_FALSE(lidas[0].second);
    EXPECT_DOUBLE_EQ(lidas[1].first, 12.4);
    EXPECT_TRUE(lidas[1].second);
}

// AplicaParametrizacao copies the settings into the scale, and protocoloBalancaPrix 1 switches on
// request mode.
TEST(TBalanca, ConfiguredFromTheSettings)
{
    devices::TParametrizacaoPeriferico p;
    p.PosicoesInicioEstab = 1;
    p.CaracterEstab = QStringLiteral("E");
    p.PosicoesInicioPeso = 65538; // narrowed to 16 bits: 2
    p.TamanhoString = 6;
    p.NumeroDecimais = 3;
    p.UtilizaEstabilizacaoBalanca = 1;
    p.QuantidadeVerificacaoPeso = 4;
    p.protocoloBalancaPrix = 1;
    p.TamanhoBuffer = 25;
    p.CaracterInicio = 2;
    TBalanca b;
    b.geraStringLeitura(QStringLiteral("abc")); // running state survives reconfiguration
    devices::AplicaParametrizacao(b, p);
    EXPECT_EQ(b.PosicaoInicioPeso(), 2);
    EXPECT_EQ(b.PosicaoCaracterEstabilizacao(), 1);
    EXPECT_EQ(b.CaracterPesoEstavel(), QStringLiteral("E"));
    EXPECT_EQ(b.TamanhoPeso(), 6);
    EXPECT_EQ(b.CasasDecimaisPeso(), 3);
    EXPECT_EQ(b.QuantidadeVerificacoesPeso(), 4);
    EXPECT_TRUE(b.UtilizaProtocoloPrt1());
    EXPECT_EQ(b.TamanhoBuffer(), 25);
    EXPECT_EQ(b.CaracterInicioString(), 2);
    // The 3 characters of abc accumulated before configuration are still there.
    EXPECT_EQ(b.TamanhoStringSerial(), 3);
}
