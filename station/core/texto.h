#pragma once

// The operator's texts of the station, wherever the station's code that says
// them lives (the window or its core): one translation context, that of the
// station window, so a text keeps its Spanish and English when its code moves.
// scripts/update-translations.sh spells the calls out for lupdate.

#include <QCoreApplication>
#include <QString>

namespace station::core {

inline QString trEstacao(const char *texto)
{
    return QCoreApplication::translate("station::TF_ImpressaoEtiquetas", texto);
}

} // namespace station::core
