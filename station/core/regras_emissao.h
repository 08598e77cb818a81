#pragma once

// Rules of the label issue that need no window: the print-date window, the
// number of labels of one confirmation and the movement a box is recorded
// with.

#include "db/value.h"

#include <QString>
#include <QVariant>

namespace station::core {

// The print date must lie within `dias` days of the server's day, both ends
// included. Without days configured (0) no date is allowed at all: the
// station asks for the parameter.
struct JanelaDataImpressao {
    bool parametrizada = false;
    bool permitida = false;
    db::DateTime primeira = 0; // today - dias
    db::DateTime ultima = 0;   // today + dias
};
JanelaDataImpressao VerificaJanelaDataImpressao(db::DateTime dataImpressa, db::DateTime agoraServidor, double dias);

// A raw-material return per piece: the product returns per piece and the
// box's lot is a return lot. One confirmation then issues one label per piece.
bool RetornoPorPeca(bool produtoRetornaPorPeca, bool loteRetornoMateriaPrima, int pecas);
int QuantidadeEtiquetasConfirmacao(bool retornoPorPeca, int pecas);

// The movement a box is recorded with: a reprocessing lot ("RP") and a
// reclassification (the form's switch or an "RC" lot) have their own kind and
// type (when the company's parameters give one); anything else is production.
struct MovimentoEtiqueta {
    QString especie;
    double tipo = 0;
};
MovimentoEtiqueta CalculaMovimentoEtiqueta(const QString &operacaoLote, bool reclassifica,
                                           const QString &especieProducao, const QString &especieReprocessamento,
                                           const QString &especieReclassificacao, double tipoProducao,
                                           const QVariant &tipoReprocessamento, const QVariant &tipoReclassificacao);

// A caption read as a number (the lot number shown in Label22): 0 when it is not one.
double NumeroDoTexto(const QString &texto);

} // namespace station::core
