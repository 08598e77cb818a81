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
void TF_ImpressaoEtiquetas::TimerLeitorUSBTimer() {}

// ---------------------------------------------------------------- tares, standard weight, last boxes

void TF_ImpressaoEtiquetas::ndtPesoPadraoExit() {}
void TF_ImpressaoEtiquetas::CarregaRecipienteIndustrial(const QString &) {}
void TF_ImpressaoEtiquetas::RestauraUltimoRecipiente() {}
void TF_ImpressaoEtiquetas::CalculaTaraRecipiente() {}
void TF_ImpressaoEtiquetas::BuscaResumoProducao(double) {}
void TF_ImpressaoEtiquetas::B_TaraClick() {}

// ---------------------------------------------------------------- product entry

// Entering the product edit remembers the product it held; with a product
// loaded the order search is refreshed for it.
void TF_ImpressaoEtiquetas::Edit2Enter()
{
    codigoEAN13Lido.clear();
    v_utilizaQRCODE = false;
    const QString texto = Edit2->text().trimmed();
    codigo_produto_old = texto.isEmpty() ? QStringLiteral("0") : texto;
    codigo_produto_old_pecas = codigo_produto_old;
    if (Q_DetalhesProduto.Active() && !Q_DetalhesProduto.IsEmpty() && Origem != QLatin1String("T"))
        LocalizaOrdemProducao(Q_DetalhesProduto.FieldByName(QStringLiteral("CODIGO_PRODUTO")).AsString());
}

// The product entry proper (barcodes and labels, validation, pieces, lot,
// tares, weighing) is still to come. Until then leaving the product edit
// finds the product's order and loads the product in its order item: what
// the order combo, the product grid and the production day read.
void TF_ImpressaoEtiquetas::Edit2Exit()
{
    const QString codigo = Edit2->text().trimmed();
    codigo_produto_new = codigo;
    codigo_produto_new_pecas = codigo;
    if (codigo.isEmpty() || codigo == QLatin1String("0")) {
        Label5->clear();
        return;
    }
    LocalizaOrdemProducao(codigo_produto_new);
    id_tabela_pcp_new = Q_OrdemProducao.FieldByName(QStringLiteral("ID_TABELA_PCP")).AsString();
    F_ControleParadaProducao->setIdTabelaPCP(IdOrdemAtual());
    if (IdOrdemAtual() == 0)
        return;
    if (ModoProcesso())
        RecarregaGradeProdutos();
    AbreDetalhesProduto(Q_OrdemProducao.FieldByName(QStringLiteral("ID_TABELA_PCP")).value(),
                        Q_OrdemProducao.FieldByName(QStringLiteral("ID_ITEM_TABELA_PCP")).value(), codigo_produto_new);
    Label5->setText(Q_DetalhesProduto.FieldByName(QStringLiteral("DESCRICAO")).AsString());
    AtualizaDataProducao();
}

bool TF_ImpressaoEtiquetas::LeEtiquetasInternas(bool)
{
    return false;
}

void TF_ImpressaoEtiquetas::AtualizaControlesPreEtiqueta() {}

// ---------------------------------------------------------------- label issue

// Its first step, request mode, is the weighing's: the label issue keeps
// calling PedeLeituraBalanca first. The rest (checks, the request, the worker)
// is to come; meanwhile every confirmation is recorded.
void TF_ImpressaoEtiquetas::BitBtn31Click(QObject *sender)
{
    if (PedeLeituraBalanca(sender))
        return;
    ConfirmacoesRecebidas.append(sender);
}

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
