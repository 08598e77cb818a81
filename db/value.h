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

QString toQString(const Value &v);            // NULL -> ""
Value fromQString(const QString &s);          // "" -> NULL
QVariant toVariant(const Value &v);           // NULL -> invalid QVariant, dates -> QDateTime
Value fromVariant(const QVariant &v);

} // namespace db
