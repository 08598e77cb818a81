#pragma once

// What a producer reopens of its own lists when the label service reports a
// label done (ServicoEtiquetas::EtiquetaConcluida), on the producer's own
// thread: the lists the label changed, in the order the station has always
// refreshed them. The worker never touches them; the queries stay the
// producer's.

#include "labels/gera_etiqueta.h"

#include <vector>

namespace db {
class Query;
}

namespace labels {

// The producer's lists; a null one is not refreshed.
struct TConsultasProdutor {
    db::Query *Q_EtiquetaInterna = nullptr; // internal labels read for the box (now the box's: emptied)
    db::Query *Q_Rastreabilidade = nullptr; // the piece balance
    db::Query *Q_Resumo = nullptr;          // the last boxes
    db::Query *Q_BuscaPallet = nullptr;     // the open pallet
    db::Query *Q_SaldoProducao = nullptr;   // the product grid: it stays on its product
};

// Closes and reopens each list. Errors are ignored, except that a pallet list
// that cannot be reopened returns its message for the producer to show:
// "Problemas com a impressão da Etiqueta Pallet!" (font 20, error sound).
std::vector<TMensagemEtiqueta> AtualizaConsultasProdutor(const TConsultasProdutor &consultas);

} // namespace labels
