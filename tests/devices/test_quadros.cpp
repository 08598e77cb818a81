// The frames of each scale model: what the simulator writes reads back the
// same through the station's own cut (packet filter or TCP assembly) and parser.

#include "devices/balanca.h"
#include "devices/filtro_pacotes.h"
#include "devices/parametrizacao.h"
#include "devices/quadros.h"

#include <gtest/gtest.h>

using namespace devices;

namespace {

struct Leitura {
    bool valida = false;
    double peso = 0;
    bool estavel = false;
};

// Reads one frame the way the monitor does on each transport.
Leitura leGenerico(const FormatoQuadro &f, Transporte t, const QByteArray &bytes)
{
    TBalanca b;
    AplicaFormato(b, f);
    Leitura r;
    QString quadro;
    if (t == Transporte::Tcp) {
        quadro = b.geraStringLeitura(QString::fromLatin1(bytes));
    } else {
        FiltroPacotes filtro;
        filtro.setStartString(QString(QChar(char16_t(f.caracterInicio))));
        filtro.setStopString(QString(QChar(char16_t(f.caracterFim))));
        filtro.setIncludeStrings(true);
        QObject::connect(&filtro, &FiltroPacotes::Packet, [&](const QString &p) { quadro = p; });
        filtro.alimenta(bytes);
    }
    if (quadro.isEmpty())
        return r;
    b.processarString(quadro);
    r.valida = b.StringProcessada();
    r.peso = static_cast<double>(b.Peso());
    r.estavel = b.PesoEstavel();
    return r;
}

} // namespace

TEST(Quadros, EveryModelReadsBackWhatItWrote)
{
    const ModeloBalanca modelos[] = {ModeloBalanca::Generico, ModeloBalanca::Toledo, ModeloBalanca::Lider,
                                     ModeloBalanca::LibraTek, ModeloBalanca::Digitron};
    const struct {
        double peso;
        bool estavel;
    } leituras[] = {{12.34, true}, {0.0, true}, {3.5, false}, {999.999, true}};
    for (ModeloBalanca m : modelos) {
        for (Transporte t : {Transporte::Tcp, Transporte::Serial}) {
            const FormatoQuadro f = FormatoPadrao(m, t);
            for (const auto &l : leituras) {
                SCOPED_TRACE(NomeModelo(m).toStdString() + (t == Transporte::Tcp ? " tcp " : " serial ") +
                             std::to_string(l.peso) + (l.estavel ? " stable" : " moving"));
                const QByteArray bytes = GeraQuadro(f, t, l.peso, l.estavel, 7);
                Leitura r;
                if (m == ModeloBalanca::Generico) {
                    r = leGenerico(f, t, bytes);
                } else {
                    const LeituraQuadro q = LeQuadroModelo(f, QString::fromLatin1(bytes));
                    r = {q.valida, q.peso, q.estavel};
                }
                EXPECT_TRUE(r.valida);
                EXPECT_NEAR(r.peso, l.peso, 1e-9);
                EXPECT_EQ(r.estavel, l.estavel);
            }
        }
    }
}

TEST(Quadros, GenericFrameIsTheSameOnBothLines)
{
    // The bytes do not change with the line; only the settings' positions do,
    // because a serial packet keeps its start character.
    const QByteArray tcp = GeraQuadro(FormatoPadrao(ModeloBalanca::Generico, Transporte::Tcp), Transporte::Tcp, 12.4, true);
    const QByteArray serial =
        GeraQuadro(FormatoPadrao(ModeloBalanca::Generico, Transporte::Serial), Transporte::Serial, 12.4, true);
    EXPECT_EQ(tcp, serial);
    EXPECT_EQ(tcp, QByteArray("\x02" "S0012400kg\r\n"));
}

