#pragma once

// The pure cores of the Oracle functions: format models, date and number
// arithmetic, with no SQLite in sight, so other code and the tests can use
// them directly. Every failure throws engine::Error with the Oracle server's
// text ("ORA-01481: invalid number format model").
//
// Numbers are doubles, but every decimal decision (rounding to a model's
// decimals, ROUND, TRUNC, MOD) is made on the value's shortest 15-digit
// decimal form, so 1.005 rounds to 1.01 as Oracle's decimal NUMBER does.
//
// Dates are days since 30 Dec 1899 (see value.h). The session's date
// language is AMERICAN (English names in upper case) and its default date
// format (NLS_DATE_FORMAT) is kDefaultDateFormat.

#include "db/engine/engine.h"

#include <string>

namespace engine::oracle {

// NLS_DATE_FORMAT of every session: what TO_CHAR(date) and TO_DATE(text)
// without a model, and a date inside ||, use.
inline constexpr const char *kDefaultDateFormat = "DD/MM/RR";

// The decimal and group characters of NLS_NUMERIC_CHARACTERS.
struct NumericCharacters {
    char decimal = '.';
    char group = ',';
};

// Reads an NLS parameter text as TO_CHAR/TO_NUMBER take it as their third
// argument: "NLS_NUMERIC_CHARACTERS=',.'". Empty text = the session's ".,".
// NLS_DATE_LANGUAGE may name AMERICAN or ENGLISH; NLS_CURRENCY and
// NLS_ISO_CURRENCY are accepted and have no effect. Anything else:
// ORA-12702.
NumericCharacters parseNlsParameters(const std::string &nls);

// TO_CHAR(n) without a model: Oracle's own text of a number (".5", "-.5",
// "100", ".0000001"); scientific form only past 64 characters.
std::string numberText(double v);

// TO_CHAR(n, model [, nls]). Elements: 9 0 , . D G $ FM S (first or last)
// MI PR. Without FM, S, MI or PR the result starts with a blank for the
// sign; a value too wide for the model gives '#' over the model's width.
std::string toCharNumber(double v, const std::string &model, const std::string &nls = {});

// True when the model is written in number format elements only and has a
// digit (TO_CHAR decides by it whether a value without a date mark is
// formatted as a number or as a date). Whether it is a valid number model is
// for toCharNumber to say (ORA-01481).
bool isNumberModel(const std::string &model);

// TO_NUMBER(text [, model [, nls]]). Invalid text: ORA-01722.
double toNumber(const std::string &text, const std::string &model = {}, const std::string &nls = {});

// TO_CHAR(date, model). Elements: AD BC A.D. B.C. AM PM A.M. P.M. CC SCC D
// DAY DD DDD DY FM (a toggle) FX HH HH12 HH24 IW IYYY IYY IY I J MI MM MON
// MONTH Q RM RR RRRR SS SSSSS SYYYY W WW Y,YYY YYYY YYY YY Y, the suffix TH,
// "quoted text" and punctuation. Names follow the element's case ("Month").
// Spelled-out elements (YEAR, SP) are not supported (ORA-03001).
std::string toCharDate(double days, const std::string &model = kDefaultDateFormat);

// The current local time in days (the default clock of TO_DATE).
double localNow();

// TO_DATE(text [, model]). Without a model the text is read as
// kDefaultDateFormat, or as 'YYYY-MM-DD HH24:MI:SS' when it starts with a
// four-digit year and a dash. Missing year and month come from `now`
// (Oracle: the current year and month), a missing day is 1, a missing time
// midnight. Errors: ORA-01843, ORA-01847, ORA-01858, ORA-01861, ...
double toDate(const std::string &text, const std::string &model = {}, double now = localNow());

// TRUNC(date, fmt) and ROUND(date, fmt), fmt as Oracle's table: CC SCC,
// YYYY YEAR ..., IYYY, Q, MM MON MONTH RM, WW, IW, W, DD DDD J, DAY DY D,
// HH HH12 HH24, MI. Unknown format: ORA-01821.
double truncDate(double days, const std::string &fmt = "DD");
double roundDate(double days, const std::string &fmt = "DD");

// ROUND(n, d) half away from zero and TRUNC(n, d); d may be negative.
double roundNumber(double x, int digits = 0);
double truncNumber(double x, int digits = 0);
double floorNumber(double x);
double ceilNumber(double x);
// MOD(m, n) = m - n * TRUNC(m / n); MOD(m, 0) = m.
double modNumber(double m, double n);

double addMonths(double days, int months);
double lastDay(double days);
double monthsBetween(double later, double earlier);

} // namespace engine::oracle
