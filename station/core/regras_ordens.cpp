/*
 * Window-free order rules: the production day shifted by a day-start hour, when the order list is
 * rebuilt, which parameter drives automatic weighing for a line type, and when an item has met its
 * plan.
 */
#include "station/core/regras_ordens.h"

#include <cmath>

namespace station::core {

db::DateTime DataTurno(db::DateTime servidor, const QString &horaInicioDia, const QString &horaTransacao)
{
    const db::DateTime dia = std::floor(servidor);
    // With day start "06:00", a transaction at "05:30" falls on the day before, while "06:00"
    // itself counts as today.
    if (horaInicioDia.isEmpty())
        return dia;
    // "HH24:MI" texts sort as the times they hold.
    return horaTransacao < horaInicioDia ? dia - 1 : dia;
}

bool ReconstroiListaOrdens(const QString &codigoProdutoNovo, const QString &codigoProdutoAntigo,
                           const QString &idItemNovo, const QString &idItemAntigo)
{
    // An empty new product code never rebuilds, even when the item changed.
    return !codigoProdutoNovo.isEmpty() && (codigoProdutoNovo != codigoProdutoAntigo || idItemNovo != idItemAntigo);
}

QString ParametroImpressaoAutomatica(const QString &tipoProcesso)
{
    // Types "M" and "I" share one parameter; any other type gets an empty name.
    if (tipoProcesso == QLatin1String("D") || tipoProcesso == QLatin1String("E"))
        return QStringLiteral("IMPRESSAO_AUTOMATICA_PRODUCAO");
    if (tipoProcesso == QLatin1String("M") || tipoProcesso == QLatin1String("I"))
        return QStringLiteral("IMPRESSAO_AUTOMATICA_MIUDOS");
    if (tipoProcesso == QLatin1String("T"))
        return QStringLiteral("IMPRESSAO_AUTOMATICA_TENDAL");
    return {};
}

bool ItemAtingiuPlanejado(double planejado, double produzido)
{
    // Equality counts as reached: planned 100 and produced 100 give true.
    return !(planejado > produzido);
}

} // namespace station::core
