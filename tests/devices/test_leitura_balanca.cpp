// The scale readers: sequences of frames per model and what the window shows
// after each (gross, net, the confirm button), the arming of a new weighing,
// damaged frames, the weight file's ticks, and weights to the gram.

#include "devices/leitura_balanca.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <optional>
#include <vector>

using namespace devices;

// Failure messages show texts as text.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

// A weight of a reading as the panel shows it.
QString mostrado(const SaidaLeitura &s, Peso p)
{
    // Picks the model's display style. Lider-style output pads the integer part to three digits,
    // so 2.5 becomes "002.500"; otherwise the text is plain, for example "12.400".
    return s.zerosAEsquerda ? FormataPesoLider(p) : FormataPeso(p);
}

const QString kStx = QStringLiteral("\x02");
const QString kCr = QStringLiteral("\r");

// The frames each model sends (STX start, CR end, S stable, M moving).
QString toledo(char marca, const char *seisDigitos)
{
    // STX, "0", the marker, a space, six weight digits, six zeros, then CR. In the scenarios
    // "012400" shows as 12.400.
    return kStx + QStringLiteral("0") + QLatin1Char(marca) + QStringLiteral(" ") + QLatin1String(seisDigitos) +
           QStringLiteral("000000") + kCr;
}
QString lider(const char *peso, char marca)
{
    // STX, the weight text as written (for example "012.400"), the marker, then CR. A space marks
    // a stable reading and 'M' marks motion.
    return kStx + QLatin1String(peso) + QLatin1Char(marca) + kCr;
}
QString libratek(bool estavel, const char *peso7)
{
    // The text between STX and CR is 1 + 7 + 10 + 7 = 25 characters; the LibraTek case with nine
    // blanks (24 characters) must be ignored.
    return kStx + (estavel ? QStringLiteral("S") : QStringLiteral(" ")) + QStringLiteral(" 000001") +
           QString(10, QLatin1Char(' ')) + QLatin1String(peso7) + kCr;
}
QString digitron(char marca, const char *seisDigitos)
{
    // The marker sits right after STX, at position 2 counting STX as 1, and is followed by the
    // six-digit field.
    return kStx + QLatin1Char(marca) + QLatin1String(seisDigitos) + kCr;
}
// A generic serial packet: stability at 2, the weight in grams at 3-9.
QString generico(char marca, const char *seteDigitos)
{
    // "0012400" is 12400 grams, shown as 12.400. The trailing "kg" lies outside the
    // seven-character field.
    return kStx + QLatin1Char(marca) + QLatin1String(seteDigitos) + QStringLiteral("kg") + kCr;
}

// Settings that fit the frame builders above. The start and end codes are the STX and CR
// characters, S and M are the stability markers, and readings have three decimals. Routine "G"
// reads a 7-character field; any other routine uses Digitron's positions with 6 characters.
TParametrizacaoPeriferico parametros(const char *rotina)
{
    TParametrizacaoPeriferico p;
    p.Parametrizado = true;
    p.TipoRotinaBalanca = QLatin1String(rotina);
    p.CaracterInicio = 2;
    p.CaracterFim = 13;
    p.CaracterEstab = QStringLiteral("S");
    p.CaracterOsc = QStringLiteral("M");
    p.NumeroDecimais = 3;
    p.UtilizaEstabilizacaoBalanca = 1;
    if (QLatin1String(rotina) == u"G") {
        p.PosicoesInicioEstab = 2;
        p.PosicoesInicioPeso = 3;
        p.TamanhoString = 7;
    } else { // Digitron's positions, counted from STX
        p.PosicoesInicioEstab = 2;
        p.PosicoesInicioPeso = 3;
        p.TamanhoString = 6;
    }
    return p;
}

// Every precondition for reading holds here. Scenarios switch one off to show that reading is then
// blocked.
ContextoLeitura contexto()
{
    ContextoLeitura c;
    c.pesagemAtiva = true;
    c.produtoNoBanner = true;
    c.detalhesAbertos = true;
    c.codigoProdutoInformado = true;
    return c;
}

