#pragma once

// The layout step of the label worker: renders the request's layout (main or
// secondary) and sends it to the printer. Its result becomes the worker's
// etiquetaImpressa and the step's return value; a secondary layout id below 1
// returns success at once and leaves etiquetaImpressa as it is. A layout that
// does not exist shows its message and ends the request (AbortaRequisicao,
// labels/aborto.h); a failed print shows its message and counts as not
// printed, leaving the recorded row in place.
//
// PLACEHOLDER: labels/imprime_layout_provisorio.cpp stands in for it until the
// layouts and printer output land; it prints nothing and reports every label
// as not printed. The printing side replaces that file with the real step and
// may use every public step of the worker (Mensagem, CancelaEtiqueta,
// MarcaImpressaoClassificacao, the fields etiqueta, Impressaodll,
// quantidadeEtiquetasInternas, dataBaseNameThread).

namespace labels {

class TGeraEtiquetaTesteira;

bool ImprimeLayout(TGeraEtiquetaTesteira &worker, bool secundario);

} // namespace labels
