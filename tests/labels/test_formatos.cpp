// Number masks and box numbers, without a database.

#include "env/errors.h"
#include "labels/formato_numero.h"
#include "labels/numero_caixa.h"
#include "tests/labels/labels_fixture.h"

#include <gtest/gtest.h>

using namespace labels;

TEST(FormatFloat, MasksOfTheStation)
{
    struct Caso {
        const char *mascara;
        double valor;
        const char *esperado;
    };
    const Caso casos[] = {
        {"00000000", 123, "00000123"},
        {"000000000", 123, "000000123"},
        {"00000000", 1234567890, "1234567890"}, // digits beyond the mask are kept
        {"000", 7, "007"},
        {"00", 2, "02"},
        {"0.000 Kg", 12.5, "12.500 Kg"},
        {"0.000 Kg", 0.0005, "0.001 Kg"}, // halves away from zero
        {"#####0.00", 1234.567, "1234.57"},
        {"#####0.00", 0, "0.00"},
        {"#,##0.000", 1234567.8916, "1,234,567.892"},
        {"#,##0.000", 15.8, "15.800"},
        {"#,##0.000", -2.5, "-2.500"},
        {"'CX'000000", 42, "CX000042"},
        {"###0.000", 0.25, "0.250"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(FormatFloat(QString::fromLatin1(c.mascara), c.valor), QString::fromLatin1(c.esperado)) << c.mascara;
}

TEST(NumeroCaixa, MaskFactoryCodeAndDefaults)
{
    TParametroNumeroEtiqueta p;
    p.encontrado = true;
    p.formatoNumeroCaixa = QStringLiteral("00000000");
    p.imprimeEmpresa = 1;
    EXPECT_EQ(MontaNumeroCaixa(123, p, QStringLiteral("7"), QString::fromLatin1(kFormatoNumeroCaixaWorker)),
              "00000123007");

    // A blank mask: nine digits for the station's first number, eight for the worker's.
    TParametroNumeroEtiqueta branco;
    branco.encontrado = true;
    branco.formatoNumeroCaixa = QStringLiteral("  ");
    EXPECT_EQ(MontaNumeroCaixa(123, branco, QString(), QString::fromLatin1(kFormatoNumeroCaixaEstacao)), "000000123");
    EXPECT_EQ(MontaNumeroCaixa(123, branco, QString(), QString::fromLatin1(kFormatoNumeroCaixaWorker)), "00000123");

    // No parameter row: blank mask, no factory code, whatever the line has.
    EXPECT_EQ(MontaNumeroCaixa(5, TParametroNumeroEtiqueta{}, QStringLiteral("7"),
                               QString::fromLatin1(kFormatoNumeroCaixaWorker)),
              "00000005");

    // The factory code must be a number when the company prints it.
    EXPECT_THROW(MontaNumeroCaixa(5, p, QString(), QString::fromLatin1(kFormatoNumeroCaixaWorker)), env::ModuleError);
    EXPECT_THROW(MontaNumeroCaixa(5, p, QStringLiteral("A1"), QString::fromLatin1(kFormatoNumeroCaixaWorker)),
                 env::ModuleError);
}

TEST(TextoParaJanela, CarriageReturnsBecomeLineBreaks)
{
    EXPECT_EQ(TextoParaJanela(QStringLiteral("Peso inválido!\rPeso 0(zerado)!")), "Peso inválido!\nPeso 0(zerado)!");
    EXPECT_EQ(TextoParaJanela(QStringLiteral("a\r\rb\r\nc\nd")), "a\n\nb\nc\nd");
}