// One frame and what must follow it. Unset expectations are not checked.
struct Passo {
    QString quadro;
    // When nullopt, the step expects leu to be false.
    std::optional<QString> bruto; // nullopt with leu false: the display keeps its values
    // The button state the step expects after this frame.
    Confirmacao botao;
    std::optional<bool> novaPesagem = {}; // Nova_Pesagem afterwards
    // Checked only when set and only for a step that expects a reading.
    QString liquido = {};
};

struct Cenario {
    const char *nome;
    const char *modelo; // "G" or the chooser's model name
    std::vector<Passo> passos;
    // Arming before the first frame; scenarios that test arming start with false.
    bool novaPesagemInicial = true;
    // Edits the context once, before the first frame.
    std::function<void(ContextoLeitura &)> ajusta = {};
};

void executa(const Cenario &c)
{
    SCOPED_TRACE(c.nome);
    LeitorBalanca leitor;
    // Only the generic routine ignores the model name. Every named model gets the other routine,
    // and its name selects the parser.
    leitor.Configura(parametros(QLatin1String(c.modelo) == u"G" ? "G" : "M"), QLatin1String(c.modelo));
    // Set after Configura, which can itself set Nova_Pesagem (see the request-mode test), so the
    // scenario's starting value holds.
    leitor.Nova_Pesagem = c.novaPesagemInicial;
    ContextoLeitura ctx = contexto();
    if (c.ajusta)
        c.ajusta(ctx);
    int n = 0;
    for (const Passo &p : c.passos) {
        SCOPED_TRACE("frame " + std::to_string(++n) + ": " + p.quadro.toStdString());
        const SaidaLeitura s = leitor.Le(p.quadro, ctx);
        // None of these frames may produce an error text, not even the damaged ones.
        EXPECT_TRUE(s.erro.isEmpty());
        EXPECT_EQ(s.leu, p.bruto.has_value());
        if (p.bruto) {
            EXPECT_EQ(mostrado(s, s.bruto), *p.bruto);
        }
        if (p.bruto && !p.liquido.isEmpty()) {
            EXPECT_EQ(mostrado(s, s.liquido), p.liquido);
        }
        // Enums are compared as int so a failure prints their numbers.
        EXPECT_EQ(int(s.confirmacao), int(p.botao));
        if (p.novaPesagem) {
            EXPECT_EQ(leitor.Nova_Pesagem, *p.novaPesagem);
        }
    }
}

// Mantem keeps the button as it was, Desliga turns it off and Liga turns it on, as the scenario
// names below show.
constexpr Confirmacao M = Confirmacao::Mantem;
constexpr Confirmacao D = Confirmacao::Desliga;
constexpr Confirmacao L = Confirmacao::Liga;

} // namespace

