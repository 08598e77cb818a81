// The text rules of U_ORVEK: no database involved.

#include "session/u_orvek.h"

#include "dialogs/habilita_controles.h"

#include "tests/support/offscreen_app.h"
#include "tests/support/test_environment.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>

using namespace session;

TEST(HexParaTexto, DecodesUtf16LittleEndianAndStopsAtTheFirstBadPair)
{
    struct Caso {
        QString hex;
        QString esperado;
    };
    const Caso casos[] = {
        {"", ""},
        {"41004200", "AB"},
        {"4100G", "A"}, // trailing odd digit ignored
        {"4100", "A"},
        {"41004", "A"},                        // odd digit: no second character
        {"e300", QString(QChar(0xE3))},        // lower-case digits, "ã"
        {"41004G00", QString("A") + QChar(0)}, // stops at "4G": the rest stays zero
        {"ZZ004100", QString(2, QChar(0))},    // first pair bad: every byte zero
    };
    for (const Caso &c : casos)
        EXPECT_EQ(HexParaTexto(c.hex), c.esperado) << c.hex.toStdString();
}

TEST(SubstituiTexto, ReplacesEveryOccurrenceWithoutRescanning)
{
    struct Caso {
        QString texto, procura, troca, esperado;
    };
    const Caso casos[] = {
        {"a.b.c", ".", "::", "a::b::c"},  {"aaa", "aa", "b", "ba"}, // no overlap
        {"xx", "x", "xx", "xxxx"},                                  // the replacement is not rescanned
        {"Abc abc", "abc", "X", "Abc X"},                           // case-sensitive
        {"texto", "", "X", "texto"},                                // empty search: unchanged
        {"sem", "z", "y", "sem"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(SubstituiTexto(c.texto, c.procura, c.troca), c.esperado) << c.texto.toStdString();
}

TEST(AtivaBlocosTexto, SwitchesNamedBlocksAndTheirBinds)
{
    const QString inativo = "SELECT * FROM T WHERE 1=1\n"
                            "/*LOTE(R) AND ID_LOTE = ::ID_LOTE LOTE(R)*/\n"
                            "AND X = :X\n"
                            "/*LOTE(R) AND DATA >= ::DATA LOTE(R)*/";
    const QString ativo = "SELECT * FROM T WHERE 1=1\n"
                          "/*LOTE(I)*/ AND ID_LOTE = :ID_LOTE /*LOTE(F)*/\n"
                          "AND X = :X\n"
                          "/*LOTE(I)*/ AND DATA >= :DATA /*LOTE(F)*/";
    // Both blocks of the same name are switched; text outside them keeps its binds.
    EXPECT_EQ(AtivaBlocosTexto(inativo, {"LOTE"}, true), ativo);
    EXPECT_EQ(AtivaBlocosTexto(ativo, {"LOTE"}, false), inativo);
    // Already in the asked state, other names, no markers: unchanged.
    EXPECT_EQ(AtivaBlocosTexto(ativo, {"LOTE"}, true), ativo);
    EXPECT_EQ(AtivaBlocosTexto(inativo, {"OUTRO"}, true), inativo);
    EXPECT_EQ(AtivaBlocosTexto("SELECT 1 FROM DUAL", {"LOTE"}, true), "SELECT 1 FROM DUAL");
    // Markers are case-sensitive.
    EXPECT_EQ(AtivaBlocosTexto(inativo, {"lote"}, true), inativo);
}

TEST(AtivaBlocosTexto, BlockWithoutEndMarkerIsLeftAlone)
{
    const QString semFim = "SELECT 1 FROM DUAL /*A(R) AND X = ::X";
    EXPECT_EQ(AtivaBlocosTexto(semFim, {"A"}, true), semFim);
    // An end marker before the start belongs to no block.
    const QString invertido = "A(R)*/ SELECT 1 /*A(R) AND Y = ::Y";
    EXPECT_EQ(AtivaBlocosTexto(invertido, {"A"}, true), invertido);
    // Several names, first to last; a complete block is switched even when another is broken.
    const QString dois = "/*A(R) ::A A(R)*/ /*B(R) ::B";
    EXPECT_EQ(AtivaBlocosTexto(dois, {"B", "A"}, true), "/*A(I)*/ :A /*A(F)*/ /*B(R) ::B");
}

TEST(ValorAposIgual, TakesAtMost22CharactersAfterTheFirstEqualsSign)
{
    EXPECT_EQ(ValorAposIgual("SEM SINAL DE IGUAL NESTE TEXTO"), "SEM SINAL DE IGUAL NES");
    EXPECT_EQ(ValorAposIgual("A="), "");
    EXPECT_EQ(ValorAposIgual("NOME=123456789012345678901234567890"), "1234567890123456789012");
    EXPECT_EQ(ValorAposIgual("A=B=C"), "B=C");
    EXPECT_EQ(ValorAposIgual(""), "");
}

TEST(NomeEstacao, ClientNameUnlessItIsUnusable)
{
    struct Caso {
        QString clientName; // null = variable not set
        QString esperado;
    };
    const QString computador = "estacao-desossa-linha-02";
    const Caso casos[] = {
        {QString(), "ESTACAO-DESOSSA-LINHA-02"},
        {"", "ESTACAO-DESOSSA-LINHA-02"},
        {"abc", "ESTACAO-DESOSSA-LINHA-02"}, // shorter than 4
        {"Console", "ESTACAO-DESOSSA-LINHA-02"},
        {"MS Sans Serif", "ESTACAO-DESOSSA-LINHA-02"},
        {"PC?01", "ESTACAO-DESOSSA-LINHA-02"},
        {QString("PC") + QChar(0xFF) + "01", "ESTACAO-DESOSSA-LINHA-02"},
        {" term ", " TERM "},       // from ClientName: not trimmed
        {"balança01", "BALANçA01"}, // only a-z are converted
    };
    testsupport::TestEnvironment ambiente;
    ambiente.setComputerName(computador);
    for (const Caso &c : casos) {
        ambiente.setClientName(c.clientName);
        EXPECT_EQ(NomeEstacao(), c.esperado) << c.clientName.toStdString();
    }
}

TEST(HabilitaControles, EditsBecomeReadOnlyOtherControlsAreEnabledOrDisabled)
{
    testsupport::application();
    QWidget raiz;
    auto *edit = new QLineEdit(&raiz);
    auto *grupo = new QGroupBox(&raiz);
    auto *interno = new QLineEdit(grupo); // inside a container: reached depth first
    auto *memo = new QPlainTextEdit(grupo);
    auto *spin = new QSpinBox(grupo);
    auto *botao = new QPushButton(&raiz);
    auto *check = new QCheckBox(&raiz);
    auto *data = new QDateEdit(&raiz);
    auto *combo = new QComboBox(&raiz);
    auto *grade = new QTableView(&raiz);
    auto *rotulo = new QLabel(&raiz);

    dialogs::HabilitaControles(&raiz, false);
    EXPECT_TRUE(edit->isReadOnly());
    EXPECT_TRUE(edit->isEnabled()); // still selectable
    EXPECT_TRUE(interno->isReadOnly());
    for (QWidget *w : std::initializer_list<QWidget *>{memo, spin, botao, check, data, combo, grade})
        EXPECT_FALSE(w->isEnabled()) << w->metaObject()->className();
    EXPECT_TRUE(grupo->isEnabled()); // containers and labels unchanged
    EXPECT_TRUE(rotulo->isEnabled());
    // A spin box's own edit is a part of it, not a control of the container.
    EXPECT_FALSE(spin->findChild<QLineEdit *>()->isReadOnly());

    dialogs::HabilitaControles(&raiz, true);
    EXPECT_FALSE(edit->isReadOnly());
    EXPECT_FALSE(interno->isReadOnly());
    for (QWidget *w : std::initializer_list<QWidget *>{memo, spin, botao, check, data, combo, grade})
        EXPECT_TRUE(w->isEnabled()) << w->metaObject()->className();
}
