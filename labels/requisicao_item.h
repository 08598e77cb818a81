#pragma once

// A label request filled from a production order item, the way the station
// fills one for a plain box (no slaughter lots, no pre-label, no containers or
// rods, no replication): the order, product, line, lot parameter, layouts,
// language, dates, weights and tares, weight and piece limits, shelf and piece
// control, the receipt of origin and the first box number. estacao-label uses
// it, and the station's label issue can.
//
// Everything is read on the module's connection "Data_Base". A database
// failure leaves as db::Error; an item, company parameters or a weight the
// request cannot be filled from raise env::ModuleError with a text for the
// operator.

#include "labels/etiqueta.h"

#include <QString>

#include <optional>

namespace labels {

struct TPedidoEtiquetaItem {
    double idItemTabelaPcp = 0;
    double pesoBruto = 0;              // the scale's reading, kg
    std::optional<double> tara;        // absent: the box's tare as the station computes it
    std::optional<int> pecas;          // absent: the item's minimum pieces (at least 1)
    int quantidade = 1;                // labels of the request
    QString estacao;                   // workstation; empty: NomeEstacao()
    QString porta;                     // printer port; empty: the workstation's first port
    bool imprime = true;               // false: record without printing
    QString dataBaseName;              // the worker's connection (blank: "Data_Base")
};

// The request, its first box number already drawn (the station's rule).
TEtiqueta PreencheEtiquetaItem(const TPedidoEtiquetaItem &pedido);

// Rounds a weight to grams, halves away from zero (the station's weights).
double ArredondaPeso(double kg);

} // namespace labels
