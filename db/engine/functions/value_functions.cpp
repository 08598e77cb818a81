// NULL handling, conversions, numbers and dates; and the implicit
// conversions every function applies to its arguments.

#include "db/engine/engine.h"
#include "db/engine/functions/oracle_format.h"
#include "db/engine/functions/oracle_sql.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine::oracle {

double Call::now() const
{
    // Uses the call's clock when it is set and *clock tests true, otherwise localNow; dateOf and
    // TO_DATE take the current moment from here.
    return clock && *clock ? (*clock)() : localNow();
}

bool isNumeric(const Value &v)
{
    // Dates count as numeric, so they pass every numeric test and numberOf reads them with
    // asFloat.
    return v.type() == Type::Integer || v.type() == Type::Float || v.type() == Type::Date;
}

std::string textOf(const Value &v)
{
    switch (v.type()) {
    case Type::Null:
        // NULL becomes an empty string; callers that test isNull first never reach this.
        return {};
    case Type::Integer:
        return std::to_string(v.asInteger());
    case Type::Float:
        return numberText(v.asFloat());
    case Type::Date:
        // Dates become text through toCharDate with no model.
        return toCharDate(v.asDate());
    case Type::Text:
        return v.asText();
    }
    return {};
}

double numberOf(const Value &v)
{
    switch (v.type()) {
    case Type::Null:
        // NULL reads as 0; text goes through toNumber, which can throw when the text is no number.
        return 0;
    case Type::Integer:
    case Type::Float:
    case Type::Date:
        return v.asFloat();
    case Type::Text:
        return toNumber(v.asText());
    }
    return 0;
}

double dateOf(const Call &c, const Value &v)
{
    if (isNumeric(v))
        return numberOf(v);
    // Text is parsed with an empty model, and c.now() goes to toDate alongside it.
    return toDate(textOf(v), {}, c.now());
}

long long integerOf(const Value &v)
{
    // Truncates toward zero first: 2.9 gives 2 and -2.9 gives -2.
    const double d = std::trunc(numberOf(v));
    constexpr double limit = 1e15;
    // NaN gives 0; infinities and values past ±1e15 clamp to ±1e15, which keeps the cast to long
    // long in range.
    if (std::isnan(d))
        return 0;
    return static_cast<long long>(std::clamp(d, -limit, limit));
}

Value numberValue(double v)
{
    // Whole numbers come back as integers ("3", not "3.0").
    if (std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < 9007199254740992.0)
        return Value::integer(static_cast<std::int64_t>(v));
    // Fractions, NaN, infinities and whole values of magnitude 2^53 or more stay real, since
    // beyond 2^53 a double no longer holds every integer; 3.5 stays 3.5.
    return Value::real(v);
}