TEST(LeitorBalanca, Generico)
{
    // Trace of the first scenario. A moving 0.350 is under the 0.5 limit, so it arms the next
    // weighing and turns the button off. The stable 12.400 that follows then confirms with net
    // 12.400 − 0.400 = 12.000. With arming false from the start and no light reading, the same box
    // stays off whether it is stable or moving. A stable empty scale keeps the button and does not
    // arm; a moving one arms.
    const std::vector<Cenario> cenarios = {
        {"after a label, a light moving reading arms; the box then confirms (tare 0.400)",
         "G",
         {{generico('M', "0000350"), QStringLiteral("0.350"), D, true},
          {generico('S', "0012400"), QStringLiteral("12.400"), L, true, QStringLiteral("12.000")}},
         false,
         [](ContextoLeitura &c) {
             c.limite_peso = 0.5;
             c.p_tara = 0.4;
         }},
        {"the same box left on the scale after its label stays off",
         "G",
         {{generico('S', "0012400"), QStringLiteral("12.400"), D, false},
          {generico('S', "0012400"), QStringLiteral("12.400"), D, false},
          {generico('M', "0012450"), QStringLiteral("12.450"), D, false}},
         false,
         [](ContextoLeitura &c) { c.limite_peso = 0.5; }},
        {"a stable empty scale changes neither the button nor the arming",
         "G",
         {{generico('S', "0000000"), QStringLiteral("0.000"), M, false},
          {generico('M', "0000000"), QStringLiteral("0.000"), D, true}},
         false},
        {"net of zero is refused with weight validation",
         "G",
         {{generico('S', "0000400"), QStringLiteral("0.400"), D, true}},
         true,
         [](ContextoLeitura &c) {
             // Net is 0.400 − 0.400 = 0, which the weight check refuses: the button goes off
             // although arming stays on.
             c.p_tara = 0.4;
             c.validaPesoMinimoMaximo = true;
         }},
        {"plastic packaging: the gross shown carries the plastic",
         "G",
         {{generico('S', "0010320"), QStringLiteral("10.500"), L, true, QStringLiteral("10.000")}},
         true,
         [](ContextoLeitura &c) {
             // The expected figures fit: 10.320 read less the 0.320 tare gives a net of 10.000,
             // and adding the 0.500 packaging gives the 10.500 gross shown.
             c.p_tara = 0.32;
             c.vUtilizaEmbalagemPlastica = 1;
             c.taraAgregada = 0.5;
         }},
        {"damaged frames keep the display and turn the button off",
         "G",
         {{generico('S', "0012400"), QStringLiteral("12.400"), L, true},
          {generico('S', "00A2400"), std::nullopt, D, true},
          {kStx + QStringLiteral("garbage") + kCr, std::nullopt, D, true}},
         true},
        {"no weighing before production starts",
         "G",
         {{generico('S', "0012400"), std::nullopt, M, true}},
         true,
         [](ContextoLeitura &c) { c.pesagemAtiva = false; }},
    };
    // Each scenario gets a fresh reader and context inside executa.
    for (const Cenario &c : cenarios)
        executa(c);
}

// With automatic weighing, the first stable reading both offers and requests confirmation, then
// disarms. The identical second reading does neither but still computes the net. The tare defaults
// to 0, so the net equals the gross.
TEST(LeitorBalanca, AutomaticWeighingConfirmsOnceAndDisarms)
{
    LeitorBalanca leitor;
    leitor.Configura(parametros("G"), QString());
    leitor.Nova_Pesagem = true;
    ContextoLeitura c = contexto();
    c.pesagemAutomatica = true;
    const SaidaLeitura primeira = leitor.Le(generico('S', "0012400"), c);
    EXPECT_TRUE(primeira.confirmavel());
    EXPECT_TRUE(primeira.confirmaPesagem);
    EXPECT_FALSE(leitor.Nova_Pesagem);
    const SaidaLeitura segunda = leitor.Le(generico('S', "0012400"), c);
    EXPECT_FALSE(segunda.confirmavel());
    EXPECT_FALSE(segunda.confirmaPesagem);
    EXPECT_EQ(segunda.liquido, Peso::deGramas(12400));
}

