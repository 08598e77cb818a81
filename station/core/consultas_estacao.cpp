/*
 * Reads the company's and the workstation's settings. BuscaParametros and
 * BuscaParametroNumeroEtiqueta run one query through Primeiro and copy the row into plain structs,
 * reading switches with ligado so that only 1 counts as on. FuncionarioUtilizaPesoPadrao and
 * EstacaoTemProdutos each answer from a single row. AbreBalancasEstacao and AbreListaBalancas work
 * differently: they put their statement on a dataset the caller owns, bind the station and
 * company, and open it, so the rows are read from that dataset.
 */
#include "station/core/consultas_estacao.h"

#include "station/core/consulta.h"
#include "station/core/regras_ordens.h"

#include "db/query.h"

namespace station::core {

// ParametroImpressaoAutomatica turns the process type into a column name, and that name chooses
// which of the three switches answers.
bool ParametrosProducao::ImpressaoAutomatica(const QString &tipoProcesso) const
{
    const QString coluna = ParametroImpressaoAutomatica(tipoProcesso);
    if (coluna == QLatin1String("IMPRESSAO_AUTOMATICA_PRODUCAO"))
        return IMPRESSAO_AUTOMATICA_PRODUCAO;
    if (coluna == QLatin1String("IMPRESSAO_AUTOMATICA_MIUDOS"))
        return IMPRESSAO_AUTOMATICA_MIUDOS;
    if (coluna == QLatin1String("IMPRESSAO_AUTOMATICA_TENDAL"))
        return IMPRESSAO_AUTOMATICA_TENDAL;
    // Any other name, an empty one included, means no automatic printing.
    return false;
}

// Every field is read by column name, so a default Registro gives all switches false, numbers 0,
// texts empty and NULL movement types.
ParametrosProducao ParametrosProducao::De(const Registro &r)
{
    ParametrosProducao p;
    // Movement types stay raw db::Values, so a NULL remains distinct from 0.
    p.PRODUCAO = r.valor(u"PRODUCAO");
    p.REPROCESSAMENTO = r.valor(u"REPROCESSAMENTO");
    p.RECLASSIFICACAO = r.valor(u"RECLASSIFICACAO");
    p.HORA_INICIO_DIA = r.texto(u"HORA_INICIO_DIA");
    p.HORA_TRANSACAO = r.texto(u"HORA_TRANSACAO");
    p.IMPRESSAO_AUTOMATICA_PRODUCAO = r.ligado(u"IMPRESSAO_AUTOMATICA_PRODUCAO");
    p.IMPRESSAO_AUTOMATICA_MIUDOS = r.ligado(u"IMPRESSAO_AUTOMATICA_MIUDOS");
    p.IMPRESSAO_AUTOMATICA_TENDAL = r.ligado(u"IMPRESSAO_AUTOMATICA_TENDAL");
    p.UTILIZA_ESTOCAGEM_PRODUCAO = r.ligado(u"UTILIZA_ESTOCAGEM_PRODUCAO");
    p.UTILIZA_ESTOCAGEM_MIUDOS = r.ligado(u"UTILIZA_ESTOCAGEM_MIUDOS");
    p.TARA_CARRETILHA = r.real(u"TARA_CARRETILHA");
    p.TARA_GANCHEIRA = r.real(u"TARA_GANCHEIRA");
    p.DESMONTAR_PALLET_LER_ETQ_EXP = r.ligado(u"DESMONTAR_PALLET_LER_ETQ_EXP");
    p.UTILIZA_CONTROLE_PARADAS = r.ligado(u"UTILIZA_CONTROLE_PARADAS");
    p.ID_MOTIVO_ESTORNO = r.real(u"ID_MOTIVO_ESTORNO");
    // The statement already replaces NULL with 5, so this field is 0 only when the company has no
    // parameters row.
    p.LIMITE_TEMPO_ESTORNO_ETIQUETA = r.real(u"LIMITE_TEMPO_ESTORNO_ETIQUETA");
    p.UTILIZA_COLETA_AMOSTRA_LOTE = r.ligado(u"UTILIZA_COLETA_AMOSTRA_LOTE");
    p.QUANTIDADE_SEGUNDA_VIA = r.real(u"QUANTIDADE_SEGUNDA_VIA");
    p.CONFIRMAR_PRODUTO_SAIDA_PROD = r.ligado(u"CONFIRMAR_PRODUTO_SAIDA_PROD");
    // NVL together with the LEFT JOIN gives 0 (off) when ORVEK_PEC.PARAMETROS has no row for the
    // company.
    p.HABILITADO_UE = r.ligado(u"HABILITADO_UE");
    return p;
}

// The company code is bound as the db::Value it arrives as, without conversion.
ParametrosProducao BuscaParametros(const db::Value &codigoEmpresa)
{
    // HORA_TRANSACAO comes from SYSDATE, so it is the server's clock at the moment of this call.
    const std::optional<Registro> r = Primeiro(
        QStringLiteral(
            "SELECT /*PRG# 4902*/ T.PRODUCAO, T.REPROCESSAMENTO, T.RECLASSIFICACAO,\n"
            "       TO_CHAR(T.HORA_INICIO_DIA, 'HH24:MI') HORA_INICIO_DIA, TO_CHAR(SYSDATE, 'HH24:MI') HORA_TRANSACAO,\n"
            "       T.IMPRESSAO_AUTOMATICA_PRODUCAO, T.IMPRESSAO_AUTOMATICA_MIUDOS, T.IMPRESSAO_AUTOMATICA_TENDAL,\n"
            "       T.UTILIZA_ESTOCAGEM_PRODUCAO, T.UTILIZA_ESTOCAGEM_MIUDOS, T.TARA_CARRETILHA, T.TARA_GANCHEIRA,\n"
            "       T.DESMONTAR_PALLET_LER_ETQ_EXP, T.UTILIZA_CONTROLE_PARADAS, T.ID_MOTIVO_ESTORNO,\n"
            "       NVL(T.LIMITE_TEMPO_ESTORNO_ETIQUETA, 5) LIMITE_TEMPO_ESTORNO_ETIQUETA,\n"
            "       T.UTILIZA_COLETA_AMOSTRA_LOTE, T.QUANTIDADE_SEGUNDA_VIA, T.CONFIRMAR_PRODUTO_SAIDA_PROD,\n"
            "       T.INFORMAR_LAYOUT_REPROCESSO, T.MIUDOS, T.DESOSSA, T.ATUALIZA_TARA_EMBALAGEM,\n"
            "       T.TIPO_MOV_INDUSTRIALIZADO, T.IMPRIME_LOTE_ABATE_TESTEIRA, T.SQL_CARNE_COM_OSSO,\n"
            "       NVL(PEC.HABILITADO_UE, 0) HABILITADO_UE\n"
            "  FROM ORVEK_PCP.PARAMETROS T\n"
            "  LEFT JOIN ORVEK_PEC.PARAMETROS PEC ON PEC.CODIGO_EMPRESA = T.CODIGO_EMPRESA\n"
            " WHERE T.CODIGO_EMPRESA = :CODIGO_EMPRESA"),
        {{QStringLiteral("CODIGO_EMPRESA"), codigoEmpresa}});
    // A company without a row still gets a struct, built from an empty Registro.
    return ParametrosProducao::De(r ? *r : Registro());
}

std::optional<ParametroNumeroEtiqueta> BuscaParametroNumeroEtiqueta(qint64 codigoEmpresa)
{
    const std::optional<Registro> r =
        Primeiro(QStringLiteral(
                     "SELECT /*PRG# 4902*/ P.ID_PARAMETRO_NUMERO_ETIQUETA, P.CODIGO_EMPRESA, P.FORMATO_NUMERO_CAIXA,\n"
                     "       P.IMPRIME_EMPRESA, E.SIF\n"
                     "  FROM ORVEK_PCP.PARAMETRO_NUMERO_ETIQUETA P, ORVEK_FIS.EMPRESA E\n"
                     " WHERE E.CODIGO_EMPRESA = P.CODIGO_EMPRESA\n"
                     "   AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA"),
                 {{QStringLiteral("CODIGO_EMPRESA"), db::Value::integer(codigoEmpresa)}});
    // The inner join with EMPRESA gives no row when either the parameters or the company row is
    // absent.
    if (!r)
        return std::nullopt;
    ParametroNumeroEtiqueta p;
    p.ID_PARAMETRO_NUMERO_ETIQUETA = r->real(u"ID_PARAMETRO_NUMERO_ETIQUETA");
    p.FORMATO_NUMERO_CAIXA = r->texto(u"FORMATO_NUMERO_CAIXA");
    p.IMPRIME_EMPRESA = r->ligado(u"IMPRIME_EMPRESA");
    p.SIF = r->texto(u"SIF");
    return p;
}

std::optional<bool> FuncionarioUtilizaPesoPadrao(const QString &usuario)
{
    // UPPER on both sides makes the username match ignore case.
    const std::optional<Registro> r =
        Primeiro(QStringLiteral("SELECT /*PRG# 4902*/ UTILIZA_PESO_PADRAO FROM ORVEK_RH.FUNCIONARIO\n"
                                "WHERE UPPER(USERNAME) = UPPER(:USERNAME)"),
                 {{QStringLiteral("USERNAME"), db::fromQString(usuario)}});
    // nullopt keeps "not an employee" distinct from a switch that is off.
    if (!r)
        return std::nullopt;
    return r->ligado(u"UTILIZA_PESO_PADRAO");
}

void AbreBalancasEstacao(db::Query &qryBalanca, const QString &nomeEstacao, qint64 codigoEmpresa)
{
    // The dataset is closed before its statement is replaced; this function sets the statement on
    // every call.
    qryBalanca.Close();
    // In the subquery, a connection is the PORTA or, when there is none, the IP followed by ":"
    // and IP_PORTA when that is set. For example, IP X with IP_PORTA 4001 gives "X:4001". The
    // distinct connections are numbered from 0 by port, IP port and IP, and each item is joined
    // back to its number through the same expression.
    qryBalanca.SQL.setText(QStringLiteral(
        "SELECT /*PRG# 4902*/ PB.DESCRICAO_BALANCA, B.ID_BALANCA, PB.ID_PARAMETRO_BALANCA_ITEM, PB.PORTA,\n"
        "       PB.ID_PARAMETRO_BALANCA, TMP.INDICE, PB.PADRAO, P.CODIGO_EMPRESA, B.NOME_MODELO_BALANCA\n"
        "  FROM ORVEK_PCP.PARAMETRO_BALANCA_ITEM PB\n"
        "  JOIN ORVEK_PCP.BALANCA B ON B.ID_BALANCA = PB.ID_BALANCA\n"
        "  JOIN ORVEK_PCP.PARAMETRO_BALANCA P ON P.ID_PARAMETRO_BALANCA = PB.ID_PARAMETRO_BALANCA\n"
        "  LEFT JOIN (SELECT NVL(X.PORTA, X.IP || DECODE(X.IP_PORTA, NULL, NULL, ':' || X.IP_PORTA)) CONEXAO,\n"
        "                    ROW_NUMBER() OVER (ORDER BY X.PORTA, X.IP_PORTA, X.IP) - 1 INDICE\n"
        "               FROM ORVEK_PCP.PARAMETRO_BALANCA_ITEM X\n"
        "               JOIN ORVEK_PCP.PARAMETRO_BALANCA Y ON Y.ID_PARAMETRO_BALANCA = X.ID_PARAMETRO_BALANCA\n"
        "              WHERE Y.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
        "                AND Y.ESTACAO = :NOME_ESTACAO\n"
        "              GROUP BY X.PORTA, X.IP_PORTA, X.IP) TMP\n"
        "    ON TMP.CONEXAO = NVL(PB.PORTA, PB.IP || DECODE(PB.IP_PORTA, NULL, NULL, ':' || PB.IP_PORTA))\n"
        " WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
        "   AND P.ESTACAO = :NOME_ESTACAO\n"
        " ORDER BY PB.PADRAO DESC, PB.ID_PARAMETRO_BALANCA_ITEM"));
    // Each name is bound once, although the statement uses it both in the subquery and in the
    // outer WHERE.
    AplicaBinds(qryBalanca, {{QStringLiteral("NOME_ESTACAO"), db::fromQString(nomeEstacao)},
                             {QStringLiteral("CODIGO_EMPRESA"), db::Value::integer(codigoEmpresa)}});
    qryBalanca.Open();
}

// The statement is set only while the dataset has none. Later calls reuse it with new binds.
void AbreListaBalancas(db::Query &Q_ListaBalanca, const QString &nomeEstacao, qint64 codigoEmpresa)
{
    // Grouping by PORTA puts every item without a port into one row.
    if (Q_ListaBalanca.SQL.Text().isEmpty()) {
        Q_ListaBalanca.SQL.setText(QStringLiteral(
            "SELECT /*PRG# 4902*/ MIN(PBI.ID_PARAMETRO_BALANCA_ITEM) ID_PARAMETRO_BALANCA_ITEM, PBI.PORTA,\n"
            "       ROW_NUMBER() OVER (ORDER BY PBI.PORTA) - 1 INDICE\n"
            "  FROM ORVEK_PCP.PARAMETRO_BALANCA_ITEM PBI\n"
            "  JOIN ORVEK_PCP.PARAMETRO_BALANCA P ON P.ID_PARAMETRO_BALANCA = PBI.ID_PARAMETRO_BALANCA\n"
            " WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
            "   AND P.ESTACAO = :NOME_ESTACAO\n"
            " GROUP BY PBI.PORTA\n"
            " ORDER BY PBI.PORTA"));
    }
    // Closing before rebinding makes Open run the query afresh.
    Q_ListaBalanca.Close();
    AplicaBinds(Q_ListaBalanca, {{QStringLiteral("CODIGO_EMPRESA"), db::Value::integer(codigoEmpresa)},
                                 {QStringLiteral("NOME_ESTACAO"), db::fromQString(nomeEstacao)}});
    Q_ListaBalanca.Open();
}

// Returns true when at least one product is assigned to a line terminal of type 'S' whose scale
// parameters name this computer. The company is not part of the filter.
bool EstacaoTemProdutos(const QString &nomeComputador)
{
    // Only whether a first row exists matters, so the statement selects the constant 1.
    return Primeiro(QStringLiteral("select /*PRG# 4902*/ 1\n"
                                   "  from orvek_pcp.linha_proc_terminal_produto ltp, "
                                   "orvek_pcp.linha_producao_proc_terminal lt,\n"
                                   "       orvek_pcp.parametro_balanca p\n"
                                   " where lt.id_linha_producao_proc_term = ltp.id_linha_producao_proc_term\n"
                                   "   and lt.id_parametro_balanca = p.id_parametro_balanca\n"
                                   "   and lt.tipo = 'S'\n"
                                   "   and p.estacao = :nome_computador"),
                    {{QStringLiteral("nome_computador"), db::fromQString(nomeComputador)}})
        .has_value();
}

} // namespace station::core
