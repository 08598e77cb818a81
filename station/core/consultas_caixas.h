#pragma once

// The statements of the boxes the station has labelled.

#include <QString>

namespace station::core {

// Q_Resumo: the order's boxes labelled at this terminal (ID_LOTE_ENTRADA,
// CODIGO_PRODUTO, HORA, NUMERO_CAIXA, PESO), newest first; only the
// process's when :FILTRA_PROCESSO is 1. Binds :ID_TABELA_PCP,
// :NOME_TERMINAL, :FILTRA_PROCESSO and :ID_PROCESSO.
QString SqlResumo();

} // namespace station::core
