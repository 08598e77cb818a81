/*
 * Holds the module's decimal and thousands separators and converts numbers to and from text with
 * them. Formatting writes the number in the C locale and then swaps in the separators. Reading
 * does the reverse. Each separator is a separate atomic, so any thread can read or set it.
 */
#include "session/separadores.h"

#include <QLocale>

#include <atomic>
#include <cmath>

namespace session {

namespace {
std::atomic<char16_t> g_decimal{u','};
std::atomic<char16_t> g_milhar{u'.'};
} // namespace

QChar SeparadorDecimal()
{
    return QChar(g_decimal.load());
}

QChar SeparadorMilhar()
{
    return QChar(g_milhar.load());
}

void DefineSeparadores(QChar decimal, QChar milhar)
{
    g_decimal.store(decimal.unicode());
    g_milhar.store(milhar.unicode());
}

// Example with "," and ".": 1234567.8, 2 decimals, thousands on gives "1234567.80", then
// "1.234.567", then "1.234.567,80".
QString FormataNumero(double valor, int decimais, bool milhares)
{
    if (decimais < 0)
        decimais = 0;
    // Round the decimal value half away from zero before writing it, as the
    // plant's format masks do (12.3455 -> "12.346"): the binary value alone
    // would round some halves down.
    const double escala = std::pow(10.0, decimais);
    double arredondado = std::round(valor * escala) / escala;
    // Negative values that round to zero, such as -0.0004 with 3 decimals, become a plain zero
    // here.
    if (arredondado == 0)
        arredondado = 0; // no "-0.000"
    QString texto = QLocale::c().toString(arredondado, 'f', decimais);
    const bool negativo = texto.startsWith(QLatin1Char('-'));
    // The sign is taken off before grouping, so "-" is never counted as a digit, and it is put
    // back in front afterwards.
    if (negativo)
        texto.remove(0, 1);
    const qsizetype ponto = texto.indexOf(QLatin1Char('.'));
    QString inteiro = ponto < 0 ? texto : texto.left(ponto);
    const QString fracao = ponto < 0 ? QString() : texto.mid(ponto + 1);
    if (milhares) {
        // Separators go in from the right every three digits while i > 0, so none goes first:
        // "123456" gives "123.456" and "1234" gives "1.234".
        for (qsizetype i = inteiro.size() - 3; i > 0; i -= 3)
            inteiro.insert(i, SeparadorMilhar());
    }
    QString r = negativo ? QStringLiteral("-") : QString();
    r += inteiro;
    if (!fracao.isEmpty())
        r += SeparadorDecimal() + fracao;
    return r;
}

bool LeNumero(const QString &texto, double &valor)
{
    QString t = texto.trimmed();
    if (t.isEmpty())
        return false;
    const QChar decimal = SeparadorDecimal();
    const QChar milhar = SeparadorMilhar();
    QString c;
    c.reserve(t.size());
    bool viuDecimal = false;
    // Only the first decimal separator becomes "." for the C-locale parse. Thousands separators
    // before it are dropped, and every other character, including those after the decimal
    // separator, goes through unchanged.
    for (const QChar ch : t) {
        if (ch == decimal && !viuDecimal) {
            c += QLatin1Char('.');
            viuDecimal = true;
        } else if (ch == milhar && !viuDecimal) {
            continue;
        } else {
            c += ch;
        }
    }
    bool ok = false;
    const double v = QLocale::c().toDouble(c, &ok);
    // valor is left untouched when the text does not parse.
    if (ok)
        valor = v;
    return ok;
}

} // namespace session
