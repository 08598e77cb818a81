// Each step of a core sequence on the station window's components.

#include "station/vista_janela.h"

#include "station/companheiros.h"
#include "station/componentes.h"
#include "station/impressao_etiquetas.h"
#include "station/num_edit.h"

#include "dialogs/lookup_combo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

namespace station {

// ---------------------------------------------------------------- the product edit

bool VistaJanela::EntradaHabilitada() const
{
    return j.Edit2->isEnabled();
}

bool VistaJanela::PecasHabilitadas() const
{
    return j.AdrockSpinEdit1->isEnabled();
}

void VistaJanela::PoeProdutoNoEdit(const QString &codigo)
{
    j.PoeProdutoNoEdit(codigo);
}

void VistaJanela::EscreveProduto(const QString &codigo)
{
    j.Edit2->setText(codigo);
}

void VistaJanela::FocaProduto()
{
    // Focus is set only where PodeFocar allows it.
    if (j.PodeFocar(j.Edit2))
        j.Edit2->setFocus(Qt::OtherFocusReason);
}

void VistaJanela::ProdutoVazio()
{
    // With no product, the production-balance button and the standard-weight box are disabled.
    j.B_SaldoProducao->setEnabled(false);
    j.CheckBox5->setEnabled(false);
}

void VistaJanela::PintaPecas(bool editavel)
{
    j.PintaPecas(editavel);
}

void VistaJanela::SaldoProducaoHabilitado(bool habilitado)
{
    j.B_SaldoProducao->setEnabled(habilitado);
}

bool VistaJanela::ConfereEtiquetasInternas(const QString &pendente)
{
    return j.ConferenciaEtiquetasInternas(pendente);
}

void VistaJanela::PecasConferidas()
{
    // Runs the pieces edit's exit handling as if the operator had left it, then paints the edit as
    // not editable.
    j.AdrockSpinEdit1Exit();
    j.PintaPecas(false);
}

// ---------------------------------------------------------------- the scale switch

void VistaJanela::DesligaBalanca()
{
    j.DesligaBalanca();
}

void VistaJanela::LigaBalanca()
{
    // The switch is enabled before it is turned on, so the operator can turn it off again.
    j.b_Liga->setEnabled(true);
    j.b_Liga->setStateOn(true);
}

void VistaJanela::MostraConfirma(bool habilitado)
{
    j.BitBtn3->setEnabled(habilitado);
    j.LedConfirma->setStateOn(habilitado);
}

void VistaJanela::LampadaConfirma(bool acesa)
{
    j.LedConfirma->setStateOn(acesa);
}

// ---------------------------------------------------------------- orders

db::Value VistaJanela::OrdemMostrada() const
{
    return j.cmbPrioridadeOP->KeyValue();
}

QString VistaJanela::TextoOrdemMostrada() const
{
    return j.cmbPrioridadeOP->Text();
}

bool VistaJanela::EscolhaDeOrdemHabilitada() const
{
    return j.cmbPrioridadeOP->isEnabled();
}

void VistaJanela::MostraOrdem(const db::Value &ordem)
{
    j.cmbPrioridadeOP->setKeyValue(ordem);
}

void VistaJanela::HabilitaEscolhaDeOrdem(bool habilitada)
{
    j.cmbPrioridadeOP->setEnabled(habilitada);
}

void VistaJanela::OrdemInativa()
{
    // An inactive order disables reprint, reversal and reversal of the last label.
    j.B_SegundaVia->setEnabled(false);
    j.B_Estorno->setEnabled(false);
    j.b_EstornaUltimaEtiqueta->setEnabled(false);
}

void VistaJanela::MostraDataAbate(std::optional<bool> painel, std::optional<db::DateTime> data)
{
    // Each argument is applied only when present, so the core can change the panel, the date or
    // both. Only the date part of the slaughter date is shown.
    if (painel)
        j.pnlDataAbate->setVisible(*painel);
    if (data)
        j.cxDataAbateRep->setDate(db::toQDateTime(*data).date());
}

void VistaJanela::OrdemDaParada(double ordem)
{
    j.F_ControleParadaProducao->setIdTabelaPCP(ordem);
}

void VistaJanela::RecarregaGradeProdutos()
{
    j.RecarregaGradeProdutos();
}

bool VistaJanela::Replicando() const
{
    return j.replicar == 1;
}

bool VistaJanela::EncerraEtiquetasMultiplas()
{
    // Nothing happens, and false is returned, unless a multiple-label run is in progress.
    // Otherwise the quantity dialog is rejected, the product, its text and the pieces are cleared,
    // the lamp goes off and the product edit takes focus.
    if (!j.multiplas_etiquetas)
        return false;
    j.F_ImpressaoEtiquetaQuantidade->reject();
    j.LedConfirma->setStateOn(false);
    j.Edit2->clear();
    j.Label5->clear();
    j.AdrockSpinEdit1->setValue(0);
    FocaProduto();
    return true;
}

// ---------------------------------------------------------------- lots, tares, weights

void VistaJanela::PintaLote()
{
    j.PintaLote();
}

void VistaJanela::MostraPainelLoteAbate(bool aplica)
{
    j.MostraPainelLoteAbate(aplica);
}

void VistaJanela::MostraLotesAbateOrdem()
{
    // The lot number and pieces fields are made editable before the slaughter-lot row is shown.
    j.dbeNumeroLote->setReadOnly(false);
    j.dbeQuantidadePecas->setReadOnly(false);
    j.MostraLinhaLoteAbate();
}

void VistaJanela::FocaLotesAbate()
{
    if (j.PodeFocar(j.dbeNumeroLote))
        j.dbeNumeroLote->setFocus(Qt::OtherFocusReason);
}

void VistaJanela::MostraRecipiente(bool usa)
{
    j.MostraRecipiente(usa);
}

void VistaJanela::RestauraRecipiente()
{
    j.RestauraUltimoRecipiente();
    // The container and rods are restored first, so the recalculated labels and total tare reflect
    // them.
    j.CalculaTaraRecipiente();
}

void VistaJanela::AplicaControlesPesoPadrao(const core::ControlesPesoPadrao &c)
{
    using Modo = core::Taras::ModoPesoPadrao;
    // Fixed mode checks CheckBox5. Any other mode unchecks it, and variable mode also hides it in
    // favour of cbPesoPadraoVariavel, shown checked and disabled. setChecked emits toggled, which
    // keeps pesagem().pesoPadrao in step, but not clicked, so CheckBox5Click does not run here.
    const bool fixo = c.modo == Modo::Fixo;
    const bool variavel = c.modo == Modo::Variavel;
    j.CheckBox5->setEnabled(c.pesoPadraoHabilitado);
    if (fixo)
        j.CheckBox5->setChecked(true);
    j.CheckBox5->setVisible(!variavel);
    if (!fixo)
        j.CheckBox5->setChecked(false);
    j.CheckBox2->setEnabled(c.automaticaHabilitada);
    // The automatic box changes only when c.automatica holds a value. The replicate box is cleared
    // only in mode Nenhum.
    if (c.automatica)
        j.CheckBox2->setChecked(*c.automatica);
    j.CheckBox1->setEnabled(c.replicaHabilitada);
    if (c.modo == Modo::Nenhum)
        j.CheckBox1->setChecked(false);
    j.cbPesoPadraoVariavel->setChecked(variavel);
    j.cbPesoPadraoVariavel->setVisible(variavel);
    if (variavel)
        j.cbPesoPadraoVariavel->setEnabled(false);
}

void VistaJanela::MostraPesoPadrao(double bruto, bool visivel)
{
    j.ndtPesoPadrao->setValue(bruto);
    j.ndtPesoPadrao->setVisible(visivel);
}

void VistaJanela::ConfirmaPesoPadrao()
{
    // Runs the same step as leaving the edit: confirm follows whether the value is non-zero, and a
    // positive value with CheckBox5 checked goes to the tares.
    j.ndtPesoPadraoExit();
}

// ---------------------------------------------------------------- the station on its line

void VistaJanela::ReiniciaControles()
{
    j.ReiniciaControles();
}

void VistaJanela::MostraAutomatica(bool marcada)
{
    j.CheckBox2->setChecked(marcada);
}

void VistaJanela::EscolheFiltroProdutos(bool minhaEstacao)
{
    // Index 1 filters the products to this station, and index 0 is used otherwise.
    j.cmbItens->setCurrentIndex(minhaEstacao ? 1 : 0);
}

void VistaJanela::CarregaBalancas()
{
    j.CarregaBalancas();
}

void VistaJanela::ProducaoHabilitada()
{
    j.B_Producao->setEnabled(true);
}

void VistaJanela::LimpaPesoPadrao()
{
    j.b_Liga->setStateOn(false);
    j.LedConfirma->setStateOn(false);
    j.BitBtn3->setEnabled(false);
    // The edit is cleared before the exit step runs, so that step reads the cleared edit.
    // CheckBox5 is unchecked last, through setChecked, so CheckBox5Click does not run.
    j.ndtPesoPadrao->clear();
    j.ndtPesoPadraoExit();
    j.CheckBox5->setChecked(false);
}

void VistaJanela::EscondeGrf()
{
    j.MostraNaBarra(j.btnCarregarGRF, false);
}

// ---------------------------------------------------------------- the label

void VistaJanela::DataImpressaoAlteravel(bool alteravel)
{
    // Not alterable: both date boxes are unchecked and disabled, the date edit is disabled, and
    // all are hidden. Alterable: cbDataFixa is enabled only if Checkbox_Data still is, and neither
    // Checkbox_Data nor the date edit is re-enabled here.
    if (!alteravel) {
        j.Checkbox_Data->setChecked(false);
        j.Checkbox_Data->setEnabled(false);
        j.AdrockDateTimeEdit1->setEnabled(false);
        j.cbDataFixa->setChecked(false);
        j.cbDataFixa->setEnabled(false);
    } else if (j.Checkbox_Data->isEnabled()) {
        j.cbDataFixa->setEnabled(true);
    }
    j.Checkbox_Data->setVisible(alteravel);
    j.cbDataFixa->setVisible(alteravel);
    j.lblFixar->setVisible(alteravel);
}

bool VistaJanela::DataFixa() const
{
    return j.cbDataFixa->isChecked();
}

db::DateTime VistaJanela::DataInformada() const
{
    // Only the date part of the edit reaches the core.
    return db::fromQDate(j.AdrockDateTimeEdit1->date());
}

void VistaJanela::AtualizaControlesEtiqueta()
{
    j.AtualizaControlesEtiqueta();
}

void VistaJanela::AtualizaControlesPreEtiqueta()
{
    j.AtualizaControlesPreEtiqueta();
}

void VistaJanela::ReabreGrf()
{
    // Q_GRF is reopened only when it has SQL text; Close then Open runs the query again.
    if (!j.Q_GRF.SQL.Text().trimmed().isEmpty()) {
        j.Q_GRF.Close();
        j.Q_GRF.Open();
    }
}

void VistaJanela::EmiteEtiqueta()
{
    // Emits the label as if confirm were pressed, with BitBtn3 as the sender; a scale's answer
    // uses ComDataPacketBalanca instead.
    j.BitBtn31Click(j.BitBtn3);
}

} // namespace station
