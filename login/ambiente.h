#pragma once

// What the login and the station take from their surroundings: the server's
// clock and the workstation's name. One place, so that these come from the
// module's environment object the day it holds them, by changing only this file.

#include "db/value.h"
#include "session/u_orvek.h"

#include <QString>

namespace ambiente {

// The server's date and time (days since 30 Dec 1899).
inline db::DateTime DataHoraServidor()
{
    return session::DataHoraServidor();
}

// The operator's workstation, as the plant's settings name it.
inline QString NomeEstacao()
{
    return session::NomeEstacao();
}

} // namespace ambiente
