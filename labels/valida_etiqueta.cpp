// The validations of the label worker: before a label is recorded and
// printed, the request is checked against the production order, the
// traceability balances, the box limits, the product's data and the dates.
// The checks are a table walked in one loop (kValidacoes): the first
// failing check clears validouEtq and shows its message; what an error inside
// a check does is written in its entry.

#include "labels/gera_etiqueta.h"

#include "db/query.h"
#include "labels/formato_numero.h"
#include "session/u_orvek.h"

#include <QCoreApplication>

#include <cmath>
#include <optional>

namespace labels {

namespace {

// Translations use the context "TGeraEtiquetaTesteira", so these messages share that class's
// translation entries.
QString trValida(const char *texto)
{
    return QCoreApplication::translate("TGeraEtiquetaTesteira", texto);
}

// Messages separate their lines with a carriage return.
const QChar CR = QLatin1Char('\r');

// A lookup of the shared routines whose error counts as "not found".
QVariant buscaOuNulo(const QString &tabela, const QString &campo, const QString &chave, const QVariant &valor,
                     const QString &condicao = QString())
{
    // Any exception from session::BuscaValor becomes an invalid QVariant. The nulo() test in the
    // callers therefore treats a failing lookup the same as a missing row.
    try {
        return session::BuscaValor(tabela, campo, chave, valor, condicao);
    } catch (...) {
        return QVariant();
    }
}

bool nulo(const QVariant &v)
{
    return !v.isValid() || v.isNull();
}

QString dataTexto(db::DateTime d)
{
    return db::toQDateTime(d).date().toString(QStringLiteral("dd/MM/yyyy"));
}

// Turns a request id into a bound value. A value that converts to a number binds as a real, so
// "123" binds as 123.0, while other text binds as a string and a null or invalid value binds
// empty.
db::Value idDe(const QVariant &v)
{
    if (nulo(v))
        return db::Value();
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? db::Value::real(d) : db::fromQString(v.toString());
}

// The statement of the remaining traceable pieces of an order item: the heads
// that entered the order's production less the pieces already labelled of the
// product, of its group and of its composition families.
void sqlPecasRestantes(db::Query &q)
{
    // One row for the item and product. The first part counts the heads that entered: deboning
    // weighings whose material belongs to the product's group, deboning weighings whose material
    // does not, and two counts of carcass weighings on the order's programmed date for the same
    // company. From that it subtracts the pieces already labelled. Adding 0.49999 before ROUND
    // rounds fractions up: 7 units at factor 2 give 3.5 + 0.49999, which becomes 4, while 6 at
    // factor 2 stays 3. In the group part, a lot whose item factor is null or 0 divides by 1.
    const QStringList linhas = {
        QStringLiteral("SELECT /*PRG #8214*/ ROUND("),
        // heads entered
        QStringLiteral("   ( (SELECT COUNT(1) FROM ORVEK_PEC.PESAGEM_DESOSSA PD"),
        QStringLiteral("        JOIN ORVEK_PCP.ORDEM_PRODUCAO OP ON OP.ID_ORDEM_PRODUCAO = PD.ID_ORDEM_PRODUCAO"),
        QStringLiteral("        JOIN ORVEK_PCP.LINHA_PRODUCAO LP ON LP.ID_LINHA_PRODUCAO = OP.ID_LINHA_PRODUCAO"),
        QStringLiteral("        JOIN ORVEK_VEN.PRODUTO PP ON PP.SEQUENCIAL_PRODUTO = PD.SEQUENCIAL_PRODUTO"),
        QStringLiteral("       WHERE OP.ID_TABELA_PCP = I.ID_TABELA_PCP AND LP.TIPO_PROCESSO = 'D'"),
        QStringLiteral(
            "         AND PP.CODIGO_MATERIAL IN (SELECT GM.CODIGO_MATERIAL FROM ORVEK_PCP.GRUPO_MATERIA_PRIMA GM"),
        QStringLiteral("                                     WHERE GM.ID_GRUPO = P.ID_GRUPO))"),
        QStringLiteral("   + (SELECT COUNT(1) FROM ORVEK_PEC.PESAGEM_DESOSSA PD"),
        QStringLiteral("        JOIN ORVEK_PCP.ORDEM_PRODUCAO OP ON OP.ID_ORDEM_PRODUCAO = PD.ID_ORDEM_PRODUCAO"),
        QStringLiteral("        JOIN ORVEK_PCP.LINHA_PRODUCAO LP ON LP.ID_LINHA_PRODUCAO = OP.ID_LINHA_PRODUCAO"),
        QStringLiteral("        LEFT JOIN ORVEK_VEN.PRODUTO PP ON PP.SEQUENCIAL_PRODUTO = PD.SEQUENCIAL_PRODUTO"),
        QStringLiteral("       WHERE OP.ID_TABELA_PCP = I.ID_TABELA_PCP AND LP.TIPO_PROCESSO = 'D'"),
        QStringLiteral("         AND NOT EXISTS (SELECT 1 FROM ORVEK_PCP.GRUPO_MATERIA_PRIMA GM"),
        QStringLiteral(
            "                          WHERE GM.ID_GRUPO = P.ID_GRUPO AND GM.CODIGO_MATERIAL = PP.CODIGO_MATERIAL))"),
        QStringLiteral("   + (SELECT COUNT(1) FROM ORVEK_PEC.CARCACA_PESAGEM CP"),
        QStringLiteral("        JOIN ORVEK_PEC.LOTE_ABATE LA ON LA.ID_LOTE_ABATE = CP.ID_LOTE_ABATE"),
        QStringLiteral(
            "        JOIN ORVEK_PEC.ORDEM_COMPRA_GADO OCG ON OCG.ID_ORDEM_COMPRA_GADO = LA.ID_ORDEM_COMPRA_GADO"),
        QStringLiteral("        JOIN ORVEK_PEC.REGISTRO_ABATE RA ON RA.ID_REGISTRO_ABATE = CP.ID_REGISTRO_ABATE"),
        QStringLiteral("        JOIN ORVEK_PCP.LINHA_PRODUCAO LC ON LC.ID_LINHA_PRODUCAO = CP.ID_LINHA_PRODUCAO"),
        QStringLiteral("        JOIN ORVEK_VEN.ORDEM_VENDA OV ON OV.ID_ORDEM_VENDA = CP.ID_ORDEM_VENDA"),
        QStringLiteral("        JOIN ORVEK_PEC.DESTINO_ABATE DA ON DA.ID_DESTINO_ABATE = OV.ID_DESTINO_ABATE"),
        QStringLiteral("       WHERE CP.ID_ITEM_TABELA_PCP = I.ID_ITEM_TABELA_PCP AND LC.TIPO_PROCESSO = 'M'"),
        QStringLiteral("         AND TRUNC(LA.DATA_ABATE) = TRUNC(NVL(T.DATA_PROGRAMACAO, T.DATA_CRIACAO))"),
        QStringLiteral("         AND LA.CODIGO_EMPRESA = T.CODIGO_EMPRESA"),
        QStringLiteral(
            "         AND ((DA.MODELO_RASTREABILIDADE = 'N' AND CP.RESULTADO_CLASSIFICACAO IN ('EX', 'NR'))"),
        QStringLiteral(
            "           OR (DA.MODELO_RASTREABILIDADE IN ('S', 'B') AND CP.RESULTADO_CLASSIFICACAO = 'EX')))"),
        QStringLiteral("   + (SELECT COUNT(1) FROM ORVEK_PEC.CARCACA_PESAGEM CP"),
        QStringLiteral("        JOIN ORVEK_PEC.LOTE_ABATE LA ON LA.ID_LOTE_ABATE = CP.ID_LOTE_ABATE"),
        QStringLiteral("        JOIN ORVEK_PCP.LINHA_PRODUCAO LC ON LC.ID_LINHA_PRODUCAO = CP.ID_LINHA_PRODUCAO"),
        QStringLiteral("        CROSS JOIN ORVEK_PEC.DESTINO_ABATE DA"),
        QStringLiteral("       WHERE CP.ID_ITEM_TABELA_PCP = I.ID_ITEM_TABELA_PCP AND LC.TIPO_PROCESSO = 'M'"),
        QStringLiteral("         AND CP.ID_ORDEM_VENDA IS NULL"),
        QStringLiteral("         AND TRUNC(LA.DATA_ABATE) = TRUNC(NVL(T.DATA_PROGRAMACAO, T.DATA_CRIACAO))"),
        QStringLiteral("         AND LA.CODIGO_EMPRESA = T.CODIGO_EMPRESA"),
        QStringLiteral("         AND DA.MERCADO_INTERNO = 1 AND DA.TIPO_DESTINO = 'D') )"),
        // pieces of the product, rounded up
        QStringLiteral(" - ( ROUND(NVL((SELECT SUM(L.QUANTIDADE) FROM ORVEK_PCP.LOTE_ENTRADA L"),
        QStringLiteral(
            "                WHERE L.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO AND L.ID_TABELA_PCP = I.ID_TABELA_PCP), 0)"),
        QStringLiteral("              / I.FATOR_RASTREABILIDADE_DESOSSA + 0.49999)"),
        // pieces of the group, each by its own item's factor
        QStringLiteral(
            "   + ROUND(NVL((SELECT SUM(L.QUANTIDADE / DECODE(NVL(IG.FATOR_RASTREABILIDADE_DESOSSA, 0), 0, 1,"),
        QStringLiteral("                                                 IG.FATOR_RASTREABILIDADE_DESOSSA))"),
        QStringLiteral("                  FROM ORVEK_PCP.LOTE_ENTRADA L"),
        QStringLiteral("                  JOIN ORVEK_VEN.PRODUTO PG ON PG.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO"),
        QStringLiteral(
            "                  LEFT JOIN ORVEK_PCP.ITEM_TABELA_PCP IG ON IG.ID_ITEM_TABELA_PCP = L.ID_ITEM_TABELA_PCP"),
        QStringLiteral("                 WHERE PG.ID_GRUPO = P.ID_GRUPO AND PG.CODIGO_PRODUTO <> P.CODIGO_PRODUTO"),
        QStringLiteral("                   AND L.ID_TABELA_PCP = I.ID_TABELA_PCP), 0), 2)"),
        // pieces of the compositions, rounded up
        QStringLiteral(
            "   + ROUND((NVL((SELECT MAX(TOT.QTD) FROM (SELECT L.SEQUENCIAL_PRODUTO, L.ID_TABELA_PCP, FC.SEQUENCIAL_PRODUTO PRODUTO_FC,"),
        QStringLiteral("                                                   SUM(L.QUANTIDADE) QTD"),
        QStringLiteral("                                              FROM ORVEK_PCP.LOTE_ENTRADA L"),
        QStringLiteral(
            "                                              JOIN ORVEK_VEN.PRODUTO PC ON PC.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO"),
        QStringLiteral(
            "                                              JOIN ORVEK_PCP.GRUPO GC ON GC.ID_GRUPO = PC.ID_GRUPO"),
        QStringLiteral(
            "                                              JOIN ORVEK_PCP.FAMILIA_COMPOSICAO FC ON FC.ID_FAMILIA = GC.ID_FAMILIA"),
        QStringLiteral(
            "                                             GROUP BY L.SEQUENCIAL_PRODUTO, L.ID_TABELA_PCP, FC.SEQUENCIAL_PRODUTO) TOT"),
        QStringLiteral(
            "                 WHERE TOT.PRODUTO_FC = P.SEQUENCIAL_PRODUTO AND TOT.ID_TABELA_PCP = I.ID_TABELA_PCP), 0)"),
        QStringLiteral("          + NVL((SELECT SUM(L.QUANTIDADE) FROM ORVEK_PCP.LOTE_ENTRADA L"),
        QStringLiteral("                   JOIN ORVEK_VEN.PRODUTO PC ON PC.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO"),
        QStringLiteral("                   JOIN ORVEK_PCP.GRUPO GC ON GC.ID_GRUPO = PC.ID_GRUPO"),
        QStringLiteral("                  WHERE L.ID_TABELA_PCP = I.ID_TABELA_PCP"),
        QStringLiteral(
            "                    AND GC.ID_FAMILIA IN (SELECT FC.ID_FAMILIA FROM ORVEK_PCP.FAMILIA_COMPOSICAO FC"),
        QStringLiteral("                                           WHERE FC.ID_GRUPO = P.ID_GRUPO)), 0))"),
        QStringLiteral("           / I.FATOR_RASTREABILIDADE_DESOSSA + 0.49999) ), 2) QUANTIDADE_PC_RESTANTE"),
        QStringLiteral("  FROM ORVEK_VEN.PRODUTO P"),
        QStringLiteral("  JOIN ORVEK_PCP.ITEM_TABELA_PCP I ON I.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO"),
        QStringLiteral("  JOIN ORVEK_PCP.TABELA_PCP T ON T.ID_TABELA_PCP = I.ID_TABELA_PCP"),
        QStringLiteral(" WHERE I.ID_ITEM_TABELA_PCP = :ID_ITEM_TABELA_PCP"),
        QStringLiteral("   AND P.CODIGO_PRODUTO = :CODIGO_PRODUTO"),
    };
    // Appended one line at a time to the query's SQL, in order.
    for (const QString &l : linhas)
        q.SQL.Add(l);
}

} // namespace

// Sums the entry lots traced to the receipt item. Received is the lots tied to a receipt item.
// Produced is the lots tied to a production order but not to a receipt item or a return lot. The
// balance is received minus produced. The inner join with the lots, and the filter on ignored
// items, mean an item that has no lots, or is marked to be ignored, yields no row.
TRastreioOrigem BuscaSaldoRastreioOrigem(const QVariant &idRecepcaoItemRastreado)
{
    db::Query q;
    q.SQL.Add(QStringLiteral("SELECT /*PRG #8214*/ R.ID_RECEPCAO_PRODUTO id_ordemRecebimento, R.DATA_RECEPCAO,"));
    q.SQL.Add(QStringLiteral(
        "       I.ID_RECEPCAO_ITEM_RASTREADO, PR.CODIGO_PRODUTO, SUBSTR(PR.DESCRICAO, 1, 40) DESCRICAO,"));
    q.SQL.Add(QStringLiteral("       I.NUMERO_INSPECAO, NVL(I.TIPO_DOCUMENTO, R.TIPO_DOCUMENTO) TIPO_DOCUMENTO,"));
    q.SQL.Add(QStringLiteral("       NVL(I.NUMERO_DOCUMENTO, R.NUMERO_DOCUMENTO) NUMERO_DOCUMENTO,"));
    q.SQL.Add(QStringLiteral("       I.DATA_PRODUCAO, I.DATA_VALIDADE, I.LOTE, PR.CODIGO_UNIDADE_MEDIDA,"));
    q.SQL.Add(QStringLiteral(
        "       SUM(CASE WHEN L.ID_ITEM_RECEPCAO_PRODUTO IS NOT NULL THEN L.PESO ELSE 0 END) Recepcionado,"));
    q.SQL.Add(
        QStringLiteral("       SUM(CASE WHEN L.ID_ITEM_RECEPCAO_PRODUTO IS NULL AND L.ID_TABELA_PCP IS NOT NULL"));
    q.SQL.Add(
        QStringLiteral("                 AND L.ID_ITEM_LOTE_DEVOLUCAO IS NULL THEN L.PESO ELSE 0 END) Produzido,"));
    q.SQL.Add(QStringLiteral("       SUM(CASE WHEN L.ID_ITEM_RECEPCAO_PRODUTO IS NOT NULL THEN L.PESO ELSE 0 END)"));
    q.SQL.Add(
        QStringLiteral("     - SUM(CASE WHEN L.ID_ITEM_RECEPCAO_PRODUTO IS NULL AND L.ID_TABELA_PCP IS NOT NULL"));
    q.SQL.Add(QStringLiteral("                 AND L.ID_ITEM_LOTE_DEVOLUCAO IS NULL THEN L.PESO ELSE 0 END) Saldo"));
    q.SQL.Add(QStringLiteral("  FROM ORVEK_PCP.RECEPCAO_ITEM_RASTREADO I"));
    q.SQL.Add(QStringLiteral("  JOIN ORVEK_VEN.RECEPCAO_PRODUTO R ON R.ID_RECEPCAO_PRODUTO = I.ID_RECEPCAO_PRODUTO"));
    q.SQL.Add(QStringLiteral("  JOIN ORVEK_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"));
    q.SQL.Add(QStringLiteral("  JOIN ORVEK_PCP.LOTE_ENTRADA L ON L.ID_RASTREIO_ORIGEM = I.ID_RECEPCAO_ITEM_RASTREADO"));
    q.SQL.Add(QStringLiteral(" WHERE NVL(I.IGNORAR_RECEPCAO, 0) = 0"));
    q.SQL.Add(QStringLiteral("   AND I.ID_RECEPCAO_ITEM_RASTREADO = :id_recepcao_item_rastreado"));
    q.SQL.Add(QStringLiteral(
        " GROUP BY R.ID_RECEPCAO_PRODUTO, R.DATA_RECEPCAO, I.ID_RECEPCAO_ITEM_RASTREADO, PR.CODIGO_PRODUTO,"));
    q.SQL.Add(QStringLiteral(
        "          SUBSTR(PR.DESCRICAO, 1, 40), I.NUMERO_INSPECAO, NVL(I.TIPO_DOCUMENTO, R.TIPO_DOCUMENTO),"));
    q.SQL.Add(QStringLiteral(
        "          NVL(I.NUMERO_DOCUMENTO, R.NUMERO_DOCUMENTO), I.DATA_PRODUCAO, I.DATA_VALIDADE, I.LOTE,"));
    q.SQL.Add(QStringLiteral("          PR.CODIGO_UNIDADE_MEDIDA"));
    q.ParamByName(QStringLiteral("id_recepcao_item_rastreado")).setValue(idDe(idRecepcaoItemRastreado));
    q.Open();
    TRastreioOrigem r;
    // With no row, the caller gets a default-constructed TRastreioOrigem.
    if (q.IsEmpty())
        return r;
    // The alias id_ordemRecebimento is unquoted, so Oracle returns it in upper case, and it is
    // read that way here.
    r.idOrdemRecebimento = q.FieldByName(QStringLiteral("ID_ORDEMRECEBIMENTO")).AsFloat();
    r.dataRecebimento = q.FieldByName(QStringLiteral("DATA_RECEPCAO")).AsDateTime();
    r.idRastreioOrigem = q.FieldByName(QStringLiteral("ID_RECEPCAO_ITEM_RASTREADO")).AsFloat();
    r.pesoRecepcionado = q.FieldByName(QStringLiteral("RECEPCIONADO")).AsFloat();
    r.pesoProduzido = q.FieldByName(QStringLiteral("PRODUZIDO")).AsFloat();
    r.saldoProduzir = q.FieldByName(QStringLiteral("SALDO")).AsFloat();
    r.unidadeMedida = q.FieldByName(QStringLiteral("CODIGO_UNIDADE_MEDIDA")).AsString();
    return r;
}

// ---------------------------------------------------------------- the checks

namespace {

// What a check sees: the worker's copy of the request and the server's time,
// read once when the validations start.
struct ContextoValidacao {
    // The worker whose connection the checks use, and its copy of the request.
    const TGeraEtiquetaTesteira &worker;
    const TEtiqueta &e;
    // Read once when the checks start, so every date check compares against the same server time.
    db::DateTime agora = 0;