// Lider needs four equal readings. A motion-marked frame neither counts nor resets the count:
// three equal, one moving, then one more equal confirms, since 3 + 1 = 4. A reading under the
// limit with validation on arms and empties the collected readings, so the next 12.400 is again
// the first. Unparsable frames, including one without its marker and CR, are not read.
TEST(LeitorBalanca, Lider)
{
    const std::vector<Cenario> cenarios = {
        {"four equal readings confirm; shown with three integer digits",
         "LIDER",
         {{lider("012.400", ' '), QStringLiteral("012.400"), D},
          {lider("012.400", ' '), QStringLiteral("012.400"), D},
          {lider("012.400", ' '), QStringLiteral("012.400"), D},
          {lider("012.400", ' '), QStringLiteral("012.400"), L}}},
        {"the motion marker: shown, the button stays off, nothing counted",
         "LIDER",
         {{lider("012.400", ' '), QStringLiteral("012.400"), D},
          {lider("012.400", ' '), QStringLiteral("012.400"), D},
          {lider("012.400", ' '), QStringLiteral("012.400"), D},
          {lider("012.400", 'M'), QStringLiteral("012.400"), D},
          {lider("012.400", ' '), QStringLiteral("012.400"), L}}},
        {"a reading of zero arms, even in motion",
         "LIDER",
         {{lider("000.000", 'M'), QStringLiteral("000.000"), D, true}},
         false},
        {"below the limit weight with validation the buffer starts again",
         "LIDER",
         {{lider("012.400", ' '), QStringLiteral("012.400"), D},
          {lider("012.400", ' '), QStringLiteral("012.400"), D},
          {lider("012.400", ' '), QStringLiteral("012.400"), D},
          {lider("000.300", ' '), QStringLiteral("000.300"), D, true},
          {lider("012.400", ' '), QStringLiteral("012.400"), D}},
         true,
         [](ContextoLeitura &c) {
             c.limite_peso = 0.5;
             c.validaPesoMinimoMaximo = true;
         }},
        {"not a number: ignored, the button off",
         "LIDER",
         {{lider("01A.400", ' '), std::nullopt, D}, {kStx + QStringLiteral("012.4"), std::nullopt, D}}},
        {"no product details: shown, never confirmable",
         "LIDER",
         {{lider("012.400", ' '), QStringLiteral("012.400"), D},
          {lider("012.400", ' '), QStringLiteral("012.400"), D},
          {lider("012.400", ' '), QStringLiteral("012.400"), D},
          {lider("012.400", ' '), QStringLiteral("012.400"), D}},
         true,
         [](ContextoLeitura &c) { c.detalhesAbertos = false; }},
    };
    for (const Cenario &c : cenarios)
        executa(c);
}

// ligou = 1 marks the moment weighing was switched on. The box already on the scale never confirms
// until a reading under the limit clears ligou. After that, four equal readings confirm as usual.
TEST(LeitorBalanca, LiderRightAfterTheSwitchWaitsForTheLimit)
{
    LeitorBalanca leitor;
    leitor.Configura(parametros("M"), QStringLiteral("LIDER"));
    leitor.Nova_Pesagem = true;
    leitor.ligou = 1;
    ContextoLeitura c = contexto();
    c.limite_peso = 0.5;
    // The box that was on the scale when weighing was switched on counts as 0.
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(leitor.Le(lider("012.400", ' '), c).confirmavel());
    EXPECT_EQ(leitor.ligou, 1);
    // 0.100 is under the 0.5 limit, which clears ligou.
    leitor.Le(lider("000.100", ' '), c);
    EXPECT_EQ(leitor.ligou, 0);
    bool confirmou = false;
    for (int i = 0; i < 4; ++i)
        confirmou = leitor.Le(lider("012.400", ' '), c).confirmavel();
    EXPECT_TRUE(confirmou);
}

