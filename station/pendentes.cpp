// Entry points of the station's operations that are still to come. The window
// calls each of them where its operation takes part; until that operation is
// built each one does nothing (or the least its callers need), and the file
// that builds it defines the entry point and removes it from here.

#include "station/impressao_etiquetas.h"

namespace station {

// ---------------------------------------------------------------- weighing (scale models and weight capture)

void TF_ImpressaoEtiquetas::CriaListaBalancas() {}
void TF_ImpressaoEtiquetas::ConfiguraBalanca() {}
void TF_ImpressaoEtiquetas::ConectaBalanca(const devices::TParametrizacaoPeriferico &) {}
void TF_ImpressaoEtiquetas::cmbBalancaClick() {}
void TF_ImpressaoEtiquetas::Liga() {}
void TF_ImpressaoEtiquetas::Desliga() {}
void TF_ImpressaoEtiquetas::Timer2Timer() {}

// ---------------------------------------------------------------- barcode readers

void TF_ImpressaoEtiquetas::DataPacketLeitorPacket(const QString &) {}
void TF_ImpressaoEtiquetas::TimerLeitorUSBTimer() {}

// ---------------------------------------------------------------- production order and product selection

// The order list starts empty: until the product entry has found orders, the
// key list it reads is empty. Its columns are defined so that every reader of
// the current order finds them (reading NULL).
void TF_ImpressaoEtiquetas::AbreOrdemProducao()
{
    Q_OrdemProducao.Close();
    if (Q_OrdemProducao.FieldCount() == 0) {
        using T = db::Type;
        const std::pair<const char *, T> campos[] = {
            {"ID_TABELA_PCP", T::Integer},          {"DESCRICAO", T::Text},
            {"OPERACAO", T::Text},                  {"ID_ITEM_TABELA_PCP", T::Integer},
            {"SITUACAO", T::Text},                  {"CODIGO_PRODUTO", T::Integer},
            {"PRIORIDADE_PRODUCAO", T::Integer},    {"CODIGO_ALMOXARIFADO", T::Integer},
            {"IMPRIME_ETIQUETA_PALLET", T::Integer}, {"ID_LAYOUT_ETIQUETA_PALLET", T::Integer},
            {"QUANTIDADE_PRODUZIDA_PALLET", T::Float}, {"UNIDADE_PRODUZIDA_PALLET", T::Text},
            {"ENDERECAR_AUTOMATICAMENTE", T::Integer}, {"ID_ENDERECO_ALMOXARIFADO", T::Integer},
            {"PALLET_DISTINTO", T::Integer},        {"EXIGE_ETIQUETA_INTERNA", T::Integer},
        };
        for (const auto &[nome, tipo] : campos)
            Q_OrdemProducao.AddField(QString::fromLatin1(nome), tipo);
    }
    Q_OrdemProducao.CreateDataSet();
}

void TF_ImpressaoEtiquetas::atualizarGridProdutosProcessos(const QString &, TOrdemProdutosProcesso, double, double,
                                                           double)
{
}

void TF_ImpressaoEtiquetas::DBLookupComboBox2CloseUp() {}
void TF_ImpressaoEtiquetas::cmbProcessoDetalheCloseUp() {}

// ---------------------------------------------------------------- slaughter lots

void TF_ImpressaoEtiquetas::AtualizaPainelLoteAbate() {}
void TF_ImpressaoEtiquetas::CarregaLotesAbateOrdem(double) {}
void TF_ImpressaoEtiquetas::PreparaLotesAbate() {}
void TF_ImpressaoEtiquetas::b_confirmaLoteClick() {}

// ---------------------------------------------------------------- tares, standard weight, last boxes

void TF_ImpressaoEtiquetas::CarregaRecipienteIndustrial(const QString &) {}
void TF_ImpressaoEtiquetas::RestauraUltimoRecipiente() {}
void TF_ImpressaoEtiquetas::CalculaTaraRecipiente() {}
void TF_ImpressaoEtiquetas::BuscaResumoProducao(double) {}
void TF_ImpressaoEtiquetas::B_TaraClick() {}

// ---------------------------------------------------------------- product entry

bool TF_ImpressaoEtiquetas::LeEtiquetasInternas(bool)
{
    return false;
}

void TF_ImpressaoEtiquetas::AtualizaControlesPreEtiqueta() {}

// ---------------------------------------------------------------- production lot

void TF_ImpressaoEtiquetas::BuscaLote() {}
void TF_ImpressaoEtiquetas::B_LoteClick() {}

// ---------------------------------------------------------------- label issue

void TF_ImpressaoEtiquetas::BitBtn31Click(QObject *) {}

// ---------------------------------------------------------------- reversal, second copy, last label

void TF_ImpressaoEtiquetas::B_EstornoClick() {}
void TF_ImpressaoEtiquetas::b_EstornaUltimaEtiquetaClick() {}
void TF_ImpressaoEtiquetas::B_SegundaViaClick() {}
void TF_ImpressaoEtiquetas::B_UltimaEtiquetaClick() {}

// ---------------------------------------------------------------- pallets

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
