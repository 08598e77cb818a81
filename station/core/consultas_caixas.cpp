/*
 * Returns the text of the box-summary statement without running it. The caller binds and opens it.
 */
#include "station/core/consultas_caixas.h"

namespace station::core {

QString SqlResumo()
{
    // Any :FILTRA_PROCESSO other than 1 makes the process condition true, so boxes of every
    // process are listed.
    return QStringLiteral(
        "SELECT /*PRG# 4902*/ LE.ID_LOTE_ENTRADA, PR.CODIGO_PRODUTO, TO_CHAR(LE.DATA_ETIQUETA, 'HH24:MI') HORA,\n"
        "       LE.NUMERO_CAIXA, LE.PESO\n"
        "  FROM ORVEK_PCP.LOTE_ENTRADA LE, ORVEK_VEN.PRODUTO PR\n"
        " WHERE PR.SEQUENCIAL_PRODUTO = LE.SEQUENCIAL_PRODUTO\n"
        "   AND LE.ID_TABELA_PCP = :ID_TABELA_PCP\n"
        "   AND LE.NOME_TERMINAL = :NOME_TERMINAL\n"
        "   AND (:FILTRA_PROCESSO <> 1 OR LE.ID_PROCESSO = :ID_PROCESSO)\n"
        " ORDER BY LE.DATA_ETIQUETA DESC, LE.ID_LOTE_ENTRADA DESC");
}

} // namespace station::core
