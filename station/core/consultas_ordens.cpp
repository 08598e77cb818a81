/*
 * Runs the station's order queries and turns their rows into structs. The candidate-order searches
 * and the order combo pick which order item the station works on; BuscaDetalhesProduto then loads
 * the product inside that item, and the state, quantity, closing and pallet-layout functions act
 * on the chosen order. Each `De` maps one `Registro` by column alias, so an alias renamed in a
 * statement must be renamed in its `De` too. `SqlOrdemProducao` and `SqlSaldoProducao` only return
 * SQL text; the caller binds their parameters and, for the grid, switches its ordering blocks by
 * the names `BlocosOrdenacaoSaldo` lists. `SqlOrdemProducao` and `ListaChave9` both read the
 * `CLAUSULA_IN` rows under key 9, so they see the same orders only while those rows stay
 * unchanged.
 */
#include "station/core/consultas_ordens.h"

#include "station/core/consulta.h"

#include <QStringList>

namespace station::core {

namespace {

// Order ids of the default and priority lists come formatted ("000000012").
std::optional<double> IdDeTexto(const Registro &r, QStringView coluna)
{
    // A null id gives no value rather than 0, so callers can tell a missing order from order
    // number 0.
    if (r.nulo(coluna))
        return std::nullopt;
    return r.texto(coluna).trimmed().toDouble();
}

// Keeps the statement's row order, which already carries the priority ranking; an empty result
// gives an empty list.
OrdensCandidatas Candidatas(const Registros &linhas)
{
    OrdensCandidatas r;
    // Reserving once means `push_back` never reallocates while the rows are copied in.
    r.reserve(linhas.size());
    for (const Registro &l : linhas)
        r.push_back(OrdemCandidata::De(l));
    return r;
}

} // namespace

// ---------------------------------------------------------------- the order search

OrdemCandidata OrdemCandidata::De(const Registro &r)
{
    OrdemCandidata o;
    // Both searches send this id as zero-padded text, so it goes through `IdDeTexto` rather than
    // `r.valor`.
    o.ID_TABELA_PCP = IdDeTexto(r, u"ID_TABELA_PCP");
    o.ID_ITEM_TABELA_PCP = r.valor(u"ID_ITEM_TABELA_PCP");
    // Rows from `BuscaOrdensDefault` always carry 0 here, because its `DATA_PROGRAMACAO <=
    // TRUNC(SYSDATE)` test drops orders with no programming date. Only `BuscaPrioridadeOP` can
    // return 1.
    o.GENERICA = r.real(u"GENERICA");
    // `DATA_ETIQUETA` is an optional; an item with no label date leaves it empty instead of
    // holding a default date.
    if (!r.nulo(u"DATA_ETIQUETA"))
        o.DATA_ETIQUETA = r.data(u"DATA_ETIQUETA");
    return o;
}

// The constant `ORDEM` column ranks the blocks: 1 for orders programmed exactly on `:DATA`, 2 for
// any order programmed up to today, then order and item priority. `codigoProduto` "0" matches
// every product. `idProcesso` 0 matches every process, and items with no process count as 0; with
// 5, only items of process 5 pass. The first block reads the company parameters by
// `codigoEmpresa`, and the second reads them by the line's company.
OrdensCandidatas BuscaOrdensDefault(qint64 codigoEmpresa, const QString &codigoProduto, db::DateTime data,
                                    double idLinhaProducao, double idProcesso)
{
    // The candidate orders of the company's production parameters: those
    // programmed for the production day first, then every order of the line
    // already programmed. Production control, when the company uses it, lets
    // only started orders through.
    return Candidatas(Executa(
        QStringLiteral(
            "SELECT /*PRG# 4902*/ TO_CHAR(T.ID_TABELA_PCP, '000000000') ID_TABELA_PCP, I.ID_ITEM_TABELA_PCP,\n"
            "       DECODE(T.DATA_PROGRAMACAO, NULL, 1, 0) GENERICA, T.ID_LINHA_PRODUCAO, I.DATA_ETIQUETA,\n"
            "       T.PRIORIDADE, I.PRIORIDADE_PRODUCAO, 2 ORDEM\n"
            "  FROM ORVEK_PCP.TABELA_PCP T, ORVEK_PCP.ITEM_TABELA_PCP I, ORVEK_VEN.PRODUTO PR, ORVEK_PCP.PARAMETROS P\n"
            " WHERE I.ID_TABELA_PCP = T.ID_TABELA_PCP\n"
            "   AND PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
            "   AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
            "   AND PR.CODIGO_PRODUTO = DECODE(:CODIGO_PRODUTO, '0', PR.CODIGO_PRODUTO, :CODIGO_PRODUTO)\n"
            "   AND I.SITUACAO NOT IN ('C', 'P')\n"
            "   AND I.SITUACAO = 'A'\n"
            "   AND T.SITUACAO = 'A'\n"
            "   AND T.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO\n"
            "   AND NVL(I.ID_PROCESSO, 0) = DECODE(:ID_PROCESSO, 0, NVL(I.ID_PROCESSO, 0), :ID_PROCESSO)\n"
            "   AND T.DATA_PROGRAMACAO <= TRUNC(SYSDATE)\n"
            "   AND (P.UTILIZA_CONTROLE_PRODUCAO = 0\n"
            "        OR (P.UTILIZA_CONTROLE_PRODUCAO = 1\n"
            "            AND ORVEK_PCP.PKG_HISTORICO_HORAS_TABELA_PCP.SITUACAO_TABELA_PCP(T.ID_TABELA_PCP) = 'Iniciada'\n"
            "            AND ORVEK_PCP.PKG_HISTORICO_HORAS_TABELA_PCP.SITUACAO_HISTORICO(T.ID_TABELA_PCP) IN ('S', "
            "'A')))\n"
            "UNION\n"
            "SELECT TO_CHAR(T.ID_TABELA_PCP, '000000000') ID_TABELA_PCP, I.ID_ITEM_TABELA_PCP,\n"
            "       DECODE(T.DATA_PROGRAMACAO, NULL, 1, 0) GENERICA, T.ID_LINHA_PRODUCAO, I.DATA_ETIQUETA,\n"
            "       T.PRIORIDADE, I.PRIORIDADE_PRODUCAO, 1 ORDEM\n"
            "  FROM ORVEK_PCP.TABELA_PCP T, ORVEK_PCP.ITEM_TABELA_PCP I, ORVEK_VEN.PRODUTO PR,\n"
            "       ORVEK_PCP.LINHA_PRODUCAO LP, ORVEK_PCP.PARAMETROS P\n"
            " WHERE I.ID_TABELA_PCP = T.ID_TABELA_PCP\n"
            "   AND PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
            "   AND LP.ID_LINHA_PRODUCAO = T.ID_LINHA_PRODUCAO\n"
            "   AND LP.CODIGO_EMPRESA = P.CODIGO_EMPRESA\n"
            "   AND PR.CODIGO_PRODUTO = DECODE(:CODIGO_PRODUTO, '0', PR.CODIGO_PRODUTO, :CODIGO_PRODUTO)\n"
            "   AND I.SITUACAO NOT IN ('C', 'P')\n"
            "   AND I.SITUACAO = 'A'\n"
            "   AND T.SITUACAO = 'A'\n"
            "   AND T.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO\n"
            "   AND NVL(I.ID_PROCESSO, 0) = DECODE(:ID_PROCESSO, 0, NVL(I.ID_PROCESSO, 0), :ID_PROCESSO)\n"
            "   AND T.DATA_PROGRAMACAO <= TRUNC(SYSDATE)\n"
            "   AND T.DATA_PROGRAMACAO = :DATA\n"
            "   AND (NVL(P.UTILIZA_CONTROLE_PRODUCAO, 0) = 0\n"
            "        OR (P.UTILIZA_CONTROLE_PRODUCAO = 1\n"
            "            AND ORVEK_PCP.PKG_HISTORICO_HORAS_TABELA_PCP.SITUACAO_TABELA_PCP(T.ID_TABELA_PCP) = 'Iniciada'\n"
            "            AND ORVEK_PCP.PKG_HISTORICO_HORAS_TABELA_PCP.SITUACAO_HISTORICO(T.ID_TABELA_PCP) IN ('S', "
            "'A')))\n"
            " ORDER BY ORDEM, PRIORIDADE, PRIORIDADE_PRODUCAO"),
        {{QStringLiteral("CODIGO_EMPRESA"), db::Value::integer(codigoEmpresa)},
         {QStringLiteral("CODIGO_PRODUTO"), db::fromQString(codigoProduto)},
         {QStringLiteral("DATA"), db::Value::date(data)},
         {QStringLiteral("ID_LINHA_PRODUCAO"), db::Value::real(idLinhaProducao)},
         {QStringLiteral("ID_PROCESSO"), db::Value::real(idProcesso)}}));
}

// Unlike `BuscaOrdensDefault`, there is no date filter, so orders without a programming date come
// back with `GENERICA` 1. The product must match exactly, with no "0" wildcard. `ORDER BY ... 3`
// sorts by the third column, `DIA_ETIQUETA`, which uses today for items with no label date. A null
// from `VISUALIZAOPTURNO` counts as visible through `NVL(..., 1)`. `De` does not read
// `PRIORIDADE`, `DIA_ETIQUETA` and `DESCRICAO`.
OrdensCandidatas BuscaPrioridadeOP(double idLinhaProducao, const QString &codigoProduto, double idProcesso)
{
    // The line's priority list for one product, generic orders included, as
    // far as the line's shifts show them now.
    return Candidatas(Executa(
        QStringLiteral(
            "SELECT /*PRG# 4902*/ TO_CHAR(T.ID_TABELA_PCP, '000000000') ID_TABELA_PCP, T.PRIORIDADE,\n"
            "       NVL(TRUNC(I.DATA_ETIQUETA), TRUNC(SYSDATE)) DIA_ETIQUETA, I.ID_ITEM_TABELA_PCP,\n"
            "       DECODE(T.DATA_PROGRAMACAO, NULL, 1, 0) GENERICA, I.DATA_ETIQUETA, T.DESCRICAO\n"
            "  FROM ORVEK_PCP.TABELA_PCP T\n"
            "  JOIN ORVEK_PCP.ITEM_TABELA_PCP I ON I.ID_TABELA_PCP = T.ID_TABELA_PCP\n"
            "  JOIN ORVEK_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
            "  JOIN ORVEK_PCP.LINHA_PRODUCAO LP ON LP.ID_LINHA_PRODUCAO = T.ID_LINHA_PRODUCAO\n"
            "  LEFT JOIN ORVEK_PCP.PARAMETROS P ON P.CODIGO_EMPRESA = LP.CODIGO_EMPRESA\n"
            " WHERE I.SITUACAO = 'A'\n"
            "   AND T.SITUACAO = 'A'\n"
            "   AND PR.CODIGO_PRODUTO = :CODIGO_PRODUTO\n"
            "   AND T.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO\n"
            "   AND NVL(I.ID_PROCESSO, 0) = DECODE(:ID_PROCESSO, 0, NVL(I.ID_PROCESSO, 0), :ID_PROCESSO)\n"
            "   AND NVL(ORVEK_PCP.PKG_LINHA_PRODUCAO.VISUALIZAOPTURNO(T.ID_TABELA_PCP, T.ID_LINHA_PRODUCAO, 'I'), 1) = "
            "1\n"
            "   AND (NVL(P.UTILIZA_CONTROLE_PRODUCAO, 0) = 0\n"
            "        OR (P.UTILIZA_CONTROLE_PRODUCAO = 1\n"
            "            AND ORVEK_PCP.PKG_HISTORICO_HORAS_TABELA_PCP.SITUACAO_TABELA_PCP(T.ID_TABELA_PCP) = 'Iniciada'\n"
            "            AND ORVEK_PCP.PKG_HISTORICO_HORAS_TABELA_PCP.SITUACAO_HISTORICO(T.ID_TABELA_PCP) IN ('A', "
            "'S')))\n"
            " ORDER BY T.PRIORIDADE, I.PRIORIDADE_PRODUCAO, 3"),
        {{QStringLiteral("ID_LINHA_PRODUCAO"), db::Value::real(idLinhaProducao)},
         {QStringLiteral("CODIGO_PRODUTO"), db::fromQString(codigoProduto)},
         {QStringLiteral("ID_PROCESSO"), db::Value::real(idProcesso)}}));
}

// ---------------------------------------------------------------- the order combo's list

QString SqlOrdemProducao()
{
    // The product's open items of the orders in key list 9 (ids as numbers),
    // by priority; a line where the operator may not choose keeps only the first.
    return QStringLiteral(
        "SELECT /*PRG# 4902*/ X.*\n"
        "  FROM (SELECT T.ID_TABELA_PCP, T.ID_TABELA_PCP || ' - ' || T.DESCRICAO DESCRICAO, T.OPERACAO,\n"
        "               I.ID_ITEM_TABELA_PCP, I.SITUACAO, PR.CODIGO_PRODUTO, I.PRIORIDADE_PRODUCAO,\n"
        "               M.CODIGO_ALMOXARIFADO, I.IMPRIME_ETIQUETA_PALLET, I.ID_LAYOUT_ETIQUETA_PALLET,\n"
        "               I.QUANTIDADE_PRODUZIDA_PALLET,\n"
        "               DECODE(I.UNIDADE_PRODUZIDA_PALLET, 'C', 'Cx', 'Kg') UNIDADE_PRODUZIDA_PALLET,\n"
        "               NVL(I.ENDERECAR_AUTOMATICAMENTE, 0) ENDERECAR_AUTOMATICAMENTE, I.ID_ENDERECO_ALMOXARIFADO,\n"
        "               I.PALLET_DISTINTO, D.EXIGE_ETIQUETA_INTERNA, T.PRIORIDADE\n"
        "          FROM ORVEK_PCP.TABELA_PCP T\n"
        "          JOIN ORVEK_PCP.ITEM_TABELA_PCP I ON I.ID_TABELA_PCP = T.ID_TABELA_PCP\n"
        "          JOIN ORVEK_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
        "          LEFT JOIN ORVEK_MAT.MATERIAL M ON M.CODIGO_MATERIAL = PR.CODIGO_MATERIAL\n"
        "          LEFT JOIN ORVEK_VEN.ORDEM_VENDA OV ON OV.ID_ORDEM_VENDA = NVL(T.ID_ORDEM_VENDA, I.ID_ORDEM_VENDA)\n"
        "          LEFT JOIN ORVEK_PEC.DESTINO_ABATE D ON D.ID_DESTINO_ABATE = OV.ID_DESTINO_ABATE\n"
        "         WHERE PR.CODIGO_PRODUTO = :CODIGO_PRODUTO\n"
        "           AND T.ID_TABELA_PCP IN (SELECT C.NUMERO FROM ORVEK.CLAUSULA_IN C WHERE C.CHAVE = 9)\n"
        "           AND I.SITUACAO <> 'C'\n"
        "           AND T.DATA_PROGRAMACAO <= TRUNC(SYSDATE)\n"
        "           AND NVL(ORVEK_PCP.PKG_LINHA_PRODUCAO.VISUALIZAOPTURNO(T.ID_TABELA_PCP, T.ID_LINHA_PRODUCAO, 'I'), 1) "
        "= 1\n"
        "         ORDER BY T.PRIORIDADE, I.PRIORIDADE_PRODUCAO) X\n"
        " WHERE ROWNUM <= DECODE(:PERMITE_SELECIONAR_OP, 0, 1, 999999999)\n"
        " ORDER BY X.PRIORIDADE, X.PRIORIDADE_PRODUCAO");
}

// Reads the aliases of `SqlOrdemProducao`. The `PRIORIDADE` and `PRIORIDADE_PRODUCAO` columns
// exist there only for sorting, and `QUANTIDADE_PRODUZIDA_PALLET` is kept as a real number because
// the pallet unit may be kilograms.
OrdemProducao OrdemProducao::De(const Registro &r)
{
    OrdemProducao o;
    // `ID_TABELA_PCP` stays a `db::Value` here, because this statement returns it as a number and
    // not as padded text.
    o.ID_TABELA_PCP = r.valor(u"ID_TABELA_PCP");
    o.DESCRICAO = r.texto(u"DESCRICAO");
    o.OPERACAO = r.texto(u"OPERACAO");
    o.ID_ITEM_TABELA_PCP = r.valor(u"ID_ITEM_TABELA_PCP");
    o.SITUACAO = r.texto(u"SITUACAO");
    o.CODIGO_PRODUTO = r.texto(u"CODIGO_PRODUTO");
    o.CODIGO_ALMOXARIFADO = r.valor(u"CODIGO_ALMOXARIFADO");
    o.IMPRIME_ETIQUETA_PALLET = int(r.inteiro(u"IMPRIME_ETIQUETA_PALLET"));
    o.ID_LAYOUT_ETIQUETA_PALLET = r.valor(u"ID_LAYOUT_ETIQUETA_PALLET");
    o.QUANTIDADE_PRODUZIDA_PALLET = r.real(u"QUANTIDADE_PRODUZIDA_PALLET");
    o.UNIDADE_PRODUZIDA_PALLET = r.texto(u"UNIDADE_PRODUZIDA_PALLET");
    o.ENDERECAR_AUTOMATICAMENTE = int(r.inteiro(u"ENDERECAR_AUTOMATICAMENTE"));
    o.ID_ENDERECO_ALMOXARIFADO = r.valor(u"ID_ENDERECO_ALMOXARIFADO");
    o.PALLET_DISTINTO = int(r.inteiro(u"PALLET_DISTINTO"));
    o.EXIGE_ETIQUETA_INTERNA = int(r.inteiro(u"EXIGE_ETIQUETA_INTERNA"));
    return o;
}

// ---------------------------------------------------------------- the product in its order item

DetalhesProduto DetalhesProduto::De(const Registro &r)
{
    // Reads only part of what `BuscaDetalhesProduto` selects; `CODIGO_BARRA`,
    // `TARA_ORDEM_PRODUCAO`, `IMPRIME_VALIDADE` and the packaging columns are fetched but not
    // kept. The order and date fields stay `db::Value`, so a product found without an order item
    // keeps them null instead of turning them into zeros.
    DetalhesProduto d;
    d.SEQUENCIAL_PRODUTO = r.valor(u"SEQUENCIAL_PRODUTO");
    d.CODIGO_PRODUTO = r.valor(u"CODIGO_PRODUTO");
    d.DESCRICAO = r.texto(u"DESCRICAO");
    d.ID_EMBALAGEM = r.valor(u"ID_EMBALAGEM");
    d.PERMITE_PESO_PADRAO = int(r.inteiro(u"PERMITE_PESO_PADRAO"));
    d.TIPO_PESO_PADRAO = r.texto(u"TIPO_PESO_PADRAO");
    d.QUANTIDADE_EMBALAGEM = int(r.inteiro(u"QUANTIDADE_EMBALAGEM"));
    d.PESO_LIQUIDO = r.real(u"PESO_LIQUIDO");
    d.PESO_BRUTO = r.real(u"PESO_BRUTO");
    d.TIPO_CLASSIFICACAO = r.texto(u"TIPO_CLASSIFICACAO");
    d.UTILIZA_GANCHEIRA = int(r.inteiro(u"UTILIZA_GANCHEIRA"));
    d.TARA_GANCHEIRA = r.real(u"TARA_GANCHEIRA");
    d.TARA_CARRETILHA = r.real(u"TARA_CARRETILHA");
    d.VARIACAO_PESO_PADRAO_MINIMO = r.real(u"VARIACAO_PESO_PADRAO_MINIMO");
    d.VARIACAO_PESO_PADRAO_MAXIMO = r.real(u"VARIACAO_PESO_PADRAO_MAXIMO");
    d.ORIGEM = r.texto(u"ORIGEM");
    d.ID_TABELA_PCP = r.valor(u"ID_TABELA_PCP");
    d.ID_ITEM_TABELA_PCP = r.valor(u"ID_ITEM_TABELA_PCP");
    d.ID_ORDEM_VENDA = r.valor(u"ID_ORDEM_VENDA");
    d.SEQUENCIAL_PEDIDO = r.valor(u"SEQUENCIAL_PEDIDO");
    d.DATA_PRODUCAO = r.valor(u"DATA_PRODUCAO");
    d.OPERACAO = r.texto(u"OPERACAO");
    d.QTD_MINIMA_PECAS = r.real(u"QTD_MINIMA_PECAS");
    d.QTD_MAXIMA_PECAS = r.real(u"QTD_MAXIMA_PECAS");
    // This is the planned quantity with the item's tolerance already added by the statement, not
    // the raw plan.
    d.QUANTIDADE_PRODUZIR = r.real(u"QUANTIDADE_PRODUZIR");
    d.DIAS_VALIDADE = r.real(u"DIAS_VALIDADE");
    d.TIPO_UNIDADE_MEDIDA = r.texto(u"TIPO_UNIDADE_MEDIDA");
    d.LIMITE_MINIMO_PESO = r.real(u"LIMITE_MINIMO_PESO");
    d.LIMITE_MAXIMO_PESO = r.real(u"LIMITE_MAXIMO_PESO");
    d.NUMERO_LOTE = r.texto(u"NUMERO_LOTE");
    d.OPERACAO_LOTE = r.texto(u"OPERACAO_LOTE");
    // Kept as a `db::Value`, so an item with no lot parameter stays distinguishable from lot 0.
    d.ID_PARAMETRO_LOTE = r.valor(u"ID_PARAMETRO_LOTE");
    d.ID_IDIOMA = r.real(u"ID_IDIOMA");
    d.DATA_VALIDADE = r.valor(u"DATA_VALIDADE");
    d.DATA_ETIQUETA = r.valor(u"DATA_ETIQUETA");
    d.DATA_ABATE = r.valor(u"DATA_ABATE");
    d.DIAS_CONGELAMENTO = r.real(u"DIAS_CONGELAMENTO");
    d.SEXO = r.valor(u"SEXO");
    d.LIMITE_PESO = r.real(u"LIMITE_PESO");
    // `LOTE_ABATE_ETIQUETA` is read from the order (table `T`), not the item, and the statement
    // turns null into 0.
    d.LOTE_ABATE_ETIQUETA = int(r.inteiro(u"LOTE_ABATE_ETIQUETA"));
    d.EXIGE_ETIQUETA_INTERNA = int(r.inteiro(u"EXIGE_ETIQUETA_INTERNA"));
    d.RETORNO_MP_ETIQUETA_POR_PECA = int(r.inteiro(u"RETORNO_MP_ETIQUETA_POR_PECA"));
    return d;
}

// A null `ordemProducao` is bound as 0. The subquery then finds no item, every `OP` column is
// null, and the origin check falls back to the product line's `L.ORIGEM`. The derived columns work
// like this. `QUANTIDADE_PRODUZIR` adds the tolerance percentage: 1000 with 5 gives 1050.
// `DATA_VALIDADE` adds the validity days to the label date when `CALCULA_VALIDADE_SOBRE` is 'E' or
// null, and to the slaughter date otherwise. `LIMITE_PESO` for a 20 kg gross weight is 2 kg when
// `:ORIGEM` is 'T`; with an item, it is the item's minimum, or 19 kg at a 5% packaging variation;
// with no item it is 6 kg.
std::optional<DetalhesProduto> BuscaDetalhesProduto(const db::Value &ordemProducao, const db::Value &idItemTabelaPcp,
                                                    const QString &codigoProduto, const QString &origem)
{
    // The product in its order item ("OP", outer-joined: a product outside
    // any order still has its row), for the kind of production of the station.
    const std::optional<Registro> r = Primeiro(
        QStringLiteral(
            "SELECT /*PRG# 4902*/ P.SEQUENCIAL_PRODUTO, P.CODIGO_PRODUTO, P.DESCRICAO, P.CODIGO_BARRA, "
            "P.ID_EMBALAGEM,\n"
            "       NVL(P.PERMITE_PESO_PADRAO, 0) PERMITE_PESO_PADRAO, P.TIPO_PESO_PADRAO,\n"
            "       NVL(P.QUANTIDADE_EMBALAGEM, 0) QUANTIDADE_EMBALAGEM, NVL(P.EMBALAGEM_INDIVIDUAL, 0) "
            "EMBALAGEM_INDIVIDUAL,\n"
            "       NVL(P.EMBALAGEM_COLETIVA, 0) EMBALAGEM_COLETIVA, P.ESPECIE_VOLUME, P.PESO_LIQUIDO,\n"
            "       NVL(P.PESO_BRUTO, 0) PESO_BRUTO, P.TIPO_CLASSIFICACAO, P.UTILIZA_GANCHEIRA, P.TARA_GANCHEIRA,\n"
            "       P.TARA_CARRETILHA, P.VALIDA_PRODUCAO_PESO_PADRAO, P.VARIACAO_PESO_PADRAO_MINIMO,\n"
            "       P.VARIACAO_PESO_PADRAO_MAXIMO, M.ID_LAYOUT_EXP, L.ORIGEM,\n"
            "       OP.ID_TABELA_PCP, OP.ID_ITEM_TABELA_PCP, OP.ID_ORDEM_VENDA, OP.SEQUENCIAL_PEDIDO, "
            "OP.DATA_PRODUCAO,\n"
            "       OP.OPERACAO, NVL(OP.QTD_MINIMA_PECAS, 0) QTD_MINIMA_PECAS, NVL(OP.QTD_MAXIMA_PECAS, 0) "
            "QTD_MAXIMA_PECAS,\n"
            "       OP.QUANTIDADE_PRODUZIR + OP.QUANTIDADE_PRODUZIR * NVL(OP.TOLERANCIA, 0) / 100 "
            "QUANTIDADE_PRODUZIR,\n"
            "       NVL(OP.DIAS_VALIDADE, P.DIAS_VALIDADE) DIAS_VALIDADE,\n"
            "       NVL(OP.TIPO_UNIDADE_MEDIDA, 'U') TIPO_UNIDADE_MEDIDA,\n"
            "       NVL(OP.LIMITE_MINIMO_PESO, 0) LIMITE_MINIMO_PESO, NVL(OP.LIMITE_MAXIMO_PESO, 0) "
            "LIMITE_MAXIMO_PESO,\n"
            "       OP.NUMERO_LOTE, OP.OPERACAO_LOTE, OP.ID_PARAMETRO_LOTE,\n"
            "       NVL(OP.TARA_ORDEM_PRODUCAO, 0) TARA_ORDEM_PRODUCAO, NVL(OP.ID_IDIOMA, LE.ID_IDIOMA) ID_IDIOMA,\n"
            "       DECODE(NVL(P.CALCULA_VALIDADE_SOBRE, 'E'), 'E',\n"
            "              OP.DATA_ETIQUETA + NVL(OP.DIAS_VALIDADE, P.DIAS_VALIDADE),\n"
            "              OP.DATA_ABATE + NVL(OP.DIAS_VALIDADE, P.DIAS_VALIDADE)) DATA_VALIDADE,\n"
            "       OP.DATA_ETIQUETA, NVL(OP.IMPRIME_VALIDADE, 1) IMPRIME_VALIDADE,\n"
            "       OP.TARA_EMBALAGEM TARA_EMBALAGEM_ORDEM, OP.DATA_ABATE, OP.DIAS_CONGELAMENTO, OP.SEXO,\n"
            "       CASE WHEN NVL(P.PESO_BRUTO, 0) = 0 THEN 0\n"
            "            WHEN :ORIGEM = 'T' THEN P.PESO_BRUTO - P.PESO_BRUTO * 90 / 100\n"
            "            WHEN OP.ID_ITEM_TABELA_PCP IS NOT NULL THEN\n"
            "                 NVL(OP.LIMITE_MINIMO_PESO,\n"
            "                     P.PESO_BRUTO - P.PESO_BRUTO * NVL(P.PERCENTUAL_VARIACAO_EMBALAGEM, 0) / 100)\n"
            "            ELSE P.PESO_BRUTO - P.PESO_BRUTO * 70 / 100 END LIMITE_PESO,\n"
            "       LE.ATIVO, NVL(OP.LOTE_ABATE_ETIQUETA, 0) LOTE_ABATE_ETIQUETA,\n"
            "       CASE WHEN OP.OPERACAO = 'P'\n"
            "                 AND (NVL(P.EXIGE_ETIQUETA_INTERNA, 0) = 1 OR NVL(OP.EXIGE_ETIQUETA_DESTINO, 0) = 1)\n"
            "            THEN 1 ELSE 0 END EXIGE_ETIQUETA_INTERNA,\n"
            "       NVL((SELECT MAX(R.RETORNO_MP_ETIQUETA_POR_PECA)\n"
            "              FROM ORVEK_PCP.PARAMETROS_PRODUTO_RETORNO R, ORVEK_PCP.PARAMETROS PA\n"
            "             WHERE R.ID_PARAMETROS = PA.ID_PARAMETROS\n"
            "               AND PA.CODIGO_EMPRESA = NVL(OP.CODIGO_EMPRESA, ORVEK.PKG_ORVEK.GET_EMPRESA)\n"
            "               AND R.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO), 0) RETORNO_MP_ETIQUETA_POR_PECA\n"
            "  FROM ORVEK_VEN.PRODUTO P\n"
            "  LEFT JOIN ORVEK_VEN.LINHA L ON L.CODIGO_LINHA = P.CODIGO_LINHA\n"
            "  LEFT JOIN ORVEK_MAT.MATERIAL M ON M.CODIGO_MATERIAL = P.CODIGO_MATERIAL\n"
            "  LEFT JOIN ORVEK_VEN.LAYOUT_EXP LE ON LE.ID_LAYOUT_EXP = M.ID_LAYOUT_EXP\n"
            "  LEFT JOIN (SELECT I.SEQUENCIAL_PRODUTO, T.ID_TABELA_PCP, I.ID_ITEM_TABELA_PCP, T.CODIGO_EMPRESA, "
            "T.ORIGEM,\n"
            "                    NVL(T.ID_ORDEM_VENDA, I.ID_ORDEM_VENDA) ID_ORDEM_VENDA, I.SEQUENCIAL_PEDIDO,\n"
            "                    I.DATA_PRODUCAO, T.OPERACAO, I.QTD_MINIMA_PECAS, I.QTD_MAXIMA_PECAS,\n"
            "                    I.QUANTIDADE_PRODUZIR, I.TOLERANCIA, I.DIAS_VALIDADE, I.TIPO_UNIDADE_MEDIDA,\n"
            "                    I.LIMITE_MINIMO_PESO, I.LIMITE_MAXIMO_PESO, PL.NUMERO_LOTE, PL.OPERACAO "
            "OPERACAO_LOTE,\n"
            "                    I.ID_PARAMETRO_LOTE, I.TARA_ORDEM_PRODUCAO, I.ID_IDIOMA, I.DATA_ETIQUETA,\n"
            "                    I.IMPRIME_VALIDADE, I.TARA_EMBALAGEM, I.DATA_ABATE, I.DIAS_CONGELAMENTO, I.SEXO,\n"
            "                    T.LOTE_ABATE_ETIQUETA, D.EXIGE_ETIQUETA_INTERNA EXIGE_ETIQUETA_DESTINO\n"
            "               FROM ORVEK_PCP.ITEM_TABELA_PCP I\n"
            "               JOIN ORVEK_PCP.TABELA_PCP T ON T.ID_TABELA_PCP = I.ID_TABELA_PCP\n"
            "               LEFT JOIN ORVEK_PCP.PARAMETRO_LOTE PL ON PL.ID_PARAMETRO_LOTE = I.ID_PARAMETRO_LOTE\n"
            "               LEFT JOIN ORVEK_VEN.ORDEM_VENDA OV ON OV.ID_ORDEM_VENDA = NVL(T.ID_ORDEM_VENDA, "
            "I.ID_ORDEM_VENDA)\n"
            "               LEFT JOIN ORVEK_PEC.DESTINO_ABATE D ON D.ID_DESTINO_ABATE = OV.ID_DESTINO_ABATE\n"
            "              WHERE I.ID_TABELA_PCP = :ORDEM_PRODUCAO\n"
            "                AND I.ID_ITEM_TABELA_PCP = :ID_ITEM_TABELA_PCP) OP\n"
            "    ON OP.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO\n"
            " WHERE P.CODIGO_PRODUTO = :CODIGO_PRODUTO\n"
            "   AND NVL(OP.ORIGEM, L.ORIGEM) = :ORIGEM"),
        {{QStringLiteral("ORDEM_PRODUCAO"), ordemProducao.isNull() ? db::Value::integer(0) : ordemProducao},
         {QStringLiteral("ID_ITEM_TABELA_PCP"), idItemTabelaPcp},
         {QStringLiteral("CODIGO_PRODUTO"), db::fromQString(codigoProduto)},
         {QStringLiteral("ORIGEM"), db::fromQString(origem)}});
    // There is no row when the product code is unknown or its origin differs from the station's.
    // `Primeiro` keeps only the first row if the code matches several.
    if (!r)
        return std::nullopt;
    return DetalhesProduto::De(*r);
}

// ---------------------------------------------------------------- the order's state and closing

SituacaoOrdem BuscaSituacaoOrdem(double ordemProducao, const QString &codigoProduto)
{
    // When the order holds several items of the same product, the one with the lowest
    // `PRIORIDADE_PRODUCAO` decides. A missing slaughter date comes back as the database's current
    // date, not null.
    const std::optional<Registro> r =
        Primeiro(QStringLiteral("SELECT /*PRG# 4902*/ T.SITUACAO, T.OPERACAO, NVL(IT.DATA_ABATE, SYSDATE) DATA_ABATE,\n"
                                "       IT.IMPRIMIR_DATA_ABATE_REPROCESSO\n"
                                "  FROM ORVEK_PCP.TABELA_PCP T, ORVEK_PCP.ITEM_TABELA_PCP IT, ORVEK_VEN.PRODUTO PR\n"
                                " WHERE IT.ID_TABELA_PCP = T.ID_TABELA_PCP\n"
                                "   AND PR.SEQUENCIAL_PRODUTO = IT.SEQUENCIAL_PRODUTO\n"
                                "   AND T.ID_TABELA_PCP = :ORDEM_PRODUCAO\n"
                                "   AND PR.CODIGO_PRODUTO = :CODIGO_PRODUTO\n"
                                " ORDER BY IT.PRIORIDADE_PRODUCAO"),
                 {{QStringLiteral("ORDEM_PRODUCAO"), db::Value::real(ordemProducao)},
                  {QStringLiteral("CODIGO_PRODUTO"), db::fromQString(codigoProduto)}});
    // With no matching row, `s` is returned default-constructed; callers see no error, only unset
    // fields.
    SituacaoOrdem s;
    if (r) {
        s.SITUACAO = r->texto(u"SITUACAO");
        s.OPERACAO = r->texto(u"OPERACAO");
        s.DATA_ABATE = r->data(u"DATA_ABATE");
        s.IMPRIMIR_DATA_ABATE_REPROCESSO = r->valor(u"IMPRIMIR_DATA_ABATE_REPROCESSO");
    }
    return s;
}

QuantidadeItem BuscaQuantidadeItem(const db::Value &idItemTabelaPcp, const db::Value &codigoProduto)
{
    // `PRODUZIDO` counts boxes when the item's unit is 'U' and sums their weight otherwise. For
    // boxes of 10.5, 12 and 11 kg it is 3 or 33.5. Only entries with `PRODUCAO = 1` count, and an
    // item with no entries gives 0 either way.
    const std::optional<Registro> r = Primeiro(
        QStringLiteral("SELECT /*PRG# 4902*/ NVL(I.QUANTIDADE_PRODUZIR, 0) PLANEJADO,\n"
                       "       (SELECT DECODE(I.TIPO_UNIDADE_MEDIDA, 'U', COUNT(1), NVL(SUM(LE.PESO), 0))\n"
                       "          FROM ORVEK_PCP.LOTE_ENTRADA LE\n"
                       "         WHERE LE.ID_ITEM_TABELA_PCP = I.ID_ITEM_TABELA_PCP\n"
                       "           AND LE.PRODUCAO = 1) PRODUZIDO\n"
                       "  FROM ORVEK_PCP.ITEM_TABELA_PCP I, ORVEK_VEN.PRODUTO P\n"
                       " WHERE P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
                       "   AND I.ID_ITEM_TABELA_PCP = :ID_ITEM_TABELA_PCP\n"
                       "   AND P.CODIGO_PRODUTO = :CODIGO_PRODUTO"),
        {{QStringLiteral("ID_ITEM_TABELA_PCP"), idItemTabelaPcp}, {QStringLiteral("CODIGO_PRODUTO"), codigoProduto}});
    // No row leaves both quantities at their declared defaults, which callers cannot tell apart
    // from an item with nothing planned.
    QuantidadeItem q;
    if (r) {
        q.PLANEJADO = r->real(u"PLANEJADO");
        q.PRODUZIDO = r->real(u"PRODUZIDO");
    }
    return q;
}

// Setting 'C' takes the item out of every search in this file. `BuscaOrdensDefault` needs 'A', and
// `SqlOrdemProducao` excludes 'C'. `SqlSaldoProducao` reports a closed item as 100% whatever its
// weight. The statement itself carries no `COMMIT`, unlike `EncerraOrdemProducao`'s block.
void EncerraItemTabelaPcp(const db::Value &idItemTabelaPcp, const db::Value &sequencialProduto)
{
    ExecutaComando(QStringLiteral("UPDATE /*PRG# 4902*/ ORVEK_PCP.ITEM_TABELA_PCP SET SITUACAO = 'C'\n"
                                  " WHERE ID_ITEM_TABELA_PCP = :ID_ITEM_TABELA_PCP\n"
                                  "   AND SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO"),
                   {{QStringLiteral("ID_ITEM_TABELA_PCP"), idItemTabelaPcp},
                    {QStringLiteral("SEQUENCIAL_PRODUTO"), sequencialProduto}});
}

void EncerraOrdemProducao(double idTabelaPcp)
{
    // The `COMMIT` inside the block ends the session's transaction. Any earlier uncommitted
    // change, such as an item closed by `EncerraItemTabelaPcp`, is committed together with the
    // order's closing.
    ExecutaComando(QStringLiteral("BEGIN\n"
                                  "  ORVEK_PCP.PKG_TABELA_PCP.ENCERRA_ORDEM_PRODUCAO(:ID_TABELA_PCP);\n"
                                  "  COMMIT;\n"
                                  "END;"),
                   {{QStringLiteral("ID_TABELA_PCP"), db::Value::real(idTabelaPcp)}});
}

// Returns the same ids that `SqlOrdemProducao` filters on, as variants, so each keeps whatever
// type the driver gives `NUMERO`.
std::vector<QVariant> ListaChave9()
{
    std::vector<QVariant> ids;
    for (const Registro &r :
         Executa(QStringLiteral("SELECT /*PRG# 4902*/ C.NUMERO FROM ORVEK.CLAUSULA_IN C WHERE C.CHAVE = 9")))
        ids.push_back(r.variante(u"NUMERO"));
    return ids;
}

LayoutPallet BuscaLayoutPallet(qint64 codigoEmpresa)
{
    // The left join keeps the parameters row even when the homogeneous pallet layout is unset or
    // missing from `LAYOUT_EXP`; in that case `ATIVO_HOMOGENEO` reads from a null column.
    const std::optional<Registro> r =
        Primeiro(QStringLiteral("SELECT /*PRG# 4902*/ P.LAYOUT_PALLET_HOMOGENEO, L.ATIVO ATIVO_HOMOGENEO\n"
                                "  FROM ORVEK_PCP.PARAMETROS P\n"
                                "  LEFT JOIN ORVEK_VEN.LAYOUT_EXP L ON L.ID_LAYOUT_EXP = P.LAYOUT_PALLET_HOMOGENEO\n"
                                " WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA"),
                 {{QStringLiteral("CODIGO_EMPRESA"), db::Value::integer(codigoEmpresa)}});
    // A company with no parameters row gets a default-constructed `LayoutPallet`.
    LayoutPallet l;
    if (r) {
        l.LAYOUT_PALLET_HOMOGENEO = r->valor(u"LAYOUT_PALLET_HOMOGENEO");
        l.ATIVO_HOMOGENEO = r->ligado(u"ATIVO_HOMOGENEO");
    }
    return l;
}

// ---------------------------------------------------------------- the product grid

QString SqlSaldoProducao()
{
    // Per order item of the order and process: what was made (boxes still
    // counted as production) against the plan, in kilograms. Only orders that
    // production control has started. The ordering blocks are switched by
    // the grid's reload.
    return QStringLiteral(
        "SELECT /*PRG# 4902*/ TMP.*,\n"
        "       DECODE(TMP.SITUACAO_ITEM, 'C', 100,\n"
        "              ROUND(TMP.PESO_PRODUZIDO / DECODE(NVL(TMP.PESO_PRODUZIR, 0), 0, 1, TMP.PESO_PRODUZIR) * 100, 2))\n"
        "           PERCENTUAL_PRODUZIDO,\n"
        "       TO_CHAR(TMP.PESO_PRODUZIDO, 'FM999G990D0') || ' / ' || TO_CHAR(TMP.PESO_PRODUZIR, 'FM999G990D0')\n"
        "           || ' KG' DESCRICAO_PERCENTUAL\n"
        "  FROM (SELECT PR.CODIGO_PRODUTO, PR.DESCRICAO, IT.ID_ITEM_TABELA_PCP, IT.SITUACAO SITUACAO_ITEM,\n"
        "               NVL(SUM(LE.PESO), 0) PESO_PRODUZIDO, COUNT(LE.ID_LOTE_ENTRADA) CAIXAS,\n"
        "               DECODE(IT.TIPO_UNIDADE_MEDIDA, 'P', IT.QUANTIDADE_PRODUZIR,\n"
        "                      ROUND(IT.QUANTIDADE_PRODUZIR * NVL(PR.PESO_BRUTO, 0))) PESO_PRODUZIR,\n"
        "               DECODE(NVL(PR.PESO_BRUTO, 0), 0, 0,\n"
        "                      DECODE(IT.TIPO_UNIDADE_MEDIDA, 'U', IT.QUANTIDADE_PRODUZIR,\n"
        "                             ROUND(IT.QUANTIDADE_PRODUZIR / PR.PESO_BRUTO))) PECAS_PRODUZIR\n"
        "          FROM ORVEK_PCP.TABELA_PCP T\n"
        "          JOIN ORVEK_PCP.ITEM_TABELA_PCP IT ON IT.ID_TABELA_PCP = T.ID_TABELA_PCP\n"
        "          JOIN ORVEK_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IT.SEQUENCIAL_PRODUTO\n"
        "          LEFT JOIN ORVEK_PCP.LOTE_ENTRADA LE\n"
        "            ON LE.ID_ITEM_TABELA_PCP = IT.ID_ITEM_TABELA_PCP AND LE.PRODUCAO = 1\n"
        "         WHERE T.ID_TABELA_PCP = :ID_TABELA_PCP\n"
        "           AND IT.ID_PROCESSO = :ID_PROCESSO\n"
        "           AND T.SITUACAO = 'A'\n"
        "           AND ORVEK_PCP.PKG_HISTORICO_HORAS_TABELA_PCP.SITUACAO_TABELA_PCP(T.ID_TABELA_PCP) = 'Iniciada'\n"
        "           AND ORVEK_PCP.PKG_HISTORICO_HORAS_TABELA_PCP.SITUACAO_HISTORICO(T.ID_TABELA_PCP) IN ('A', 'S')\n"
        "           AND (:FILTRO_MINHA_ESTACAO = 0\n"
        "                OR IT.SEQUENCIAL_PRODUTO IN\n"
        "                   (SELECT LTP.SEQUENCIAL_PRODUTO\n"
        "                      FROM ORVEK_PCP.LINHA_PROC_TERMINAL_PRODUTO LTP, "
        "ORVEK_PCP.LINHA_PRODUCAO_PROC_TERMINAL LT,\n"
        "                           ORVEK_PCP.PARAMETRO_BALANCA PB\n"
        "                     WHERE LT.ID_LINHA_PRODUCAO_PROC_TERM = LTP.ID_LINHA_PRODUCAO_PROC_TERM\n"
        "                       AND LT.ID_PARAMETRO_BALANCA = PB.ID_PARAMETRO_BALANCA\n"
        "                       AND LT.TIPO = 'S'\n"
        "                       AND PB.ESTACAO = :NOME_COMPUTADOR))\n"
        "         GROUP BY PR.CODIGO_PRODUTO, PR.DESCRICAO, IT.ID_ITEM_TABELA_PCP, IT.SITUACAO, "
        "IT.TIPO_UNIDADE_MEDIDA,\n"
        "                  IT.QUANTIDADE_PRODUZIR, PR.PESO_BRUTO) TMP\n"
        "/*DESCRICAO(R) ORDER BY TMP.DESCRICAO DESCRICAO(R)*/\n"
        "/*CODIGO_PRODUTO(R) ORDER BY TMP.CODIGO_PRODUTO CODIGO_PRODUTO(R)*/\n"
        "/*MAIS_PRODUZIDO(R) ORDER BY TMP.PESO_PRODUZIDO DESC MAIS_PRODUZIDO(R)*/");
}

// The names must match the tags that mark the ordering blocks in `SqlSaldoProducao`, such as
// `DESCRICAO(R)`. A block added there needs its name here, or the reload cannot switch it.
const QStringList &BlocosOrdenacaoSaldo()
{
    // The function-local static is built once, on first call, and that first initialization is
    // thread-safe in C++11 and later. Every caller then gets the same list.
    static const QStringList blocos = {QStringLiteral("DESCRICAO"), QStringLiteral("CODIGO_PRODUTO"),
                                       QStringLiteral("MAIS_PRODUZIDO")};
    return blocos;
}

} // namespace station::core
