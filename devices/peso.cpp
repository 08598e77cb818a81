/*
 * Turns kilograms into whole-gram Peso values and formats them as text with three decimals, with
 * the integer part padded to one or three digits and a minus sign added in front when negative.
 */
#include "devices/peso.h"

#include <cmath>
#include <cstdlib>

namespace devices {

Peso Peso::deQuilos(double quilos)
{
    return deGramas(std::llround(quilos * 1000.0));
}

namespace {

// Three decimals after the kilograms, the sign kept apart.
QString Digitos(Peso peso, int minimoInteiros)
{
    // Taking the magnitude first keeps / and % from giving negative digits: -1234 g gives 1 and
    // 234, so "1.234", and the caller adds the sign.
    const qint64 g = std::llabs(peso.gramas());
    return QString::number(g / 1000).rightJustified(minimoInteiros, QLatin1Char('0')) + QLatin1Char('.') +
           QString::number(g % 1000).rightJustified(3, QLatin1Char('0'));
}

} // namespace

QString FormataPeso(Peso peso)
{
    const QString t = Digitos(peso, 1);
    return peso.gramas() < 0 ? QLatin1Char('-') + t : t;
}

QString FormataPesoLider(Peso peso)
{
    const QString t = Digitos(peso, 3);
    return peso.gramas() < 0 ? QLatin1Char('-') + t : t;
}

} // namespace devices
