/*
 * Rewrites the line breaks of a copy, CR LF pairs before lone CRs, so that each pair becomes one
 * LF and not two.
 */
#include "labels/etiqueta.h"

namespace labels {

QString TextoParaJanela(const QString &texto)
{
    QString r = texto;
    r.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    r.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return r;
}

} // namespace labels
