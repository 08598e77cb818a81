/*
 * Looks up products for the product entry, one statement per function, each with named binds and
 * no values spliced into the text. The single-row lookups pass their statement to Primeiro and
 * turn an empty result into std::nullopt or false, reading columns through Registro. Flags come
 * back as bool only when the column equals 1. PesquisaProdutos does not run anything: it returns
 * the statement and its binds for the caller to execute. Texto is the shared helper that turns a
 * column name and a QString into a text bind.
 */
#include "station/core/consultas_produtos.h"

namespace station::core::consultas {

namespace {

// Builds a named text bind: the name is read as Latin-1 and the value goes through
// db::fromQString, so every text parameter here is bound the same way.
Bind Texto(const char *nome, const QString &valor)
{
    return {QString::fromLatin1(nome), db::fromQString(valor)};
}

} // namespace

std::optional<QString> ProdutoDoGtin(qint64 codigoEmpresa, const QString &gtin)
{
    // Only EAN rows of the given company whose PADRAO is the text "13" match. A code that is
    // registered under another standard, or for another company, gives no product here, even
    // though ProdutoDoCodigoBarra would find it.
    const auto r = Primeiro(QStringLiteral("SELECT /*PRG# 4902*/ PR.CODIGO_PRODUTO\n"
                                           "  FROM ORVEK_VEN.PRODUTO PR, ORVEK_VEN.PRODUTO_EAN PRE\n"
                                           " WHERE PR.SEQUENCIAL_PRODUTO = PRE.SEQUENCIAL_PRODUTO\n"
                                           "   AND PRE.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
                                           "   AND PRE.PADRAO = :PADRAO\n"
                                           "   AND PRE.CODIGO_EAN = :CODIGO_EAN"),
                            {{QStringLiteral("CODIGO_EMPRESA"), db::Value::integer(codigoEmpresa)},
                             Texto("PADRAO", QStringLiteral("13")),
                             Texto("CODIGO_EAN", gtin)});
    if (!r)
        return std::nullopt;
    return r->texto(u"CODIGO_PRODUTO");
}

std::optional<QString> ProdutoDoCodigoBarra(const QString &codigoBarra)
{
    // Neither the company nor the standard is filtered. If several products share the code, the
    // statement has no ORDER BY, so the database decides which row comes first.
    const auto r = Primeiro(QStringLiteral("SELECT /*PRG# 4902*/ PR.CODIGO_PRODUTO\n"
                                           "  FROM ORVEK_VEN.PRODUTO PR, ORVEK_VEN.PRODUTO_EAN E\n"
                                           " WHERE E.SEQUENCIAL_PRODUTO = PR.SEQUENCIAL_PRODUTO\n"
                                           "   AND E.CODIGO_EAN = :CODIGO_BARRA"),
                            {Texto("CODIGO_BARRA", codigoBarra)});
    if (!r)
        return std::nullopt;
    return r->texto(u"CODIGO_PRODUTO");
}

std::optional<ProdutoEan> ProdutoComEan(const QString &codigoProduto)
{
    // The inner join to PRODUTO_EAN means a product with no EAN row gives std::nullopt, even if
    // the product itself exists. Pre-weighing is true only when the column is exactly 1.
    const auto r = Primeiro(QStringLiteral("SELECT /*PRG# 4902*/ CODIGO_PRODUTO, UTILIZA_PRE_PESAGEM\n"
                                           "  FROM ORVEK_VEN.PRODUTO P, ORVEK_VEN.PRODUTO_EAN E\n"
                                           " WHERE P.SEQUENCIAL_PRODUTO = E.SEQUENCIAL_PRODUTO\n"
                                           "   AND P.CODIGO_PRODUTO = :CODIGO_PRODUTO"),
                            {Texto("CODIGO_PRODUTO", codigoProduto)});
    if (!r)
        return std::nullopt;
    return ProdutoEan{r->texto(u"CODIGO_PRODUTO"), r->inteiro(u"UTILIZA_PRE_PESAGEM") == 1};
}

bool ProdutoBloqueado(const QString &codigoProduto)
{
    // Only the material's history entry with the highest ID counts. For example, with entries 5 of
    // TIPO 'B' and 8 of another TIPO, the subquery picks 8, nothing matches and the product is not
    // blocked. A material with no history at all also gives false.
    return Primeiro(QStringLiteral(
                        "SELECT /*PRG# 4902*/ 1\n"
                        "  FROM ORVEK_VEN.PRODUTO PR, ORVEK_MAT.HISTORICO_BLOQUEIO_MATERIAL HB\n"
                        " WHERE HB.CODIGO_MATERIAL = PR.CODIGO_MATERIAL\n"
                        "   AND HB.TIPO = 'B'\n"
                        "   AND PR.CODIGO_PRODUTO = :CODIGO_PRODUTO\n"
                        "   AND HB.ID_HISTORICO_BLOQUEIO_MATERIAL = (SELECT MAX(H2.ID_HISTORICO_BLOQUEIO_MATERIAL)\n"
                        "          FROM ORVEK_MAT.HISTORICO_BLOQUEIO_MATERIAL H2\n"
                        "         WHERE H2.CODIGO_MATERIAL = PR.CODIGO_MATERIAL)"),
                    {Texto("CODIGO_PRODUTO", codigoProduto)})
        .has_value();
}

std::optional<DestinoProduto> DestinoDoItem(const db::Value &idOrdemVenda)
{
    std::optional<Registro> r;
    // An item without a sales order falls back to the destination with MERCADO_INTERNO = 1 and
    // TIPO_DESTINO 'D'. Otherwise the destination comes through the order's ID_DESTINO_ABATE, and
    // an order that names no destination gives std::nullopt.
    if (idOrdemVenda.isNull()) {
        r = Primeiro(QStringLiteral("SELECT /*PRG# 4902*/ DA.UTILIZA_CONTROLE_PECA, DA.DATA_PRODUCAO_DATA_ABATE\n"
                                    "  FROM ORVEK_PEC.DESTINO_ABATE DA\n"
                                    " WHERE DA.MERCADO_INTERNO = 1 AND DA.TIPO_DESTINO = 'D'"));
    } else {
        r = Primeiro(QStringLiteral("SELECT /*PRG# 4902*/ DA.UTILIZA_CONTROLE_PECA, DA.DATA_PRODUCAO_DATA_ABATE\n"
                                    "  FROM ORVEK_PEC.DESTINO_ABATE DA, ORVEK_VEN.ORDEM_VENDA OV\n"
                                    " WHERE OV.ID_DESTINO_ABATE = DA.ID_DESTINO_ABATE\n"
                                    "   AND OV.ID_ORDEM_VENDA = :ID_ORDEM_VENDA"),
                     {{QStringLiteral("ID_ORDEM_VENDA"), idOrdemVenda}});
    }
    if (!r)
        return std::nullopt;
    // Each flag is true only when its column is exactly 1.
    return DestinoProduto{r->inteiro(u"UTILIZA_CONTROLE_PECA") == 1, r->inteiro(u"DATA_PRODUCAO_DATA_ABATE") == 1};
}

Pesquisa PesquisaProdutos(qint64 codigoEmpresa, double idLinhaProducao, std::optional<double> idProcesso)
{
    // Only the station's own fragments make up the statement; the line, the
    // company and the process travel as binds.
    const QString filtroProcesso = idProcesso ? QStringLiteral("   AND I.ID_PROCESSO = :ID_PROCESSO\n") : QString();
    Pesquisa p;
    // The union has two branches. The first takes the orders that the company's PARAMETROS rows
    // point at, on any line, and excludes a NULL UTILIZA_CONTROLE_PRODUCAO. The second takes
    // orders of the given line, treats NULL as 0, and when control is on also requires
    // SITUACAO_HISTORICO 'A' or 'S'. QString::arg replaces both %1 markers, so the process filter
    // applies to both branches. Materials whose latest history entry is 'B' are removed with the
    // same rule as ProdutoBloqueado.
    p.sql =
        QStringLiteral(
            "SELECT DISTINCT CODIGO_PRODUTO \"Código\", DESCRICAO \"Descrição\", CODIGO_EAN \"Código de Barra\",\n"
            "       PRIORIDADE_PRODUCAO \"Prioridade Produção\"\n"
            "  FROM (SELECT PR.CODIGO_PRODUTO, PR.DESCRICAO, E.CODIGO_EAN, I.PRIORIDADE_PRODUCAO, PR.CODIGO_MATERIAL\n"
            "          FROM ORVEK_PCP.PARAMETROS P, ORVEK_PCP.TABELA_PCP T, ORVEK_PCP.ITEM_TABELA_PCP I,\n"
            "               ORVEK_VEN.PRODUTO PR, ORVEK_VEN.PRODUTO_EAN E\n"
            "         WHERE P.ID_TABELA_PCP = T.ID_TABELA_PCP\n"
            "           AND P.CODIGO_EMPRESA = E.CODIGO_EMPRESA\n"
            "           AND E.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
            "           AND I.ID_TABELA_PCP = T.ID_TABELA_PCP\n"
            "           AND PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
            "           AND E.SEQUENCIAL_PRODUTO = PR.SEQUENCIAL_PRODUTO\n"
            "           AND I.SITUACAO NOT IN ('C', 'P')\n"
            "           AND I.SITUACAO = 'A' AND T.SITUACAO = 'A'\n"
            "%1"
            "           AND (P.UTILIZA_CONTROLE_PRODUCAO = 0\n"
            "                OR (P.UTILIZA_CONTROLE_PRODUCAO = 1 AND T.SITUACAO_TABELA_PCP = 'Iniciada'))\n"
            "        UNION\n"
            "        SELECT PR.CODIGO_PRODUTO, PR.DESCRICAO, E.CODIGO_EAN, I.PRIORIDADE_PRODUCAO, PR.CODIGO_MATERIAL\n"
            "          FROM ORVEK_PCP.LINHA_PRODUCAO L, ORVEK_PCP.PARAMETROS P, ORVEK_PCP.TABELA_PCP T,\n"
            "               ORVEK_PCP.ITEM_TABELA_PCP I, ORVEK_VEN.PRODUTO PR, ORVEK_VEN.PRODUTO_EAN E\n"
            "         WHERE T.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO\n"
            "           AND L.ID_LINHA_PRODUCAO = T.ID_LINHA_PRODUCAO\n"
            "           AND P.CODIGO_EMPRESA = L.CODIGO_EMPRESA\n"
            "           AND E.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
            "           AND I.ID_TABELA_PCP = T.ID_TABELA_PCP\n"
            "           AND PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
            "           AND E.SEQUENCIAL_PRODUTO = PR.SEQUENCIAL_PRODUTO\n"
            "           AND I.SITUACAO NOT IN ('C', 'P')\n"
            "           AND I.SITUACAO = 'A' AND T.SITUACAO = 'A'\n"
            "%1"
            "           AND (NVL(P.UTILIZA_CONTROLE_PRODUCAO, 0) = 0\n"
            "                OR (P.UTILIZA_CONTROLE_PRODUCAO = 1 AND T.SITUACAO_TABELA_PCP = 'Iniciada'\n"
            "                    AND T.SITUACAO_HISTORICO IN ('A', 'S')))) X\n"
            " WHERE NOT EXISTS (SELECT 1 FROM ORVEK_MAT.HISTORICO_BLOQUEIO_MATERIAL HB\n"
            "                    WHERE HB.CODIGO_MATERIAL = X.CODIGO_MATERIAL\n"
            "                      AND HB.TIPO = 'B'\n"
            "                      AND HB.ID_HISTORICO_BLOQUEIO_MATERIAL =\n"
            "                          (SELECT MAX(H2.ID_HISTORICO_BLOQUEIO_MATERIAL)\n"
            "                             FROM ORVEK_MAT.HISTORICO_BLOQUEIO_MATERIAL H2\n"
            "                            WHERE H2.CODIGO_MATERIAL = X.CODIGO_MATERIAL))\n"
            " ORDER BY PRIORIDADE_PRODUCAO")
            .arg(filtroProcesso);
    // The line is bound as a real and used only by the second branch, while the company is used by
    // both.
    p.binds = {{QStringLiteral("CODIGO_EMPRESA"), db::Value::integer(codigoEmpresa)},
               {QStringLiteral("ID_LINHA_PRODUCAO"), db::Value::real(idLinhaProducao)}};
    // ID_PROCESSO is bound only when its placeholder was added to the statement, keeping binds and
    // placeholders in step.
    if (idProcesso)
        p.binds.push_back({QStringLiteral("ID_PROCESSO"), db::Value::real(*idProcesso)});
    return p;
}

} // namespace station::core::consultas
