#include "station/companheiros.h"

namespace station {

TF_ImpressaoEtiquetaSaldoProducao::TF_ImpressaoEtiquetaSaldoProducao(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_ImpressaoEtiquetaSaldoProducao"));
    setWindowTitle(tr("Saldo Produção"));
}

TF_ImpressaoEtiquetaQuantidade::TF_ImpressaoEtiquetaQuantidade(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_ImpressaoEtiquetaQuantidade"));
    setWindowTitle(tr("Informe a Quantidade de Etiquetas....."));
}

TF_ControleParadaProducao::TF_ControleParadaProducao(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_ControleParadaProducao"));
    setWindowTitle(tr("Controle Parada Produção"));
}

// Placeholders until the production stops are built: the station calls them
// where the stop control takes part, and they only keep what they are told.

void TF_ControleParadaProducao::gerenciarParada(TPrograma programa, double linhaProducaoDefault)
{
    programaAtivo = programa;
    vIdLinhaProducaoAtiva = linhaProducaoDefault;
}

void TF_ControleParadaProducao::ativaParadaProducao() {}

void TF_ControleParadaProducao::setIdTabelaPCP(double idTabelaPCP)
{
    vIdTabelaPCP = idTabelaPCP;
}

void TF_ControleParadaProducao::atualizaLinhaProducao(double novaLinha)
{
    vIdLinhaProducaoAtiva = novaLinha;
}

} // namespace station
