#pragma once

// A recorded box's label without the station: the request a box row of
// ORVEK_PCP.LOTE_ENTRADA stands for, rendered or printed with the worker's own
// parameters and the layout code the station prints with. estacao-label
// render and print run on it; nothing here records, cancels or deletes a box.

#include "labels/etiqueta.h"

#include <QByteArray>

#include <QString>

#include <functional>

namespace labels {

// The request of a recorded box (on "Data_Base"): its row's values, the
// layout of its order item (else its product's material), its line's company
// and factory code. Throws ErroImpressao when there is no such box.
TEtiqueta EtiquetaDaCaixa(const QString &numeroCaixa);

// The jobs of the box's main layout, in order: ZPL layouts one per row of
// their statement, field-list layouts the print file. `resolucao` replaces
// the workstation's when not empty. Records nothing. Throws ErroImpressao
// with the operator's text when the label cannot be rendered.
void RenderizaCaixa(const QString &numeroCaixa, const QString &resolucao,
                    const std::function<void(const QByteArray &job)> &envia);

// Prints the box's main layout to a port (the routes of labels/impressao.h,
// through the environment's printer transport), recording the layout's use as
// printing does. Throws ErroImpressao.
void ImprimeCaixa(const QString &numeroCaixa, const QString &porta, const QString &resolucao);

} // namespace labels
