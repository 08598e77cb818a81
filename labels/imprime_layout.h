#pragma once

// The layout step of the label worker: renders the request's layout (main or
// secondary) and sends it to the printer. Its result becomes the worker's
// etiquetaImpressa and the step's return value; a secondary layout id below 1
// returns success at once and leaves etiquetaImpressa as it is. A layout that
// does not exist shows its message and ends the request (AbortaRequisicao,
// labels/aborto.h). A label of either kind (ZPL, labels/etiqueta_zpl.h;
// field list, labels/campos_layout.h) that does not come out shows its message
// and cancels the recorded row with its reason code ("02-" no row, "03-" any
// other failure to render, the label's parameters included, "04-Falha na
// impressão" a printer or spooler that did not take it), so a box weighed
// again is never recorded twice.

#include "labels/parametros_etiqueta.h"

#include <QString>

#include <memory>

namespace labels {

class TGeraEtiquetaTesteira;

bool ImprimeLayout(TGeraEtiquetaTesteira &worker, bool secundario);

// The layout row the step reads (on the worker's connection).
struct TLayoutImpressao {
    bool existe = false;
    double id = 0;
    QString descricao;
    QString sql; // the layout's own statement
    bool ativo = true;
    bool novoLayout = false; // NOVO_LAYOUT = 1: a ZPL layout
};
TLayoutImpressao LeLayoutImpressao(const QString &conexao, double id);

// The label's values for the parameters that `sql` declares (names compare
// without regard to case), in the order, types and rules the layouts have
// always received them. listaCampos: the field-list variant (no DATA, no
// parameters of internal labels, DATA_VALIDADE as a date, the company falling
// back to the request's when its line gives none).
std::unique_ptr<TParametrosEtiquetaList> MontaParametrosLayout(TGeraEtiquetaTesteira &worker, const QString &sql,
                                                               bool listaCampos);

} // namespace labels