// Toledo confirms on two equal stable readings; a moving frame is shown but not counted. A stable
// zero keeps the button, arms and clears the collected readings, so the next pair must match
// again. A moving zero arms without clearing them. With validation, 1.200 − 0.3 = 0.900 is refused
// even though the pair matches. A short field ("0124") is still read as 0.124, but a frame that
// starts with CR and lacks a closing CR is not read at all.
TEST(LeitorBalanca, Toledo)
{
    const std::vector<Cenario> cenarios = {
        {"two equal stable readings confirm",
         "TOLEDO",
         {{toledo('M', "005000"), QStringLiteral("5.000"), D},
          {toledo('S', "012400"), QStringLiteral("12.400"), D},
          {toledo('S', "012400"), QStringLiteral("12.400"), L}}},
        {"stable readings alternating 12.40 and 12.42 never confirm",
         "TOLEDO",
         {{toledo('S', "012400"), QStringLiteral("12.400"), D},
          {toledo('S', "012420"), QStringLiteral("12.420"), D},
          {toledo('S', "012400"), QStringLiteral("12.400"), D},
          {toledo('S', "012420"), QStringLiteral("12.420"), D},
          {toledo('S', "012400"), QStringLiteral("12.400"), D}}},
        {"a stable zero arms and collects the equal readings again",
         "TOLEDO",
         {{toledo('S', "012400"), QStringLiteral("12.400"), D, false},
          {toledo('S', "000000"), QStringLiteral("0.000"), M, true},
          {toledo('S', "012400"), QStringLiteral("12.400"), D, true},
          {toledo('S', "012400"), QStringLiteral("12.400"), L, true}},
         false},
        {"a motion reading of zero arms without resetting",
         "TOLEDO",
         {{toledo('M', "000000"), QStringLiteral("0.000"), D, true}},
         false},
        {"net of 1 kg or less refused with validation",
         "TOLEDO",
         {{toledo('S', "001200"), QStringLiteral("1.200"), D}, {toledo('S', "001200"), QStringLiteral("1.200"), D}},
         true,
         [](ContextoLeitura &c) {
             c.p_tara = 0.3;
             c.validaPesoMinimoMaximo = true;
         }},
        {"a damaged field neither shows nor arms",
         "TOLEDO",
         {{toledo('S', "012400"), QStringLiteral("12.400"), D, false},
          {toledo('S', "0A2400"), std::nullopt, D, false},
          {kStx + QStringLiteral("0S 0124") + kCr, QStringLiteral("0.124"), D, false},
          {kCr + kStx + QStringLiteral("0S 012400000000"), std::nullopt, D, false}},
         false},
        {"no product on the banner: nothing read",
         "TOLEDO",
         {{toledo('S', "012400"), std::nullopt, M}, {toledo('S', "012400"), std::nullopt, M}},
         true,
         [](ContextoLeitura &c) { c.produtoNoBanner = false; }},
    };
    for (const Cenario &c : cenarios)
        executa(c);
}

// The text between STX and CR must be exactly 25 characters. A stable zero turns the button off
// and arms. A weight field with a non-digit is ignored, and the arming stays on.
TEST(LeitorBalanca, LibraTek)
{
    const std::vector<Cenario> cenarios = {
        {"two equal stable readings confirm; moving ones are only shown",
         "LIBRATEK",
         {{libratek(false, "005.000"), QStringLiteral("5.000"), D},
          {libratek(true, "012.400"), QStringLiteral("12.400"), D},
          {libratek(true, "012.400"), QStringLiteral("12.400"), L}}},
        {"content of 24 characters is ignored",
         "LIBRATEK",
         {{kStx + QStringLiteral("S 000001") + QString(9, QLatin1Char(' ')) + QStringLiteral("012.400") + kCr,
           std::nullopt, D, false}},
         false},
        {"a stable zero turns the button off and arms",
         "LIBRATEK",
         {{libratek(true, "012.400"), QStringLiteral("12.400"), D, false},
          {libratek(true, "000.000"), QStringLiteral("0.000"), D, true}},
         false},
        {"a weight field that is not a number: ignored",
         "LIBRATEK",
         {{libratek(true, "012.400"), QStringLiteral("12.400"), D},
          {libratek(true, "01?.400"), std::nullopt, D, true}}},
    };
    for (const Cenario &c : cenarios)
        executa(c);
}

