#pragma once

// ZPL layouts (unit U_EtiquetaZPL): a layout of ORVEK_VEN.LAYOUT_EXP with
// NOVO_LAYOUT = 1 holds a statement and a ZPL template per printer
// resolution; each row of the statement, with the label's parameters bound,
// fills the template and becomes one job.
//
// Template tokens: "<<COLUMN>>" is the column's value as text (numbers plain
// with a point, dates "dd/mm/yyyy [hh:nn:ss]", NULL empty); "<<UNICODE COLUMN>>"
// is the column read as hexadecimal UTF-16LE text. A token counts only when it
// appears with the column's name exactly as the statement reports it (upper
// case for unquoted aliases); once it counts, every occurrence is replaced
// whatever its case. Anything else stays as written.
//
// Statements run on the module's connection "Data_Base". No window is opened
// here: failures raise ErroImpressao (or the access layer's error) with the
// text the worker shows the operator.

#include "labels/parametros_etiqueta.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace labels {

// The statement gave no row: no label came out.
class ErroEtiquetaSemLinhas : public ErroImpressao {
public:
    using ErroImpressao::ErroImpressao;
};

// The printer (or the spooler) did not take a rendered job.
class ErroEnvioImpressora : public ErroImpressao {
public:
    using ErroImpressao::ErroImpressao;
};

// Fills one row into a template: for each column in order, its plain token,
// then its Unicode token.
QString SubstituiTokensZPL(const QString &modelo, const QStringList &colunas, const QStringList &valores);

// The station's printer resolution: "1" 203 dpi, "2" 300 dpi, "3" 600 dpi,
// from its scale-parameter row (session company, workstation name); "1"
// when it has none.
QString ResolucaoImpressoraEstacao();

// Renders layout `idLayout` with the parameters of `lista`: runs `sqlFixa`
// (when not empty) or the layout's statement, and hands each row's job to
// `envia`, in row order. `resolucao` replaces the station's when not empty.
// Returns the number of jobs. Raises ErroImpressao when the layout, its
// statement, its template or a parameter is missing and when a value does not
// fit its parameter; ErroEtiquetaSemLinhas when the statement returns no row
// (the label would otherwise count as printed with nothing printed).
int RenderizaEtiquetaZPL(const TParametrosEtiquetaList &lista, const QString &sqlFixa, const QString &resolucao,
                         double idLayout, const std::function<void(const QString &zpl)> &envia);

// ImprimeEtiquetaZPL: renders and sends each row's job with ImprimePorta to
// `porta`, recording each job as a use of the layout. An error while sending
// stops the remaining rows and raises ErroEnvioImpressora. True when every row
// was sent.
bool ImprimeEtiquetaZPL(const TParametrosEtiquetaList &lista, const QString &porta, const QString &sqlFixa,
                        const QString &resolucao, double idLayout);

} // namespace labels
