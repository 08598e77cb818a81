#pragma once

// The text operations of every frame reader (TBalanca and the scale models),
// written once. Positions count from 1, as the frame layouts of the settings
// count them.

#include <QString>

namespace devices {

// Copy(s, index, count): an index below 1 reads from the first character, a
// count of 0 or less (or an index past the end) gives an empty text, and a
// count past the end stops at the end.
QString Copy(const QString &s, qsizetype index, qsizetype count);

// Pos(sub, s): where sub first occurs in s; 0 when it does not, or when sub is empty.
qsizetype Pos(const QString &sub, const QString &s);

// The one-character text of a character code of the settings (CaracterInicio,
// CaracterFim): empty for 0 or a code outside the character range.
QString Caractere(int codigo);

// A number as a scale writes it: blanks around, an optional sign, at least one
// digit, at most one point ("12.340", ".5", "12."), whatever the process's
// locale. False when the text is anything else or not finite.
bool LeNumeroQuadro(const QString &texto, long double &valor);
inline bool LeNumeroQuadro(const QString &texto, double &valor)
{
    long double v = 0;
    if (!LeNumeroQuadro(texto, v))
        return false;
    valor = static_cast<double>(v);
    return true;
}

} // namespace devices
