/*
 * Turns the state of a station core into a CaixaPesada value, and turns that value into the label
 * request. CaixaDaEstacao copies these out of the Estacao's parts: the order details, the lot
 * parameters (read again from the database), tares, dates, slaughter lots, internal labels and
 * station modes. MontaRequisicao then fills a labels::TEtiqueta from that value and a
 * ContextoEstacao alone, without touching the station. CaixaDoItem takes a fresh Estacao through
 * the station's own loading steps for one order item and then calls CaixaDaEstacao.
 * RequisicaoDoItem chains both on a station of its own. CaixaDaEstacao is not read-only: it writes
 * the lot's weight-validation switch back into the station's Pesagem.
 */
#include "station/core/requisicao.h"

#include "station/core/consulta.h"
#include "station/core/entrada.h"
#include "station/core/estacao.h"
#include "station/core/lotes.h"
#include "station/core/ordens.h"
#include "station/core/pesagem.h"
#include "station/core/regras_emissao.h"
#include "station/core/taras.h"
#include "station/core/texto.h"

#include "env/errors.h"
#include "labels/formato_numero.h"
#include "labels/layout_produto.h"
#include "labels/requisicao_item.h"
#include "session/u_orvek.h"

#include <cmath>

namespace station::core {

namespace {

// ---------------------------------------------------------------- statements

QVariant variante(const db::Value &v)
{
    // A null field is mapped to an invalid QVariant explicitly. Only non-null values go through
    // db::toVariant.
    return v.isNull() ? QVariant() : db::toVariant(v);
}

// The order item a box of estacao-label is made for.
struct ItemDaCaixa {
    double ID_TABELA_PCP = 0;
    double ID_LINHA_PRODUCAO = 0;
    QString CODIGO_PRODUTO;
    double GENERICA = 0;            // 1: the order has no programming date
    bool DATA_ETIQUETA_NULA = true; // the item fixes no label date
};

// Reads one order item joined to its order and its product. An unknown item id gives nullopt, and
// so does an item whose order or product is missing, because the inner joins drop the row. DECODE
// turns a null programming date into GENERICA 1 and any other date into 0. DATA_ETIQUETA is only
// tested for null.
std::optional<ItemDaCaixa> BuscaItemDaCaixa(double idItemTabelaPcp)
{
    const std::optional<Registro> r =
        Primeiro(QStringLiteral("SELECT /*PRG# 4902*/ I.ID_TABELA_PCP, T.ID_LINHA_PRODUCAO, P.CODIGO_PRODUTO,\n"
                                "       DECODE(T.DATA_PROGRAMACAO, NULL, 1, 0) GENERICA, I.DATA_ETIQUETA\n"
                                "  FROM ORVEK_PCP.ITEM_TABELA_PCP I\n"
                                "  JOIN ORVEK_PCP.TABELA_PCP T ON T.ID_TABELA_PCP = I.ID_TABELA_PCP\n"
                                "  JOIN ORVEK_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
                                " WHERE I.ID_ITEM_TABELA_PCP = :ID_ITEM_TABELA_PCP"),
                 {{QStringLiteral("ID_ITEM_TABELA_PCP"), db::Value::real(idItemTabelaPcp)}});
    if (!r)
        return std::nullopt;
    return ItemDaCaixa{r->real(QStringLiteral("ID_TABELA_PCP")), r->real(QStringLiteral("ID_LINHA_PRODUCAO")),
                       r->texto(QStringLiteral("CODIGO_PRODUTO")), r->real(QStringLiteral("GENERICA")),
                       r->nulo(QStringLiteral("DATA_ETIQUETA"))};
}

// Returns the whole LINHA_PRODUCAO row, converted by LinhaProducao::De. An id that matches no line
// gives nullopt, which CaixaDoItem reports as an unknown item.
std::optional<LinhaProducao> BuscaLinha(double idLinhaProducao)
{
    const std::optional<Registro> r = Primeiro(
        QStringLiteral(
            "SELECT /*PRG# 4902*/ * FROM ORVEK_PCP.LINHA_PRODUCAO WHERE ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO"),
        {{QStringLiteral("ID_LINHA_PRODUCAO"), db::Value::real(idLinhaProducao)}});
    if (!r)
        return std::nullopt;
    return LinhaProducao::De(*r);
}

// The workstation's first printer port.
QString PortaDaEstacao(qint64 codigoEmpresa, const QString &estacao)
{
    // ESTACAO is upper-cased in SQL and compared to the name exactly as bound; CaixaDoItem
    // upper-cases a station name given in the request. No parameter row yields an empty port, and
    // a stored port is trimmed.
    const std::optional<Registro> r =
        Primeiro(QStringLiteral("SELECT /*PRG# 4902*/ PORTA_IMPRESSORA_1 FROM ORVEK_PCP.PARAMETRO_BALANCA\n"
                                " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA AND UPPER(ESTACAO) = :ESTACAO"),
                 {{QStringLiteral("CODIGO_EMPRESA"), db::Value::integer(codigoEmpresa)},
                  {QStringLiteral("ESTACAO"), db::fromQString(estacao)}});
    return r ? r->texto(QStringLiteral("PORTA_IMPRESSORA_1")).trimmed() : QString();
}

// ---------------------------------------------------------------- the box of the station

void LotesDaCaixa(Estacao &e, const VistaCaixa &v, CaixaPesada &c)
{
    db::Query &Q_LoteAbate = e.lotes().Q_LoteAbate;
    // Slaughter lots are copied only when three things hold: the product details ask for them on
    // the label, the view has the slaughter-lot panel, and the query is open. Otherwise lotesAbate
    // stays false and MontaRequisicao sends no list.
    if (c.detalhes.LOTE_ABATE_ETIQUETA == 1 && v.painelLoteAbate && Q_LoteAbate.Active()) {
        c.lotesAbate = true;
        // Walks the whole open query from First, so its cursor ends at Eof. Each row gives the lot
        // number as text, plus the id and piece count as QVariants, with null fields made invalid.
        for (Q_LoteAbate.First(); !Q_LoteAbate.Eof(); Q_LoteAbate.Next()) {
            c.listaLoteAbate.push_back({Q_LoteAbate.FieldByName(QStringLiteral("NUMERO_LOTE")).AsString(),
                                        variante(Q_LoteAbate.FieldByName(QStringLiteral("ID_LOTE_ABATE")).value()),
                                        variante(Q_LoteAbate.FieldByName(QStringLiteral("QUANTIDADE_PECA")).value())});
        }
    }
    // Only a product that requires internal labels hands them over.
    db::Query &qEtq = e.entrada().qEtq;
    if (c.detalhes.EXIGE_ETIQUETA_INTERNA == 1 && qEtq.Active()) {
        for (qEtq.First(); !qEtq.Eof(); qEtq.Next())
            c.etiquetasInternas.push_back({variante(qEtq.FieldByName(QStringLiteral("ID")).value())});
    }
}

// Takes a snapshot of the recorded net, the standard weight actually read, every tare component
// and the weight band, so the request no longer depends on later changes to the station.
void PesosDaCaixa(Estacao &e, const VistaCaixa &v, CaixaPesada &c)
{
    const Taras &t = e.taras();
    c.pesoGravar = e.pesagem().Peso_Gravar;
    c.pesoPadraoReal = t.vPesoPadraoReal;
    c.tara = t.p_tara;
    c.pesoCarretilha = t.p_pesoCarretilha;
    c.pesoGancheira = t.p_pesoGancheira;
    c.pesoEmbalagemAgregado = t.peso_embalagem_agregado;
    c.taraAgregada = t.taraAgregada;
    c.taraEmbalagem = t.tara_embalagem;
    c.pesoEmbalagemExterna = t.peso_embalagem_externa;
    c.pesoMinimo = t.peso_minimo;
    c.pesoMaximo = t.peso_maximo;
    c.taraTotalVara = t.vTaraTotalVara;
    c.varas = v.varas;
    c.controlaPrateleira = t.controla_prateleira;
    c.tipoPrateleira = t.tipo_prateleira;
    // The entry's quantity is truncated toward zero, so 3.9 pieces becomes 3.
    c.pecas = int(std::trunc(e.entrada().p_quantidade));
    db::Query &recipientes = e.taras().Q_RecipienteIndustrial;
    // The container comes from the current row of the container list, and only when the view shows
    // that panel and the list has rows. A default view, as CaixaDoItem passes, never sets it.
    if (v.painelRecipiente && recipientes.Active() && !recipientes.IsEmpty()) {
        c.recipiente = RecipienteCaixa{recipientes.FieldByName(QStringLiteral("ID_RECIPIENTE_INDUSTRIAL")).AsFloat(),
                                       recipientes.FieldByName(QStringLiteral("PESO")).AsFloat()};
    }
}

// Fills unset station settings before copying. utiliza_rendimento is read once from configuration,
// and empty reprocessing and reclassification species default to REP and RCL. These defaults are
// written into the station itself, so they stay for later boxes.
void EstacaoDaCaixa(Estacao &e, CaixaPesada &c)
{
    if (!e.utiliza_rendimento.isValid())
        e.utiliza_rendimento = session::LeConfiguracao(QStringLiteral("utiliza_rendimento"));
    if (e.v_especieReprocessamento.isEmpty())
        e.v_especieReprocessamento = QStringLiteral("REP");
    if (e.v_especieReclassificacao.isEmpty())
        e.v_especieReclassificacao = QStringLiteral("RCL");
    c.operacao = e.Operacao;
    c.producao = e.producao;
    c.reimpressao = e.reimpressao;
    c.reprocessa = e.reprocessa;
    c.reclassifica = e.reclassifica;
    c.tipoMovimento = e.tipo_movimento;
    c.especieMovimento = e.v_especieMovimento;
    c.especieReprocessamento = e.v_especieReprocessamento;
    c.especieReclassificacao = e.v_especieReclassificacao;
    c.parametros = e.Parametros();
    // Only the configuration value 1 turns yield on; any other value, including one that does not
    // convert, gives false.
    c.utilizaRendimento = e.utiliza_rendimento.toInt() == 1;
    c.empresaEtiqueta = e.vEmpresaEtiqueta;
    c.idioma = e.idioma;
    c.idiomaPadrao = e.idioma_padrao;
    // An empty terminal name falls back to the machine's station name, the same rule
    // Taras::BuscaResumoProducao uses.
    c.nomeTerminal = e.nomeTerminal.isEmpty() ? session::NomeEstacao() : e.nomeTerminal;
}

} // namespace

// ---------------------------------------------------------------- statements of the request

bool ImprimirEtiqueta(const QString &codigoProduto, const std::optional<ProcessoCaixa> &processo)
{
    // Printing needs the product flag to equal exactly 1, so an unknown product prints nothing.
    // With no process (a line not in stages) the product flag decides alone; otherwise the process
    // must print too.
    const std::optional<Registro> r =
        Primeiro(QStringLiteral("SELECT /*PRG# 4902*/ IMPRIMIR_ETIQUETA_PRODUCAO FROM ORVEK_VEN.PRODUTO\n"
                                " WHERE CODIGO_PRODUTO = :CODIGO_PRODUTO"),
                 {{QStringLiteral("CODIGO_PRODUTO"), db::fromQString(codigoProduto)}});
    if (!r || r->inteiro(QStringLiteral("IMPRIMIR_ETIQUETA_PRODUCAO")) != 1)
        return false;
    return !processo || processo->IMPRIMIR_ETIQUETA;
}

// Gives nullopt when the process is not on that line.
std::optional<ProcessoCaixa> BuscaProcessoCaixa(double idLinhaProducao, double idProcesso)
{
    // The line's process; its siblings are the processes of the same stage.
    const std::optional<Registro> r = Primeiro(
        QStringLiteral("SELECT /*PRG# 4902*/ LP.ID_PROCESSO, SUBSTR(LP.AGRUPAR, 1, 1) AGRUPAR, LP.IMPRIMIR_ETIQUETA,\n"
                       "       (SELECT COUNT(1) FROM ORVEK_PCP.LINHA_PRODUCAO_PROCESSO I\n"
                       "         WHERE I.ID_LINHA_PRODUCAO = LP.ID_LINHA_PRODUCAO\n"
                       "           AND I.SEQUENCIA = LP.SEQUENCIA) POSSUI_PROCESSO_IRMAO\n"
                       "  FROM ORVEK_PCP.LINHA_PRODUCAO_PROCESSO LP\n"
                       " WHERE LP.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO\n"
                       "   AND LP.ID_PROCESSO = :ID_PROCESSO"),
        {{QStringLiteral("ID_LINHA_PRODUCAO"), db::Value::real(idLinhaProducao)},
         {QStringLiteral("ID_PROCESSO"), db::Value::real(idProcesso)}});
    if (!r)
        return std::nullopt;
    ProcessoCaixa p;
    // Holds only the first character, cut by SUBSTR in the query.
    p.AGRUPAR = r->texto(QStringLiteral("AGRUPAR"));
    p.ID_PROCESSO = r->real(QStringLiteral("ID_PROCESSO"));
    p.IMPRIMIR_ETIQUETA = r->inteiro(QStringLiteral("IMPRIMIR_ETIQUETA")) == 1;
    // The subquery counts every process of the line with the same sequence, itself included, so a
    // process alone in its stage gives 1.
    p.POSSUI_PROCESSO_IRMAO = int(r->inteiro(QStringLiteral("POSSUI_PROCESSO_IRMAO")));
    return p;
}

// ---------------------------------------------------------------- the box on the scale

CaixaPesada CaixaDaEstacao(Estacao &e, const VistaCaixa &vista)
{
    CaixaPesada c;
    const Ordens &o = e.ordens();
    const EntradaProduto &en = e.entrada();
    Lotes &l = e.lotes();

    c.codigoProduto = en.codigoProduto;
    c.temDetalhes = o.temDetalhes;
    c.detalhes = o.detalhes;
    c.ordemGenerica = o.generica == 0;
    // Return per piece needs loaded details; without them the details' flag is not consulted at
    // all.
    c.retornoPorPeca = o.temDetalhes && o.detalhes.RETORNO_MP_ETIQUETA_POR_PECA == 1;

    // The lot's parameters as the database has them now.
    c.numeroLote = NumeroDoTexto(l.lote().numero);
    // An absent parameter record makes raw-material return, weight validation and piece-count
    // validation all false.
    const std::optional<consultas::ParametroLote> &parametro = l.ReleParametroLote();
    c.loteRetornoMateriaPrima = parametro && parametro->RETORNO_MATERIA_PRIMA;
    // A lot without parameters validates no weight (the previous lot's switch goes).
    e.pesagem().validaPesoMinimoMaximo = parametro && parametro->VALIDA_PESO;
    c.validaPesoMinimoMaximo = e.pesagem().validaPesoMinimoMaximo;
    // VALIDA_QTDE_PECA must equal exactly 1, whereas VALIDA_PESO is used directly as a truth
    // value.
    c.validaQtdePeca = parametro && parametro->VALIDA_QTDE_PECA == 1;
    c.idParametroLote = l.parametro_lote;
    c.operacaoLote = l.operacao_lote;
    c.idLoteAnterior = l.id_lote_anterior;

    PesosDaCaixa(e, vista, c);
    c.dataProducao = o.data_producao;
    c.dataImpressa = o.p_data;
    LotesDaCaixa(e, vista, c);
    c.emEtapas = vista.painelProcesso;
    // The process is looked up only when the view shows the process panel. Otherwise processo
    // stays nullopt, and both ImprimirEtiqueta and MontaRequisicao treat the line as not in
    // stages.
    if (c.emEtapas)
        c.processo = BuscaProcessoCaixa(e.contexto().linha.ID_LINHA_PRODUCAO, e.contexto().processo.ID_PROCESSO);

    c.preEtiquetaID = en.vPreEtiquetasID;
    c.preEtiquetaLeitura = en.vPreEtiquetasEtiqueta;
    c.preEtiquetaQtdePecas = en.vPreEtiquetasQtdePecas;
    c.utilizaControlePC = en.utilizaControlePC;
    c.idPallet = vista.idPallet;
    // Modes and settings are copied last; EstacaoDaCaixa may write defaults into the station
    // first.
    EstacaoDaCaixa(e, c);
    return c;
}

// ---------------------------------------------------------------- the request

namespace {

// Packs the box's weights into a labels::TPesosCaixa for AplicaPesosCaixa. Per-piece return is
// sent only when the product asks for it and the lot's parameters allow raw-material return.
void PesosDaRequisicao(const CaixaPesada &c, int qtdEtq, labels::TEtiqueta &etq)
{
    labels::TPesosCaixa pesos;
    pesos.pesoGravar = c.pesoGravar;
    pesos.tara = c.tara;
    pesos.pesoCarretilha = c.pesoCarretilha;
    pesos.pesoGancheira = c.pesoGancheira;
    pesos.pesoEmbalagemAgregado = c.pesoEmbalagemAgregado;
    pesos.taraAgregada = c.taraAgregada;
    pesos.taraEmbalagem = c.taraEmbalagem;
    pesos.pesoEmbalagemExterna = c.pesoEmbalagemExterna;
    pesos.pecas = c.pecas;
    pesos.retornoPorPeca = c.retornoPorPeca && c.loteRetornoMateriaPrima;
    pesos.qtdEtiquetas = qtdEtq;
    labels::AplicaPesosCaixa(etq, pesos);
}

// Fills the product-level fields: piece limits, unit, language, print layouts, dates and order
// references. It takes the whole request because an inactive layout is also reported in
// layoutInativo, beside the label.
void ProdutoDaRequisicao(const CaixaPesada &c, const ContextoEstacao &contexto, RequisicaoCaixa &r)
{
    labels::TEtiqueta &etq = r.etiqueta;
    const DetalhesProduto &detalhe = c.detalhes;
    // Piece limits are rounded to the nearest integer, halves away from zero, so 4.5 gives 5 and
    // 4.4 gives 4.
    etq.qtdPcMinima = int(std::lround(detalhe.QTD_MINIMA_PECAS));
    etq.qtdPcMaxima = int(std::lround(detalhe.QTD_MAXIMA_PECAS));
    if (c.temDetalhes)
        etq.unidadeMedidaProduto = detalhe.TIPO_UNIDADE_MEDIDA;
    // A station language of 0 means none, so the default language is used; CaixaDoItem sets that
    // default from the item's ID_IDIOMA.
    etq.idIdioma = c.idioma != 0 ? QVariant(c.idioma) : QVariant(c.idiomaPadrao);
    const QVariant idTabelaPcp = db::toVariant(detalhe.ID_TABELA_PCP);
    const labels::TLayoutProduto layout = labels::BuscaLayoutImpressao(c.codigoProduto, idTabelaPcp);
    // An inactive layout is still used as the label's layout; its id is also handed back for the
    // caller to report.
    if (layout.inativo)
        r.layoutInativo = layout.idLayout;
    etq.idLayoutImpressao = layout.idLayout;
    etq.idLayoutImpressaoSecundaria = labels::buscaLayoutImpressaoSecundario(c.codigoProduto, idTabelaPcp);

    // Dates and the order from the product's details.
    etq.codigoProduto = c.codigoProduto;
    labels::TDatasProduto datas;
    // The decoded product code is the fallback. With details loaded, the item's own code replaces
    // it, and its sequential and validity and freezing days are added.
    if (c.temDetalhes) {
        etq.codigoProduto = db::toQString(detalhe.CODIGO_PRODUTO);
        etq.sequencialProduto = Real(detalhe.SEQUENCIAL_PRODUTO);
        datas.diasValidade = detalhe.DIAS_VALIDADE;
        datas.diasCongelamento = detalhe.DIAS_CONGELAMENTO;
    }
    // Origin T is passed on to the date rules. Validity date, slaughter date and sex are taken
    // from c.detalhes as they stand, even without details.
    datas.tendal = contexto.origem == QLatin1String("T");
    datas.dataValidade = db::toVariant(detalhe.DATA_VALIDADE);
    datas.dataAbate = db::toVariant(detalhe.DATA_ABATE);
    datas.sexo = db::toVariant(detalhe.SEXO);
    labels::AplicaDatasProduto(etq, datas);
    etq.idOrdemVenda = db::toVariant(detalhe.ID_ORDEM_VENDA);
    etq.sequencialPedido = db::toVariant(detalhe.SEQUENCIAL_PEDIDO);
    etq.idTabelaPcp = idTabelaPcp;
    etq.idItemTabelaPcp = db::toVariant(detalhe.ID_ITEM_TABELA_PCP);
}

// Sets the lot, validation and movement fields. Minimum and maximum piece validation share one
// switch, tare is always validated, and the packaging type is fixed at 1.
void LoteDaRequisicao(const CaixaPesada &c, const ContextoEstacao &contexto, labels::TEtiqueta &etq)
{
    etq.numeroLote = c.numeroLote;
    etq.validaPesoMinimoMaximo = c.validaPesoMinimoMaximo;
    etq.validaQtdMinima = etq.validaQtdMaxima = c.validaQtdePeca;
    etq.pesoMinimo = c.pesoMinimo;
    etq.pesoMaximo = c.pesoMaximo;
    etq.idParametroLote = c.idParametroLote;
    etq.tipoEmbalagem = 1;
    etq.validaTara = true;
    etq.idLinhaProducao = contexto.linha.ID_LINHA_PRODUCAO;
    // Production is flagged either by the station's production mode or by the screen operation PR.
    etq.producao = (c.producao || c.operacao == QLatin1String("PR")) ? 1 : 0;
    etq.reimpressao = c.reimpressao ? 1 : 0;
    etq.reprocessamento = c.reprocessa ? 1 : 0;
    etq.reclassificacao = c.reclassifica ? 1 : 0;
    // The previous lot is sent only when reprocessing; otherwise the field is an invalid QVariant.
    etq.idLoteAnteriorRep = c.reprocessa ? c.idLoteAnterior : QVariant();
    // CalculaMovimentoEtiqueta chooses the movement's species and type. It uses the lot's
    // operation, the reclassify mode, the three species, the station's movement type and the
    // reprocessing and reclassification parameters.
    const MovimentoEtiqueta movimento = CalculaMovimentoEtiqueta(
        c.operacaoLote, c.reclassifica, c.especieMovimento, c.especieReprocessamento, c.especieReclassificacao,
        c.tipoMovimento, db::toVariant(c.parametros.REPROCESSAMENTO), db::toVariant(c.parametros.RECLASSIFICACAO));
    etq.especieMovimento = movimento.especie;
    etq.tipoMovimento = movimento.tipo;
}

} // namespace

// Builds the request only from the const box value and the context, so the same box can be sent
// again, for instance only printed with somenteImpressao set. AplicaRecepcaoOrigem runs after
// every other field is set.
RequisicaoCaixa MontaRequisicao(const CaixaPesada &c, const ContextoEstacao &contexto, int qtdEtq,
                                const QString &numeroCaixa, bool somenteImpressao)
{
    RequisicaoCaixa r;
    labels::TEtiqueta &etq = r.etiqueta;
    const QString origemLinha = contexto.origem;
    // With a line in the context, the company is the line's; otherwise it is the session's current
    // company.
    const QVariant empresa =
        contexto.temLinha ? QVariant(qlonglong(contexto.linha.CODIGO_EMPRESA)) : session::EmpresaAtual();

    etq.geraLoteEntrada = true;
    // Automatic production is generated only for a pre-label with a positive id.
    etq.geraProducaoAutomatica = c.preEtiquetaID > 0;
    etq.PreEtiquetaID = c.preEtiquetaID;
    etq.PreEtiquetasLeitura = c.preEtiquetaLeitura;
    etq.PreEtiquetaQtdePecas = c.preEtiquetaQtdePecas;
    // validaTesteira is off when the box is only printed again.
    etq.validaTesteira = !somenteImpressao;
    // ImprimirEtiqueta queries the product; RequisicaoDoItem may switch this flag off afterwards.
    etq.imprimeTesteira = ImprimirEtiqueta(c.codigoProduto, c.processo);
    etq.pesoPadraoReal = c.pesoPadraoReal;
    etq.qtdEtiquetas = qtdEtq;
    PesosDaRequisicao(c, qtdEtq, etq);

    // The first box number (the company of the line).
    etq.codigoEmpresa = empresa;
    labels::AplicaNumeracao(etq, empresa, c.empresaEtiqueta, numeroCaixa);

    const ParametrosProducao &parametros = c.parametros;
    // Stocking applies to origins D and E when production stocking is on, and to M when
    // UTILIZA_ESTOCAGEM_MIUDOS is on. For example, origin M with only UTILIZA_ESTOCAGEM_PRODUCAO
    // set gives false. Taras::VerificaPrateleira applies the same rule.
    const bool estoca = ((origemLinha == QLatin1String("D") || origemLinha == QLatin1String("E")) &&
                         parametros.UTILIZA_ESTOCAGEM_PRODUCAO) ||
                        (origemLinha == QLatin1String("M") && parametros.UTILIZA_ESTOCAGEM_MIUDOS);
    // Shelves are updated only on a real recording, when the origin stocks and the product has
    // shelves.
    etq.atualizaPrateleira = !somenteImpressao && estoca && c.controlaPrateleira;
    etq.tipoPrateleira = c.tipoPrateleira;

    etq.codigoCliente = QVariant();
    etq.codigoProdutoSimilar = QVariant();
    etq.sequencialProdutoSimilar = QVariant();
    // A worked-out production day is cut to its whole day by floor, so 45123.75 becomes 45123.
    // Without one, the printed date is used as it is.
    etq.dataProducao = c.dataProducao ? std::floor(*c.dataProducao) : c.dataImpressa;
    etq.dataImpressa = c.dataImpressa;
    etq.OrdemProducaoGenerica = c.ordemGenerica;
    etq.utilizaRendimento = c.utilizaRendimento;
    etq.origemProcessoLinha = origemLinha;
    etq.operacaoProcessoTela = c.operacao;
    etq.validaPeso = true;
    ProdutoDaRequisicao(c, contexto, r);
    etq.portaImpressora = contexto.portaImpressora.trimmed();
    LoteDaRequisicao(c, contexto, etq);
    // The production location is sent only when the context uses one; otherwise the field is an
    // invalid QVariant.
    etq.idLocalProducao = contexto.usandoLocalProducao ? QVariant(contexto.idLocalProducao) : QVariant();

    etq.validaPcPrdRastreabilidade = c.utilizaControlePC;
    etq.nomeTerminal = c.nomeTerminal;
    // The pallet is set only when the view gave a valid one; otherwise etq.idPallet keeps its
    // default.
    if (c.idPallet.isValid())
        etq.idPallet = c.idPallet;

    // The slaughter-lot list is attached only when LotesDaCaixa marked the box.
    if (c.lotesAbate) {
        etq.atualizaLoteAbate = 1;
        etq.listaLoteAbate = c.listaLoteAbate;
    }
    if (c.processo) {
        etq.agruparProcesso = c.processo->AGRUPAR;
        etq.idProcesso = c.processo->ID_PROCESSO;
        // Only a count above 1, meaning at least one sibling in the stage, marks the label as
        // using production processes.
        etq.utilizaProcessoProducao = c.processo->POSSUI_PROCESSO_IRMAO > 1;
    }
    if (c.recipiente) {
        etq.idRecipienteIndustrial = c.recipiente->idRecipienteIndustrial;
        etq.pesoRecipiente = c.recipiente->peso;
    }
    etq.taraTotalVara = c.taraTotalVara;
    etq.qtdeVara = c.varas;
    etq.etiquetasInternas = c.etiquetasInternas;

    // Applied last, with whether the line requires a receiving order (its flag equal to 1).
    labels::AplicaRecepcaoOrigem(etq, contexto.linha.OBRIGA_ORDEM_RECEBIMENTO_OP == 1);
    return r;
}

// ---------------------------------------------------------------- a box of an order item

CaixaPesada CaixaDoItem(Estacao &e, const PedidoCaixaItem &pedido)
{
    // Looks up the item, then its line. A missing item and a missing line raise the same not-found
    // error, naming the item id.
    const std::optional<ItemDaCaixa> item = BuscaItemDaCaixa(pedido.idItemTabelaPcp);
    const std::optional<LinhaProducao> linha = item ? BuscaLinha(item->ID_LINHA_PRODUCAO) : std::nullopt;
    if (!item || !linha) {
        throw env::ModuleError(
            trEstacao("Item da Ordem de Produção %1 não encontrado!").arg(labels::NumeroTexto(pedido.idItemTabelaPcp)));
    }

    // The login's hand-over for the item's line.
    ContextoEstacao contexto;
    // Builds the context by hand from the current database user, the item's line, and the line's
    // process type as the origin.
    contexto.usuario = session::UsuarioBanco();
    contexto.temLinha = true;
    contexto.linha = *linha;
    contexto.origem = linha->TIPO_PROCESSO;
    // Trimmed and upper-cased so that it matches the upper-cased comparison in PortaDaEstacao.
    const QString estacao = pedido.estacao.trimmed().toUpper();
    contexto.portaImpressora = pedido.porta.trimmed();
    // A port given in the request wins. Otherwise the workstation's first port is used, for the
    // requested station or, when none was given, for the machine's.
    if (contexto.portaImpressora.isEmpty())
        contexto.portaImpressora =
            PortaDaEstacao(linha->CODIGO_EMPRESA, estacao.isEmpty() ? session::NomeEstacao() : estacao);
    // Later steps read the origin and line from the station (VerificaPrateleira reads
    // contexto().origem, for one), so the context goes in first.
    e.setContexto(contexto);

    // The station started on the line, as the window starts it.
    e.Inicia();
    e.AbreParametros();
    e.AssumeLinha(false);
    e.IniciaOrdens();
    // A requested station name replaces the terminal name after IniciaOrdens, so summaries and
    // labels carry it; an empty name keeps the machine's.
    if (!estacao.isEmpty())
        e.nomeTerminal = estacao;

    // The product entered and read in its order item.
    Ordens &o = e.ordens();
    // Decodes the item's product code as if it were the operator's entry.
    e.entrada().Decodifica(item->CODIGO_PRODUTO);
    // The order list holds the item's order, as the station's search leaves
    // it when it picks that order (the tares are those of the list's item).
    o.codigo_produto_new = item->CODIGO_PRODUTO;
    // IN clause 9 is cleared and then given only the item's order id, rounded to a 64-bit integer,
    // before AbreOrdemProducao. The order list therefore holds that one order.
    session::LimpaClausulaIn(9);
    session::InsereClausulaIn(9, QVariant(qint64(std::llround(item->ID_TABELA_PCP))));
    o.AbreOrdemProducao();
    // Locate is skipped on an empty list, which leaves no current order row.
    if (!o.Q_OrdemProducao.IsEmpty())
        o.Q_OrdemProducao.Locate(QStringLiteral("ID_TABELA_PCP"), db::Value::real(item->ID_TABELA_PCP));
    o.vIdTabelaPcP = item->ID_TABELA_PCP;
    o.generica = item->GENERICA;
    o.data_etiqueta_informada_op = !item->DATA_ETIQUETA_NULA;
    o.id_tabela_pcp_new = labels::NumeroTexto(item->ID_TABELA_PCP);
    o.id_item_tabela_pcp_new = labels::NumeroTexto(pedido.idItemTabelaPcp);
    // Opens the details for the order, item and product. This fills o.detalhes and temDetalhes,
    // which every step below reads.
    o.AbreDetalhesProduto(db::Value::real(item->ID_TABELA_PCP), db::Value::real(pedido.idItemTabelaPcp),
                          item->CODIGO_PRODUTO);
    const DetalhesProduto &d = o.detalhes;
    e.idioma_padrao = d.ID_IDIOMA;
    // Pieces come from the request, or else from the item's minimum rounded and never below 1. For
    // example, a minimum of 0 or 0.4 gives 1, and 2.6 gives 3.
    const int pecas = pedido.pecas ? *pedido.pecas : std::max(1, int(std::lround(d.QTD_MINIMA_PECAS)));
    e.entrada().setPecas(pecas);
    // The raw quantity is set too, because PesosDaCaixa reads p_quantidade.
    e.entrada().p_quantidade = pecas;
    e.entrada().AplicaDestino(d.OPERACAO, d.ID_ORDEM_VENDA);

    // The weight band of the product in its item, as the product's entry
    // applies it, and the lot of the item.
    const bool tendal = e.Origem == QLatin1String("T");
    e.taras().AplicaFaixaDePeso(d, tendal);
    if (!tendal)
        e.lotes().AplicaLoteDoItem(d);
    // The lot is looked up by order, item, operation and origin. When it is found with parameters,
    // its leftover-production flag goes to Taras, which then refuses a fixed standard weight.
    ChaveLote chave;
    chave.idTabelaPcp = item->ID_TABELA_PCP;
    chave.produtoNoItem = o.temDetalhes;
    chave.idTabelaPcpItem = d.ID_TABELA_PCP;
    chave.idItemTabelaPcp = d.ID_ITEM_TABELA_PCP;
    chave.operacao = e.Operacao;
    chave.origem = e.Origem;
    if (e.lotes().BuscaLote(chave) && e.lotes().parametro)
        e.taras().loteSobra = e.lotes().parametro->SOBRA_PRODUCAO;

    // Tares, the production day, the reading.
    e.taras().Atualiza_Tara(pecas);
    if (pedido.tara)
        e.taras().p_tara = *pedido.tara;
    // Runs after codigo_produto_new is set, because it looks up the product's shelves by that
    // code.
    e.taras().VerificaPrateleira();
    o.AtualizaDataProducao(false, 0, e.entrada().DataProducaoDataAbate);
    // The net is gross minus tare, each rounded by ArredondaPeso and the difference rounded again.
    // A negative result stops the box with an error.
    const double liquido =
        labels::ArredondaPeso(labels::ArredondaPeso(pedido.pesoBruto) - labels::ArredondaPeso(e.taras().p_tara));
    if (liquido < 0) {
        throw env::ModuleError(trEstacao("Peso Líquido inválido!") + QLatin1Char('\n') +
                               trEstacao("Verifique o peso para não ser negativo"));
    }
    // The net becomes the weight to record. The box is then read with an empty view: no slaughter
    // lots, process, container, rods or pallet.
    e.pesagem().Peso_Gravar = liquido;
    return CaixaDaEstacao(e, VistaCaixa());
}

// Each call builds its own module memory and station, so nothing carries over between items; the
// station is destroyed once the label is returned.
labels::TEtiqueta RequisicaoDoItem(Operador &operador, const PedidoCaixaItem &pedido)
{
    MemoriaModulo memoria;
    Estacao estacao(operador, memoria);
    const CaixaPesada caixa = CaixaDoItem(estacao, pedido);
    // Asks for the requested number of labels, an empty box number (so a new one is drawn) and a
    // real recording rather than a reprint.
    labels::TEtiqueta e = MontaRequisicao(caixa, estacao.contexto(), pedido.quantidade, QString(), false).etiqueta;
    // The request's imprime can only switch printing off; it cannot force a label that the product
    // or process does not print.
    e.imprimeTesteira = e.imprimeTesteira && pedido.imprime;
    return e;
}

} // namespace station::core