// Only digits in Digitron's six-character field count. "-12400" reads 12.400 and "0a2400" reads
// 2.400, but five digits never confirm, even twice in a row. A field of six digits confirms on the
// second equal frame. A field with no digit reads nothing, and a frame missing its end is not
// replaced by the last reading.
TEST(LeitorBalanca, Digitron)
{
    const std::vector<Cenario> cenarios = {
        {"the marker at its position decides; two equal stable readings confirm",
         "DIGITRON",
         {{digitron('M', "005000"), QStringLiteral("5.000"), D},
          {digitron('S', "012400"), QStringLiteral("12.400"), D},
          {digitron('S', "012400"), QStringLiteral("12.400"), L}}},
        {"blanks in the field keep its digits, which are then too few to confirm",
         "DIGITRON",
         {{digitron('S', "  1240"), QStringLiteral("1.240"), D},
          {digitron('S', "  1240"), QStringLiteral("1.240"), D}}},
        {"a frame without its end is not read again from the last one",
         "DIGITRON",
         {{digitron('S', "012400"), QStringLiteral("12.400"), D}, {kStx + QStringLiteral("S0124"), std::nullopt, D}}},
        {"a sign or a letter in the field: its digits are the reading, too few to confirm",
         "DIGITRON",
         {{digitron('S', "-12400"), QStringLiteral("12.400"), D},
          {digitron('S', "0a2400"), QStringLiteral("2.400"), D},
          {digitron('S', "0a2400"), QStringLiteral("2.400"), D},
          {digitron('S', "012400"), QStringLiteral("12.400"), D},
          {digitron('S', "012400"), QStringLiteral("12.400"), L}}},
        {"a field with no digit at all reads nothing", "DIGITRON", {{digitron('S', "-a----"), std::nullopt, D}}},
    };
    for (const Cenario &c : cenarios)
        executa(c);
}

// A model with no parser here reads nothing from a well-formed frame and leaves the button as it
// was.
TEST(LeitorBalanca, OtherModelsReadNothing)
{
    LeitorBalanca leitor;
    leitor.Configura(parametros("M"), QStringLiteral("FILIZOLA"));
    const SaidaLeitura s = leitor.Le(toledo('S', "012400"), contexto());
    EXPECT_FALSE(s.leu);
    EXPECT_EQ(int(s.confirmacao), int(M));
}

TEST(LeitorBalanca, ReconnectionForgetsCollectedReadings)
{
    LeitorBalanca leitor;
    leitor.Configura(parametros("M"), QStringLiteral("TOLEDO"));
    leitor.Nova_Pesagem = true;
    const ContextoLeitura c = contexto();
    leitor.Le(toledo('S', "012400"), c);
    // Discarding the collected readings turns the button off.
    EXPECT_EQ(int(leitor.DescartaLeituras().confirmacao), int(D));
    // One fresh frame is not enough: its twin came before the reconnection.
    EXPECT_FALSE(leitor.Le(toledo('S', "012400"), c).confirmavel());
    EXPECT_TRUE(leitor.Le(toledo('S', "012400"), c).confirmavel());
}

TEST(LeitorBalanca, ConfirmaPesagemSteps)
{
    struct Caso {
        bool automatica;
        const char *origem;
        int generica;
        bool parametrizado;
        PassosConfirmaPesagem esperado;
    };
    // Each row gives automatic mode, the origin text, the generic flag and whether the station is
    // parameterised, followed by the expected steps. In manual mode with the generic flag set, no
    // step runs at all.
    const std::vector<Caso> casos = {
        {true, "P", 0, true, {true, true, true, true}},
        {true, "T", 0, false, {true, false, true, false}},
        {false, "P", 1, true, {false, false, false, false}},
        {false, "M", 0, true, {false, true, false, false}},
    };
    for (const Caso &c : casos) {
        const PassosConfirmaPesagem p =
            ConfirmaPesagem(c.automatica, QLatin1String(c.origem), c.generica, c.parametrizado);
        // Each step is compared on its own, so a failure names the one that differs.
        EXPECT_EQ(p.desligaBalanca, c.esperado.desligaBalanca);
        EXPECT_EQ(p.verificaQuantidadeProduzida, c.esperado.verificaQuantidadeProduzida);
        EXPECT_EQ(p.pressionaConfirma, c.esperado.pressionaConfirma);
        EXPECT_EQ(p.religaBalanca, c.esperado.religaBalanca);
    }
}

