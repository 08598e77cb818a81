#pragma once

#include "db/engine/value.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

namespace db {

using Value = engine::Value;
using Type = engine::Type;

// Date-time values are days since 30 Dec 1899 (fraction = time of day).
using DateTime = double;

QDateTime toQDateTime(DateTime days);
DateTime fromQDateTime(const QDateTime &dt);
DateTime fromQDate(const QDate &d);

// "dd/mm/yyyy", with " hh:nn:ss" when the time of day is not midnight (the
// station's short date format; whole seconds).
QString dateToString(DateTime days);
// Reads "dd/mm/yyyy [hh:nn[:ss]]" (also d/m/yyyy) and "yyyy-mm-dd [hh:nn:ss]".
bool parseDateTime(const QString &text, DateTime &out);

QString toQString(const Value &v);   // NULL -> "", numbers plain with a point, dates as dateToString
Value fromQString(const QString &s); // "" -> NULL
QVariant toVariant(const Value &v);  // NULL -> invalid QVariant, dates -> QDateTime
Value fromVariant(const QVariant &v);

} // namespace db
