#pragma once

// The pieces of a box's label request that do not depend on who produces the
// box: the weights of a box (rounding, raw-material return per piece), its
// dates from the product in its order item, the receipt of origin and the
// first box number. The station's request builder (station/core/requisicao.h),
// which estacao-label shares, fills the rest and calls these.
//
// Everything is read on the module's connection "Data_Base"; a database
// failure leaves as db::Error.

#include "labels/etiqueta.h"

#include <QString>

namespace labels {

// Rounds a weight to grams, halves away from zero (the station's weights).
// A weight typed or read as 1.0005 is 1.0004999... in binary; it still
// rounds up to 1.001.
double ArredondaPeso(double kg);

// The weights of a box as the station holds them.
struct TPesosCaixa {
    double pesoGravar = 0;     // net weight to record
    double tara = 0;           // the box's total tare (p_tara)
    double pesoCarretilha = 0; // trolley and hanger of bone-in products
    double pesoGancheira = 0;
    double pesoEmbalagemAgregado = 0; // plastic packaging counted in the tare
    double taraAgregada = 0;          // ... and the packaging it replaces
    double taraEmbalagem = 0;
    double pesoEmbalagemExterna = 0; // the outer box
    int pecas = 0;
    // The product returns raw material per piece and the lot is a return lot:
    // one label per piece, each with its share of the weights.
    bool retornoPorPeca = false;
    int qtdEtiquetas = 1;
};

// Weights, tares and pieces of the request, rounded to the gram; with a
// return per piece (more than one piece) each label carries one piece and a
// piece's share, and the request the whole weight still to label.
void AplicaPesosCaixa(TEtiqueta &e, const TPesosCaixa &p);

// The product-in-order's dates of a box.
struct TDatasProduto {
    bool tendal = false;     // carcass-rail line
    QVariant dataValidade;   // the item's expiry, when it fixes one
    double diasValidade = 0; // the item's (else the product's) days
    QVariant dataAbate;
    double diasCongelamento = 0;
    QVariant sexo;
};

// Expiry, slaughter and freezing dates and sex from e.dataImpressa. Without
// an expiry or days of the item the product's own DIAS_VALIDADE (by
// e.codigoProduto) counts.
void AplicaDatasProduto(TEtiqueta &e, const TDatasProduto &d);

// The receipt the order was made from, when the line requires one
// (e.idTabelaPcp); both ids null otherwise.
void AplicaRecepcaoOrigem(TEtiqueta &e, bool linhaObrigaRecebimento);

// The company's numbering (factory code in the bar code, SIF) and the first
// box number: numeroInformado when given, else a new one.
void AplicaNumeracao(TEtiqueta &e, const QVariant &codigoEmpresa, const QString &codigoFabrica,
                     const QString &numeroInformado = QString());

} // namespace labels