TEST(Quadros, ModelReadersRefuseBrokenFrames)
{
    struct Caso {
        const char *nome;
        ModeloBalanca modelo;
        QString quadro;
    };
    const QString stx = QStringLiteral("\x02");
    const QString cr = QStringLiteral("\r");
    const std::vector<Caso> casos = {
        {"Toledo: end before start", ModeloBalanca::Toledo, cr + stx + QStringLiteral("0E 012340000000")},
        {"Toledo: no marker", ModeloBalanca::Toledo, stx + QStringLiteral("0X 012340000000") + cr},
        {"LibraTek: 24 characters", ModeloBalanca::LibraTek,
         stx + QStringLiteral("E 000001         012.340") + cr},
        {"LibraTek: a weight field not 7 long", ModeloBalanca::LibraTek,
         stx + QStringLiteral("E 000001") + QString(12, QLatin1Char(' ')) + QStringLiteral("12.34") + cr},
        {"Lider: not a number", ModeloBalanca::Lider, stx + QStringLiteral("01A.340E") + cr},
        {"Digitron: digits short of the field", ModeloBalanca::Digitron, stx + QStringLiteral("E01 2a4") + cr},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_FALSE(LeQuadroModelo(FormatoPadrao(c.modelo, Transporte::Serial), c.quadro).valida);
    }
}

TEST(Quadros, LiderMotionMarkerIsTheLastCharacter)
{
    const FormatoQuadro f = FormatoPadrao(ModeloBalanca::Lider, Transporte::Serial);
    const LeituraQuadro movendo = LeQuadroModelo(f, QStringLiteral("\x02" "012.340M\r"));
    EXPECT_TRUE(movendo.valida);
    EXPECT_FALSE(movendo.estavel);
    // The last complete frame of a piece with several counts.
    const LeituraQuadro ultimo = LeQuadroModelo(f, QStringLiteral("\x02" "001.000M\r\x02" "002.500 \r\x02" "9"));
    EXPECT_DOUBLE_EQ(ultimo.peso, 2.5);
    EXPECT_TRUE(ultimo.estavel);
}

TEST(Quadros, RetornaValor)
{
    struct Caso {
        QString texto;
        QString esperado;
    };
    const std::vector<Caso> casos = {
        {QStringLiteral("[a]"), QStringLiteral("a")},
        {QStringLiteral("[a][b]"), QStringLiteral("b")},
        {QStringLiteral("x][a]"), QStringLiteral("a")},     // an end before its start is dropped
        {QStringLiteral("[a][b"), QStringLiteral("a")},     // an incomplete frame does not count
        {QStringLiteral("no frame"), QString()},
        {QStringLiteral("[]"), QString()},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(RetornaValor(QStringLiteral("["), QStringLiteral("]"), c.texto), c.esperado) << c.texto.toStdString();
}

TEST(Quadros, ModelNames)
{
    EXPECT_EQ(ModeloDeNome(QStringLiteral(" toledo ")), ModeloBalanca::Toledo);
    EXPECT_EQ(ModeloDeNome(QStringLiteral("GENERIC")), ModeloBalanca::Generico);
    EXPECT_EQ(ModeloDeNome(QStringLiteral("g")), ModeloBalanca::Generico);
    EXPECT_EQ(ModeloDeNome(QStringLiteral("Digitron")), ModeloBalanca::Digitron);
    EXPECT_FALSE(ModeloDeNome(QStringLiteral("FILIZOLA")).has_value());
}

TEST(Quadros, SettingsTextRules)
{
    using devices::ParidadeDeTexto;
    EXPECT_EQ(ParidadeDeTexto(QStringLiteral("Nenhum")), ppNenhum);
    EXPECT_EQ(ParidadeDeTexto(QStringLiteral("par")), ppPar);
    EXPECT_EQ(ParidadeDeTexto(QStringLiteral("ímpar")), ppImpar);
    EXPECT_EQ(ParidadeDeTexto(QStringLiteral("ÍMPAR")), ppImpar);
    EXPECT_EQ(ParidadeDeTexto(QStringLiteral("IMPAR")), ppEspaco);   // without its accent it is another text
    EXPECT_EQ(ParidadeDeTexto(QStringLiteral("marca")), ppMarca);
    EXPECT_EQ(ParidadeDeTexto(QString()), ppEspaco);
    EXPECT_EQ(ControleFluxoDeTexto(QStringLiteral("hardware")), cfHardware);
    EXPECT_EQ(ControleFluxoDeTexto(QStringLiteral("Software")), cfSoftware);
    EXPECT_EQ(ControleFluxoDeTexto(QStringLiteral("XON")), cfNenhum);
    EXPECT_EQ(SomenteNumeros(QStringLiteral(" 1a2.3-4 ")), QStringLiteral("1234"));
}
