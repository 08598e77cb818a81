// The frames of each scale model: what the simulator writes reads back the
// same through the station's own cut (packet filter or TCP assembly) and reader.

#include "devices/balanca.h"
#include "devices/filtro_pacotes.h"
#include "devices/leitura_balanca.h"
#include "devices/parametrizacao.h"
#include "devices/quadros.h"
#include "devices/texto_quadro.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace devices;

namespace {

// Reads one frame the way the station does on each transport: a generic TCP
// scale through TBalanca's assembly, everything else through the packet filter.
SaidaLeitura le(const FormatoQuadro &f, Transporte t, const QByteArray &bytes)
{
    LeitorBalanca leitor;
    leitor.Configura(ParametrizacaoDeFormato(f), NomeModelo(f.modelo));
    ContextoLeitura c;
    c.pesagemAtiva = true;
    c.produtoNoBanner = true;
    c.detalhesAbertos = true;
    QString quadro;
    if (t == Transporte::Tcp && f.modelo == ModeloBalanca::Generico) {
        quadro = leitor.objBalanca.geraStringLeitura(QString::fromLatin1(bytes));
    } else {
        FiltroPacotes filtro;
        filtro.setStartString(Caractere(f.caracterInicio));
        filtro.setStopString(Caractere(f.caracterFim));
        filtro.setIncludeStrings(true);
        QObject::connect(&filtro, &FiltroPacotes::Packet, [&](const QString &p) { quadro = p; });
        filtro.alimenta(bytes);
    }
    return leitor.Le(quadro, c);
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
                const SaidaLeitura r = le(f, t, GeraQuadro(f, t, l.peso, l.estavel, 7));
                EXPECT_TRUE(r.leu);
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
    const QByteArray tcp =
        GeraQuadro(FormatoPadrao(ModeloBalanca::Generico, Transporte::Tcp), Transporte::Tcp, 12.4, true);
    const QByteArray serial =
        GeraQuadro(FormatoPadrao(ModeloBalanca::Generico, Transporte::Serial), Transporte::Serial, 12.4, true);
    EXPECT_EQ(tcp, serial);
    EXPECT_EQ(tcp, QByteArray("\x02"
                              "S0012400kg\r\n"));
}

TEST(Quadros, RetornaValor)
{
    struct Caso {
        QString texto;
        QString esperado;
    };
    const std::vector<Caso> casos = {
        {QStringLiteral("[a]"), QStringLiteral("a")},   {QStringLiteral("[a][b]"), QStringLiteral("b")},
        {QStringLiteral("x][a]"), QStringLiteral("a")}, // an end before its start is dropped
        {QStringLiteral("[a][b"), QStringLiteral("a")}, // an incomplete frame does not count
        {QStringLiteral("no frame"), QString()},        {QStringLiteral("[]"), QString()},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(RetornaValor(QStringLiteral("["), QStringLiteral("]"), c.texto), c.esperado) << c.texto.toStdString();
}

TEST(Quadros, FrameTextHelpers)
{
    // The model readers cut and read their fields with these: positions from 1,
    // and a number as a scale writes it, whatever the process's locale.
    EXPECT_EQ(Copy(QStringLiteral("abcdef"), 2, 3), QStringLiteral("bcd"));
    EXPECT_EQ(Copy(QStringLiteral("abcdef"), 0, 2), QStringLiteral("ab"));
    EXPECT_EQ(Copy(QStringLiteral("abcdef"), 5, 10), QStringLiteral("ef"));
    EXPECT_EQ(Copy(QStringLiteral("abcdef"), 7, 1), QString());
    EXPECT_EQ(Pos(QStringLiteral("cd"), QStringLiteral("abcdef")), 3);
    EXPECT_EQ(Pos(QString(), QStringLiteral("abcdef")), 0);
    EXPECT_EQ(Caractere(2), QStringLiteral("\x02"));
    EXPECT_EQ(Caractere(0), QString());

    struct Caso {
        const char *texto;
        std::optional<double> valor;
    };
    const std::vector<Caso> casos = {
        {"012.340", 12.34},
        {" 12.340 ", 12.34},
        {"+5", 5.0},
        {"-1.5", -1.5},
        {".5", 0.5},
        {"12.", 12.0},
        {"", std::nullopt},
        {"  ", std::nullopt},
        {"1,5", std::nullopt},
        {"1e3", std::nullopt},
        {"12.3.4", std::nullopt},
        {"-", std::nullopt},
        {".", std::nullopt},
        {"inf", std::nullopt},
        {"0x10", std::nullopt},
        {"12 3", std::nullopt},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.texto);
        double v = -7;
        EXPECT_EQ(LeNumeroQuadro(QLatin1String(c.texto), v), c.valor.has_value());
        EXPECT_DOUBLE_EQ(v, c.valor.value_or(-7)); // untouched when refused
        EXPECT_EQ(TestaReal(QLatin1String(c.texto)), c.valor.has_value());
    }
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
    EXPECT_EQ(ParidadeDeTexto(QStringLiteral("IMPAR")), ppEspaco); // without its accent it is another text
    EXPECT_EQ(ParidadeDeTexto(QStringLiteral("marca")), ppMarca);
    EXPECT_EQ(ParidadeDeTexto(QString()), ppEspaco);
    EXPECT_EQ(ControleFluxoDeTexto(QStringLiteral("hardware")), cfHardware);
    EXPECT_EQ(ControleFluxoDeTexto(QStringLiteral("Software")), cfSoftware);
    EXPECT_EQ(ControleFluxoDeTexto(QStringLiteral("XON")), cfNenhum);
    EXPECT_EQ(SomenteNumeros(QStringLiteral(" 1a2.3-4 ")), QStringLiteral("1234"));
}
