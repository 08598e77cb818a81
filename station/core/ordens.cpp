/*
 * Finds the production order for a product and keeps the order combo's dataset, the product's
 * order-item record, the production and print dates and the stage product grid in step with it.
 * BuscaOrdem tries the company's default orders first and the line's priority list second, and
 * records in m_prioridadeUsada which list won. AtualizaListaOrdens then loads that list's order
 * ids into key list 9 and reopens Q_OrdemProducao; its after-open handler checks the pallet layout
 * and its row changes are signalled to the window. LeDetalhes remembers each reading so
 * ReabreDetalhesProduto can repeat it, and every date starts from DataTurnoAtual, which reopens
 * the station parameters first.
 */
#include "station/core/ordens.h"

#include "station/core/consulta.h"
#include "station/core/consultas_produtos.h"
#include "station/core/estacao.h"
#include "station/core/regras_ordens.h"
#include "station/core/texto.h"

#include "db/error.h"
#include "env/errors.h"
#include "session/u_orvek.h"

#include <algorithm>
#include <cmath>

namespace station::core {

namespace {

// True only when the list was read, has rows and its first row carries an order id; a null id in
// the first row counts as no order even if later rows have ids.
bool TemOrdem(const std::optional<OrdensCandidatas> &lista)
{
    return lista && !lista->empty() && lista->front().ID_TABELA_PCP.has_value();
}

// A list never read (nullopt) and a list read with no rows both count as empty; ids are not looked
// at.
bool Vazia(const std::optional<OrdensCandidatas> &lista)
{
    return !lista || lista->empty();
}

// Reopens a dataset with new parameter values only when its statement runs: a
// statement that fails leaves the dataset on its old rows and row (the combo
// bound to it keeps showing what the station works with).
void ReabreConsulta(db::Query &q, const Binds &binds)
{
    {
        // The trial copies q's connection and statement and opens with the new binds; if it
        // throws, the exception leaves before q.Close, so q keeps its rows and current row. A
        // reopen that succeeds therefore runs the statement twice.
        db::Query prova;
        prova.DatabaseName = q.DatabaseName;
        prova.SQL.setText(q.SQL.Text());
        AplicaBinds(prova, binds);
        prova.Open();
    }
    q.Close();
    AplicaBinds(q, binds);
    q.Open();
}

} // namespace

// The after-open check and the row-change signal are wired once, so every reopen through
// AbreOrdemProducao runs them.
Ordens::Ordens(Estacao &estacao) : m_estacao(estacao)
{
    Q_OrdemProducao.SQL.setText(SqlOrdemProducao());
    Q_OrdemProducao.AfterOpen = [this](db::Query &) { Q_OrdemProducaoAfterOpen(); };
    Q_OrdemProducao.AfterScroll = [this](db::Query &) { Q_EMIT ordemAtualMudou(); };
    Q_SaldoProducao.SQL.setText(SqlSaldoProducao());
}

Ordens::~Ordens() = default;

// A snapshot that restaura writes back field by field; the two must copy the same fields.
Ordens::Escolha Ordens::escolha() const
{
    Escolha e;
    e.vIdTabelaPcP = vIdTabelaPcP;
    e.generica = generica;
    e.data_etiqueta_informada_op = data_etiqueta_informada_op;
    e.codigo_produto_old = codigo_produto_old;
    e.id_item_tabela_pcp_old = id_item_tabela_pcp_old;
    e.id_item_tabela_pcp_new = id_item_tabela_pcp_new;
    return e;
}

void Ordens::restaura(const Escolha &e)
{
    vIdTabelaPcP = e.vIdTabelaPcP;
    generica = e.generica;
    data_etiqueta_informada_op = e.data_etiqueta_informada_op;
    codigo_produto_old = e.codigo_produto_old;
    id_item_tabela_pcp_old = e.id_item_tabela_pcp_old;
    id_item_tabela_pcp_new = e.id_item_tabela_pcp_new;
}

double Ordens::IdProcesso() const
{
    // The station's process id goes to the order queries only in process mode; otherwise 0 is
    // passed.
    const ContextoEstacao &c = m_estacao.contexto();
    return c.ModoProcesso() ? c.processo.ID_PROCESSO : 0.0;
}

void Ordens::TomaOrdem(const OrdemCandidata &o)
{
    generica = o.GENERICA;
    // A candidate without an order id leaves vIdTabelaPcP at 0; the label-date flag follows
    // whether the candidate carries a label date.
    vIdTabelaPcP = o.ID_TABELA_PCP.value_or(0);
    data_etiqueta_informada_op = o.DATA_ETIQUETA.has_value();
}

const OrdensCandidatas *Ordens::ListaUsada() const
{
    // The list the last BuscaOrdem settled on, or null when that list was never read.
    // LocalizaProximaOrdem refills Prioridade_OP without changing m_prioridadeUsada.
    const std::optional<OrdensCandidatas> &lista = m_prioridadeUsada ? Prioridade_OP : OrdemProducaoDefault;
    return lista ? &*lista : nullptr;
}

// ---------------------------------------------------------------- the order search

bool Ordens::BuscaOrdem(const QString &codigo_produto, bool produtoInformado)
{
    const ContextoEstacao &c = m_estacao.contexto();
    // -1 marks the search as running; it stays -1 when neither list has an order, because
    // TomaOrdem is not reached.
    vIdTabelaPcP = -1;

    // The default orders of the product ("0": of every product).
    Prioridade_OP.reset();
    OrdemProducaoDefault.reset();
    // A product not entered, or entered but empty, searches the defaults as "0", the orders of
    // every product.
    const bool comProduto = produtoInformado && !codigo_produto.isEmpty();
    const db::DateTime dia = DataTurnoAtual();
    OrdemProducaoDefault = BuscaOrdensDefault(c.linha.CODIGO_EMPRESA, comProduto ? codigo_produto : QStringLiteral("0"),
                                              dia, c.linha.ID_LINHA_PRODUCAO, IdProcesso());

    // Processed-goods lines always follow their priority list.
    m_prioridadeUsada = false;
    // On a line whose TIPO_PROCESSO is "I" the default hit is ignored and the priority list is
    // read; OrdemProducaoDefault keeps its rows, so AvisaSemOrdem still counts them.
    if (TemOrdem(OrdemProducaoDefault) && c.linha.TIPO_PROCESSO != QLatin1String("I")) {
        TomaOrdem(OrdemProducaoDefault->front());
        return true;
    }
    m_prioridadeUsada = true;
    // The priority list gets codigo_produto as passed, even when the defaults were searched with
    // "0".
    Prioridade_OP = BuscaPrioridadeOP(c.linha.ID_LINHA_PRODUCAO, codigo_produto, IdProcesso());
    if (TemOrdem(Prioridade_OP)) {
        TomaOrdem(Prioridade_OP->front());
        return true;
    }
    return false;
}

ResultadoProximaOrdem Ordens::LocalizaProximaOrdem(const QString &texto, bool replicar)
{
    // The product edit may hold a registered EAN.
    const QString produto = consultas::ProdutoDoCodigoBarra(texto).value_or(texto);

    Prioridade_OP = BuscaPrioridadeOP(m_estacao.contexto().linha.ID_LINHA_PRODUCAO, produto, IdProcesso());
    if (!TemOrdem(Prioridade_OP))
        return {ProximaOrdem::Nenhuma, produto};
    // Copied before TomaOrdem so the value stays the one just read.
    const OrdemCandidata proxima = Prioridade_OP->front();
    TomaOrdem(proxima);
    if (!replicar)
        return {ProximaOrdem::ProdutoReentra, produto};

    // Several labels of one weighing go on in the next order: only the
    // product's details are read; the order list stays.
    bool achou = false;
    // The details are read for the combo's current order and the next order's item. A database
    // error is swallowed: temDetalhes then holds what the last completed reading set, because
    // LeDetalhes writes nothing when its query throws.
    try {
        AbreDetalhesProduto(OrdemAtual().ID_TABELA_PCP, proxima.ID_ITEM_TABELA_PCP, produto);
        achou = temDetalhes;
    } catch (const db::Error &) {
        achou = temDetalhes;
    }
    return {achou ? ProximaOrdem::DetalhesLidos : ProximaOrdem::ProdutoEncerrado, produto};
}

void Ordens::AtualizaListaOrdens(const db::Value &ordemAnterior, bool mantemAnterior)
{
    // When ReconstroiListaOrdens says no rebuild is needed nothing changes, current row included;
    // the old values move up only after it says yes, so the next call compares against this
    // rebuild.
    if (!ReconstroiListaOrdens(codigo_produto_new, codigo_produto_old, id_item_tabela_pcp_new, id_item_tabela_pcp_old))
        return;
    id_item_tabela_pcp_old = id_item_tabela_pcp_new;
    codigo_produto_old = codigo_produto_new;

    // The key list as it was, for a rebuild that fails.
    const std::vector<QVariant> listaAnterior = ListaChave9();
    try {
        session::LimpaClausulaIn(9);
        // Only candidates with an order id enter key list 9.
        if (const OrdensCandidatas *usada = ListaUsada()) {
            for (const OrdemCandidata &o : *usada) {
                if (o.ID_TABELA_PCP)
                    session::InsereClausulaIn(9, QVariant(qint64(*o.ID_TABELA_PCP)));
            }
        }
        AbreOrdemProducao();
    } catch (const env::SilentAbort &) {
        throw;
    } catch (...) {
        // The previous ids are put back, nulls skipped; an error while restoring is ignored so the
        // first exception is the one rethrown.
        try {
            session::LimpaClausulaIn(9);
            for (const QVariant &id : listaAnterior)
                if (!id.isNull())
                    session::InsereClausulaIn(9, id);
        } catch (...) {}
        throw;
    }
    id_item_tabela_pcp_new = db::toQString(OrdemAtual().ID_ITEM_TABELA_PCP);
    // The previous order is kept only when asked, not null and still found; in every other case
    // the list goes to its first row.
    if (!(mantemAnterior && !ordemAnterior.isNull() &&
          Q_OrdemProducao.Locate(QStringLiteral("ID_TABELA_PCP"), ordemAnterior)))
        Q_OrdemProducao.First();
}

SituacaoEscolhida Ordens::VerificaSituacaoOrdem(const QString &codigo_produto, const QString &ordemMostrada)
{
    SituacaoEscolhida r;
    // Reset on each call, so it is true only when this call shows the slaughter-date panel.
    v_imprime_data_abate_reprocesso = false;
    const SituacaoOrdem s = BuscaSituacaoOrdem(IdOrdemAtual(), codigo_produto);
    const db::Value &imprimeAbate = s.IMPRIMIR_DATA_ABATE_REPROCESSO;
    // Active order: flag on and station allows, the panel shows and the date is offered only for a
    // product other than codigo_produto_old; flag null or zero hides it; otherwise painelDataAbate
    // stays empty and the panel is left as it is.
    if (s.SITUACAO != QLatin1String("I")) {
        if (Ligado(imprimeAbate) && m_estacao.v_permite_data_abate_impres_etq) {
            r.painelDataAbate = true;
            v_imprime_data_abate_reprocesso = true;
            if (codigo_produto != codigo_produto_old)
                r.dataAbate = s.DATA_ABATE;
        } else if (imprimeAbate.isNull() || Real(imprimeAbate) == 0) {
            r.painelDataAbate = false;
        }
        return r;
    }
    m_estacao.operador().MensagemOk(
        trEstacao("A Ordem de Produção escolhida como padrão (") + ordemMostrada + trEstacao(") está Inativa! "), 13);
    // An inactive order idles the station's buttons and hides the panel.
    m_estacao.Habilita_Desabilita_Botoes(false);
    r.inativa = true;
    r.painelDataAbate = false;
    return r;
}

bool Ordens::AvisaSemOrdem(const QString &codigo_produto)
{
    if (!(Vazia(OrdemProducaoDefault) && Q_OrdemProducao.IsEmpty() && Vazia(Prioridade_OP)))
        return false;
    m_estacao.operador().MensagemOk(
        trEstacao("Não existe Ordem de Produção ativa para o Produto ") + codigo_produto + QLatin1Char('!'), 13);
    m_estacao.Habilita_Desabilita_Botoes(false);
    return true;
}

void Ordens::AvisaProdutoEncerrado()
{
    m_estacao.operador().MensagemOk(trEstacao("Produto encerrado e não existente em outra Ordem de Produção!"), 11);
}

bool Ordens::PermiteSelecionarOrdem() const
{
    // An unset switch never equals 1, so only an explicit 1 lets the operator choose.
    return m_estacao.contexto().linha.PERMITE_SELECIONAR_OP == 1;
}

// ---------------------------------------------------------------- the order list

void Ordens::AbreOrdemProducao()
{
    // A line without the switch lists every order, as a NULL does in the
    // statement's DECODE; the bind stays a number (a server cannot type a NULL
    // that only DECODE reads).
    const int permite = m_estacao.contexto().linha.PERMITE_SELECIONAR_OP.value_or(1);
    // Through ReabreConsulta, so a failing statement keeps the list's old rows.
    ReabreConsulta(Q_OrdemProducao, {{QStringLiteral("CODIGO_PRODUTO"), db::fromQString(codigo_produto_new)},
                                     {QStringLiteral("PERMITE_SELECIONAR_OP"), db::Value::integer(permite)}});
}

void Ordens::Q_OrdemProducaoAfterOpen()
{
    const OrdemProducao atual = OrdemAtual();
    // The layout check runs only for a listed current order whose IMPRIME_ETIQUETA_PALLET is 1.
    if (!Q_OrdemProducao.IsEmpty() && atual.IMPRIME_ETIQUETA_PALLET == 1) {
        if (!atual.ID_LAYOUT_ETIQUETA_PALLET.isNull()) {
            Q_EMIT palletDaOrdem(1);
            return;
        }
        // Without a layout of its own the order prints the company's homogeneous pallet.
        const LayoutPallet homogeneo = BuscaLayoutPallet(m_estacao.contexto().linha.CODIGO_EMPRESA);
        if (!homogeneo.LAYOUT_PALLET_HOMOGENEO.isNull() && homogeneo.ATIVO_HOMOGENEO) {
            Q_EMIT palletDaOrdem(1);
            return;
        }
        m_estacao.operador().MensagemPadrao(trEstacao("Não existe Layout Pallet Homogêneo configurado nos parametros "
                                                      "de produção ou o mesmo encontra-se Inativo!"),
                                            15, false);
        m_estacao.Habilita_Desabilita_Botoes(false);
        // Thrown from the after-open handler, so it surfaces from the Open inside
        // AbreOrdemProducao, after the message.
        throw env::SilentAbort();
    }
    Q_EMIT palletDaOrdem(0);
}

void Ordens::LimpaOrdens()
{
    Q_EMIT listaLimpa();
    // The window hears listaLimpa first; key list 9 is emptied before the reopen, so the previous
    // search's orders are not bound.
    session::LimpaClausulaIn(9);
    AbreOrdemProducao();
    // An empty list leaves id_item_tabela_pcp_new as it was.
    if (!Q_OrdemProducao.IsEmpty())
        id_item_tabela_pcp_new = db::toQString(OrdemAtual().ID_ITEM_TABELA_PCP);
}

OrdemProducao Ordens::OrdemAtual()
{
    return OrdemProducao::De(LinhaAtual(Q_OrdemProducao));
}

double Ordens::IdOrdemAtual()
{
    return Real(OrdemAtual().ID_TABELA_PCP);
}

db::Value Ordens::PrimeiraOrdem()
{
    Q_OrdemProducao.First();
    return OrdemAtual().ID_TABELA_PCP;
}

// ---------------------------------------------------------------- the product in its order item

void Ordens::AbreDetalhesProduto(const db::Value &ordem, const db::Value &item, const QString &codigo)
{
    // A null order is read as 0; the station's origin completes the key.
    LeDetalhes({ordem.isNull() ? db::Value::integer(0) : ordem, item, codigo, m_estacao.Origem});
}

void Ordens::ReabreDetalhesProduto()
{
    // Repeats m_ultimaLeitura only after FechaDetalhes; before any reading that key is all
    // defaults.
    if (!detalhesAbertos)
        LeDetalhes(m_ultimaLeitura);
}

void Ordens::LeDetalhes(const LeituraDetalhes &leitura)
{
    // If this throws, nothing below runs, so flags, record and last key all stay as before.
    std::optional<DetalhesProduto> lido =
        BuscaDetalhesProduto(leitura.ordem, leitura.item, leitura.codigo, leitura.origem);
    temDetalhes = lido.has_value();
    // Not found resets the record, so no field of an earlier product remains.
    detalhes = lido ? std::move(*lido) : DetalhesProduto();
    detalhesAbertos = true;
    m_ultimaLeitura = leitura;
}

void Ordens::FechaDetalhes()
{
    detalhesAbertos = false;
    temDetalhes = false;
    detalhes = DetalhesProduto();
}

// ---------------------------------------------------------------- the production day

db::DateTime Ordens::DataTurnoAtual()
{
    const ContextoEstacao &c = m_estacao.contexto();
    // The line's company when there is a line, else the session's; the parameters are reopened on
    // every call so the day-start hour is current.
    m_estacao.AbreParametros(c.temLinha ? db::Value::integer(c.linha.CODIGO_EMPRESA)
                                        : db::fromVariant(session::EmpresaAtual()));
    const ParametrosProducao &p = *m_estacao.parametros;
    return DataTurno(session::DataHoraServidor(), p.HORA_INICIO_DIA, p.HORA_TRANSACAO);
}

bool Ordens::DataImpressaoAlteravel() const
{
    return m_estacao.Origem == QLatin1String("T") || m_estacao.contexto().linha.PERMITE_ALT_DT_IMPRES_SD_PRD == 1;
}

void Ordens::AtualizaDataProducao(bool dataFixa, db::DateTime dataInformada, bool dataProducaoDataAbate)
{
    const bool tendal = m_estacao.Origem == QLatin1String("T");
    const DetalhesProduto &d = detalhes;

    // The shift date, unless the order item carries its production date.
    db::DateTime dia = DataTurnoAtual();
    // floor drops the time of day: a production date of 45000.6 gives the day 45000. The tendal
    // origin always uses the shift day.
    if (!tendal && !d.DATA_PRODUCAO.isNull())
        dia = std::floor(Real(d.DATA_PRODUCAO));
    data_producao = dia;

    // The print date follows the item unless the operator fixed it.
    if (dataFixa) {
        // A fixed date is taken as given, without floor and without dataImpressaoMudou;
        // data_producao is still updated above.
        p_data = dataInformada;
        return;
    }
    db::DateTime impressao = dia;
    // Precedence: label date, then production date, then the slaughter date only when
    // dataProducaoDataAbate is set; with none, the production day.
    if (!tendal) {
        if (!d.DATA_ETIQUETA.isNull())
            impressao = Real(d.DATA_ETIQUETA);
        else if (!d.DATA_PRODUCAO.isNull())
            impressao = Real(d.DATA_PRODUCAO);
        else if (dataProducaoDataAbate && !d.DATA_ABATE.isNull())
            impressao = Real(d.DATA_ABATE);
    }
    p_data = std::floor(impressao);
    Q_EMIT dataImpressaoMudou();
}

// ---------------------------------------------------------------- closing a complete item

void Ordens::VerificaQuantidadeProduzida()
{
    const DetalhesProduto &d = detalhes;
    const QuantidadeItem q = BuscaQuantidadeItem(d.ID_ITEM_TABELA_PCP, d.CODIGO_PRODUTO);
    if (ItemAtingiuPlanejado(q.PLANEJADO, q.PRODUZIDO))
        EncerraItemTabelaPcp(d.ID_ITEM_TABELA_PCP, d.SEQUENCIAL_PRODUTO);

    // Whether or not the item closed, the database decides on the whole order.
    const double ordem = IdOrdemAtual();
    // A zero id, as from an empty list, skips the order's closing.
    if (ordem != 0)
        EncerraOrdemProducao(ordem);
}

// ---------------------------------------------------------------- the product grid

void Ordens::atualizarGridProdutosProcessos(const QString &vNomeTerminal, TOrdemProdutosProcesso ordenacao,
                                            double filtraMinhaEstacao, double idProcessoProducao, double idTabelaPcp)
{
    // The current product is kept to find it again after the reopen.
    const db::Value produto =
        Q_SaldoProducao.Active() ? LinhaAtual(Q_SaldoProducao).valor(u"CODIGO_PRODUTO") : db::Value();
    const QStringList &blocos = BlocosOrdenacaoSaldo();
    Q_SaldoProducao.Close();
    // Every ordering block is switched off, then exactly the chosen one is switched on.
    session::AtivaBlocosSQL(Q_SaldoProducao, blocos, false);
    AplicaBinds(Q_SaldoProducao, {{QStringLiteral("ID_TABELA_PCP"), db::Value::real(idTabelaPcp)},
                                  {QStringLiteral("ID_PROCESSO"), db::Value::real(idProcessoProducao)},
                                  {QStringLiteral("FILTRO_MINHA_ESTACAO"), db::Value::real(filtraMinhaEstacao)},
                                  {QStringLiteral("NOME_COMPUTADOR"), db::fromQString(vNomeTerminal)}});
    // An index beyond the blocks falls on the nearest: 5 with three blocks gives block 2.
    const int bloco = std::clamp(int(ordenacao), 0, int(blocos.size()) - 1);
    session::AtivaBlocosSQL(Q_SaldoProducao, {blocos.at(bloco)}, true);
    Q_SaldoProducao.Open();
    if (!produto.isNull())
        Q_SaldoProducao.Locate(QStringLiteral("CODIGO_PRODUTO"), produto);
    // An empty result is closed, so the next call finds it inactive and has no product to find
    // again.
    if (Q_SaldoProducao.IsEmpty())
        Q_SaldoProducao.Close();
}

} // namespace station::core
