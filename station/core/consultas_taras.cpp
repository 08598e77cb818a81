/*
 * Reads the tares and storage data that weighing a box needs. Each public function binds its
 * values, runs one statement, and copies columns into a plain struct of doubles, or keeps a
 * db::Value where NULL must survive. A missing row gives std::nullopt. The two shelf queries share
 * Posicoes, which runs a statement bound only by SEQUENCIAL_PRODUTO and maps every row through
 * Posicao. SqlRecipientesIndustriais only returns text for the caller to execute.
 */
#include "station/core/consultas_taras.h"

#include "station/core/consulta.h"

namespace station::core {

namespace {

// Copies the six shelf columns as reals. Any statement passed through Posicoes must select all of
// them under these names.
PosicaoPrateleira Posicao(const Registro &r)
{
    PosicaoPrateleira p;
    p.ID_PRATELEIRA = r.real(u"ID_PRATELEIRA");
    p.CORREDOR = r.real(u"CORREDOR");
    p.NUMERO_PRATELEIRA = r.real(u"NUMERO_PRATELEIRA");
    p.NIVEL = r.real(u"NIVEL");
    p.POSICAO = r.real(u"POSICAO");
    p.ID_ITEM_PRATELEIRA = r.real(u"ID_ITEM_PRATELEIRA");
    return p;
}

std::vector<PosicaoPrateleira> Posicoes(const QString &sql, const db::Value &sequencialProduto)
{
    std::vector<PosicaoPrateleira> r;
    // Rows are appended in the order the statement returns them, so the ORDER BY of the caller's
    // SQL is the order of the vector.
    for (const Registro &linha : Executa(sql, {{QStringLiteral("SEQUENCIAL_PRODUTO"), sequencialProduto}}))
        r.push_back(Posicao(linha));
    return r;
}

} // namespace

std::optional<LinhaTara> Tara(const db::Value &pecas, const db::Value &idItemTabelaPcp, const db::Value &codigoProduto)
{
    // The product's own row is required, but the packaging and item joins are outer joins. An item
    // id that does not belong to this product still returns a row, with the item tares read as 0
    // by NVL. PESO_EMBALAGEM is the item's TARA_ORDEM_PRODUCAO when it is nonzero, else the
    // packaging's PESO. TARA_EMBALAGEM is the item's own TARA_EMBALAGEM when not NULL; otherwise
    // it is PESO_BRUTO_PRODUTO minus PESO_EMBALAGEM. For example, if the function returns 1.2 and
    // EMB.PESO is 0.5 with no order tare, the result is 0.7.
    const auto r = Primeiro(
        QStringLiteral(
            "SELECT /*PRG# 4902*/ NVL(EMB.UTILIZA_EMBALAGEM_PLASTICA, 0) UTILIZA_EMBALAGEM_PLASTICA,\n"
            "       NVL(EMB.PESO_EMBALAGEM_PLASTICA, 0) PESO_EMBALAGEM_PLASTICA,\n"
            "       CASE WHEN NVL(I.TARA_ORDEM_PRODUCAO, 0) <> 0 THEN I.TARA_ORDEM_PRODUCAO\n"
            "            ELSE NVL(EMB.PESO, 0) END PESO_EMBALAGEM,\n"
            "       NVL(P.QUANTIDADE_EMBALAGEM, 0) QUANTIDADE_EMBALAGEM,\n"
            "       NVL(P.EMBALAGEM_INDIVIDUAL, 0) EMBALAGEM_INDIVIDUAL,\n"
            "       NVL(P.EMBALAGEM_COLETIVA, 0) EMBALAGEM_COLETIVA,\n"
            "       NVL(I.TARA_EMBALAGEM, 0) + NVL(I.TARA_ORDEM_PRODUCAO, 0) TARA_EMBALAGEM_PRG,\n"
            "       NVL(I.TARA_EMBALAGEM,\n"
            "           ORVEK_VEN.PESO_BRUTO_PRODUTO(P.SEQUENCIAL_PRODUTO, 0, :P_QTD_PC, 1, I.TARA_ORDEM_PRODUCAO)\n"
            "           - CASE WHEN NVL(I.TARA_ORDEM_PRODUCAO, 0) <> 0 THEN I.TARA_ORDEM_PRODUCAO\n"
            "                  ELSE NVL(EMB.PESO, 0) END) TARA_EMBALAGEM,\n"
            "       ORVEK_VEN.PESO_BRUTO_PRODUTO(P.SEQUENCIAL_PRODUTO, 0, :P_QTD_PC, 1, 0) TARA_TOTAL\n"
            "  FROM ORVEK_VEN.PRODUTO P\n"
            "  LEFT JOIN ORVEK_VEN.EMBALAGEM EMB ON EMB.ID_EMBALAGEM = P.ID_EMBALAGEM\n"
            "  LEFT JOIN ORVEK_PCP.ITEM_TABELA_PCP I ON I.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO\n"
            "                                      AND I.ID_ITEM_TABELA_PCP = :ID_ITEM_TABELA_PCP\n"
            " WHERE P.CODIGO_PRODUTO = :CODIGO_PRODUTO"),
        {{QStringLiteral("P_QTD_PC"), pecas},
         {QStringLiteral("ID_ITEM_TABELA_PCP"), idItemTabelaPcp},
         {QStringLiteral("CODIGO_PRODUTO"), codigoProduto}});
    if (!r)
        return std::nullopt;
    // Numeric flags stay as doubles here, so callers compare them with 1 themselves.
    LinhaTara t;
    t.UTILIZA_EMBALAGEM_PLASTICA = r->real(u"UTILIZA_EMBALAGEM_PLASTICA");
    t.PESO_EMBALAGEM_PLASTICA = r->real(u"PESO_EMBALAGEM_PLASTICA");
    t.PESO_EMBALAGEM = r->real(u"PESO_EMBALAGEM");
    t.QUANTIDADE_EMBALAGEM = r->real(u"QUANTIDADE_EMBALAGEM");
    t.EMBALAGEM_INDIVIDUAL = r->real(u"EMBALAGEM_INDIVIDUAL");
    t.EMBALAGEM_COLETIVA = r->real(u"EMBALAGEM_COLETIVA");
    t.TARA_EMBALAGEM_PRG = r->real(u"TARA_EMBALAGEM_PRG");
    t.TARA_EMBALAGEM = r->real(u"TARA_EMBALAGEM");
    t.TARA_TOTAL = r->real(u"TARA_TOTAL");
    return t;
}

std::optional<RecipienteDoProduto> RecipienteProduto(const QString &codigoProduto)
{
    // The columns have no NVL, unlike Tara, so the values come as the product row holds them.
    const auto r = Primeiro(QStringLiteral("SELECT /*PRG# 4902*/ P.UTILIZA_RECIPIENTE_INDUSTRIAL, P.TARA_VARA\n"
                                           "  FROM ORVEK_VEN.PRODUTO P\n"
                                           " WHERE P.CODIGO_PRODUTO = :CODIGO_PRODUTO"),
                            {{QStringLiteral("CODIGO_PRODUTO"), db::fromQString(codigoProduto)}});
    if (!r)
        return std::nullopt;
    return RecipienteDoProduto{r->inteiro(u"UTILIZA_RECIPIENTE_INDUSTRIAL"), r->real(u"TARA_VARA")};
}

QString SqlRecipientesIndustriais()
{
    return QStringLiteral("SELECT /*PRG# 4902*/ CODIGO, DESCRICAO, PESO, ID_RECIPIENTE_INDUSTRIAL\n"
                          "  FROM ORVEK_PCP.RECIPIENTE_INDUSTRIAL\n"
                          " ORDER BY CODIGO");
}

std::optional<UltimoRecipiente> UltimoRecipienteDoDia(double idLinhaProducao, const QString &codigoProduto)
{
    // TRUNC(SYSDATE) limits the search to the database server's current day. Descending
    // ID_LOTE_ENTRADA puts the highest entry first, and the container id stays a db::Value.
    const auto r =
        Primeiro(QStringLiteral("SELECT /*PRG# 4902*/ LE.ID_RECIPIENTE_INDUSTRIAL, LE.QTDE_VARA\n"
                                "  FROM ORVEK_PCP.LOTE_ENTRADA LE, ORVEK_PCP.TABELA_PCP T, ORVEK_VEN.PRODUTO PR\n"
                                " WHERE LE.ID_TABELA_PCP = T.ID_TABELA_PCP\n"
                                "   AND T.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO\n"
                                "   AND LE.DATA_PRODUCAO = TRUNC(SYSDATE)\n"
                                "   AND LE.SEQUENCIAL_PRODUTO = PR.SEQUENCIAL_PRODUTO\n"
                                "   AND PR.CODIGO_PRODUTO = :CODIGO_PRODUTO\n"
                                " ORDER BY LE.ID_LOTE_ENTRADA DESC"),
                 {{QStringLiteral("ID_LINHA_PRODUCAO"), db::Value::real(idLinhaProducao)},
                  {QStringLiteral("CODIGO_PRODUTO"), db::fromQString(codigoProduto)}});
    if (!r)
        return std::nullopt;
    return UltimoRecipiente{r->valor(u"ID_RECIPIENTE_INDUSTRIAL"), r->real(u"QTDE_VARA")};
}

std::optional<double> PesoLiquidoDoProduto(const QString &codigoProduto)
{
    // The result is std::nullopt only when no product has the code.
    const auto r = Primeiro(QStringLiteral("SELECT /*PRG# 4902*/ P.PESO_LIQUIDO FROM ORVEK_VEN.PRODUTO P\n"
                                           " WHERE CODIGO_PRODUTO = :CODIGO_PRODUTO"),
                            {{QStringLiteral("CODIGO_PRODUTO"), db::fromQString(codigoProduto)}});
    if (!r)
        return std::nullopt;
    return r->real(u"PESO_LIQUIDO");
}

std::vector<PosicaoPrateleira> PrateleirasDoProduto(const db::Value &sequencialProduto)
{
    return Posicoes(
        QStringLiteral(
            "SELECT /*PRG# 4902*/ P.ID_PRATELEIRA, P.CORREDOR, P.NUMERO_PRATELEIRA, I.NIVEL, I.POSICAO, I.ID_ITEM_PRATELEIRA\n"
            "  FROM ORVEK_PCP.PRATELEIRA P, ORVEK_PCP.ITEM_PRATELEIRA I\n"
            " WHERE I.ID_PRATELEIRA = P.ID_PRATELEIRA\n"
            "   AND P.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO\n"
            " ORDER BY P.CORREDOR, P.NUMERO_PRATELEIRA, I.NIVEL, I.POSICAO"),
        sequencialProduto);
}

std::vector<PosicaoPrateleira> PosicoesLivresDoProduto(const db::Value &sequencialProduto)
{
    // The only difference from PrateleirasDoProduto is ID_LOTE_ENTRADA IS NULL, which keeps the
    // positions that no lot entry occupies.
    return Posicoes(
        QStringLiteral(
            "SELECT /*PRG# 4902*/ P.ID_PRATELEIRA, P.CORREDOR, P.NUMERO_PRATELEIRA, I.NIVEL, I.POSICAO, I.ID_ITEM_PRATELEIRA\n"
            "  FROM ORVEK_PCP.PRATELEIRA P, ORVEK_PCP.ITEM_PRATELEIRA I\n"
            " WHERE I.ID_PRATELEIRA = P.ID_PRATELEIRA\n"
            "   AND P.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO\n"
            "   AND I.ID_LOTE_ENTRADA IS NULL\n"
            " ORDER BY P.CORREDOR, P.NUMERO_PRATELEIRA, I.NIVEL, I.POSICAO"),
        sequencialProduto);
}

} // namespace station::core
