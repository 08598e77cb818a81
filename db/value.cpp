/*
 * Converts between engine values and Qt types. A DateTime is a double counting days from the date
 * epoch() returns, with the fraction giving the time of day. toQDateTime and fromQDateTime map it
 * to and from local wall-clock QDateTime, fromQDate takes whole days, and dateToString and
 * parseDateTime write and read the day/month/year text forms. toQString, fromQString, toVariant
 * and fromVariant carry each engine Type to and from QString and QVariant, and Date values go
 * through the functions above.
 */
#include "db/value.h"

#include "db/engine/engine.h"
#include "db/error.h"

#include <QDate>
#include <QTime>

#include <cmath>
#include <limits>

namespace db {

namespace {

// Milliseconds in a day (24 × 60 × 60 × 1000). Day fractions are scaled by it, so times resolve to
// whole milliseconds.
constexpr qint64 kMsPerDay = 86400000;

// Day zero of every DateTime: fromQDate of this date gives 0.0, and a fraction of 0.5 on that day
// is noon.
QDate epoch()
{
    return QDate(1899, 12, 30);
}

QString twoDigits(int v)
{
    return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
}

} // namespace

QDateTime toQDateTime(DateTime days)
{
    // NaN and infinities give an invalid QDateTime instead of a huge day count.
    if (!std::isfinite(days))
        return {};
    // Whole milliseconds, and the day is the floor of the count, as the
    // engine decodes it: -0.25 is 29 Dec 1899 18:00.
    const auto ms = static_cast<qint64>(std::llround(days * double(kMsPerDay)));
    // Integer division truncates toward zero, so a negative remainder moves the result back one
    // day. For -0.25, ms is -21600000, giving whole 0 and rest -21600000, which is corrected to
    // whole -1 and rest 64800000.
    qint64 whole = ms / kMsPerDay;
    qint64 rest = ms % kMsPerDay;
    if (rest < 0) {
        --whole;
        rest += kMsPerDay;
    }
    // The wall-clock date and time as they are, in local time: no conversion
    // through UTC, so a stored 14:00 reads 14:00 whatever the zone.
    return QDateTime(epoch().addDays(whole), QTime::fromMSecsSinceStartOfDay(int(rest)));
}

DateTime fromQDateTime(const QDateTime &dt)
{
    // An invalid input gives 0, the same value as midnight on the epoch day.
    if (!dt.isValid())
        return 0;
    // A UTC or offset time is first turned into local time, so the stored day and fraction follow
    // the local wall clock; 12:00 local adds 0.5.
    const QDateTime local = dt.timeSpec() == Qt::LocalTime ? dt : dt.toLocalTime();
    return double(epoch().daysTo(local.date())) + double(local.time().msecsSinceStartOfDay()) / double(kMsPerDay);
}

DateTime fromQDate(const QDate &d)
{
    // An invalid date also gives 0, the epoch day itself.
    if (!d.isValid())
        return 0;
    return double(epoch().daysTo(d));
}

QString dateToString(DateTime days)
{
    int y, mo, d, h, mi, s;
    // Decoding is left to the engine, so the text shows the same calendar fields the engine works
    // with.
    engine::decodeDateTime(days, y, mo, d, h, mi, s);
    QString text = twoDigits(d) + QLatin1Char('/') + twoDigits(mo) + QLatin1Char('/') +
                   QStringLiteral("%1").arg(y, 4, 10, QLatin1Char('0'));
    // The time is written only when some part of it is non-zero: a whole day count shows the date
    // alone, and any fraction adds hh:mm:ss.
    if (h != 0 || mi != 0 || s != 0)
        text += QLatin1Char(' ') + twoDigits(h) + QLatin1Char(':') + twoDigits(mi) + QLatin1Char(':') + twoDigits(s);
    return text;
}

bool parseDateTime(const QString &text, DateTime &out)
{
    const QString s = text.trimmed();
    // Formats are tried in this order and the first that parses wins, so the forms with seconds
    // are tried before the shorter ones.
    static const char *const formats[] = {"dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy HH:mm", "dd/MM/yyyy",
                                          "d/M/yyyy H:m:s",      "d/M/yyyy",         "yyyy-MM-dd HH:mm:ss",
                                          "yyyy-MM-dd"};
    for (const char *f : formats) {
        const QDateTime dt = QDateTime::fromString(s, QLatin1String(f));
        if (dt.isValid()) {
            // The day count is built directly from the parsed date and time, with no time-zone
            // conversion; a format without a time gives midnight, a fraction of 0.
            out = double(epoch().daysTo(dt.date())) + double(dt.time().msecsSinceStartOfDay()) / double(kMsPerDay);
            return true;
        }
        // A date alone whose midnight does not exist locally (a daylight-saving
        // gap) still is a valid date.
        const QDate date = QDate::fromString(s, QLatin1String(f));
        if (date.isValid()) {
            out = fromQDate(date);
            return true;
        }
    }
    // When no format matches, false is returned and out is left unchanged.
    return false;
}

QString toQString(const Value &v)
{
    // Numbers and text come from the engine's asText, and Null gives empty text.
    switch (v.type()) {
    case Type::Null:
        return {};
    case Type::Date:
        return dateToString(v.asDate());
    case Type::Integer:
    case Type::Float:
    case Type::Text:
        return QString::fromStdString(v.asText());
    }
    return {};
}

Value fromQString(const QString &s)
{
    return Value::text(s.toStdString());
}

QVariant toVariant(const Value &v)
{
    // Integers widen to qlonglong. Dates become a QDateTime through toQDateTime, so a non-finite
    // date gives an invalid QDateTime.
    switch (v.type()) {
    case Type::Null:
        return {};
    case Type::Integer:
        return QVariant(qlonglong(v.asInteger()));
    case Type::Float:
        return QVariant(v.asFloat());
    case Type::Text:
        return QVariant(QString::fromStdString(v.asText()));
    case Type::Date:
        return QVariant(toQDateTime(v.asDate()));
    }
    return {};
}

Value fromVariant(const QVariant &v)
{
    // An invalid or null variant, of any type, gives a NULL value.
    if (!v.isValid() || v.isNull())
        return {};
    switch (v.typeId()) {
    case QMetaType::Bool:
        // A bool maps to the integer 1 or 0.
        return Value::integer(v.toBool() ? 1 : 0);
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Char:
        return Value::integer(v.toLongLong());
    case QMetaType::ULongLong: {
        const qulonglong u = v.toULongLong();
        // An unsigned value above the qint64 maximum becomes a real, since it has no integer form;
        // smaller values stay integers.
        if (u > qulonglong(std::numeric_limits<qint64>::max()))
            return Value::real(double(u));
        return Value::integer(qint64(u));
    }
    case QMetaType::Double:
    case QMetaType::Float:
        return Value::real(v.toDouble());
    case QMetaType::QString:
        return fromQString(v.toString());
    case QMetaType::QByteArray:
        return Value::text(v.toByteArray().toStdString());
    case QMetaType::QDate:
        // Invalid dates, date-times and times give NULL rather than day 0.
        return v.toDate().isValid() ? Value::date(fromQDate(v.toDate())) : Value();
    case QMetaType::QDateTime:
        return v.toDateTime().isValid() ? Value::date(fromQDateTime(v.toDateTime())) : Value();
    case QMetaType::QTime:
        // A time alone becomes a fraction of day zero: 06:00 gives 0.25.
        return v.toTime().isValid() ? Value::date(double(v.toTime().msecsSinceStartOfDay()) / double(kMsPerDay))
                                    : Value();
    default:
        break;
    }
    // Any other type Qt can turn into text is stored as text; the remaining types throw Error
    // naming the type.
    if (v.canConvert<QString>())
        return fromQString(v.toString());
    throw Error(std::string("Unsupported value type ") + v.typeName());
}

} // namespace db
