/*
 * Runs the checks a weighing must pass before its label is requested, and lists a just-requested
 * box in the terminal's summary. VerificaConfirmacao calls VerificaProduto first, which reopens
 * the order list and the product details on the station's shared Ordens, EntradaProduto and Lotes
 * objects, and then VerificaDataImpressao. Only after those does it write the print date, piece
 * count and net weight into the same objects and check them. Every refusal is told to the operator
 * through Operador before it returns. The two local helpers each read a single row and fall back
 * to an empty or zero value when there is none.
 */
#include "station/core/emissao.h"

#include "station/core/consulta.h"
#include "station/core/entrada.h"
#include "station/core/estacao.h"
#include "station/core/lotes.h"
#include "station/core/ordens.h"
#include "station/core/pesagem.h"
#include "station/core/regras_emissao.h"
#include "station/core/taras.h"
#include "station/core/texto.h"

#include "session/u_orvek.h"

namespace station::core {

namespace {

// The item's situation ("C": concluded).
QString SituacaoItem(const QString &idItemTabelaPcp)
{
    // The join with PRODUTO means an item whose product row is missing yields no row and an empty
    // situation, which VerificaProduto does not treat as concluded.
    const std::optional<Registro> r = Primeiro(
        QStringLiteral("SELECT /*PRG# 4902*/ I.SITUACAO FROM ORVEK_PCP.ITEM_TABELA_PCP I, ORVEK_VEN.PRODUTO P\n"
                       " WHERE P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
                       "   AND I.ID_ITEM_TABELA_PCP = :ID_ITEM_TABELA_PCP"),
        {{QStringLiteral("ID_ITEM_TABELA_PCP"), db::fromQString(idItemTabelaPcp)}});
    return r ? r->texto(QStringLiteral("SITUACAO")) : QString();
}

// The days around today a print date may lie (0: not configured).
double DiasLimiteProducao(qint64 codigoEmpresa)
{
    // An unset parameter (through NVL) and a company without a PARAMETROS row both end up as 0.
    const std::optional<Registro> r =
        Primeiro(QStringLiteral("SELECT /*PRG# 4902*/ NVL(P.DIAS_LIMITE_PRODUCAO, 0) DIAS FROM ORVEK_PCP.PARAMETROS P\n"
                                " WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA"),
                 {{QStringLiteral("CODIGO_EMPRESA"), db::Value::integer(codigoEmpresa)}});
    return r ? r->real(QStringLiteral("DIAS")) : 0.0;
}

} // namespace

Emissao::Emissao(Estacao &estacao) : m_estacao(estacao) {}

Emissao::~Emissao() = default;

Emissao::Verificacao Emissao::VerificaConfirmacao(const PedidoConfirmacao &pedido)
{
    // A product refusal returns before the date is checked, so it never carries dataRecusada.
    const Confirmacao produto = VerificaProduto(pedido);
    if (produto != Confirmacao::Valida)
        return {produto};

    const Confirmacao data = VerificaDataImpressao(pedido.dataImpressao);
    // A refused date does not return here; only DataSemLimite does. The date, pieces and weight
    // are still taken and checked, and DataRecusada comes back at the end with the flag set.
    const bool dataRecusada = data == Confirmacao::DataRecusada;
    if (data == Confirmacao::DataSemLimite)
        return {data};

    // The box as the operator confirms it: the print date, its pieces and
    // the net weight the panel shows.
    Ordens &o = m_estacao.ordens();
    EntradaProduto &en = m_estacao.entrada();
    Pesagem &p = m_estacao.pesagem();
    // These writes happen before the weight checks, so a box refused for its weight still carries
    // the new date, piece count and weight.
    o.p_data = pedido.dataImpressao;
    en.p_quantidade = en.pecas();
    p.Peso_Gravar = p.Mostrado().liquido.quilos();
    // A negative net weight such as -0.5 kg is refused; exactly 0 passes.
    if (p.Peso_Gravar < 0) {
        m_estacao.operador().MensagemPadrao(trEstacao("Peso Líquido inválido!") + QLatin1Char('\n') +
                                                trEstacao("Verifique o peso para não ser negativo"),
                                            18, true);
        return {Confirmacao::PesoRecusado, dataRecusada};
    }
    // A pre-weighed product with no pre-label read (ID 0) is refused with the same result as a bad
    // weight.
    if (en.vUtilizaPrePesagem && en.vPreEtiquetasID == 0) {
        m_estacao.operador().MensagemPadrao(trEstacao("É Necessário ler a Pré-Etiqueta!"), 18, true);
        return {Confirmacao::PesoRecusado, dataRecusada};
    }
    // Reaching this point, data is either Valida or DataRecusada.
    return {data, dataRecusada};
}

bool Emissao::ListaCaixaEmitida(const QString &numeroCaixa, double pesoLiquido, bool filtraProcesso)
{
    Taras &t = m_estacao.taras();
    // The summary is reopened for the current order first, so the new row is added on top of
    // freshly read data.
    t.BuscaResumoProducao(m_estacao.ordens().vIdTabelaPcP, filtraProcesso);
    try {
        // A database error at any step cancels the pending insert, so the dataset is not left in
        // insert mode, and the caller gets false.
        t.Q_Resumo.Insert();
        t.Q_Resumo.FieldByName(QStringLiteral("NUMERO_CAIXA")).setAsString(numeroCaixa);
        t.Q_Resumo.FieldByName(QStringLiteral("PESO")).setAsFloat(pesoLiquido);
        t.Q_Resumo.Post();
    } catch (const db::Error &) {
        t.Q_Resumo.Cancel();
        return false;
    }
    return true;
}

Confirmacao Emissao::VerificaProduto(const PedidoConfirmacao &pedido)
{
    Operador &operador = m_estacao.operador();
    // The order and the product as the database has them now; the order the
    // operator picked stays picked.
    Ordens &o = m_estacao.ordens();
    // Reopening the list moves its cursor, so the operator's pick is located again, but only when
    // there was a pick and the list has rows.
    o.AbreOrdemProducao();
    if (!pedido.ordemEscolhida.isNull() && !o.Q_OrdemProducao.IsEmpty())
        o.Q_OrdemProducao.Locate(QStringLiteral("ID_TABELA_PCP"), pedido.ordemEscolhida);
    // With an empty list, id_item_tabela_pcp_new keeps whatever it held before.
    if (!o.Q_OrdemProducao.IsEmpty())
        o.id_item_tabela_pcp_new = db::toQString(o.OrdemAtual().ID_ITEM_TABELA_PCP);
    const double ordem = o.IdOrdemAtual();
    // A non-positive order ID is passed as 0.0; for example, -1 becomes 0.
    o.AbreDetalhesProduto(db::Value::real(ordem > 0 ? ordem : 0.0), db::fromQString(o.id_item_tabela_pcp_new),
                          o.codigo_produto_new);
    const DetalhesProduto &detalhe = o.detalhes;

    const EntradaProduto &en = m_estacao.entrada();
    // Internal labels count only while qEtq is open and holds at least one row.
    if (detalhe.EXIGE_ETIQUETA_INTERNA == 1 && (!en.qEtq.Active() || en.qEtq.IsEmpty())) {
        operador.MensagemPadrao(trEstacao("É necessário informar as etiquetas Internas <F3> "), 18, true);
        return Confirmacao::Recusada;
    }
    if (detalhe.LOTE_ABATE_ETIQUETA == 1 && pedido.painelLoteAbate) {
        // The piece count is cleared before the lots are checked and SomaPecasLotes runs.
        m_estacao.entrada().setPecas(0);
        db::Query &Q_LoteAbate = m_estacao.lotes().Q_LoteAbate;
        if (!Q_LoteAbate.Active() || Q_LoteAbate.IsEmpty()) {
            operador.MensagemPadrao(trEstacao("É necessário confirmar os Lotes <F3> "), 18, true);
            return Confirmacao::Recusada;
        }
        // A lot without pieces is not part of the box; the box holds the pieces of its lots.
        for (Q_LoteAbate.First(); !Q_LoteAbate.Eof();) {
            if (Q_LoteAbate.FieldByName(QStringLiteral("QUANTIDADE_PECA")).AsInteger() == 0)
                Q_LoteAbate.Delete();
            else
                Q_LoteAbate.Next();
        }
        m_estacao.lotes().SomaPecasLotes();
    }
    // An item concluded meanwhile.
    if ((o.id_item_tabela_pcp_new.isEmpty() || o.id_item_tabela_pcp_old.isEmpty()) &&
        SituacaoItem(o.id_item_tabela_pcp_old) == QLatin1String("C")) {
        operador.MensagemPadrao(trEstacao("Item já concluído!"), 18, true);
        return Confirmacao::Recusada;
    }
    // Checked after the item, so a concluded item is reported before an invalid order.
    if (o.vIdTabelaPcP <= 0) {
        operador.MensagemPadrao(trEstacao("Ordem de Produção inválida!") + QLatin1Char('\n') +
                                    trEstacao("Verifique se a OP existe e foi iniciada pelo controle de Produção"),
                                18, true);
        return Confirmacao::Recusada;
    }
    return Confirmacao::Valida;
}

Confirmacao Emissao::VerificaDataImpressao(db::DateTime dataImpressao)
{
    // The shelf check runs on every confirmation that gets past the product, before the date
    // window.
    m_estacao.taras().VerificaPrateleira();
    // The print date within the days the company allows.
    const double n = DiasLimiteProducao(m_estacao.contexto().linha.CODIGO_EMPRESA);
    // The window is measured against the server's clock, not the workstation's.
    const JanelaDataImpressao janela = VerificaJanelaDataImpressao(dataImpressao, session::DataHoraServidor(), n);
    if (!janela.parametrizada) {
        m_estacao.operador().Confirma(
            Operador::Icone::Aviso,
            trEstacao("É necessário parametrizar \"Dias Limite de Produção\" no cadastro de parâmetro de produção, "
                      "aba Pesagem Desossa"));
        // Of all the outcomes, only this one makes VerificaConfirmacao stop at once.
        return Confirmacao::DataSemLimite;
    }
    if (!janela.permitida) {
        m_estacao.operador().Confirma(
            Operador::Icone::Aviso,
            trEstacao("Data de Impressão não permitida! ") + QLatin1Char('\n') +
                trEstacao("São válidas apenas datas entre ") + db::dateToString(janela.primeira) + trEstacao(" e ") +
                db::dateToString(janela.ultima) + trEstacao(" conforme limite de ") + QString::number(n) +
                trEstacao(" dias configurado nos parametros de produção, aba Pesagem Desossa!"));
        return Confirmacao::DataRecusada;
    }
    return Confirmacao::Valida;
}

} // namespace station::core
