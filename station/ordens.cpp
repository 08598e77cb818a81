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
    core::Ordens &o = ordens();
    // A search that fails on the database leaves the station on the order it had.
    const core::Ordens::Escolha antes = o.escolha();
    try {
        // 1. to 3. The company's default orders, else the line's priority list,
        // else the next order. The next order may enter the product again (a
        // code that was its EAN): that entry has searched and positioned
        // everything, and this search's lists are no longer its own.
        const db::Value ordemAnterior = o.OrdemAtual().ID_TABELA_PCP;
        if (!o.BuscaOrdem(codigo_produto, !Edit2->text().trimmed().isEmpty())) {
            const int reentradas = m_produtoReentrado;
            LocalizaProximaOrdem();
            if (m_produtoReentrado != reentradas)
                return;
        }

        // 4. The order list, rebuilt only for another product or first item.
        o.AtualizaListaOrdens(ordemAnterior, cmbPrioridadeOP->isEnabled());

        // 5. The chosen order's state: inactive orders stop the station,
        // reprocessing orders may print the slaughter date.
        const double ordem = o.IdOrdemAtual();
        if (ordem != 0) {
            const core::SituacaoEscolhida s = o.VerificaSituacaoOrdem(codigo_produto, cmbPrioridadeOP->Text());
            if (s.inativa) {
                B_SegundaVia->setEnabled(false);
                B_Estorno->setEnabled(false);
                b_EstornaUltimaEtiqueta->setEnabled(false);
            }
            if (s.painelDataAbate)
                pnlDataAbate->setVisible(*s.painelDataAbate);
            if (s.dataAbate)
                cxDataAbateRep->setDate(db::toQDateTime(*s.dataAbate).date());
            BuscaResumoProducao(ordem);
        }

        // 6. The combo shows the order; the operator chooses only where the line allows it.
        cmbPrioridadeOP->setKeyValue(o.OrdemAtual().ID_TABELA_PCP);
        cmbPrioridadeOP->setEnabled(o.PermiteSelecionarOrdem());

        // 7.
        AtualizaPainelLoteAbate();
        CarregaLotesAbateOrdem(o.IdOrdemAtual());

        // 8.
        if (o.AvisaSemOrdem(codigo_produto))
            entrada().codigoProtudoEtiquetaInterna.clear();
        else if (!o.Q_OrdemProducao.IsEmpty() && cmbPrioridadeOP->KeyValue().isNull())
            cmbPrioridadeOP->setKeyValue(o.PrimeiraOrdem());
    } catch (const dialogs::SilentAbort &) {
        throw;
    } catch (...) {
        o.restaura(antes);
        throw;
    }
}

void TF_ImpressaoEtiquetas::LocalizaProximaOrdem()
{
    core::Ordens &o = ordens();
    const core::ResultadoProximaOrdem proxima = o.LocalizaProximaOrdem(Edit2->text().trimmed(), replicar == 1);
    switch (proxima.resultado) {
    case core::ProximaOrdem::ProdutoReentra:
        Edit2->setText(proxima.produto);
        ++m_produtoReentrado;
        Edit2Exit();
        return;
    case core::ProximaOrdem::DetalhesLidos: {
        // Several labels of one weighing go on in the next order.
        const QString descricao = o.detalhes.DESCRICAO;
        Label5->setText(descricao);
        if (descricao.size() <= 30) {
            QFont f = Label5->font();
            f.setPointSize(24);
            Label5->setFont(f);
        }
        return;
    }
    case core::ProximaOrdem::ProdutoEncerrado:
        LedConfirma->setStateOn(false);
        o.AvisaProdutoEncerrado();
        return;
    case core::ProximaOrdem::Nenhuma:
        break;
    }

    // Nothing left to produce for the labels still asked for.
    if (replicar == 1 && multiplas_etiquetas) {
        F_ImpressaoEtiquetaQuantidade->reject();
        LedConfirma->setStateOn(false);
        Edit2->clear();
        Label5->clear();
        AdrockSpinEdit1->setValue(0);
        pesagem().ZeraPesos();
        if (PodeFocar(Edit2))
            Edit2->setFocus(Qt::OtherFocusReason);
        o.AvisaProdutoEncerrado();
    }
}

// ---------------------------------------------------------------- the order combo

void TF_ImpressaoEtiquetas::cmbPrioridadeOPEnter()
{
    ordens().id_tabela_pcp_old = db::toQString(ordens().OrdemAtual().ID_TABELA_PCP);
}

void TF_ImpressaoEtiquetas::cmbPrioridadeOPClick()
{
    core::Ordens &o = ordens();
    // The order the product was loaded in: the combo goes back to it when the
    // picked order's details cannot be read.
    const db::Value ordemDoProduto = o.detalhes.ID_TABELA_PCP;
    Edit2Enter();
    const double ordem = o.IdOrdemAtual();
    try {
        o.AbreDetalhesProduto(db::Value::real(ordem), o.OrdemAtual().ID_ITEM_TABELA_PCP, o.codigo_produto_new);
    } catch (const db::Error &) {
        if (!ordemDoProduto.isNull())
            cmbPrioridadeOP->setKeyValue(ordemDoProduto);
        throw;
    }
    CarregaLotesAbateOrdem(ordem);
    AtualizaDataProducao();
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
    // 1. Lines whose print date is fixed hide the date switches.
    if (!ordens().DataImpressaoAlteravel()) {
        Checkbox_Data->setChecked(false);
        Checkbox_Data->setEnabled(false);
        AdrockDateTimeEdit1->setEnabled(false);
        cbDataFixa->setChecked(false);
        cbDataFixa->setEnabled(false);
        Checkbox_Data->setVisible(false);
        cbDataFixa->setVisible(false);
        lblFixar->setVisible(false);
    } else {
        if (Checkbox_Data->isEnabled())
            cbDataFixa->setEnabled(true);
        Checkbox_Data->setVisible(true);
        cbDataFixa->setVisible(true);
        lblFixar->setVisible(true);
    }

    // 2. to 5. The production day, and the print date unless the operator fixed his.
    ordens().AtualizaDataProducao(cbDataFixa->isChecked(), db::fromQDate(AdrockDateTimeEdit1->date()),
                                  entrada().DataProducaoDataAbate);
}

// ---------------------------------------------------------------- closing a complete item

void TF_ImpressaoEtiquetas::VerificaQuantidadeProduzida()
{
    if (!Edit2->text().isEmpty())
        ordens().VerificaQuantidadeProduzida();
}

} // namespace station
