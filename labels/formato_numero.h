#pragma once

// Numbers as the station writes them: the decimal separator is "." and the
// thousands separator "," while the station runs, whatever the machine's locale.

#include <QString>

namespace labels {

// A number formatted with a numeric mask of the kind the plant's parameters
// and messages use ("00000000", "000", "0.000 Kg", "#####0.00", "#,##0.000"):
//   0  a digit, always shown          #  a digit, shown when significant
//   .  the decimal point (the first)  ,  thousands separators in the integer part
//   'text' or "text"  literal text    ;  sections: positive;negative;zero
// Any other character is literal. The value is rounded half away from zero to
// the decimals the mask shows; integer digits beyond the mask's are kept.
QString FormatFloat(const QString &mascara, double valor);

// A number as plain text (at most 15 significant digits, no trailing zeros,
// "." as decimal separator): 3, 2.5, 12345.
QString NumeroTexto(double valor);

} // namespace labels
