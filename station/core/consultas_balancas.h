#pragma once

// The statements of the workstation's scale connections.

#include <QString>

namespace db {
class Query;
}

namespace station::core {

// Opens Q_ListaBalanca: one scale item per distinct serial port of the
// workstation (the smallest ID_PARAMETRO_BALANCA_ITEM of each PORTA),
// numbered from 0 in port order as INDICE, as the chooser's list numbers its
// connections; the TCP items, with no port, make one row at the end.
void AbreListaBalancas(db::Query &Q_ListaBalanca, const QString &nomeEstacao, qint64 codigoEmpresa);

} // namespace station::core
