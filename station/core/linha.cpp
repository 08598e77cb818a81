// The station on its line: the start of the station and the change of line
// or process, which share the box they leave and the line's panels. The
// window applies each step's components through the model's Vista.

#include "station/core/estacao.h"

#include "station/core/entrada.h"
#include "station/core/lotes.h"
#include "station/core/ordens.h"
#include "station/core/pesagem.h"
#include "station/core/regras.h"
#include "station/core/regras_ordens.h"
#include "station/core/taras.h"

namespace station::core {

void Estacao::Reinicia()
{
    Inicia();
    entrada().Reinicia();
    lotes().qtdePecaLoteOld = 0;
    taras().p_pesoCarretilha = taras().p_pesoGancheira = taras().p_tara = 0;
    ReiniciaCaixa();
}

void Estacao::ReiniciaCaixa()
{
    lotes().setNumeroLote(QString());
    textoProduto.clear();
    setDescricaoProduto(QString());
    pesagem().ler_peso = false;
    pesagem().pesagemAtiva = false;
    taras().verifica_tara = false;
}

void Estacao::MostraPaineisDaLinha(bool inicio)
{
    const DetalhesProduto &detalhes = ordens().detalhes;
    vista().MostraPainelLoteAbate(
        lotes().AtualizaPainelLoteAbate(detalhes.LOTE_ABATE_ETIQUETA, detalhes.ID_ORDEM_VENDA));
    if (inicio && lotes().usaLotesAbate) {
        lotes().CarregaLotesAbateOrdem(ordens().IdOrdemAtual());
        vista().MostraLotesAbateOrdem();
    }
    if (PorEtapas()) {
        if (inicio)
            vista().EscolheFiltroProdutos(EstacaoTemProdutos(nomeTerminal));
        vista().RecarregaGradeProdutos();
    }
}

void Estacao::IniciaNaLinha()
{
    IniciaOrdens();
    MostraPaineisDaLinha(true);
    // The containers of no product yet.
    vista().MostraRecipiente(taras().CarregaRecipienteIndustrial(QString()));
    vista().RestauraRecipiente();
    vista().AtualizaControlesPreEtiqueta();
    entrada().vAumomatizarLeituraPreEtiquetaSaidaProducao = false;
    taras().BuscaResumoProducao(ordens().IdOrdemAtual(), PorEtapas());
}

void Estacao::RecomecaNaLinha(bool outroProcesso)
{
    // The line or process is another: the station starts over on it.
    const bool automatica = MudaLinha(outroProcesso);
    if (!pesagem().ModoPedido()) {
        pesagem().pesagemAutomatica = automatica;
        vista().MostraAutomatica(automatica);
    }
    ReiniciaCaixa();
    vista().ReiniciaControles();
    vista().SaldoProducaoHabilitado(false);
    if (m_contexto.linha.INFORMAR_QTDE_PECAS != 1)
        entrada().setPecas(1);
}

void Estacao::TrocaDeLinha()
{
    AbreParametros();
    // Another line: no order until a product is entered again; the kind of
    // production of the new line; nothing under way.
    RecomecaNaLinha(false);

    // Only deboning and sausages confirm a weighing before F1.
    if (m_contexto.origem != QLatin1String("D") && m_contexto.origem != QLatin1String("E"))
        vista().MostraConfirma(false);

    // The standard weight is the operator's choice for one line only.
    if (pesagem().pesoPadrao) {
        vista().LimpaPesoPadrao();
        pesagem().ZeraPesos();
        pesagem().pesoPadrao = false;
    }

    // Scales belong to a company. (Before the kind of production, which
    // touches none of what they set, so that the line's settings below are
    // the start-up's in the start-up's order.)
    pesagem().pesagemAtiva = false;
    db::Query &balancas = pesagem().qryBalanca;
    if (!balancas.Active() ||
        balancas.FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsInteger() != m_contexto.linha.CODIGO_EMPRESA)
        vista().CarregaBalancas();
    else
        vista().ProducaoHabilitada();

    // The kind of production (a sausage line names its production button),
    // the movement type, standard weight and the factory code.
    AssumeLinha(true);
    MostraPaineisDaLinha(false);
    vista().EscondeGrf();
    vista().AtualizaControlesPreEtiqueta();
}

void Estacao::TrocaDeProcesso()
{
    RecomecaNaLinha(true);
    vista().ProducaoHabilitada();
    ordens().FechaDetalhes();
    if (PorEtapas())
        vista().RecarregaGradeProdutos();
}

} // namespace station::core
