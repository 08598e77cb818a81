#pragma once

// The module's number format: the decimal and thousands separators of the
// numbers that its own code converts and shows (weights on screen, weights
// read from a scale, values typed into numeric edits). They belong to the
// module; the host's locale is never touched.
//
// The module starts with the plant's Brazilian format ("," decimal, "."
// thousands). The station window works with "." and "," while it exists and
// sets "," and "." back when it goes, whatever was set before.
//
// Read and set from any thread (the label worker formats weights too).

#include <QChar>
#include <QString>

namespace session {

QChar SeparadorDecimal();
QChar SeparadorMilhar();
void DefineSeparadores(QChar decimal, QChar milhar);

// A number with `decimais` fixed decimals in the module's format, with
// thousands separators when `milhares` is set ("###,##0.000" rather than
// "###0.000"). Halves round away from zero on the decimal value.
QString FormataNumero(double valor, int decimais, bool milhares = false);

// A number written in the module's format (thousands separators allowed,
// blanks around it ignored). False when the text is not a number.
bool LeNumero(const QString &texto, double &valor);

} // namespace session