namespace {

// Checks only the first upTo arguments; TO_DATE and TO_NUMBER pass 2, so a NULL NLS argument does
// not make their result NULL.
bool anyNull(const Call &c, std::size_t upTo = 1000)
{
    for (std::size_t i = 0; i < c.count() && i < upTo; ++i)
        if (c[i].isNull())
            return true;
    return false;
}

int digitsOf(const Value &v)
{
    // Clamps to [-400, 400] before narrowing to int; 1e12 becomes 400.
    return static_cast<int>(std::clamp(integerOf(v), -400LL, 400LL));
}

Value nvlFn(const Call &c)
{
    // Returns the chosen argument with its type, so NVL(NULL, a date) stays a date.
    return c[0].isNull() ? c[1] : c[0];
}

Value nvl2Fn(const Call &c)
{
    return c[0].isNull() ? c[2] : c[1];
}

// DECODE(expr, search, result [, search, result]... [, default]). NULL
// matches NULL; values compare as numbers when the first search is a number,
// as text otherwise.
Value decodeFn(const Call &c)
{
    const Value &expr = c[0];
    const std::size_t argc = c.count();
    // Decided once, from the first search: when it is numeric every pair compares through
    // numberOf, which can throw on text that is no number.
    const bool numeric = isNumeric(c[1]);
    // DECODE(x, 1, 'a', 'z') has argc 4: pairs is 1 and (4 - 1) % 2 is 1, so c[3] is the default;
    // with 5 arguments there are two pairs and no default.
    const std::size_t pairs = (argc - 1) / 2;
    for (std::size_t i = 0; i < pairs; ++i) {
        const Value &search = c[1 + 2 * i];
        bool match;
        // Two NULLs match each other; NULL against a value never does.
        if (expr.isNull() || search.isNull())
            match = expr.isNull() && search.isNull();
        else if (numeric || (isNumeric(expr) && isNumeric(search)))
            match = numberOf(expr) == numberOf(search);
        else
            match = textOf(expr) == textOf(search);
        if (match)
            return c[2 + 2 * i];
    }
    if ((argc - 1) % 2 == 1)
        return c[argc - 1];
    return {};
}

// GREATEST/LEAST: NULL when any argument is; the first argument's kind
// (number, date or text) decides how all compare.
Value extreme(const Call &c, bool greatest)
{
    // One NULL anywhere gives NULL before any kind is looked at.
    if (anyNull(c))
        return {};
    if (isNumeric(c[0])) {
        double best = numberOf(c[0]);
        for (std::size_t i = 1; i < c.count(); ++i) {
            const double v = numberOf(c[i]);
            if (greatest ? v > best : v < best)
                best = v;
        }
        // A date first argument keeps the result a date; otherwise numberValue turns a whole
        // result into an integer, so GREATEST(2.0, 1) gives 2.
        return c[0].type() == Type::Date ? Value::date(best) : numberValue(best);
    }
    std::string best = textOf(c[0]);
    for (std::size_t i = 1; i < c.count(); ++i) {
        std::string v = textOf(c[i]);
        // Text compares in byte order, so LEAST('10', '9') returns '10'.
        if (greatest ? v > best : v < best)
            best = std::move(v);
    }
    return Value::text(std::move(best));
}

Value greatestFn(const Call &c)
{
    return extreme(c, true);
}
Value leastFn(const Call &c)
{
    return extreme(c, false);
}

bool isNumberText(const Value &v)
{
    // Only Error counts as not a number; any other exception passes out.
    try {
        toNumber(textOf(v));
        return true;
    } catch (const Error &) {
        return false;
    }
}

// TRUNC and ROUND of numbers (with digits) and of dates (with a format).
Value truncRound(const Call &c, bool round)
{
    if (anyNull(c))
        return {};
    const Value &x = c[0];
    bool dateWork;
    // With one argument, a date or a text that does not parse as a number is handled as a date at
    // "DD"; '12.7' stays on the number path.
    if (c.count() == 1)
        dateWork = x.type() == Type::Date || (!isNumeric(x) && !isNumberText(x));
    else
        dateWork = c[1].type() == Type::Text && !isNumberText(c[1]);
    if (dateWork) {
        const std::string fmt = c.count() > 1 ? textOf(c[1]) : std::string("DD");
        const double d = dateOf(c, x);
        return Value::date(round ? roundDate(d, fmt) : truncDate(d, fmt));
    }
    const int digits = c.count() > 1 ? digitsOf(c[1]) : 0;
    const double v = numberOf(x);
    return numberValue(round ? roundNumber(v, digits) : truncNumber(v, digits));
}

Value truncFn(const Call &c)
{
    return truncRound(c, false);
}
Value roundFn(const Call &c)
{
    return truncRound(c, true);
}

std::string nlsOf(const Call &c, std::size_t index)
{
    return c.count() > index && !c[index].isNull() ? textOf(c[index]) : std::string();
}

Value toCharFn(const Call &c)
{
    const Value &x = c[0];
    // A NULL value or model gives NULL; a NULL third argument becomes an empty NLS string through
    // nlsOf.
    if (x.isNull() || (c.count() > 1 && c[1].isNull()))
        return {};
    if (c.count() == 1)
        return x.type() == Type::Text ? x : Value::text(textOf(x));
    const std::string model = textOf(c[1]);
    const std::string nls = nlsOf(c, 2);
    // A date never takes the number path, even with a model isNumberModel accepts.
    if (x.type() != Type::Date && isNumberModel(model))
        return Value::text(toCharNumber(numberOf(x), model, nls));
    // Its result, if any, is discarded, so the call counts only for what it does or throws before
    // formatting.
    parseNlsParameters(nls);
    return Value::text(toCharDate(dateOf(c, x), model));
}

Value toDateFn(const Call &c)
{
    if (anyNull(c, 2))
        return {};
    // Runs before the date shortcut, so the NLS text reaches parseNlsParameters even when c[0] is
    // already a date.
    parseNlsParameters(nlsOf(c, 2));
    if (c[0].type() == Type::Date)
        return c[0];
    const std::string model = c.count() > 1 ? textOf(c[1]) : std::string();
    return Value::date(toDate(textOf(c[0]), model, c.now()));
}

Value toNumberFn(const Call &c)
{
    if (anyNull(c, 2))
        return {};
    // Numeric values, dates included, skip the model and NLS text; numberValue gives 3 rather than
    // 3.0 for whole values.
    if (isNumeric(c[0]))
        return numberValue(numberOf(c[0]));
    const std::string model = c.count() > 1 ? textOf(c[1]) : std::string();
    return numberValue(toNumber(textOf(c[0]), model, nlsOf(c, 2)));
}

Value modFn(const Call &c)
{
    return anyNull(c) ? Value() : numberValue(modNumber(numberOf(c[0]), numberOf(c[1])));
}

template<double (*Op)(double)>
Value unaryFn(const Call &c)
{
    return c[0].isNull() ? Value() : numberValue(Op(numberOf(c[0])));
}

double absOf(double v)
{
    return std::fabs(v);
}
double signOf(double v)
{
    // NaN fails both tests and gives 0.
    return v > 0 ? 1 : v < 0 ? -1 : 0;
}

Value addMonthsFn(const Call &c)
{
    if (anyNull(c))
        return {};
    // Clamped to ±240000 before the cast to int; 1e9 months becomes 240000.
    const auto months = static_cast<int>(std::clamp(integerOf(c[1]), -240000LL, 240000LL));
    return Value::date(addMonths(dateOf(c, c[0]), months));
}

Value lastDayFn(const Call &c)
{
    return c[0].isNull() ? Value() : Value::date(lastDay(dateOf(c, c[0])));
}

Value monthsBetweenFn(const Call &c)
{
    return anyNull(c) ? Value() : numberValue(monthsBetween(dateOf(c, c[0]), dateOf(c, c[1])));
}

Value engineDateFn(const Call &c)
{
    return c[0].isNull() ? Value() : Value::date(dateOf(c, c[0]));
}

constexpr FunctionDef kValueFunctions[] = {
    {"NVL", 2, 2, nvlFn, true},
    {"NVL2", 3, 3, nvl2Fn, true},
    {"DECODE", 3, -1, decodeFn, true},
    {"GREATEST", 1, -1, greatestFn, true},
    {"LEAST", 1, -1, leastFn, true},
    {"TRUNC", 1, 2, truncFn, true},
    {"ROUND", 1, 2, roundFn, true},
    {"TO_CHAR", 1, 3, toCharFn, true},
    // The current year and month fill what a text leaves out: not deterministic.
    {"TO_DATE", 1, 3, toDateFn, false},
    {"TO_NUMBER", 1, 3, toNumberFn, true},
    {"MOD", 2, 2, modFn, true},
    {"ABS", 1, 1, unaryFn<absOf>, true},
    {"SIGN", 1, 1, unaryFn<signOf>, true},
    {"FLOOR", 1, 1, unaryFn<floorNumber>, true},
    {"CEIL", 1, 1, unaryFn<ceilNumber>, true},
    {"ADD_MONTHS", 2, 2, addMonthsFn, true},
    {"LAST_DAY", 1, 1, lastDayFn, true},
    {"MONTHS_BETWEEN", 2, 2, monthsBetweenFn, true},
    {"ENGINE_DATE", 1, 1, engineDateFn, true},
};

} // namespace

std::span<const FunctionDef> detail::valueFunctionDefs()
{
    return kValueFunctions;
}

std::span<const FunctionDef> functionDefs()
{
    // Built once, on the first call, from the text functions followed by the value functions;
    // every later call returns the same vector.
    static const std::vector<FunctionDef> all = [] {
        std::vector<FunctionDef> v;
        for (const auto &d : detail::textFunctionDefs())
            v.push_back(d);
        for (const auto &d : detail::valueFunctionDefs())
            v.push_back(d);
        return v;
    }();
    return all;
}

const FunctionDef *findFunction(std::string_view name)
{
    // Linear scan with an exact, case-sensitive comparison; the first entry with the name wins, so
    // a text function would hide a value function of the same name, and nullptr means no entry
    // matched.
    for (const auto &d : functionDefs())
        if (name == d.name)
            return &d;
    return nullptr;
}

} // namespace engine::oracle
