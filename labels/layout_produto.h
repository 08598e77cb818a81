#pragma once

// Which layouts a box of the station prints: the main layout of the product
// in its production order (BuscaLayoutImpressao) and the secondary one
// (buscaLayoutImpressaoSecundario). The station runs these with the product's
// details open and shows the message form itself when the product's layout is
// inactive; nothing here opens a window.

#include <QString>
#include <QVariant>

namespace labels {

struct TLayoutProduto {
    double idLayout = 0; // 0: none
    QVariant idIdioma;
    // The product's own layout (used when the order item names none) is
    // inactive: the station shows MensagemLayoutInativo before going on.
    bool inativo = false;
};

// The order item's layout for the product and order, else the layout of the
// product's material. Production labels, never reprocessing ones.
TLayoutProduto BuscaLayoutImpressao(const QVariant &codigoProduto, const QVariant &idTabelaPcp);

// The order item's secondary layout when it exists and is active, else 0.
double buscaLayoutImpressaoSecundario(const QVariant &codigoProduto, const QVariant &idTabelaPcp);

// "Layout (<id>) encontra-se Inativo! ..." (shown in red in the station's message form).
QString MensagemLayoutInativo(double idLayout);

} // namespace labels
