#pragma once

// The order and product rules of the station that need no window: the
// production day, when the order list is rebuilt, which parameter ticks the
// automatic weighing of a kind of line, and when an order item is complete.
// The window (ordens.cpp) reads the database and its controls, asks these,
// and applies the answers.

#include "db/value.h"

#include <QString>

namespace station::core {

// The production day does not change at midnight but at the company's
// day-start hour. Both hours are "HH24:MI" texts as the parameters query
// gives them (the transaction hour is the server's time of day); an empty
// day-start hour means midnight. The result is the server's day, or the day
// before while the server's time is earlier than the day start.
db::DateTime DataTurno(db::DateTime servidor, const QString &horaInicioDia, const QString &horaTransacao);

// Whether the order search rebuilds the order list: only for a product, and
// only when the product or the first order item has changed since the list
// was last built.
bool ReconstroiListaOrdens(const QString &codigoProdutoNovo, const QString &codigoProdutoAntigo,
                           const QString &idItemNovo, const QString &idItemAntigo);

// The production parameter whose value 1 ticks "&Pesagem Automática" on a
// line of this type (TIPO_PROCESSO); empty for an unknown type.
QString ParametroImpressaoAutomatica(const QString &tipoProcesso);

// Whether an order item has reached its planned quantity (kilograms, or
// boxes for items planned in units): the plan is no longer greater than what
// was produced.
bool ItemAtingiuPlanejado(double planejado, double produzido);

} // namespace station::core
