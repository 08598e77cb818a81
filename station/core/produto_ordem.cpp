// The order, the lot and the weights of the product entered: the order search
// with the order list, the order's last boxes and slaughter lots; the lot of
// the order item and what it decides; the standard-weight switches, the tares
// and the production day. The window applies each step's components through
// the model's Vista.

#include "station/core/estacao.h"

#include "station/core/consulta.h"
#include "station/core/entrada.h"
#include "station/core/lotes.h"
#include "station/core/ordens.h"
#include "station/core/pesagem.h"
#include "station/core/regras.h"
#include "station/core/regras_ordens.h"
#include "station/core/taras.h"

#include "db/error.h"
#include "env/errors.h"

namespace station::core {

// ---------------------------------------------------------------- the order search

void Estacao::LocalizaOrdemProducao(const QString &codigo_produto)
{
    Ordens &o = ordens();
    // A search that fails on the database leaves the station on the order it had.
    const Ordens::Escolha antes = o.escolha();
    try {
        // The company's default orders, else the line's priority list, else
        // the next order. The next order may enter the product again (a code
        // that was its EAN): that entry has searched and positioned
        // everything, and this search's lists are no longer its own.
        const db::Value ordemAnterior = o.OrdemAtual().ID_TABELA_PCP;
        if (!o.BuscaOrdem(codigo_produto, !textoProduto.trimmed().isEmpty())) {
            const int reentradas = m_produtoReentrado;
            LocalizaProximaOrdem();
            if (m_produtoReentrado != reentradas)
                return;
        }

        // The order list, rebuilt only for another product or first item.
        o.AtualizaListaOrdens(ordemAnterior, vista().EscolhaDeOrdemHabilitada());

        // The chosen order's state: inactive orders stop the station,
        // reprocessing orders may print the slaughter date.
        const double ordem = o.IdOrdemAtual();
        if (ordem != 0) {
            const SituacaoEscolhida s = o.VerificaSituacaoOrdem(codigo_produto, vista().TextoOrdemMostrada());
            if (s.inativa)
                vista().OrdemInativa();
            if (s.painelDataAbate || s.dataAbate)
                vista().MostraDataAbate(s.painelDataAbate, s.dataAbate);
            taras().BuscaResumoProducao(ordem, PorEtapas());
        }

        // The combo shows the order; the operator chooses only where the line allows it.
        vista().MostraOrdem(o.OrdemAtual().ID_TABELA_PCP);
        vista().HabilitaEscolhaDeOrdem(o.PermiteSelecionarOrdem());

        const DetalhesProduto &detalhes = o.detalhes;
        vista().MostraPainelLoteAbate(
            lotes().AtualizaPainelLoteAbate(detalhes.LOTE_ABATE_ETIQUETA, detalhes.ID_ORDEM_VENDA));
        if (lotes().usaLotesAbate) {
            lotes().CarregaLotesAbateOrdem(o.IdOrdemAtual());
            vista().MostraLotesAbateOrdem();
        }

        if (o.AvisaSemOrdem(codigo_produto))
            entrada().codigoProtudoEtiquetaInterna.clear();
        else if (!o.Q_OrdemProducao.IsEmpty() && vista().OrdemMostrada().isNull())
            vista().MostraOrdem(o.PrimeiraOrdem());
    } catch (const env::SilentAbort &) {
        throw;
    } catch (...) {
        o.restaura(antes);
        throw;
    }
}

void Estacao::LocalizaProximaOrdem()
{
    Ordens &o = ordens();
    const ResultadoProximaOrdem proxima = o.LocalizaProximaOrdem(textoProduto.trimmed(), vista().Replicando());
    switch (proxima.resultado) {
    case ProximaOrdem::ProdutoReentra:
        textoProduto = proxima.produto;
        vista().EscreveProduto(proxima.produto);
        ++m_produtoReentrado;
        EntraProduto(proxima.produto.trimmed());
        return;
    case ProximaOrdem::DetalhesLidos:
        // Several labels of one weighing go on in the next order.
        setDescricaoProduto(o.detalhes.DESCRICAO);
        return;
    case ProximaOrdem::ProdutoEncerrado:
        vista().LampadaConfirma(false);
        o.AvisaProdutoEncerrado();
        return;
    case ProximaOrdem::Nenhuma:
        break;
    }

    // Nothing left to produce for the labels still asked for.
    if (vista().Replicando() && vista().EncerraEtiquetasMultiplas()) {
        textoProduto.clear();
        setDescricaoProduto(QString());
        entrada().setPecas(0);
        pesagem().ZeraPesos();
        o.AvisaProdutoEncerrado();
    }
}

void Estacao::EscolheOrdem()
{
    Ordens &o = ordens();
    // The order the product was loaded in: the combo goes back to it when the
    // picked order's details cannot be read.
    const db::Value ordemDoProduto = o.detalhes.ID_TABELA_PCP;
    IniciaEntradaProduto(textoProduto.trimmed());
    const double ordem = o.IdOrdemAtual();
    try {
        o.AbreDetalhesProduto(db::Value::real(ordem), o.OrdemAtual().ID_ITEM_TABELA_PCP, o.codigo_produto_new);
    } catch (const db::Error &) {
        if (!ordemDoProduto.isNull())
            vista().MostraOrdem(ordemDoProduto);
        throw;
    }
    if (lotes().usaLotesAbate) {
        lotes().CarregaLotesAbateOrdem(ordem);
        vista().MostraLotesAbateOrdem();
    }
    AtualizaDataProducao();
}

// ---------------------------------------------------------------- production and the lot

void Estacao::IniciaProducao()
{
    Operacao = QStringLiteral("PR");
    producao = true;
    ordens().codigo_produto_new.clear();
    ordens().id_item_tabela_pcp_new.clear();
    BuscaLote();
}

ChaveLote Estacao::ChaveLoteAtual()
{
    ChaveLote chave;
    chave.idTabelaPcp = ordens().IdOrdemAtual();
    chave.produtoNoItem = ordens().detalhesAbertos && !entrada().codigoProduto.isEmpty();
    chave.idTabelaPcpItem = ordens().detalhes.ID_TABELA_PCP;
    chave.idItemTabelaPcp = ordens().detalhes.ID_ITEM_TABELA_PCP;
    chave.operacao = Operacao;
    chave.origem = Origem;
    return chave;
}

void Estacao::BuscaLote()
{
    vista().PintaLote();
    if (lotes().BuscaLote(ChaveLoteAtual()))
        AplicaParametroLote();
}

void Estacao::AplicaParametroLote()
{
    const std::optional<consultas::ParametroLote> &p = lotes().parametro;
    if (!p)
        return;
    pesagem().validaPesoMinimoMaximo = p->VALIDA_PESO;
    taras().loteSobra = p->SOBRA_PRODUCAO;
    if (lotes().operacao_lote == QLatin1String("RC"))
        reclassifica = true;
    // The standard weight follows the lot (a leftover lot has none).
    ConfiguraPesoPadrao(false);
}

// ---------------------------------------------------------------- standard weight and tares

bool Estacao::AutomaticaPelaOrigem(bool industrializadoComoMiudos)
{
    // Origin "I" follows the offal parameter only where the caller says so.
    const QString tipo = m_contexto.origem;
    if (tipo == QLatin1String("I") && !industrializadoComoMiudos)
        return false;
    if (ParametroImpressaoAutomatica(tipo).isEmpty())
        return false;
    return Parametros().ImpressaoAutomatica(tipo);
}

void Estacao::ConfiguraPesoPadrao(bool argumento)
{
    ControlesPesoPadrao c;
    c.modo = taras().ModoDoPesoPadrao();
    const bool prix = pesagem().ModoPedido();
    const Ordens &o = ordens();

    switch (c.modo) {
    case Taras::ModoPesoPadrao::Fixo:
        // A portioned label's weights are the box's: the operator cannot switch them off.
        c.pesoPadraoHabilitado = !entrada().leituraEtiquetaPorcionado;
        c.automaticaHabilitada = entrada().leituraEtiquetaPorcionado && !prix;
        if (!entrada().leituraEtiquetaPorcionado)
            c.automatica = false;
        c.replicaHabilitada = true;
        break;
    case Taras::ModoPesoPadrao::Variavel:
        c.automaticaHabilitada = !prix;
        c.automatica = !prix && AutomaticaPelaOrigem(argumento);
        break;
    case Taras::ModoPesoPadrao::Nenhum:
        c.automaticaHabilitada = !prix;
        if (prix)
            c.automatica = false;
        else if ((o.codigo_produto_new != o.codigo_produto_old ||
                  o.id_item_tabela_pcp_new != o.id_item_tabela_pcp_old) &&
                 vista().EntradaHabilitada())
            c.automatica = AutomaticaPelaOrigem(true);
        break;
    }
    pesagem().pesoPadrao = c.modo == Taras::ModoPesoPadrao::Fixo;
    if (c.automatica)
        pesagem().pesagemAutomatica = *c.automatica;
    vista().AplicaControlesPesoPadrao(c);
}

void Estacao::Atualiza_Tara()
{
    // The piece count weighs in only while the operator may enter it.
    taras().Atualiza_Tara(vista().PecasHabilitadas() ? std::optional<int>(entrada().pecas()) : std::nullopt);
}

void Estacao::AtualizaPesoPadrao()
{
    if (!pesagem().pesoPadrao || !ordens().temDetalhes)
        return;
    const double tara = taras().p_tara;
    if (entrada().leituraEtiquetaPorcionado) {
        // The label's net weight is what the box holds; its gross follows the tares here.
        TEtiquetaPorcionado &etiqueta = entrada().etiquetaPorcionado;
        etiqueta.pesoBruto = etiqueta.pesoLiquido + tara;
        vista().MostraPesoPadrao(etiqueta.pesoBruto, false);
        pesagem().MostraPesos(devices::Peso::deQuilos(etiqueta.pesoBruto),
                              devices::Peso::deQuilos(etiqueta.pesoLiquido));
        return;
    }
    const double s = taras().PesoLiquidoPadrao(db::toQString(ordens().detalhes.CODIGO_PRODUTO));
    vista().MostraPesoPadrao(s + tara, true);
    pesagem().MostraPesos(devices::Peso::deQuilos(s + tara), devices::Peso::deQuilos(s));
}

// ---------------------------------------------------------------- the production day

void Estacao::AtualizaDataProducao()
{
    // Lines whose print date is fixed hide the date switches.
    vista().DataImpressaoAlteravel(ordens().DataImpressaoAlteravel());
    ordens().AtualizaDataProducao(vista().DataFixa(), vista().DataInformada(), entrada().DataProducaoDataAbate);
}

} // namespace station::core
