/*
 * Puts the workstation's scale list on a dataset the caller owns and opens it, one row per
 * distinct PORTA, each numbered by INDICE.
 */
#include "station/core/consultas_balancas.h"

#include "station/core/consulta.h"

#include "db/query.h"

namespace station::core {

void AbreListaBalancas(db::Query &Q_ListaBalanca, const QString &nomeEstacao, qint64 codigoEmpresa)
{
    // The statement is set only when the dataset has none yet. Later calls keep it and only
    // rebind.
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
    // Closing first makes Open run the query again with the new station and company.
    Q_ListaBalanca.Close();
    AplicaBinds(Q_ListaBalanca, {{QStringLiteral("CODIGO_EMPRESA"), db::Value::integer(codigoEmpresa)},
                                 {QStringLiteral("NOME_ESTACAO"), db::fromQString(nomeEstacao)}});
    Q_ListaBalanca.Open();
}

} // namespace station::core
