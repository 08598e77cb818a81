/*
 * Formats numbers with numeric masks and as plain text. FormatFloat splits the mask into sections
 * and chooses one by the value's sign or zero. formataSecao tokenizes that section into literals,
 * digit placeholders and a decimal point, and derives the minimum integer digits and the minimum
 * and maximum decimals from the placeholders. It then rounds the magnitude and assembles the
 * prefix literals, sign, digits and the remaining literals in that order. NumeroTexto hands the
 * value to the engine's number formatter.
 */
#include "labels/formato_numero.h"

#include "db/engine/value.h"

#include <QStringList>

#include <cmath>

namespace labels {

namespace {

// The mask split into sections at ";" outside quotes.
QStringList secoes(const QString &mascara)
{
    QStringList r;
    QString atual;
    QChar aspas;
    // Quote characters are kept in the section text so that formataSecao can treat their content
    // as literal. A ";" inside quotes does not split: "0;'a;b'" gives "0" and "'a;b'".
    for (const QChar c : mascara) {
        if (!aspas.isNull()) {
            if (c == aspas)
                aspas = QChar();
            atual += c;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            aspas = c;
            atual += c;
        } else if (c == QLatin1Char(';')) {
            r << atual;
            atual.clear();
        } else {
            atual += c;
        }
    }
    // The last section is always appended, so even an empty mask yields one section and s.at(0)
    // always exists.
    r << atual;
    return r;
}

struct Elemento {
    enum Tipo {
        Literal,
        Zero,
        Cerquilha,
        Ponto
    } tipo;
    QString texto;
};

QString formataSecao(const QString &secao, double valor)
{
    // Tokens of the section.
    std::vector<Elemento> elementos;
    // A "," before the point only switches grouping on. Its position is not kept and it adds no
    // element.
    bool milhar = false;
    QChar aspas;
    QString literal;
    auto fechaLiteral = [&] {
        if (!literal.isEmpty())
            elementos.push_back({Elemento::Literal, literal});
        literal.clear();
    };
    bool pontoVisto = false;
    // Quote characters themselves are dropped and their content joins the literal. A second "." or
    // any "," after the point becomes literal text.
    for (const QChar c : secao) {
        if (!aspas.isNull()) {
            if (c == aspas)
                aspas = QChar();
            else
                literal += c;
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            aspas = c;
        } else if (c == QLatin1Char('0')) {
            fechaLiteral();
            elementos.push_back({Elemento::Zero, {}});
        } else if (c == QLatin1Char('#')) {
            fechaLiteral();
            elementos.push_back({Elemento::Cerquilha, {}});
        } else if (c == QLatin1Char('.') && !pontoVisto) {
            fechaLiteral();
            pontoVisto = true;
            elementos.push_back({Elemento::Ponto, {}});
        } else if (c == QLatin1Char(',') && !pontoVisto) {
            milhar = true;
        } else {
            literal += c;
        }
    }
    fechaLiteral();

    // Placeholders of the integer and fractional parts.
    int minInteiros = 0, decimaisMin = 0, decimaisMax = 0;
    // Integer placeholders count toward minInteiros only from the first "0" on. For "#,##0.0#"
    // this gives minInteiros 1, decimaisMax 2 and decimaisMin 1, and for ".#0" it gives
    // decimaisMin 2.
    bool aposPonto = false, zeroVisto = false;
    int primeiro = -1, ultimo = -1, ponto = -1;
    for (int i = 0; i < int(elementos.size()); ++i) {
        const Elemento &e = elementos[std::size_t(i)];
        if (e.tipo == Elemento::Ponto) {
            aposPonto = true;
            ponto = i;
            continue;
        }
        if (e.tipo == Elemento::Literal)
            continue;
        if (primeiro < 0)
            primeiro = i;
        ultimo = i;
        if (!aposPonto) {
            if (e.tipo == Elemento::Zero)
                zeroVisto = true;
            if (zeroVisto)
                ++minInteiros;
        } else {
            ++decimaisMax;
            if (e.tipo == Elemento::Zero)
                decimaisMin = decimaisMax;
        }
    }
    if (primeiro < 0) {
        // No placeholder at all: the mask is literal text.
        QString r;
        for (const Elemento &e : elementos)
            r += e.tipo == Elemento::Ponto ? QStringLiteral(".") : e.texto;
        return r;
    }

    // The digits, rounded half away from zero on the decimal value.
    const double escala = std::pow(10.0, decimaisMax);
    // The magnitude is rounded, so halves go away from zero: mask "0" turns 1.5 into "2" and -1.5
    // into "-2".
    const double arredondado = std::round(std::fabs(valor) * escala) / escala;
    // QString::number with 'f' always writes "." and exactly decimaisMax decimals, whatever the
    // locale.
    QString texto = QString::number(arredondado, 'f', decimaisMax);
    QString inteiros = texto.section(QLatin1Char('.'), 0, 0);
    QString fracao = decimaisMax > 0 ? texto.section(QLatin1Char('.'), 1, 1) : QString();
    // Trailing zeros are trimmed only down to the mask's zeros: with "0.0#", 2.50 gives "2.5" and
    // 2.00 gives "2.0".
    while (fracao.size() > decimaisMin && fracao.endsWith(QLatin1Char('0')))
        fracao.chop(1);
    // Without a "0" before the point, a zero integer part disappears: "#.00" turns 0.5 into ".50".
    if (inteiros == QLatin1String("0") && minInteiros == 0)
        inteiros.clear();
    while (inteiros.size() < minInteiros)
        inteiros.prepend(QLatin1Char('0'));
    if (milhar) {
        // Commas go every three digits from the right: "1234567" gets commas at 4 and then 1,
        // giving "1,234,567".
        for (int i = int(inteiros.size()) - 3; i > 0; i -= 3)
            inteiros.insert(i, QLatin1Char(','));
    }

    QString r;
    // Everything before the first placeholder is prefix. A leading point adds empty text here,
    // because the point is written with the fraction.
    for (int i = 0; i < primeiro; ++i)
        r += elementos[std::size_t(i)].texto;
    // The sign depends on the rounded value, so -0.004 with "0.00" prints "0.00", not "-0.00".
    if (valor < 0 && arredondado != 0)
        r += QLatin1Char('-');
    r += inteiros;
    if (!fracao.isEmpty())
        r += QLatin1Char('.') + fracao;
    // Literal text between the placeholders stays behind the number.
    for (int i = primeiro; i <= ultimo; ++i) {
        if (elementos[std::size_t(i)].tipo == Elemento::Literal)
            r += elementos[std::size_t(i)].texto;
    }
    for (int i = ultimo + 1; i < int(elementos.size()); ++i) {
        // The point is skipped because it was already written with the fraction. Literals after
        // the last placeholder, such as " Kg" in "0.000 Kg", are kept.
        if (i != ponto)
            r += elementos[std::size_t(i)].texto;
    }
    return r;
}

} // namespace

QString FormatFloat(const QString &mascara, double valor)
{
    const QStringList s = secoes(mascara);
    if (valor < 0 && s.size() >= 2 && !s.at(1).isEmpty())
        return formataSecao(s.at(1), -valor);
    // Only an exact 0 selects the zero section. A value that merely rounds to zero uses the first
    // section.
    if (valor == 0 && s.size() >= 3 && !s.at(2).isEmpty())
        return formataSecao(s.at(2), valor);
    return formataSecao(s.at(0), valor);
}

QString NumeroTexto(double valor)
{
    return QString::fromStdString(engine::formatNumber(valor));
}

} // namespace labels
