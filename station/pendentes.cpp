// Entry points of the station's operations that are still to come. The window
// calls each of them where its operation takes part; until that operation is
// built each one does nothing (or the least its callers need), and the file
// that builds it defines the entry point and removes it from here.

#include "station/impressao_etiquetas.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace station {

// ---------------------------------------------------------------- barcode readers

void TF_ImpressaoEtiquetas::DataPacketLeitorPacket(const QString &) {}

// ---------------------------------------------------------------- label conference (pre-labels)

// The conference form "Etiquetas Lidas" comes with the pre-labels; until then
// no conference is confirmed, so a product that requires internal labels
// keeps none listed.
bool TF_ImpressaoEtiquetas::ConferenciaEtiquetasInternas(const QString &)
{
    return false;
}

// ---------------------------------------------------------------- quantity labels

// The quantity form (several labels for one weighing) comes with the quantity
// labels; until then a replicated weighing issues nothing.
void TF_ImpressaoEtiquetas::AbreFormularioQuantidade() {}

// ---------------------------------------------------------------- reversal, second copy, last label

void TF_ImpressaoEtiquetas::B_EstornoClick() {}
void TF_ImpressaoEtiquetas::b_EstornaUltimaEtiquetaClick() {}
void TF_ImpressaoEtiquetas::B_SegundaViaClick() {}
void TF_ImpressaoEtiquetas::B_UltimaEtiquetaClick() {}

// ---------------------------------------------------------------- pallets

// The pallet panel is hidden until the pallets come; showing it waits for them.
void TF_ImpressaoEtiquetas::habilitarPallet(int ativa)
{
    if (ativa != 1)
        PnlPallet->setVisible(false);
}

// Concluding a full pallet and printing its label come with the pallets.
void TF_ImpressaoEtiquetas::ConcluirPallet() {}
void TF_ImpressaoEtiquetas::ImprimeEtiquetaPallet() {}

void TF_ImpressaoEtiquetas::b_palletClick() {}
void TF_ImpressaoEtiquetas::b_reabrirpalletClick() {}

// ---------------------------------------------------------------- production stops

void TF_ImpressaoEtiquetas::b_pararClick() {}

// ---------------------------------------------------------------- pre-labels

void TF_ImpressaoEtiquetas::btnLerPreEtiquetaClick() {}

// ---------------------------------------------------------------- quantity labels, balance, graphic packages

void TF_ImpressaoEtiquetas::B_SaldoProducaoClick() {}
void TF_ImpressaoEtiquetas::btnCarregarGRFClick() {}

} // namespace station
