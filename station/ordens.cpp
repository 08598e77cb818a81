// Production orders and order items in the window: the order search for a
// product, the order combo, the production day and the closing of a complete
// item. What they decide, and their statements, are the core's
// (core/ordens.h); the change of line and of process is linha_processo.cpp.

#include "station/impressao_etiquetas.h"

#include "station/componentes.h"

#include "dialogs/foco.h"
#include "dialogs/guarded.h"
#include "dialogs/lookup_combo.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

namespace station {

// ---------------------------------------------------------------- events

void TF_ImpressaoEtiquetas::ligaEventosOrdens()
{
    dialogs::aoEntrar(DBLookupComboBox2, this, [this] { DBLookupComboBox2Enter(); });
    dialogs::aoEntrar(cmbProcessoDetalhe, this, [this] { cmbProcessoDetalheEnter(); });
    dialogs::aoEntrar(cmbPrioridadeOP, this, [this] { cmbPrioridadeOPEnter(); });
    // The product edit's enter and exit: the product entry.
    dialogs::aoEntrar(Edit2, this, [this] { Edit2Enter(); });
    dialogs::aoSair(Edit2, this, [this] { Edit2Exit(); });
    // Picking an order is its click, then its close-up: two handlers, each
    // ending on its own.
    connect(cmbPrioridadeOP, &dialogs::TDBLookupComboBox::CloseUp, this, [this] {
        dialogs::guarded(this, [this] { cmbPrioridadeOPClick(); });
        dialogs::guarded(this, [this] { cmbPrioridadeOPCloseUp(); });
    });

    core::Ordens &o = ordens();
    connect(&o, &core::Ordens::palletDaOrdem, this, &TF_ImpressaoEtiquetas::Q_OrdemProducaoAfterOpen);
    connect(&o, &core::Ordens::ordemAtualMudou, this, &TF_ImpressaoEtiquetas::Q_OrdemProducaoAfterScroll);
    // A new line or process shows no order, and none may be chosen.
    connect(&o, &core::Ordens::listaLimpa, this, [this] {
        cmbPrioridadeOP->setKeyValue(db::Value::integer(0));
        cmbPrioridadeOP->setEnabled(false);
    });
    connect(&o, &core::Ordens::dataImpressaoMudou, this,
            [this] { AdrockDateTimeEdit1->setDate(db::toQDateTime(ordens().p_data).date()); });
}

// ---------------------------------------------------------------- small reads

bool TF_ImpressaoEtiquetas::ModoProcesso() const
{
    return !pnlProcesso->isHidden();
}

double TF_ImpressaoEtiquetas::IdOrdemAtual()
{
    return ordens().IdOrdemAtual();
}

// ---------------------------------------------------------------- the order search

void TF_ImpressaoEtiquetas::LocalizaOrdemProducao(const QString &codigo_produto)
{
    estacao().LocalizaOrdemProducao(codigo_produto);
}

void TF_ImpressaoEtiquetas::LocalizaProximaOrdem()
{
    estacao().LocalizaProximaOrdem();
}

// ---------------------------------------------------------------- the order combo

void TF_ImpressaoEtiquetas::cmbPrioridadeOPEnter()
{
    ordens().id_tabela_pcp_old = db::toQString(ordens().OrdemAtual().ID_TABELA_PCP);
}

void TF_ImpressaoEtiquetas::cmbPrioridadeOPClick()
{
    estacao().EscolheOrdem();
}

void TF_ImpressaoEtiquetas::cmbPrioridadeOPCloseUp()
{
    if (ModoProcesso())
        RecarregaGradeProdutos();
    habilitarPallet(ordens().OrdemAtual().IMPRIME_ETIQUETA_PALLET);
}

void TF_ImpressaoEtiquetas::Q_OrdemProducaoAfterOpen(int ativa)
{
    habilitarPallet(ativa);
    if (ativa != 1)
        nId_Pallet = 0;
}

void TF_ImpressaoEtiquetas::Q_OrdemProducaoAfterScroll()
{
    MostraNaBarra(btnEtqPallet, ordens().OrdemAtual().IMPRIME_ETIQUETA_PALLET == 1);
}

// ---------------------------------------------------------------- the production day

void TF_ImpressaoEtiquetas::AtualizaDataProducao()
{
    estacao().AtualizaDataProducao();
}

// ---------------------------------------------------------------- closing a complete item

void TF_ImpressaoEtiquetas::VerificaQuantidadeProduzida()
{
    if (!estacao().textoProduto.isEmpty())
        ordens().VerificaQuantidadeProduzida();
}

} // namespace station
