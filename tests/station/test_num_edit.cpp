// TNumEdit: the value its text stands for, the keys it takes, its range.

#include "station/num_edit.h"

#include "session/separadores.h"
#include "tests/support/offscreen_app.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>

namespace {

using station::TNumEdit;

class NumEditTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::application();
        session::DefineSeparadores(QLatin1Char('.'), QLatin1Char(','));
    }
    void TearDown() override { session::DefineSeparadores(QLatin1Char(','), QLatin1Char('.')); }

    // Types the characters one by one, as keys.
    static void digita(TNumEdit &e, const QString &teclas)
    {
        for (const QChar c : teclas) {
            QKeyEvent k(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(&e, &k);
        }
    }
};

TEST_F(NumEditTest, ValueOfItsText)
{
    const std::pair<const char *, double> casos[] = {
        {"12.345", 12.345}, {"1,234.5", 1234.5}, {"-3.5", -3.5}, {"", 0},    {"abc", 0},
        {"1.2.3", 1.23},    {" 7 ", 7},          {"-", 0},       {"x9y", 9},
    };
    for (const auto &[texto, valor] : casos)
        EXPECT_DOUBLE_EQ(TNumEdit::ValorDoTexto(QString::fromLatin1(texto)), valor) << texto;
}

TEST_F(NumEditTest, KeysItTakes)
{
    struct Caso {
        int decimais;
        const char *teclas;
        const char *texto;
    };
    const Caso casos[] = {
        {3, "12,5", "12.5"},  // "," is the decimal separator too
        {3, "1.2.", "1.2"},   // a second separator only moves the caret
        {2, "1.234", "1.23"}, // the third decimal at the end is refused
        {3, "12a-", "-12"},   // letters refused; "-" puts the sign in front
        {3, "5--", "5"},      // and takes it away again
        {0, "7.5", "75"},     // no separator without decimals
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.teclas);
        TNumEdit e;
        e.setDecimals(c.decimais);
        digita(e, QString::fromLatin1(c.teclas));
        EXPECT_EQ(e.text(), QString::fromLatin1(c.texto));
    }

    // Behind the separator, with every decimal typed, a digit replaces the one at the caret.
    TNumEdit e;
    e.setDecimals(2);
    e.setText("1.23");
    e.setCursorPosition(2);
    digita(e, "9");
    EXPECT_EQ(e.text(), "1.93");
}

TEST_F(NumEditTest, ShowsItsFormatWithoutTheFocusAndKeepsItOutOfRange)
{
    TNumEdit e;
    e.setDecimals(3);
    e.setValue(1234.5);
    EXPECT_EQ(e.text(), "1,234.500");
    e.setShowSeparator(false);
    e.setValue(1234.5);
    EXPECT_EQ(e.text(), "1234.500");

    int foraDaFaixa = 0;
    e.setRange(1, 10);
    e.OnOutOfRange = [&](TNumEdit &) { ++foraDaFaixa; };
    e.setText("12");
    QFocusEvent sai(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(&e, &sai);
    EXPECT_EQ(foraDaFaixa, 1);
    EXPECT_EQ(e.text(), "12") << "left as typed, all of it selected";
    EXPECT_EQ(e.selectedText(), "12");

    e.setText("5");
    QApplication::sendEvent(&e, &sai);
    EXPECT_EQ(foraDaFaixa, 1);
    EXPECT_EQ(e.text(), "5.000");
}

} // namespace
