// The product of the box, across the station's areas: leaving the product
// edit finds the product's order, reads the product in its order item, and
// sets up containers, tares, standard weight, pieces, lot, weight limits and
// the production day, then arms the weighing. The window applies each step's
// components through the model's Vista.

#include "station/core/estacao.h"

#include "station/core/consulta.h"
#include "station/core/entrada.h"
#include "station/core/lotes.h"
#include "station/core/ordens.h"
#include "station/core/pesagem.h"
#include "station/core/regras.h"
#include "station/core/taras.h"
#include "station/core/texto.h"

#include "env/errors.h"

#include <QStringList>

namespace station::core {

// Setting the same description again returns before the signal, so listeners only hear of real
// changes; the reading context also reads this text, where empty or "-" means no product is on the
// banner.
void Estacao::setDescricaoProduto(const QString &descricao)
{
    if (m_descricaoProduto == descricao)
        return;
    m_descricaoProduto = descricao;
    Q_EMIT descricaoProdutoMudou();
}

// Only the value 1 means the line produces in stages; 0 or any other value reads as false.
bool Estacao::PorEtapas() const
{
    return m_contexto.linha.POSSUI_ETAPAS_PRODUCAO == 1;
}

// Keeps textoProduto equal to what the edit shows; CarregaProduto uses it to put the previous code
// back when a change is refused.
void Estacao::MostraProduto(const QString &codigo)
{
    textoProduto = codigo;
    vista().PoeProdutoNoEdit(codigo);
}

// The scale is switched off before the operator is told. Clearing codigo_produto_old leaves an
// empty previous code, which differs from any non-empty new code, so the next entry counts as a
// product change.
void Estacao::RecusaProduto(const QString &texto, int tamanhoFonte)
{
    vista().DesligaBalanca();
    operador().MensagemOk(texto, tamanhoFonte);
    lotes().LimpaLote();
    vista().FocaProduto();
    ordens().codigo_produto_old.clear();
}

// ---------------------------------------------------------------- entering and leaving the edit

void Estacao::IniciaEntradaProduto(const QString &texto)
{
    textoProduto = texto;
    entrada().Entra();
    // An empty edit is recorded as "0", so the previous code is never empty while an entry is in
    // progress; the pieces copy takes the same value.
    ordens().codigo_produto_old = texto.isEmpty() ? QStringLiteral("0") : texto;
    codigo_produto_old_pecas = ordens().codigo_produto_old;
    // With order details open and a line that is not "T", the order is located again for the
    // details' product, not for the typed text.
    if (ordens().temDetalhes && Origem != QLatin1String("T"))
        LocalizaOrdemProducao(db::toQString(ordens().detalhes.CODIGO_PRODUTO));
}

void Estacao::EntraProduto(const QString &codigo)
{
    textoProduto = codigo;
    ordens().codigo_produto_new = codigo;
    codigo_produto_new_pecas = codigo;

    // Three outcomes. An empty code clears the description, the view and the pieces, then still
    // runs EntradaProdutoFinal. An invalid portioned label refuses the product and blanks the
    // order shown. A failed load returns early; in both of these last two cases the final step is
    // skipped.
    const EntradaProduto::Decodificacao d = entrada().Decodifica(codigo);
    if (d == EntradaProduto::Decodificacao::Vazio) {
        setDescricaoProduto(QString());
        vista().ProdutoVazio();
        entrada().setPecas(0);
    } else if (d == EntradaProduto::Decodificacao::PorcionadoInvalido) {
        RecusaProduto(trEstacao("Código de Barras de Porcionados inválido!"), 15);
        vista().MostraOrdem(db::Value::integer(0));
        return;
    } else if (!CarregaProduto()) {
        return;
    }
    EntradaProdutoFinal();
}

bool Estacao::CarregaProduto()
{
    Ordens &o = ordens();
    // The product the entry decoded (a portioned label's product is searched
    // in its orders, not the label's text).
    o.codigo_produto_new = entrada().codigoProduto;

    // Labels already read belong to the product they were read for.
    if (!entrada().TrocaProdutoComEtiquetasLidas(o.codigo_produto_new != o.codigo_produto_old)) {
        o.codigo_produto_new = o.codigo_produto_old;
        MostraProduto(o.codigo_produto_old);
        entrada().Decodifica(o.codigo_produto_old);
        return false;
    }

    LocalizaOrdemProducao(o.codigo_produto_new);
    // The order's PCP id is taken right after the search, so it belongs to the order just located.
    o.id_tabela_pcp_new = db::toQString(o.OrdemAtual().ID_TABELA_PCP);
    vista().OrdemDaParada(o.IdOrdemAtual());

    // An id of 0 means no active order for this product. It throws ModuleError unless
    // AbortaProcesso is set; with AbortaProcesso set it returns false without a message.
    if (o.IdOrdemAtual() == 0) {
        if (!AbortaProcesso)
            throw env::ModuleError(trEstacao(
                "Não existe OP ativa ou usuário não tem permissão no turno da linha de produção ! Por Favor verifique!"));
        return false;
    }

    if (PorEtapas())
        vista().RecarregaGradeProdutos();
    entrada().RetomaGtinAnterior();

    // A reload needs a change and an enabled entry. For example, code "10" re-entered with the
    // same item and no reload by reading gives false, so only the tare and the standard weight
    // below are refreshed. Going from "10" to "12" with the entry enabled gives true.
    const bool recarrega = (o.codigo_produto_new != o.codigo_produto_old ||
                            o.id_item_tabela_pcp_new != o.id_item_tabela_pcp_old || entrada().RecarregaPorLeitura()) &&
                           vista().EntradaHabilitada();
    if (recarrega && !RecarregaProduto())
        return false;

    Atualiza_Tara();
    AtualizaPesoPadrao();
    // The destination of the item decides piece traceability and the production date.
    entrada().AplicaDestino(o.detalhes.OPERACAO, o.detalhes.ID_ORDEM_VENDA);
    vista().AtualizaControlesEtiqueta();

    // A portioned label carries its weights: the box may go at once.
    if (entrada().leituraEtiquetaPorcionado) {
        vista().ConfirmaPesoPadrao();
        if (pesagem().pesagemAutomatica)
            vista().EmiteEtiqueta();
    }

    // pesagemAtiva is set here only when no weight file is configured. With a file, the flag is
    // left as it was.
    if (m_contexto.arquivoBalanca.isEmpty())
        pesagem().pesagemAtiva = true;
    return true;
}

bool Estacao::RecarregaProduto()
{
    Ordens &o = ordens();
    const DetalhesProduto &detalhes = o.detalhes;
    const bool arquivoBalanca = !m_contexto.arquivoBalanca.isEmpty();

    // The container and its rods (a portioned-product label, read before the
    // order search, brings its weights).
    vista().MostraRecipiente(taras().CarregaRecipienteIndustrial(o.codigo_produto_new));
    entrada().IniciaRecarga();
    vista().RestauraRecipiente();

    // The scale is switched on here only when all three hold: automatic weighing, a parametrized
    // workstation and a weight file.
    if (pesagem().pesagemAutomatica && pesagem().parametrizado && arquivoBalanca)
        vista().LigaBalanca();
    vista().SaldoProducaoHabilitado(Origem != QLatin1String("T"));

    // A product without an EAN, or blocked, cannot be labelled.
    if (const auto recusa = entrada().VerificaCadastro()) {
        RecusaProduto(recusa->texto, recusa->tamanhoFonte);
        if (recusa->limpaOrdem)
            vista().MostraOrdem(db::Value::integer(0));
        return false;
    }

    // The order is located again before its details open, so the details come from the current
    // order row and its PCP item.
    LocalizaOrdemProducao(o.codigo_produto_new);
    o.AbreDetalhesProduto(db::Value::real(o.IdOrdemAtual()), o.OrdemAtual().ID_ITEM_TABELA_PCP, o.codigo_produto_new);

    vista().MostraPainelLoteAbate(
        lotes().AtualizaPainelLoteAbate(detalhes.LOTE_ABATE_ETIQUETA, detalhes.ID_ORDEM_VENDA));
    if (lotes().usaLotesAbate) {
        lotes().CarregaLotesAbateOrdem(Real(detalhes.ID_TABELA_PCP));
        vista().MostraLotesAbateOrdem();
    }
    ConfiguraPesoPadrao(true);
    idioma_padrao = detalhes.ID_IDIOMA;

    // Without a serial port only standard weights can be labelled.
    if (pesagem().parametroPeriferico.TerminalSemPortaSerial == 1 && detalhes.PERMITE_PESO_PADRAO == 0)
        RecusaProduto(trEstacao("Este terminal está configurado para não usar porta serial. É necessário informar um "
                                "produto que permita peso padrão!!!"),
                      10);

    // temDetalhes picks between the order item's details and the flow for a product outside the
    // order.
    if (o.temDetalhes)
        CarregaDetalhesProduto();
    else
        ProdutoForaDaOrdem();

    BuscaLote();
    return true;
}

void Estacao::CarregaDetalhesProduto()
{
    const DetalhesProduto &detalhes = ordens().detalhes;

    static const QStringList comEmbalagem = {QStringLiteral("D"), QStringLiteral("E"), QStringLiteral("M"),
                                             QStringLiteral("I")};
    if (comEmbalagem.contains(m_contexto.origem) && detalhes.ID_EMBALAGEM.isNull()) {
        if (!m_contexto.arquivoBalanca.isEmpty() && pesagem().parametrizado)
            vista().DesligaBalanca();
        operador().MensagemOk(trEstacao("Este produto não possui embalagem! Favor rever o cadastro!"), 13);
        lotes().LimpaLote();
        vista().FocaProduto();
    }

    // Lines other than "T" take the description, pieces, lot, weight range and production date. A
    // "T" line accepts only products whose own ORIGEM is "T", and its weight range is applied with
    // the flag set.
    if (Origem != QLatin1String("T")) {
        setDescricaoProduto(detalhes.DESCRICAO);
        // Pieces are reset only when the product code changed since the entry began.
        if (codigo_produto_new_pecas != codigo_produto_old_pecas)
            vista().PintaPecas(entrada().IniciaPecas(detalhes, lotes().usaLotesAbate, reimpressao));
        lotes().AplicaLoteDoItem(detalhes);

        taras().AplicaFaixaDePeso(detalhes, false);
        AtualizaDataProducao();
    } else if (detalhes.ORIGEM != QLatin1String("T")) {
        operador().MensagemOk(trEstacao("Este Produto não pertence à Linha de Produto Carne com Osso!"), 11);
        vista().FocaProduto();
    } else {
        setDescricaoProduto(detalhes.DESCRICAO);
        if (const auto editavel = entrada().IniciaPecasTendal(detalhes))
            vista().PintaPecas(*editavel);
        taras().AplicaFaixaDePeso(detalhes, true);
    }
    entrada().vProdutoExigeLeituraEtiqueta = LeEtiquetasInternas(true);
}

void Estacao::ProdutoForaDaOrdem()
{
    if (!m_contexto.arquivoBalanca.isEmpty() && pesagem().parametrizado)
        vista().DesligaBalanca();
    setDescricaoProduto(QString());
    vista().ProdutoVazio();
    entrada().setPecas(0);
    // Both order preferences are reset whatever the answer, so the next order search starts from
    // neither of them.
    const bool substitui =
        operador().Pergunta(trEstacao("Produto Inexistente nesta Ordem de Produção! Deseja substituí-la?"), 13);
    ordens().Prioridade_OP.reset();
    ordens().OrdemProducaoDefault.reset();
    if (substitui)
        LocalizaProximaOrdem();
    else
        vista().FocaProduto();
}

void Estacao::EntradaProdutoFinal()
{
    // Orders that print slaughter lots take them before the weight.
    if (!textoProduto.isEmpty() && ordens().detalhesAbertos && ordens().detalhes.LOTE_ABATE_ETIQUETA == 1 &&
        lotes().usaLotesAbate) {
        lotes().AbreListaVazia();
        vista().FocaLotesAbate();
    }

    // A scale asked for each weight waits for the confirm button.
    if (pesagem().ModoPedido() && !pesagem().pesoPadrao && !textoProduto.isEmpty()) {
        // In request mode without a standard weight, the confirm button appears and the panel
        // shows "Aguardando pesagem..." until PedeLeitura asks the scale.
        vista().MostraConfirma(true);
        pesagem().AguardaPesagem();
    }

    entrada().codigoProtudoEtiquetaInterna.clear();
    vista().ReabreGrf();

    // An order is put on the view only when the view shows none; the tare and the standard weight
    // are then recomputed for it.
    if (ordens().Q_OrdemProducao.Active() && !ordens().Q_OrdemProducao.IsEmpty() && vista().OrdemMostrada().isNull()) {
        vista().MostraOrdem(ordens().OrdemAtual().ID_TABELA_PCP);
        Atualiza_Tara();
        AtualizaPesoPadrao();
    }
    vista().AtualizaControlesPreEtiqueta();
}

// ---------------------------------------------------------------- internal labels

bool Estacao::LeEtiquetasInternas(bool forcar)
{
    EntradaProduto &en = entrada();
    const bool exige = ordens().temDetalhes && ordens().detalhes.EXIGE_ETIQUETA_INTERNA == 1;
    // The pending code is taken before PreparaConferencia runs, so the conference receives the
    // label that was pending at entry.
    const QString pendente = en.EtiquetaInternaPendente() ? en.codigoProtudoEtiquetaInterna : QString();
    // When no conference is needed, the current flag is returned unchanged.
    if (!en.ExigeConferencia(exige, forcar))
        return en.vProdutoExigeLeituraEtiqueta;

    en.PreparaConferencia();
    // Weighing stops for the whole conference.
    pesagem().pesagemAtiva = false;
    // Whether the conference ends normally or through an error, the station
    // reads its state back.
    const auto fim = [this, &en](bool confirmado) {
        en.FimConferencia(confirmado);
        if (confirmado)
            vista().PecasConferidas();
        vista().FocaProduto();
    };
    bool confirmado = false;
    try {
        confirmado = vista().ConfereEtiquetasInternas(pendente);
    } catch (...) {
        fim(false);
        throw;
    }
    fim(confirmado);
    return en.vProdutoExigeLeituraEtiqueta;
}

} // namespace station::core
