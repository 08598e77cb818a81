// The change of production line and of process in the station: the station
// starts over on the new line (its parameters, kind of production, scales,
// buttons), without an order until a product is entered again. The core
// (core/estacao.h) holds what the start-up and these changes share.

#include "station/impressao_etiquetas.h"

#include "station/componentes.h"
#include "station/num_edit.h"

#include "dialogs/lookup_combo.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

namespace station {

// ---------------------------------------------------------------- line and process

void TF_ImpressaoEtiquetas::DBLookupComboBox2Enter()
{
    Edit2->clear();
}

void TF_ImpressaoEtiquetas::cmbProcessoDetalheEnter()
{
    Edit2->clear();
}

void TF_ImpressaoEtiquetas::DBLookupComboBox2CloseUp()
{
    AtualizaContexto();

    // 1.
    if (!pnlParar->isHidden())
        F_ControleParadaProducao->atualizaLinhaProducao(IdLinha());

    // 2. to 13., 15. to 17. The station starts over on the new line.
    estacao().TrocaDeLinha();

    // 14.
    AjustaBotoesEstorno();
    // 15.
    edtEtiqueta->setEnabled(false);
    Pinta(edtEtiqueta, false);
}

void TF_ImpressaoEtiquetas::cmbProcessoDetalheCloseUp()
{
    AtualizaContexto();
    estacao().TrocaDeProcesso();
    edtEtiqueta->setEnabled(false);
    Pinta(edtEtiqueta, false);
}

} // namespace station
