/*
 * Window-free product-entry and tare rules, with no shared state. Label texts are parsed by fixed
 * positions through a digits-only number reader. A piece count is checked against an inclusive
 * range, the box's tare is assembled from its parts and rounded to the gram, and the gross weight
 * shown is corrected for plastic packaging.
 */
#include "station/core/regras_entrada.h"

#include <QDate>

#include <cmath>

namespace station::core {

namespace {

std::optional<qint64> Numero(const QString &texto)
{
    // Only a nonempty run of digits is a number; the digit check rejects the signs, spaces and
    // points that toLongLong would take, and a value that overflows comes back empty.
    if (texto.isEmpty())
        return std::nullopt;
    for (QChar c : texto)
        if (!c.isDigit())
            return std::nullopt;
    bool ok = false;
    const qint64 n = texto.toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

} // namespace

std::optional<TEtiquetaPorcionado> DecodificaEtiquetaPorcionado(const QString &codigo)
{
    // Only the first 32 characters are read, so a longer text is accepted and its tail ignored.
    if (codigo.size() < 32 || !codigo.startsWith(QLatin1Char('F')))
        return std::nullopt;
    // Zero-based slices: product 1 to 8, gross 9 to 14, net 15 to 20, pieces 21 to 23, day 24 to
    // 25, month 26 to 27, year 28 to 31.
    const auto produto = Numero(codigo.mid(1, 8));
    const auto bruto = Numero(codigo.mid(9, 6));
    const auto liquido = Numero(codigo.mid(15, 6));
    const auto pecas = Numero(codigo.mid(21, 3));
    const auto dia = Numero(codigo.mid(24, 2));
    const auto mes = Numero(codigo.mid(26, 2));
    const auto ano = Numero(codigo.mid(28, 4));
    if (!produto || !bruto || !liquido || !pecas || !dia || !mes || !ano)
        return std::nullopt;
    // QDate rejects impossible dates such as day 31 of month 02 or month 00, and then the whole
    // label is refused.
    const QDate data{int(*ano), int(*mes), int(*dia)};
    if (!data.isValid())
        return std::nullopt;
    TEtiquetaPorcionado e;
    e.codigoProduto = qint32(*produto);
    // The fields hold grams: a gross field of "012345" becomes 12.345 kg.
    e.pesoBruto = double(*bruto) / 1000.0;
    e.pesoLiquido = double(*liquido) / 1000.0;
    e.quantidadePeca = qint32(*pecas);
    e.dataProducao = db::fromQDate(data);
    return e;
}

std::optional<qint64> ProdutoDaEtiquetaInterna(const QString &codigo)
{
    // Length and the all-digit check decide alone; after them the slice at 10 to 17 always reads
    // as a number.
    if (codigo.size() != 22)
        return std::nullopt;
    for (QChar c : codigo)
        if (!c.isDigit())
            return std::nullopt;
    return Numero(codigo.mid(10, 8));
}

bool PecasAceitas(int pecas, double minimo, double maximo)
{
    // Bounds are inclusive: with range 1 to 5, a count of 5 passes and 6 does not, and 0 passes
    // with any range.
    return pecas == 0 || (minimo <= pecas && pecas <= maximo);
}

TaraCalculada CalculaTaraTotal(const EntradaTara &e)
{
    TaraCalculada r;
    double correcao = 0;
    // Plastic swaps the packaging weight inside the base for the plastic's: base 0.8, packaging
    // 0.5 and plastic 0.02 give 0.8 - 0.48 = 0.32.
    if (e.embalagemPlastica) {
        r.peso_embalagem_agregado = e.pesoEmbalagemPlastica;
        r.taraAgregada = e.pesoEmbalagem;
        correcao = e.pesoEmbalagem - e.pesoEmbalagemPlastica;
    }
    // The item's tare is used only when positive; zero or a negative value falls back to the
    // packaging function's total.
    const double base = e.taraEmbalagemPrg > 0 ? e.taraEmbalagemPrg : e.taraTotal;
    r.p_tara = base - correcao + e.carretilha + e.gancheira + e.recipiente;
    // Weights are kept to the gram: 0.8 - 0.48 must be 0.320, not 0.32000000000000006.
    r.p_tara = std::round(r.p_tara * 1000.0) / 1000.0;
    return r;
}

double PesoBrutoMostrado(double w, double p_tara, bool embalagemPlastica, double taraAgregada)
{
    // With plastic, w 10.0, p_tara 0.32 and taraAgregada 0.5 show 10.18; without plastic w is
    // shown unchanged.
    return embalagemPlastica ? w - p_tara + taraAgregada : w;
}

} // namespace station::core