TEST(LeitorBalanca, RequestModeAsksWithTheCommandCharacter)
{
    TParametrizacaoPeriferico p = parametros("G");
    // A protocol value of 1 with command 5 puts the reader in request mode.
    p.protocoloBalancaPrix = 1;
    p.ComandoLeituraPrix = 5;
    LeitorBalanca leitor;
    leitor.Configura(p, QString());
    EXPECT_TRUE(leitor.ModoPedido());
    // The request is one byte whose value is the configured command.
    EXPECT_EQ(leitor.PedeLeitura(), QByteArray("\x05"));
    // Configura arms a new weighing in request mode.
    EXPECT_TRUE(leitor.Nova_Pesagem);
    // The answer counts as stable whatever its marker says.
    EXPECT_TRUE(leitor.Le(generico('M', "0012400"), contexto()).confirmavel());
}

// FormataPeso rounds to three decimals and drops the sign of a value that rounds to zero.
// FormataPesoLider pads the integer part to three digits after the sign and never cuts a longer
// one. Peso holds whole grams: 10.320 − 0.320 comes out as exactly 10000 g, and −0.0004 kg rounds
// to the default zero weight.
TEST(LeitorBalanca, Formats)
{
    EXPECT_EQ(FormataPeso(12.4), QStringLiteral("12.400"));
    EXPECT_EQ(FormataPeso(-0.0004), QStringLiteral("0.000"));
    EXPECT_EQ(FormataPeso(1234.5678), QStringLiteral("1234.568"));
    EXPECT_EQ(FormataPesoLider(2.5), QStringLiteral("002.500"));
    EXPECT_EQ(FormataPesoLider(-0.4), QStringLiteral("-000.400"));
    EXPECT_EQ(FormataPesoLider(1234.5), QStringLiteral("1234.500"));
    EXPECT_EQ(FormataPeso(Peso::deGramas(-500)), QStringLiteral("-0.500"));
    // To the gram: 10.320 less 0.320 is 10.000, not 9.999999...
    EXPECT_EQ(Peso::deQuilos(10.320) - Peso::deQuilos(0.320), Peso::deGramas(10000));
    EXPECT_EQ(Peso::deQuilos(-0.0004), Peso());
    EXPECT_DOUBLE_EQ(Peso::deGramas(12345).quilos(), 12.345);
}

namespace {

// The weight file: written by another program, read every tick.
class ArquivoPeso : public ::testing::Test {
protected:
    void SetUp() override
    {
        // QTemporaryDir removes the directory and the weight file when the fixture is destroyed.
        ASSERT_TRUE(temp.isValid());
        arquivo = temp.filePath(QStringLiteral("peso.txt"));
    }
    void escreve(const QByteArray &linha)
    {
        // WriteOnly truncates the file, so each write replaces the previous line.
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(linha + "\r\n");
    }
    // One tick with the file holding `linha`; nullopt when the tick showed nothing.
    std::optional<SaidaLeitura> tick(const QByteArray &linha, const ContextoLeitura &c)
    {
        escreve(linha);
        SaidaLeitura s = leitor.Timer2Timer(arquivo, c);
        // When nothing was shown the file's fate is left to the caller to check, since some cases
        // keep it.
        if (!s.leu)
            return std::nullopt;
        // A shown reading must have removed the file, so the next tick cannot read the same line
        // twice.
        EXPECT_FALSE(QFile::exists(arquivo)); // read and deleted
        return s;
    }

    QTemporaryDir temp;
    QString arquivo;
    // One reader serves every tick of a test, so its collected readings carry from tick to tick.
    LeitorBalanca leitor;
};

} // namespace

