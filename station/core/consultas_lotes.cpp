/*
 * Holds the statements about production lots and slaughter lots. Each function runs through
 * Primeiro, Executa or ExecutaComando and returns typed values, keeping no state between calls.
 * Lot lookups join PARAMETRO_LOTE with PARAMETRO_LOTE_USUARIO, so only lots granted to a user are
 * found. Some lookups take the user as a bound LIKE value; others compare with the session's USER.
 * PesquisaLotes and SqlResumoLote return statement text, with binds in the first case, for a
 * search or dataset that runs it elsewhere.
 */
#include "station/core/consultas_lotes.h"

namespace station::core::consultas {

namespace {

// Texto, Inteiro and Real build a Bind from a Latin-1 parameter name and a value converted to
// db::Value. They differ only in the value's type.
Bind Texto(const char *nome, const QString &valor)
{
    return {QString::fromLatin1(nome), db::fromQString(valor)};
}

Bind Inteiro(const char *nome, qint64 valor)
{
    return {QString::fromLatin1(nome), db::Value::integer(valor)};
}

Bind Real(const char *nome, double valor)
{
    return {QString::fromLatin1(nome), db::Value::real(valor)};
}

// A missing row stays nullopt. A present row gives its three columns as text through
// Registro::texto.
std::optional<LoteUsuario> LoteUsuarioDe(const std::optional<Registro> &r)
{
    if (!r)
        return std::nullopt;
    return LoteUsuario{r->texto(u"NUMERO_LOTE"), r->texto(u"DESCRICAO"), r->texto(u"OPERACAO")};
}

} // namespace

// ---------------------------------------------------------------- production lots

std::optional<LoteUsuario> LoteDaOperacao(qint64 codigoEmpresa, const QString &origem, const QString &operacao,
                                          const QString &usuario)
{
    // The user is compared with LIKE, so '%' and '_' in the bound value act as wildcards. When
    // several lots match, Primeiro keeps whichever row comes first, because the statement has no
    // ORDER BY.
    return LoteUsuarioDe(
        Primeiro(QStringLiteral("SELECT /*PRG# 4902*/ T.NUMERO_LOTE, T.DESCRICAO, T.OPERACAO, T.ID_PARAMETRO_LOTE\n"
                                "  FROM ORVEK_PCP.PARAMETRO_LOTE T, ORVEK_PCP.PARAMETRO_LOTE_USUARIO U\n"
                                " WHERE T.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
                                "   AND T.ID_PARAMETRO_LOTE = U.ID_PARAMETRO_LOTE\n"
                                "   AND T.ORIGEM = :ORIGEM\n"
                                "   AND T.OPERACAO = :OPERACAO\n"
                                "   AND U.USUARIO LIKE :USERNAME"),
                 {Inteiro("CODIGO_EMPRESA", codigoEmpresa), Texto("ORIGEM", origem), Texto("OPERACAO", operacao),
                  Texto("USERNAME", usuario)}));
}

std::optional<LoteUsuario> LoteDoItem(qint64 codigoEmpresa, const QString &origem, const db::Value &idTabelaPcp,
                                      const db::Value &idItemTabelaPcp, const QString &usuario)
{
    // Finds the lot assigned to one item of an order. The item must also belong to the company,
    // the origin and the user, and its product must exist in PRODUTO. Both ids are bound as given.
    return LoteUsuarioDe(
        Primeiro(QStringLiteral("SELECT /*PRG# 4902*/ T.NUMERO_LOTE, T.DESCRICAO, T.OPERACAO\n"
                                "  FROM ORVEK_VEN.PRODUTO P, ORVEK_PCP.ITEM_TABELA_PCP I, ORVEK_PCP.PARAMETRO_LOTE T,\n"
                                "       ORVEK_PCP.PARAMETRO_LOTE_USUARIO U\n"
                                " WHERE P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
                                "   AND I.ID_PARAMETRO_LOTE = T.ID_PARAMETRO_LOTE\n"
                                "   AND T.ID_PARAMETRO_LOTE = U.ID_PARAMETRO_LOTE\n"
                                "   AND T.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
                                "   AND T.ORIGEM = :ORIGEM\n"
                                "   AND I.ID_ITEM_TABELA_PCP = :ID_ITEM_TABELA_PCP\n"
                                "   AND I.ID_TABELA_PCP = :ID_TABELA_PCP\n"
                                "   AND U.USUARIO LIKE :USERNAME"),
                 {Inteiro("CODIGO_EMPRESA", codigoEmpresa),
                  Texto("ORIGEM", origem),
                  {QStringLiteral("ID_ITEM_TABELA_PCP"), idItemTabelaPcp},
                  {QStringLiteral("ID_TABELA_PCP"), idTabelaPcp},
                  Texto("USERNAME", usuario)}));
}

std::optional<ParametroLote> ParametroDoLote(qint64 codigoEmpresa, qint64 numeroLote)
{
    // OPERACAO is aliased OPERACAO_LOTE, and it is read by that alias below.
    const auto r = Primeiro(
        QStringLiteral(
            "SELECT /*PRG# 4902*/ ID_PARAMETRO_LOTE, DESCRICAO, VALIDA_PESO, OPERACAO OPERACAO_LOTE, AMOSTRA,\n"
            "       VALIDA_QTDE_PECA, SOBRA_PRODUCAO, RETORNO_MATERIA_PRIMA\n"
            "  FROM ORVEK_PCP.PARAMETRO_LOTE\n"
            " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
            "   AND NUMERO_LOTE = :NUMERO_LOTE"),
        {Inteiro("CODIGO_EMPRESA", codigoEmpresa), Inteiro("NUMERO_LOTE", numeroLote)});
    if (!r)
        return std::nullopt;
    ParametroLote p;
    p.ID_PARAMETRO_LOTE = r->real(u"ID_PARAMETRO_LOTE");
    p.DESCRICAO = r->texto(u"DESCRICAO");
    // Only 1 turns validation on; NULL reads as 0 and so off.
    p.VALIDA_PESO = r->real(u"VALIDA_PESO") == 1;
    p.OPERACAO_LOTE = r->texto(u"OPERACAO_LOTE");
    // These two columns keep their numeric value and are not reduced to a switch.
    p.VALIDA_QTDE_PECA = r->real(u"VALIDA_QTDE_PECA");
    p.SOBRA_PRODUCAO = r->real(u"SOBRA_PRODUCAO");
    // The value is read as an integer; NULL reads as 0 and so false.
    p.RETORNO_MATERIA_PRIMA = r->inteiro(u"RETORNO_MATERIA_PRIMA") == 1;
    return p;
}

std::optional<LoteDigitado> LoteDoDialogo(qint64 codigoEmpresa, qint64 numeroLote, const QString &origem,
                                          const QString &operacao)
{
    // The lot must be granted to the session's own database user (TRIM(USER)), with an exact lot
    // number, origin and operation, rather than a bound username.
    const auto r = Primeiro(
        QStringLiteral(
            "SELECT /*PRG# 4902*/ T.ID_PARAMETRO_LOTE, T.DESCRICAO, T.VALIDA_QTDE_PECA, T.NUMERO_LOTE, T.VALIDA_PESO\n"
            "  FROM ORVEK_PCP.PARAMETRO_LOTE T, ORVEK_PCP.PARAMETRO_LOTE_USUARIO U\n"
            " WHERE T.ID_PARAMETRO_LOTE = U.ID_PARAMETRO_LOTE\n"
            "   AND T.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
            "   AND T.NUMERO_LOTE = :NUMERO_LOTE\n"
            "   AND T.ORIGEM = :ORIGEM\n"
            "   AND T.OPERACAO = :OPERACAO\n"
            "   AND U.USUARIO = TRIM(USER)"),
        {Inteiro("CODIGO_EMPRESA", codigoEmpresa), Inteiro("NUMERO_LOTE", numeroLote), Texto("ORIGEM", origem),
         Texto("OPERACAO", operacao)});
    if (!r)
        return std::nullopt;
    LoteDigitado l;
    l.ID_PARAMETRO_LOTE = r->real(u"ID_PARAMETRO_LOTE");
    l.DESCRICAO = r->texto(u"DESCRICAO");
    l.VALIDA_QTDE_PECA = r->real(u"VALIDA_QTDE_PECA");
    // The lot number is returned as text, formatted by Registro::texto.
    l.NUMERO_LOTE = r->texto(u"NUMERO_LOTE");
    l.VALIDA_PESO = r->real(u"VALIDA_PESO") == 1;
    return l;
}

PesquisaLote PesquisaLotes(qint64 codigoEmpresa, const QString &origem, const QString &operacao, const QString &usuario)
{
    // The quoted aliases become the column headings of the search. The statement is returned with
    // its binds and is not run here.
    return {QStringLiteral("SELECT /*PRG# 4902*/ T.NUMERO_LOTE \"Número do Lote\", T.DESCRICAO \"Descrição\"\n"
                           "  FROM ORVEK_PCP.PARAMETRO_LOTE T, ORVEK_PCP.PARAMETRO_LOTE_USUARIO U\n"
                           " WHERE T.ID_PARAMETRO_LOTE = U.ID_PARAMETRO_LOTE\n"
                           "   AND T.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
                           "   AND T.ORIGEM = :ORIGEM\n"
                           "   AND T.OPERACAO = :OPERACAO\n"
                           "   AND U.USUARIO LIKE :USERNAME"),
            {Inteiro("CODIGO_EMPRESA", codigoEmpresa), Texto("ORIGEM", origem), Texto("OPERACAO", operacao),
             Texto("USERNAME", usuario)}};
}

bool LoteDoUsuario(const QString &usuario, double idParametroLote)
{
    // USUARIO must match exactly, with no LIKE and no case folding, unlike the lookups above.
    return Primeiro(QStringLiteral("SELECT /*PRG# 4902*/ ID_PARAMETRO_LOTE\n"
                                   "  FROM ORVEK_PCP.PARAMETRO_LOTE_USUARIO\n"
                                   " WHERE USUARIO = :USUARIO\n"
                                   "   AND ID_PARAMETRO_LOTE = :ID_PARAMETRO_LOTE"),
                    {Texto("USUARIO", usuario), Real("ID_PARAMETRO_LOTE", idParametroLote)})
        .has_value();
}

std::optional<Funcionario> FuncionarioDaSessao()
{
    // Matches the session's user exactly, with no bound name.
    const auto r = Primeiro(QStringLiteral("SELECT /*PRG# 4902*/ PERMITE_REIMPRESSAO_ETIQUETAS, "
                                           "PERMITE_ALTERAR_LOTE_IMP_EQTA, SOLICITA_SENHA_ALTERA_LOTE\n"
                                           "  FROM ORVEK_RH.FUNCIONARIO\n"
                                           " WHERE USERNAME = USER"));
    if (!r)
        return std::nullopt;
    // The three permissions are returned as the numbers stored, and the caller decides what they
    // mean.
    return Funcionario{r->real(u"PERMITE_REIMPRESSAO_ETIQUETAS"), r->real(u"PERMITE_ALTERAR_LOTE_IMP_EQTA"),
                       r->real(u"SOLICITA_SENHA_ALTERA_LOTE")};
}

bool FuncionarioAlteraLote(const QString &usuario)
{
    // Matches the user without regard to case, and finds a row only when the switch is exactly 1.
    return Primeiro(QStringLiteral("SELECT /*PRG# 4902*/ 1 FROM ORVEK_RH.FUNCIONARIO\n"
                                   " WHERE UPPER(USERNAME) = UPPER(:USERNAME)\n"
                                   "   AND PERMITE_ALTERAR_LOTE_IMP_EQTA = 1"),
                    {Texto("USERNAME", usuario)})
        .has_value();
}

void AlteraLoteDoItem(double idParametroLote, double idTabelaPcp, const db::Value &sequencialProduto)
{
    // Sets the lot on every item of the order that has this product, which may be none.
    ExecutaComando(QStringLiteral("UPDATE /*PRG# 4902*/ ORVEK_PCP.ITEM_TABELA_PCP\n"
                                  "   SET ID_PARAMETRO_LOTE = :ID_PARAMETRO_LOTE\n"
                                  " WHERE ID_TABELA_PCP = :ID_TABELA_PCP\n"
                                  "   AND SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO"),
                   {Real("ID_PARAMETRO_LOTE", idParametroLote),
                    Real("ID_TABELA_PCP", idTabelaPcp),
                    {QStringLiteral("SEQUENCIAL_PRODUTO"), sequencialProduto}});
}

// ---------------------------------------------------------------- slaughter lots

bool DestinoExigeLoteAbate(const db::Value &idOrdemVenda)
{
    // Looks up the slaughter destination of the sales order. A NULL order id, or an order without
    // a destination, finds no row.
    auto r = Primeiro(QStringLiteral("SELECT /*PRG# 4902*/ D.LOTE_ABATE_TESTEIRA\n"
                                     "  FROM ORVEK_VEN.ORDEM_VENDA O, ORVEK_PEC.DESTINO_ABATE D\n"
                                     " WHERE O.ID_DESTINO_ABATE = D.ID_DESTINO_ABATE\n"
                                     "   AND O.ID_ORDEM_VENDA = :ID_ORDEM_VENDA"),
                      {{QStringLiteral("ID_ORDEM_VENDA"), idOrdemVenda}});
    if (!r) {
        // Without a sales order the box goes to the domestic market.
        r = Primeiro(QStringLiteral("SELECT /*PRG# 4902*/ D.LOTE_ABATE_TESTEIRA\n"
                                    "  FROM ORVEK_PEC.DESTINO_ABATE D\n"
                                    " WHERE D.MERCADO_INTERNO = 1\n"
                                    "   AND D.TIPO_DESTINO = 'D'"));
    }
    // True only when the chosen destination has LOTE_ABATE_TESTEIRA equal to 1. When no
    // destination is found at all, the result is false.
    return r && r->real(u"LOTE_ABATE_TESTEIRA") == 1;
}

std::vector<LoteAbateOrdem> LotesAbateDaOrdem(double idTabelaPcp, const db::Value &sequencia)
{
    // A :SEQUENCIA of 0 makes DECODE compare each sequence with itself, so every sequence matches;
    // 3 keeps only sequence 3. GROUP BY merges the same lot reached through several production
    // orders.
    const Registros linhas =
        Executa(QStringLiteral(
                    "SELECT /*PRG# 4902*/ LO.NUMERO_LOTE, OPL.ID_LOTE_ABATE\n"
                    "  FROM ORVEK_PCP.ORDEM_PRODUCAO OP, ORVEK_PEC.LOTE_ABATE LO, ORVEK_PCP.ORDEM_PRODUCAO_LOTE OPL\n"
                    " WHERE OPL.ID_ORDEM_PRODUCAO = OP.ID_ORDEM_PRODUCAO\n"
                    "   AND LO.ID_LOTE_ABATE = OPL.ID_LOTE_ABATE\n"
                    "   AND OP.ID_TABELA_PCP = :ID_TABELA_PCP\n"
                    "   AND LO.SEQUENCIA = DECODE(:SEQUENCIA, 0, LO.SEQUENCIA, :SEQUENCIA)\n"
                    " GROUP BY LO.NUMERO_LOTE, OPL.ID_LOTE_ABATE\n"
                    " ORDER BY LO.NUMERO_LOTE DESC"),
                {Real("ID_TABELA_PCP", idTabelaPcp), {QStringLiteral("SEQUENCIA"), sequencia}});
    std::vector<LoteAbateOrdem> lotes;
    lotes.reserve(linhas.size());
    // The values are kept raw, so NULLs pass through unchanged.
    for (const Registro &r : linhas)
        lotes.push_back({r.valor(u"NUMERO_LOTE"), r.valor(u"ID_LOTE_ABATE")});
    return lotes;
}

// The subquery takes the highest ID_LOTE_ENTRADA among the order's boxes with that product code.
// When there is no such box, no row matches and the list is empty.
std::vector<LoteAbateInformado> UltimosLotesInformados(const db::Value &codigoProduto, double idTabelaPcp)
{
    // The lots of the last box of a product in an order.
    const Registros linhas = Executa(
        QStringLiteral("SELECT /*PRG# 4902*/ LO.NUMERO_LOTE, LO.ID_LOTE_ABATE, LO.SEQUENCIA, LELA.QUANTIDADE_PECA\n"
                       "  FROM ORVEK_PCP.LOTE_ENTRADA_LOTE_ABATE LELA, ORVEK_PEC.LOTE_ABATE LO\n"
                       " WHERE LO.ID_LOTE_ABATE = LELA.ID_LOTE_ABATE\n"
                       "   AND LELA.ID_LOTE_ENTRADA = (SELECT MAX(LE.ID_LOTE_ENTRADA)\n"
                       "                                 FROM ORVEK_PCP.LOTE_ENTRADA LE, ORVEK_VEN.PRODUTO P\n"
                       "                                WHERE P.SEQUENCIAL_PRODUTO = LE.SEQUENCIAL_PRODUTO\n"
                       "                                  AND P.CODIGO_PRODUTO = :CODIGO_PRODUTO\n"
                       "                                  AND LE.ID_TABELA_PCP = :ID_TABELA_PCP)\n"
                       " ORDER BY LELA.ID_LOTE_ENTRADA_LOTE_ABATE"),
        {{QStringLiteral("CODIGO_PRODUTO"), codigoProduto}, Real("ID_TABELA_PCP", idTabelaPcp)});
    std::vector<LoteAbateInformado> lotes;
    lotes.reserve(linhas.size());
    // The lots keep the order in which they were recorded for the box.
    for (const Registro &r : linhas)
        lotes.push_back(
            {r.valor(u"NUMERO_LOTE"), r.valor(u"ID_LOTE_ABATE"), r.valor(u"SEQUENCIA"), r.valor(u"QUANTIDADE_PECA")});
    return lotes;
}

QString SqlResumoLote()
{
    // Lists the lots of one box, identified by :ID_LOTE_ENTRADA, with the most recently recorded
    // first.
    return QStringLiteral(
        "SELECT /*PRG# 4902*/ LO.NUMERO_LOTE, LELA.QUANTIDADE_PECA, LELA.ID_LOTE_ENTRADA_LOTE_ABATE,\n"
        "       LELA.ID_LOTE_ENTRADA, LELA.ID_LOTE_ABATE, LO.SEQUENCIA\n"
        "  FROM ORVEK_PCP.LOTE_ENTRADA_LOTE_ABATE LELA, ORVEK_PEC.LOTE_ABATE LO\n"
        " WHERE LO.ID_LOTE_ABATE = LELA.ID_LOTE_ABATE\n"
        "   AND LELA.ID_LOTE_ENTRADA = :ID_LOTE_ENTRADA\n"
        " ORDER BY LELA.ID_LOTE_ENTRADA_LOTE_ABATE DESC");
}

} // namespace station::core::consultas
