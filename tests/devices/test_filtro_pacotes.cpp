// The packet filter: packets between start and stop strings, whatever pieces
// the bytes arrive in, with garbage and broken frames on the line.

#include "devices/filtro_pacotes.h"

#include <gtest/gtest.h>

#include <QStringList>

using devices::FiltroPacotes;

namespace {

// Collects every packet the filter emits, in emission order, so a test can compare the whole list
// at once. The lambda captures this, so packets should only be fed while the collector is alive.
struct Coletor {
    QStringList pacotes;
    void liga(FiltroPacotes &f)
    {
        QObject::connect(&f, &FiltroPacotes::Packet, [this](const QString &p) { pacotes.append(p); });
    }
};

// The start string of every frame in these tests; kCr below is their stop string.
const QString kStx = QStringLiteral("\x02");
const QString kCr = QStringLiteral("\r");

} // namespace

// Feeds one fixed stream in three pieces for every pair of cut points 0 ≤ i ≤ j ≤ size. Cuts
// therefore fall in the leading noise, inside a frame, on a start or stop string and between
// frames. The stream is 7 + 9 + 2 + 9 + 4 = 31 characters, giving 32·33/2 = 528 splits, each with
// a fresh filter. Every split must give exactly f1 then f2.
TEST(FiltroPacotes, EveryWayOfSplittingTheStreamGivesTheSamePackets)
{
    const QString f1 = kStx + QStringLiteral("E001234") + kCr;
    const QString f2 = kStx + QStringLiteral("M005000") + kCr;
    // The noise before f1, the newlines between the frames and the trailing "tail", which has no
    // start string, must never reach a packet.
    const QString stream = QStringLiteral("\x7f\x7fnoise") + f1 + QStringLiteral("\n\n") + f2 + QStringLiteral("tail");
    for (qsizetype i = 0; i <= stream.size(); ++i) {
        for (qsizetype j = i; j <= stream.size(); ++j) {
            FiltroPacotes filtro;
            filtro.setStartString(kStx);
            filtro.setStopString(kCr);
            filtro.setIncludeStrings(true);
            Coletor c;
            c.liga(filtro);
            // With i = 0, or with j at the end, a piece is empty, so an empty feed must leave the
            // filter's state unchanged.
            filtro.alimenta(stream.left(i));
            filtro.alimenta(stream.mid(i, j - i));
            filtro.alimenta(stream.mid(j));
            // ASSERT stops at the first bad split instead of reporting hundreds; the message names
            // both cut points.
            ASSERT_EQ(c.pacotes, QStringList({f1, f2})) << "split at " << i << " and " << j;
        }
    }
}