// Each case restarts the same reader with Configura and Liga, so readings from one case must not
// carry into the next. In file mode the confirming tick is the third equal 10.00 after a reading
// under the 0.5 limit. A box already on the scale needs a light reading (0.10) before that count
// starts.
TEST_F(ArquivoPeso, TickSequencesWithTheLimitWeight)
{
    struct Caso {
        const char *nome;
        std::vector<const char *> leituras;
        std::vector<bool> confirmaveis;
    };
    const std::vector<Caso> casos = {
        {"only the fourth tick confirms", {"0.20", "10.00", "10.00", "10.00"}, {false, false, false, true}},
        {"a last reading that differs does not", {"0.20", "10.00", "10.00", "10.05"}, {false, false, false, false}},
        {"a box already on the scale waits for it to come off",
         {"10.00", "10.00", "10.00", "10.00", "0.10", "10.00", "10.00", "10.00"},
         {false, false, false, false, false, false, false, true}},
    };
    ContextoLeitura c = contexto();
    c.limite_peso = 0.5;
    c.validaPesoMinimoMaximo = true;
    c.p_tara = 0.4;
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        leitor.Configura(parametros("M"), QStringLiteral("LIDER"));
        // A file left from before the switch-on, which Liga must delete unread.
        escreve("9.99");
        const SaidaLeitura ligada = leitor.Liga(arquivo);
        EXPECT_EQ(int(ligada.confirmacao), int(D));
        EXPECT_FALSE(QFile::exists(arquivo)); // a file from before the switch is not read
        for (size_t i = 0; i < caso.leituras.size(); ++i) {
            SCOPED_TRACE(caso.leituras[i]);
            const auto s = tick(caso.leituras[i], c);
            ASSERT_TRUE(s.has_value());
            EXPECT_EQ(s->confirmavel(), caso.confirmaveis[i]);
            // In file mode the confirmable tick also requests the confirmation.
            EXPECT_EQ(s->confirmaPesagem, caso.confirmaveis[i]);
        }
    }
}

TEST_F(ArquivoPeso, ModelLayoutsTareAndBadFiles)
{
    ContextoLeitura c = contexto();
    int recalculos = 0;
    // Counts how often the tare shown is recalculated; the lambda returns a tare of 0.5.
    c.taraMostrada = [&] {
        ++recalculos;
        return 0.5;
    };
    leitor.Configura(parametros("M"), QStringLiteral("TOLEDO"));
    leitor.Liga(arquivo);
    // Right after the switch a weight counts only once the scale was empty.
    auto s = tick("ABC001240XYZ", c);
    ASSERT_TRUE(s);
    // Just after the switch-on the gross shows 0.000 until the scale has been empty once.
    EXPECT_EQ(FormataPeso(s->bruto), QStringLiteral("0.000"));
    EXPECT_TRUE(tick("ABC000000", c));
    // Toledo: 6 characters from the 4th, in hundredths (tenths on the carcass rail).
    s = tick("ABC001240XYZ", c);
    ASSERT_TRUE(s);
    EXPECT_EQ(FormataPeso(s->bruto), QStringLiteral("12.400"));
    EXPECT_EQ(FormataPeso(s->liquido), QStringLiteral("11.900"));
    EXPECT_EQ(s->tara, Peso::deGramas(500)) << "the tare shown";
    // One recalculation per tick so far: three ticks.
    EXPECT_EQ(recalculos, 3);
    c.origem = QStringLiteral("T");
    // With origin "T" the same "001240" is read in tenths: 124.0.
    s = tick("ABC001240", c);
    ASSERT_TRUE(s);
    EXPECT_EQ(FormataPeso(s->bruto), QStringLiteral("124.000"));

    // An empty reading subtracts the tare from nothing.
    leitor.Configura(parametros("M"), QStringLiteral("DIGITRON"));
    // Net is 0.000 − 0.500 = −0.500.
    s = tick("000.000", c);
    ASSERT_TRUE(s);
    EXPECT_EQ(FormataPeso(s->liquido), QStringLiteral("-0.500"));

    // Malformed: deleted, nothing shown.
    EXPECT_FALSE(tick("abc", c));
    EXPECT_FALSE(QFile::exists(arquivo));

    // Without the product's details the file waits for the next tick.
    c.detalhesAbertos = false;
    EXPECT_FALSE(tick("000012.5", c));
    EXPECT_TRUE(QFile::exists(arquivo));

    // Without a product code, or with the switch off, the file is not touched.
    c = contexto();
    c.codigoProdutoInformado = false;
    EXPECT_FALSE(tick("000012.5", c));
    leitor.Desliga();
    EXPECT_FALSE(tick("000012.5", contexto()));
    EXPECT_TRUE(QFile::exists(arquivo));
}