    // The worker's own statements run on its connection.
    void prepara(db::Query &q) const { q.DatabaseName = worker.dataBaseNameThread; }
};

// A check's failure: its message, and its font size when it is not the entry's.
struct FalhaValidacao {
    QString texto;
    // 0 means the table entry's font size applies.
    int tamanhoFonte = 0;
};
using Resultado = std::optional<FalhaValidacao>;

Resultado falha(const QString &texto, int tamanhoFonte = 0)
{
    return FalhaValidacao{texto, tamanhoFonte};
}

// Traceable pieces left of the order item.
Resultado pecasRastreaveis(const ContextoValidacao &c)
{
    db::Query q;
    c.prepara(q);
    sqlPecasRestantes(q);
    q.ParamByName(QStringLiteral("CODIGO_PRODUTO")).setAsString(c.e.codigoProduto);
    q.ParamByName(QStringLiteral("ID_ITEM_TABELA_PCP")).setValue(idDe(c.e.idItemTabelaPcp));
    q.Open();
    // Pieces still available to label for the order item, from the statement built above.
    const double restante = q.FieldByName(QStringLiteral("QUANTIDADE_PC_RESTANTE")).AsFloat();
    auto texto = [&](double informada) {
        return trValida("Rastreabilidade Ativada para esta OP!") + CR + CR +
               trValida("Quantidade de Peças informada (%1) ultrapassou a quantidade restante possível(%2) "
                        "em Relação a Matéria Prima que Entrou na Produção!")
                   .arg(NumeroTexto(informada), NumeroTexto(restante));
    };
    // A raw-material return label compares its label count first. Every label then compares its
    // piece count. For example, with 3 pieces left and qtdPC 5, the label fails with the message
    // "informada (5) … restante (3)".
    if (c.e.etiquetaRetornoMateriaPrima && restante < c.e.qtdEtiquetas)
        return falha(texto(c.e.qtdEtiquetas));
    if (restante < c.e.qtdPC)
        return falha(texto(c.e.qtdPC));
    return {};
}

// The factory code a carcass-rail line prints in its box numbers.
Resultado codigoFabrica(const ContextoValidacao &c)
{
    // A code made only of spaces counts as missing; the line's id is appended to the message.
    if (c.e.imprimeCodigoFabricaCodBar && c.e.codigoFabricaCodBar.trimmed().isEmpty()) {
        return falha(trValida("É necessário parametrizar o Código de Fábrica no Cadastro de Linhas de Produção! "
                              "Linha código => ") +
                     NumeroTexto(c.e.idLinhaProducao));
    }
    return {};
}

Resultado ordemInformada(const ContextoValidacao &c)
{
    // The order counts as given only if its id is found in the order table; a lookup error counts
    // as not given.
    const QVariant ordem = buscaOuNulo(QStringLiteral("ORVEK_PCP.TABELA_PCP"), QStringLiteral("ID_TABELA_PCP"),
                                       QStringLiteral("ID_TABELA_PCP"), c.e.idTabelaPcp);
    if (nulo(ordem))
        return falha(trValida("Ordem de Produção não informada!") + CR + trValida("É necessário Informar!"));
    return {};
}

Resultado loteInformado(const ContextoValidacao &c)
{
    // The lot is checked the same way, against the lot parameters; a failing lookup also reads as
    // no lot.
    const QVariant lote = buscaOuNulo(QStringLiteral("ORVEK_PCP.PARAMETRO_LOTE"), QStringLiteral("Numero_Lote"),
                                      QStringLiteral("Numero_Lote"), c.e.numeroLote);
    if (nulo(lote))
        return falha(trValida("Informe o Lote!"));
    return {};
}

Resultado produtoInformado(const ContextoValidacao &c)
{
    // Only spaces count as no product.
    if (c.e.codigoProduto.trimmed().isEmpty())
        return falha(trValida("Informe o Produto!"));
    return {};
}

Resultado pecasInformadas(const ContextoValidacao &c)
{
    // Only exactly zero fails here; the minimum and maximum checks below apply when they are
    // enabled.
    if (c.e.qtdPC == 0)
        return falha(trValida("Informe a Quantidade de Peças!"));
    return {};
}

Resultado taraNaoNegativa(const ContextoValidacao &c)
{
    // Runs only when validaTara is set; a tare of zero passes.
    if (c.e.validaTara && c.e.tara < 0)
        return falha(trValida("Tara inválida, não pode ser negativa!"));
    return {};
}

// Exactly zero: a negative weight passes here.
Resultado pesoNaoZerado(const ContextoValidacao &c)
{
    if (c.e.validaPeso && c.e.pesoLiquido == 0)
        return falha(trValida("Peso inválido!") + CR + trValida("Peso 0(zerado)!"));
    return {};
}

Resultado pecasMinimas(const ContextoValidacao &c)
{
    // The minimum itself passes: with a minimum of 4, qtdPC 4 passes and 3 fails.
    if (c.e.validaQtdMinima && c.e.qtdPC < c.e.qtdPcMinima) {
        return falha(trValida("Quantidade inferior à quantidade mínima exigida para cada caixa!") + CR +
                     trValida("( Mínimo: %1 )").arg(c.e.qtdPcMinima));
    }
    return {};
}

Resultado pecasMaximas(const ContextoValidacao &c)
{
    // The maximum itself passes; only a larger quantity fails.
    if (c.e.validaQtdMaxima && c.e.qtdPC > c.e.qtdPcMaxima) {
        return falha(trValida("Quantidade superior à quantidade máxima permitida para cada caixa! ( Máximo: %1 )")
                         .arg(c.e.qtdPcMaxima));
    }
    return {};
}

// The order item is paused, finished or produced by hand.
Resultado situacaoItem(const ContextoValidacao &c)
{
    db::Query q;
    c.prepara(q);
    q.SQL.Add(QStringLiteral("select /*PRG #8214*/ i.situacao, i.quantidade_produzida"));
    q.SQL.Add(QStringLiteral("  from ORVEK_PCP.ITEM_TABELA_PCP i, ORVEK_VEN.PRODUTO p"));
    q.SQL.Add(QStringLiteral(" where i.sequencial_produto = p.sequencial_produto"));
    q.SQL.Add(QStringLiteral("   and i.id_item_tabela_pcp = :id_item_tabela_pcp"));
    q.SQL.Add(QStringLiteral("   and p.codigo_produto = :codigo_produto"));
    q.ParamByName(QStringLiteral("id_item_tabela_pcp")).setValue(idDe(c.e.idItemTabelaPcp));
    q.ParamByName(QStringLiteral("codigo_produto")).setAsString(c.e.codigoProduto);
    q.Open();
    const QString situacao = q.FieldByName(QStringLiteral("SITUACAO")).AsString();
    // Situation "P" and situation "C" each stop the label with their own message; any other
    // situation goes on to the manual-production test.
    if (situacao == QLatin1String("P"))
        return falha(trValida("Item em Pausa!"));
    if (situacao == QLatin1String("C"))
        return falha(trValida("Item já concluído!"));
    // Any manual production quantity above zero blocks the label, and the message uses font 18
    // instead of the entry's 35. An error inside this check becomes a failure showing the error's
    // own text in font 12.
    if (q.FieldByName(QStringLiteral("QUANTIDADE_PRODUZIDA")).AsFloat() > 0) {
        return falha(trValida("Operação não permitida! Já existe lançamento de produção manual para este "
                              "produto %1 e OP %2 !")
                         .arg(c.e.codigoProduto, session::VariantParaTexto(c.e.idTabelaPcp)),
                     18);
    }
    return {};
}

// Programmed quantity: the label that passes the item's quantity plus
// tolerance is its last one, and the item is closed (a return label fails).
Resultado quantidadeProgramada(const ContextoValidacao &c)
{
    const TEtiqueta &e = c.e;
    db::Query q;
    c.prepara(q);
    q.SQL.Add(QStringLiteral("select /*PRG #8214*/ count(1) quantidade, sum(l.peso) peso, i.situacao,"));
    // The limit includes the tolerance: 100 to produce with a 5% tolerance gives 105.
    q.SQL.Add(QStringLiteral(
        "       i.quantidade_produzir + ((i.quantidade_produzir * nvl(i.tolerancia,0))/100) quantidade_produzir"));
    q.SQL.Add(QStringLiteral("  from ORVEK_VEN.PRODUTO p, ORVEK_PCP.LOTE_ENTRADA l, ORVEK_PCP.ITEM_TABELA_PCP i"));
    q.SQL.Add(QStringLiteral(" where l.id_tabela_pcp = i.id_tabela_pcp"));
    q.SQL.Add(QStringLiteral("   and l.sequencial_produto = p.sequencial_produto"));
    q.SQL.Add(QStringLiteral("   and i.sequencial_produto = p.sequencial_produto"));
    q.SQL.Add(QStringLiteral("   and l.id_tabela_pcp = :id_tabela_pcp"));
    q.SQL.Add(QStringLiteral("   and p.codigo_produto = :codigo_produto"));
    q.SQL.Add(QStringLiteral("   and l.id_item_tabela_pcp = :id_item_tabela_pcp"));
    q.SQL.Add(QStringLiteral("   and i.id_item_tabela_pcp = :id_item_tabela_pcp"));
    q.SQL.Add(QStringLiteral(" group by i.situacao, i.quantidade_produzir, i.tolerancia"));
    q.ParamByName(QStringLiteral("id_tabela_pcp")).setValue(idDe(e.idTabelaPcp));
    q.ParamByName(QStringLiteral("codigo_produto")).setAsString(e.codigoProduto);
    q.ParamByName(QStringLiteral("id_item_tabela_pcp")).setValue(idDe(e.idItemTabelaPcp));
    q.Open();
    // Only an item in situation "A" is checked; an item with no lots yet returns no row and
    // passes.
    if (q.IsEmpty() || q.FieldByName(QStringLiteral("SITUACAO")).AsString() != QLatin1String("A"))
        return {};
    double total = 0;
    // For a product not counted in units, this label's weight is added: the return weight for a
    // return label, otherwise the net weight. For unit "U", the label count is added instead:
    // qtdEtiquetas for a return label, otherwise 1.
    if (e.unidadeMedidaProduto != QLatin1String("U")) {
        total = q.FieldByName(QStringLiteral("PESO")).AsFloat() +
                (e.etiquetaRetornoMateriaPrima ? e.pesoRetornoMateriaPrima : e.pesoLiquido);
    } else {
        total = q.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat() +
                (e.etiquetaRetornoMateriaPrima ? e.qtdEtiquetas : 1);
    }
    // For example, with a limit of 105 and 104 already labelled, this label makes 105 and passes
    // without closing the item. At 105 already, it makes 106, so the item is set to "C".
    if (q.FieldByName(QStringLiteral("QUANTIDADE_PRODUZIR")).AsFloat() >= total)
        return {};
    db::Query u;
    c.prepara(u);
    // The normal label that passes the limit still goes through; the next label then fails the
    // item-situation check with "Item já concluído!". Any error in this check lets the label pass.
    u.SQL.Add(QStringLiteral("update /*PRG #8214*/ ORVEK_PCP.ITEM_TABELA_PCP set situacao = 'C'"));
    u.SQL.Add(QStringLiteral(" where id_item_tabela_pcp = :id_item_tabela_pcp"));
    u.SQL.Add(QStringLiteral("   and sequencial_produto = :sequencial_produto"));
    u.ParamByName(QStringLiteral("id_item_tabela_pcp")).setValue(idDe(e.idItemTabelaPcp));
    u.ParamByName(QStringLiteral("sequencial_produto")).setAsFloat(e.sequencialProduto);
    u.ExecSQL();
    if (e.etiquetaRetornoMateriaPrima)
        return falha(trValida("Peso do retorno Matéria-Prima, ultrapassou o item programado na OP!"));
    return {};
}

// The product's description in the label's language.
Resultado idiomaProduto(const ContextoValidacao &c)
{
    QVariant descricao;
    bool ok = false;
    // The language must convert to a number and must not be null. Otherwise no lookup runs,
    // descricao stays invalid, and the check fails.
    const double idioma = c.e.idIdioma.toDouble(&ok);
    if (ok && !nulo(c.e.idIdioma)) {
        descricao = buscaOuNulo(QStringLiteral("ORVEK_VEN.PRODUTO_PCP"), QStringLiteral("DESCRICAO"),
                                QStringLiteral("SEQUENCIAL_PRODUTO"), c.e.sequencialProduto,
                                QStringLiteral("ID_IDIOMA = ") + NumeroTexto(idioma));
    }
    // A description that is found but empty fails as well.
    if (nulo(descricao) || descricao.toString().isEmpty())
        return falha(trValida("Idioma não cadastrado para o produto selecionado!"));
    return {};
}

// Weight range, bounds included.
Resultado faixaPeso(const ContextoValidacao &c)
{
    const TEtiqueta &e = c.e;
    // Both limits are accepted: with a range of 1.000 to 5.000 kg, 5.000 passes and 5.001 fails.
    // Both limits appear in the message in the "0.000 Kg" format.
    if (e.pesoLiquido > e.pesoMaximo || e.pesoLiquido < e.pesoMinimo) {
        return falha(trValida("Peso inválido!") + CR + trValida("Deve estar entre ") +
                     FormatFloat(QStringLiteral("0.000 Kg"), e.pesoMinimo) + trValida(" e ") +
                     FormatFloat(QStringLiteral("0.000 Kg"), e.pesoMaximo));
    }
    return {};
}

// Stock horizon of the production date.
Resultado horizonteEstoque(const ContextoValidacao &c)
{
    db::Query q;
    c.prepara(q);
    q.SQL.Add(QStringLiteral("SELECT /*PRG #8214*/ NVL(dias_futuros_estoque,0) DIAS_FUTUROS_ESTOQUE"));
    q.SQL.Add(QStringLiteral("  FROM ORVEK_VEN.PRODUTO pr, ORVEK_MAT.ALMOXARIFADO a, orvek_mat.parametro_materiais p"));
    q.SQL.Add(QStringLiteral(" WHERE p.codigo_empresa = a.codigo_empresa"));
    q.SQL.Add(QStringLiteral("   AND a.codigo_almoxarifado = pr.codigo_almoxarifado"));
    q.SQL.Add(QStringLiteral("   AND pr.codigo_produto = :codigo_produto"));
    q.ParamByName(QStringLiteral("codigo_produto")).setAsString(c.e.codigoProduto);
    q.Open();
    // A product with no stock parameters row passes; an error in this check also lets the label
    // pass.
    if (q.IsEmpty())
        return {};
    // floor keeps whole days, so times of day are ignored. Today plus 3 future days accepts
    // production up to the third day ahead and fails on the fourth. A null parameter reads as 0,
    // so only dates up to today pass.
    const double limite = std::floor(c.agora) + q.Fields(0).AsFloat();
    if (std::floor(c.e.dataProducao) <= limite)
        return {};
    return falha(trValida("Data de Produção(%1) inválida!!").arg(dataTexto(c.e.dataProducao)) + CR +
                 trValida("A maior data possível setada nos parâmetros de Materiais (parâmetro \"Dias "
                          "Futuro Estoque\") é %1.")
                     .arg(dataTexto(limite)) +
                 CR + trValida("Altere o parâmetro ou modifique a data de produção na Ordem de Produção."));
}

// Expiry, date and time.
Resultado validade(const ContextoValidacao &c)
{
    // Time of day counts here: an expiry earlier today than the server's current time already
    // fails.
    if (c.e.dataValidade < c.agora)
        return falha(trValida("Data de Validade(%1) inválida!!").arg(dataTexto(c.e.dataValidade)));
    return {};
}

// The order started by production control (an error counts as started).
Resultado ordemIniciada(const ContextoValidacao &c)
{
    db::Query q;
    c.prepara(q);
    q.SQL.Add(QStringLiteral("SELECT /*PRG #8214*/ substr(ORVEK_PCP.pkg_historico_horas_tabela_pcp.situacao_tabela_pcp("
                             ":id_tabela_pcp),1,30) situacao FROM dual"));
    q.ParamByName(QStringLiteral("id_tabela_pcp")).setValue(idDe(c.e.idTabelaPcp));
    q.Open();
    // The situation is asked of a database package, limited to 30 characters, and any text other
    // than "Iniciada" fails. Deboning with yield and return labels both use this check, and an
    // error in it lets the label pass.
    if (q.FieldByName(QStringLiteral("SITUACAO")).AsString() != QLatin1String("Iniciada"))
        return falha(trValida("Ordem de Produção não Iniciada pelo Controle de Produção!"));
    return {};
}

// The product's yield parameter.
Resultado parametroRendimento(const ContextoValidacao &c)
{
    db::Query q;
    c.prepara(q);
    // At least one row must link the product, through its group and family, to a raw-material
    // family, its material and a product of that material. No row means no yield parameter, and
    // the label fails.
    q.SQL.Add(QStringLiteral("select /*PRG #8214*/ 1"));
    q.SQL.Add(QStringLiteral("  from ORVEK_VEN.PRODUTO p, ORVEK_PCP.GRUPO g, ORVEK_PCP.FAMILIA f,"));
    q.SQL.Add(QStringLiteral("       ORVEK_PCP.FAMILIA_MATERIA_PRIMA mp, ORVEK_MAT.MATERIAL m, ORVEK_VEN.PRODUTO pmp"));
    q.SQL.Add(QStringLiteral(" where p.sequencial_produto = :sequencial_produto"));
    q.SQL.Add(QStringLiteral("   and g.id_grupo = p.id_grupo"));
    q.SQL.Add(QStringLiteral("   and f.id_familia = g.id_familia"));
    q.SQL.Add(QStringLiteral("   and mp.id_familia = f.id_familia"));
    q.SQL.Add(QStringLiteral("   and m.codigo_material = mp.codigo_material"));
    q.SQL.Add(QStringLiteral("   and pmp.codigo_material = m.codigo_material"));
    q.ParamByName(QStringLiteral("sequencial_produto")).setAsFloat(c.e.sequencialProduto);
    q.Open();
    if (!q.IsEmpty())
        return {};
    return falha(
        trValida("Rendimento ativado!!!") + CR +
        trValida("Produto %1 não possui \"parâmetro de rendimento\" cadastrado.").arg(c.e.codigoProduto.trimmed()) +
        CR + trValida("Processo abortado!"));
}

// Balance of the traced receipt of origin.
Resultado saldoRastreioOrigem(const ContextoValidacao &c)
{
    const TEtiqueta &e = c.e;
    const TRastreioOrigem r = BuscaSaldoRastreioOrigem(e.idRastreioOrigem);
    // Only receipts measured in KG are checked.
    if (r.unidadeMedida.toUpper() != QLatin1String("KG"))
        return {};
    // A return label fails when the balance is below the return weight; any other label fails when
    // its net weight is above the balance. An equal value passes both ways: with a balance of 10,
    // a net weight of 10 passes and 10.01 fails.
    const bool insuficiente =
        e.etiquetaRetornoMateriaPrima ? r.saldoProduzir < e.pesoRetornoMateriaPrima : e.pesoLiquido > r.saldoProduzir;
    if (!insuficiente)
        return {};
    return falha(trValida("Atenção! Saldo a produzir insuficiente! Quantidade recepcionada: %1 Kg, Quantidade "
                          "Produzida %2 Kg. Ordem de Recebimento %3 de %4 ID. Rastreio: %5")
                     .arg(FormatFloat(QStringLiteral("#####0.00"), r.pesoRecepcionado),
                          FormatFloat(QStringLiteral("#####0.00"), r.pesoProduzido), NumeroTexto(r.idOrdemRecebimento),
                          dataTexto(r.dataRecebimento), NumeroTexto(r.idRastreioOrigem)));
}

// What is left to return of the raw material that entered the order.
Resultado saldoRetorno(const ContextoValidacao &c)
{
    const TEtiqueta &e = c.e;
    db::Query q;
    c.prepara(q);
    // Works per production order of the order table. The input is the weight of deboning weighings
    // whose part type is configured as a return for this product in the company's parameters,
    // minus the returns already made for that order.
    q.SQL.Add(QStringLiteral("SELECT /*PRG #8214*/ X.ID_ORDEM_PRODUCAO, X.PESO_ENTRADA,"));
    q.SQL.Add(QStringLiteral("       X.PESO_ENTRADA - NVL(X.PESO_RETORNO, 0) SALDO_RETORNO"));
    q.SQL.Add(QStringLiteral("  FROM (SELECT OP.ID_ORDEM_PRODUCAO,"));
    q.SQL.Add(QStringLiteral("               NVL((SELECT SUM(PD.PESO) FROM ORVEK_PEC.PESAGEM_DESOSSA PD"));
    q.SQL.Add(QStringLiteral(
        "                      JOIN ORVEK_VEN.PRODUTO PP ON PP.SEQUENCIAL_PRODUTO = PD.SEQUENCIAL_PRODUTO"));
    q.SQL.Add(QStringLiteral("                     WHERE PD.ID_ORDEM_PRODUCAO = OP.ID_ORDEM_PRODUCAO"));
    q.SQL.Add(QStringLiteral("                       AND PP.ID_TIPO_PECA IN (SELECT PPR.ID_TIPO_PECA_RETORNO"));
    q.SQL.Add(QStringLiteral("                             FROM ORVEK_PCP.PARAMETROS_PRODUTO_RETORNO PPR"));
    q.SQL.Add(QStringLiteral(
        "                             JOIN ORVEK_PCP.PARAMETROS PA ON PA.ID_PARAMETROS = PPR.ID_PARAMETROS"));
    q.SQL.Add(QStringLiteral("                            WHERE PPR.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO"));
    q.SQL.Add(
        QStringLiteral("                              AND PA.CODIGO_EMPRESA = T.CODIGO_EMPRESA)), 0) PESO_ENTRADA,"));
    q.SQL.Add(
        QStringLiteral("               (SELECT SUM(EDR.PESO_RETORNO) FROM ORVEK_PEC.ENTRADA_DESOSSA_RETORNO EDR"));
    q.SQL.Add(QStringLiteral("                 WHERE EDR.ID_ORDEM_PRODUCAO = OP.ID_ORDEM_PRODUCAO) PESO_RETORNO"));
    q.SQL.Add(QStringLiteral("          FROM ORVEK_PCP.ORDEM_PRODUCAO OP"));
    q.SQL.Add(QStringLiteral("          JOIN ORVEK_PCP.TABELA_PCP T ON T.ID_TABELA_PCP = OP.ID_TABELA_PCP"));
    q.SQL.Add(QStringLiteral("         WHERE OP.ID_TABELA_PCP = :ID_TABELA_PCP) X"));
    // Sorted by descending balance, so only the order with the largest balance is compared.
    q.SQL.Add(QStringLiteral(" ORDER BY SALDO_RETORNO DESC"));
    q.ParamByName(QStringLiteral("ID_TABELA_PCP")).setValue(idDe(e.idTabelaPcp));
    q.ParamByName(QStringLiteral("SEQUENCIAL_PRODUTO")).setAsFloat(e.sequencialProduto);
    q.Open();
    if (q.IsEmpty())
        return {};
    const double saldo = q.FieldByName(QStringLiteral("SALDO_RETORNO")).AsFloat();
    // For example, with a balance of 20 kg and a return of 25 kg, the label fails asking for at
    // least 5.000 kg more in the production's input.
    if (saldo - e.pesoRetornoMateriaPrima >= 0)
        return {};
    return falha(trValida("Atenção! Não há saldo para realizar o Retorno de Estoque. Para esta operação é "
                          "necessário que exista ao menos %1Kg lançados na Entrada da Produção !")
                     .arg(FormatFloat(QStringLiteral("#,##0.000"), e.pesoRetornoMateriaPrima - saldo)));
}

// What an error inside a check does.
enum class ErroValidacao {
    Propaga,         // not caught here: the request ends (also for the checks that raise no error)
    FalhaSilenciosa, // the label fails without a message
    MostraTexto,     // the label fails with the error's own text (font 12)
    Ignora           // the check passes
};

// One entry of the validations, in their order.
struct TValidacao {
    const char *nome;
    // The first and the last table entries are the only ones that set this.
    bool sempre; // runs after an earlier check failed too (the others only while the label is valid)
    // Null means the entry applies to every label, as the expiry entry does.
    bool (*aplica)(const TEtiqueta &e);
    Resultado (*verifica)(const ContextoValidacao &c);
    int tamanhoFonte; // of its message
    ErroValidacao erro;
};

bool carcaca(const TEtiqueta &e)
{
    return e.origemProcessoLinha == QLatin1String("T");
}

bool naoCarcaca(const TEtiqueta &e)
{
    return !carcaca(e);
}

// Deboning ("D") lines that use yield; both the order-started check and the yield-parameter check
// depend on this.
bool desossaComRendimento(const TEtiqueta &e)
{
    return e.utilizaRendimento && e.origemProcessoLinha == QLatin1String("D");
}

// The checks in order. A carcass-rail line ("T") checks its factory code and
// skips the order, lot, piece, weight and language checks.
const TValidacao kValidacoes[] = {
    {"pecas rastreaveis", true, [](const TEtiqueta &e) { return e.validaPcPrdRastreabilidade; }, pecasRastreaveis, 18,
     ErroValidacao::FalhaSilenciosa},
    {"codigo de fabrica", false, carcaca, codigoFabrica, 20, ErroValidacao::Propaga},
    {"ordem", false, naoCarcaca, ordemInformada, 24, ErroValidacao::Propaga},
    {"lote", false, naoCarcaca, loteInformado, 35, ErroValidacao::Propaga},
    {"produto", false, naoCarcaca, produtoInformado, 35, ErroValidacao::Propaga},
    {"pecas", false, naoCarcaca, pecasInformadas, 35, ErroValidacao::Propaga},
    {"tara", false, naoCarcaca, taraNaoNegativa, 30, ErroValidacao::Propaga},
    {"peso zerado", false, naoCarcaca, pesoNaoZerado, 30, ErroValidacao::Propaga},
    {"pecas minimas", false, naoCarcaca, pecasMinimas, 20, ErroValidacao::Propaga},
    {"pecas maximas", false, naoCarcaca, pecasMaximas, 20, ErroValidacao::Propaga},
    {"situacao do item", false, naoCarcaca, situacaoItem, 35, ErroValidacao::MostraTexto},
    {"quantidade programada", false, [](const TEtiqueta &e) { return naoCarcaca(e) && e.OrdemProducaoGenerica; },
     quantidadeProgramada, 35, ErroValidacao::Ignora},
    {"idioma", false, [](const TEtiqueta &e) { return naoCarcaca(e) && e.validaIdiomaProduto; }, idiomaProduto, 20,
     ErroValidacao::Propaga},
    {"faixa de peso", false, [](const TEtiqueta &e) { return naoCarcaca(e) && e.validaPesoMinimoMaximo; }, faixaPeso,
     23, ErroValidacao::Propaga},
    {"horizonte de estoque", false, [](const TEtiqueta &e) { return e.validarDataValidade; }, horizonteEstoque, 20,
     ErroValidacao::Ignora},
    {"validade", false, nullptr, validade, 20, ErroValidacao::Propaga},
    {"ordem iniciada", false, desossaComRendimento, ordemIniciada, 25, ErroValidacao::Ignora},
    {"rendimento", false, [](const TEtiqueta &e) { return desossaComRendimento(e) && e.producao == 1; },
     parametroRendimento, 25, ErroValidacao::Ignora},
    {"rastreio de origem", false, [](const TEtiqueta &e) { return !nulo(e.idRastreioOrigem); }, saldoRastreioOrigem, 18,
     ErroValidacao::Propaga},
    {"ordem iniciada do retorno", false, [](const TEtiqueta &e) { return e.etiquetaRetornoMateriaPrima; },
     ordemIniciada, 25, ErroValidacao::Ignora},
    {"saldo do retorno", true, [](const TEtiqueta &e) { return e.etiquetaRetornoMateriaPrima; }, saldoRetorno, 25,
     ErroValidacao::Ignora},
};

} // namespace

// verificaThread runs first. This method only clears validouEtq and reads whatever value it
// already holds on entry, so a request that arrives already invalid runs only the two always
// entries. After the first failure, the remaining entries are skipped except the last one, so one
// call shows at most two messages.
void TGeraEtiquetaTesteira::ValidaEtiqueta()
{
    verificaThread();
    const ContextoValidacao c{*this, etiqueta, session::DataHoraServidor()};
    for (const TValidacao &v : kValidacoes) {
        // Entries whose aplica test rejects the request are skipped whatever the state.
        if ((!validouEtq && !v.sempre) || (v.aplica && !v.aplica(etiqueta)))
            continue;
        Resultado r;
        try {
            r = v.verifica(c);
        } catch (const std::exception &erro) {
            // For a std::exception, MostraTexto turns the error into a failure with its own text
            // in font 12, FalhaSilenciosa clears the flag without a message, Propaga rethrows, and
            // Ignora leaves r empty, so the check passes.
            if (v.erro == ErroValidacao::MostraTexto)
                r = falha(QString::fromUtf8(erro.what()), 12);
            else if (v.erro == ErroValidacao::FalhaSilenciosa)
                validouEtq = false;
            else if (v.erro == ErroValidacao::Propaga)
                throw;
        } catch (...) {
            // Any other exception clears the flag under FalhaSilenciosa, passes under Ignora, and
            // is rethrown under both MostraTexto and Propaga.
            if (v.erro == ErroValidacao::FalhaSilenciosa)
                validouEtq = false;
            else if (v.erro != ErroValidacao::Ignora)
                throw;
        }
        if (r) {
            validouEtq = false;
            // The failure's own font size wins over the entry's when it is set.
            Mensagem(r->texto, r->tamanhoFonte ? r->tamanhoFonte : v.tamanhoFonte);
        }
    }
}

} // namespace labels