TEST(FiltroPacotes, Configurations)
{
    // One configuration. inicio and fim are the start and stop strings, empty for none; incluir
    // keeps them in each packet; tamanho is a fixed packet length; pedacos are fed in order.
    struct Caso {
        const char *nome;
        QString inicio, fim;
        bool incluir;
        int tamanho;
        QStringList pedacos;
        QStringList esperados;
    };
    // With size 3 and no stop string, "x" is dropped, STX "ABC" is a packet and "D" is dropped;
    // "EF" plus the next piece's "G" then form STX "EFG". With neither a stop string nor a size,
    // "CD" arriving in a piece without a start gives nothing. With no start string, the text
    // between stops is a packet even when CR and LF arrive in different pieces. A start directly
    // followed by the stop gives one empty packet, not none.
    const std::vector<Caso> casos = {
        {"strings left out",
         kStx,
         kCr,
         false,
         0,
         {kStx + QStringLiteral("E001234") + kCr},
         {QStringLiteral("E001234")}},
        {"no start string: a reader ending its codes with CR LF",
         QString(),
         QStringLiteral("\r\n"),
         false,
         0,
         {QStringLiteral("7891234567895\r"), QStringLiteral("\n12\r\n")},
         {QStringLiteral("7891234567895"), QStringLiteral("12")}},
        {"no stop string, a size",
         kStx,
         QString(),
         true,
         3,
         {QStringLiteral("x\x02"
                         "ABCD\x02"
                         "EF"),
          QStringLiteral("G")},
         {kStx + QStringLiteral("ABC"), kStx + QStringLiteral("EFG")}},
        {"no stop string, no size: what arrived after each start",
         kStx,
         QString(),
         false,
         0,
         {QStringLiteral("x\x02"
                         "AB"),
          QStringLiteral("CD"),
          QStringLiteral("\x02"
                         "EF")},
         {QStringLiteral("AB"), QStringLiteral("EF")}},
        {"a new start before the stop drops the broken frame",
         kStx,
         kCr,
         true,
         0,
         {kStx + QStringLiteral("E00") + kStx + QStringLiteral("E001234") + kCr},
         {kStx + QStringLiteral("E001234") + kCr}},
        {"start and stop strings split across pieces",
         QStringLiteral("<<"),
         QStringLiteral(">>"),
         false,
         0,
         {QStringLiteral("x<"), QStringLiteral("<ab"), QStringLiteral("c>"), QStringLiteral(">y<<d>>")},
         {QStringLiteral("abc"), QStringLiteral("d")}},
        {"an empty packet", kStx, kCr, false, 0, {kStx + kCr}, {QString()}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        FiltroPacotes filtro;
        filtro.setStartString(c.inicio);
        filtro.setStopString(c.fim);
        filtro.setIncludeStrings(c.incluir);
        filtro.setSize(c.tamanho);
        Coletor col;
        col.liga(filtro);
        // Each piece is a separate call, so a start or stop string cut between two pieces must be
        // held over to the next call.
        for (const QString &p : c.pedacos)
            filtro.alimenta(p);
        EXPECT_EQ(col.pacotes, c.esperados);
    }
}

TEST(FiltroPacotes, LineNoiseCannotGrowTheBuffer)
{
    FiltroPacotes filtro;
    filtro.setStartString(kStx);
    filtro.setStopString(kCr);
    filtro.setIncludeStrings(true);
    // Pending input is capped at 64 characters; the check below allows one more 10-character piece
    // on top of that.
    filtro.setMaxBufferSize(64);
    Coletor c;
    c.liga(filtro);
    // A start that is never closed, then plain noise, then a good frame.
    filtro.alimenta(kStx);
    // A hundred pieces add 1000 characters after a start that never closes. The pending size is
    // checked after every piece, not only at the end.
    for (int i = 0; i < 100; ++i) {
        filtro.alimenta(QStringLiteral("0123456789"));
        ASSERT_LE(filtro.TamanhoPendente(), 64 + 10);
    }
    // After trimming, the filter must still find a new start, so the good frame comes out alone,
    // with none of the earlier noise.
    filtro.alimenta(kStx + QStringLiteral("E001234") + kCr);
    EXPECT_EQ(c.pacotes, QStringList({kStx + QStringLiteral("E001234") + kCr}));
}

TEST(FiltroPacotes, BytesAreReadOneCharacterEach)
{
    FiltroPacotes filtro;
    filtro.setStartString(kStx);
    filtro.setStopString(kCr);
    Coletor c;
    c.liga(filtro);
    // setIncludeStrings is never called and the expected packet has no STX or CR, so by default
    // the strings are left out.
    filtro.alimenta(QByteArray("\x02"
                               "\xb0"
                               "12\r")); // a byte above 127 is one character
    ASSERT_EQ(c.pacotes.size(), 1);
    // Byte 0xb0 must become the character with code 0xb0, one character per byte, rather than
    // being decoded as UTF-8.
    EXPECT_EQ(c.pacotes[0], QString(QChar(0xb0)) + QStringLiteral("12"));
}

TEST(FiltroPacotes, AReceiverMayDetachWhilePacketsAreDelivered)
{
    // Heap-allocated because the handler deletes it while a packet is being delivered.
    auto *filtro = new FiltroPacotes;
    filtro->setStartString(kStx);
    filtro->setStopString(kCr);
    int recebidos = 0;
    QObject::connect(filtro, &FiltroPacotes::Packet, [&](const QString &) {
        ++recebidos;
        delete filtro;
    });
    // The feed holds two complete frames. After the first emission the filter no longer exists, so
    // the second frame must not be delivered, and the filter must not touch its own state after
    // emitting.
    filtro->alimenta(kStx + QStringLiteral("A") + kCr + kStx + QStringLiteral("B") + kCr);
    EXPECT_EQ(recebidos, 1);
}
