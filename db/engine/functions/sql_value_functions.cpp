// NULL handling, conversions, numbers and dates.

#include "db/engine/functions/oracle_format.h"
#include "db/engine/functions/sql_support.h"

#include <algorithm>
#include <cmath>

namespace engine::oracle::sql {

namespace {

// Returns true at the first argument isNullish reports, so later arguments are not looked at; with
// argc 0 the loop never runs and the answer is false.
bool anyNullish(int argc, sqlite3_value **argv)
{
    for (int i = 0; i < argc; ++i)
        if (isNullish(argv[i]))
            return true;
    return false;
}

// Clamps to [-400, 400] before narrowing to int, so a digit count such as 1e12 becomes 400 and the
// cast cannot overflow.
int digitsOf(sqlite3_value *v)
{
    return static_cast<int>(std::clamp(integerOf(v), -400LL, 400LL));
}

// argv[1] is read whenever the first argument is nullish, so two arguments must always be
// supplied; the chosen argument goes back whole through resultValue.
void nvlFn(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    resultValue(ctx, isNullish(argv[0]) ? argv[1] : argv[0]);
}

void nvl2Fn(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    resultValue(ctx, isNullish(argv[0]) ? argv[2] : argv[1]);
}

// DECODE(expr, search, result [, search, result]... [, default]). NULL
// matches NULL; values compare as numbers when the first search is a number,
// as text otherwise.
void decodeFn(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    sqlite3_value *expr = argv[0];
    // Decided once, from the first search value: when it is numeric, every pair compares as
    // numbers, text searches included.
    const bool numeric = isNumeric(argv[1]);
    // Pairs and default come from argc alone: DECODE(x, 1, 'a', 'z') has argc 4, so pairs is 1 and
    // (4 - 1) % 2 is 1, making argv[3] the default; with argc 5 there are two pairs and no
    // default.
    const int pairs = (argc - 1) / 2;
    for (int i = 0; i < pairs; ++i) {
        sqlite3_value *search = argv[1 + 2 * i];
        bool match;
        // Two nullish values match each other; a nullish value on one side only never matches and
        // never reaches the number or text comparison.
        if (isNullish(expr) || isNullish(search))
            match = isNullish(expr) && isNullish(search);
        else if (numeric || (isNumeric(expr) && isNumeric(search)))
            match = numberOf(expr) == numberOf(search);
        else
            match = textOf(expr) == textOf(search);
        if (match) {
            resultValue(ctx, argv[2 + 2 * i]);
            return;
        }
    }
    if ((argc - 1) % 2 == 1)
        resultValue(ctx, argv[argc - 1]);
    else
        sqlite3_result_null(ctx);
}

// GREATEST/LEAST: NULL when any argument is; the first argument's kind
// (number, date or text) decides how all compare.
void extreme(sqlite3_context *ctx, int argc, sqlite3_value **argv, bool greatest)
{
    // Checked first, so one nullish argument anywhere gives NULL, whatever kinds the others have.
    if (anyNullish(argc, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    if (isNumeric(argv[0])) {
        // Once the first argument is numeric, every argument goes through numberOf, so GREATEST(3,
        // '10') compares 3 with 10 and returns 10.
        double best = numberOf(argv[0]);
        for (int i = 1; i < argc; ++i) {
            const double v = numberOf(argv[i]);
            if (greatest ? v > best : v < best)
                best = v;
        }
        // A date first argument keeps the result a date, whatever kind the winning argument had.
        if (isDate(argv[0]))
            resultDate(ctx, best);
        else
            resultNumber(ctx, best);
        return;
    }
    // Text compares in std::string byte order, so LEAST('10', '9') returns '10' because '1' sorts
    // before '9'.
    std::string best = textOf(argv[0]);
    for (int i = 1; i < argc; ++i) {
        std::string v = textOf(argv[i]);
        if (greatest ? v > best : v < best)
            best = std::move(v);
    }
    resultText(ctx, best);
}

void greatestFn(sqlite3_context *ctx, int argc, sqlite3_value **argv) { extreme(ctx, argc, argv, true); }
void leastFn(sqlite3_context *ctx, int argc, sqlite3_value **argv) { extreme(ctx, argc, argv, false); }

bool isNumberText(sqlite3_value *v)
{
    // Only Error thrown by toNumber means not a number; any other exception passes out of this
    // function.
    try {
        toNumber(textOf(v));
        return true;
    } catch (const Error &) {
        return false;
    }
}

// TRUNC and ROUND of numbers (with digits) and of dates (with a format).
void truncRound(sqlite3_context *ctx, int argc, sqlite3_value **argv, bool round)
{
    if (anyNullish(argc, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    sqlite3_value *x = argv[0];
    bool dateWork;
    // With one argument, a date or a text that does not parse as a number is handled as a date at
    // "DD"; a numeric text like '12.7' takes the number path.
    if (argc == 1)
        dateWork = isDate(x) || (!isNumeric(x) && !isNumberText(x));
    else
        dateWork = sqlite3_value_type(argv[1]) == SQLITE_TEXT && !isNumberText(argv[1]);
    if (dateWork) {
        const std::string fmt = argc > 1 ? textOf(argv[1]) : std::string("DD");
        const double d = dateOf(ctx, x);
        resultDate(ctx, round ? roundDate(d, fmt) : truncDate(d, fmt));
        return;
    }
    const int digits = argc > 1 ? digitsOf(argv[1]) : 0;
    const double v = numberOf(x);
    resultNumber(ctx, round ? roundNumber(v, digits) : truncNumber(v, digits));
}

void truncFn(sqlite3_context *ctx, int argc, sqlite3_value **argv) { truncRound(ctx, argc, argv, false); }
void roundFn(sqlite3_context *ctx, int argc, sqlite3_value **argv) { truncRound(ctx, argc, argv, true); }

std::string nlsOf(int argc, sqlite3_value **argv, int index)
{
    return argc > index && !isNullish(argv[index]) ? textOf(argv[index]) : std::string();
}

void toCharFn(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    sqlite3_value *x = argv[0];
    // Only the value and the model make the result NULL; a nullish third argument becomes an empty
    // NLS string through nlsOf.
    if (isNullish(x) || (argc > 1 && isNullish(argv[1]))) {
        sqlite3_result_null(ctx);
        return;
    }
    if (argc == 1) {
        if (sqlite3_value_type(x) == SQLITE_TEXT)
            resultValue(ctx, x);
        else
            resultText(ctx, textOf(x));
        return;
    }
    const std::string model = textOf(argv[1]);
    const std::string nls = nlsOf(argc, argv, 2);
    // A date never takes the number path, even with a model that isNumberModel accepts.
    if (!isDate(x) && isNumberModel(model)) {
        resultText(ctx, toCharNumber(numberOf(x), model, nls));
        return;
    }
    // Its result, if any, is discarded, so the call counts only for what it does or throws before
    // the date is formatted.
    parseNlsParameters(nls);
    resultText(ctx, toCharDate(dateOf(ctx, x), model));
}

void toDateFn(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    // std::min limits the null test to the value and the model, so a nullish NLS argument does not
    // make the result NULL.
    if (anyNullish(std::min(argc, 2), argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    // Runs before the date shortcut, so the NLS argument reaches parseNlsParameters even when
    // argv[0] is already a date.
    parseNlsParameters(nlsOf(argc, argv, 2));
    if (isDate(argv[0])) {
        resultDate(ctx, numberOf(argv[0]));
        return;
    }
    const std::string model = argc > 1 ? textOf(argv[1]) : std::string();
    // now(ctx) lets toDate fill the parts the text leaves out; an absent model is an empty string.
    resultDate(ctx, toDate(textOf(argv[0]), model, now(ctx)));
}

void toNumberFn(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (anyNullish(std::min(argc, 2), argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    // Values that isNumeric accepts skip the model and the NLS text entirely.
    if (isNumeric(argv[0])) {
        resultNumber(ctx, numberOf(argv[0]));
        return;
    }
    const std::string model = argc > 1 ? textOf(argv[1]) : std::string();
    resultNumber(ctx, toNumber(textOf(argv[0]), model, nlsOf(argc, argv, 2)));
}

void modFn(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (anyNullish(argc, argv))
        sqlite3_result_null(ctx);
    else
        resultNumber(ctx, modNumber(numberOf(argv[0]), numberOf(argv[1])));
}

template <double (*Op)(double)>
void unaryFn(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNullish(argv[0]))
        sqlite3_result_null(ctx);
    else
        resultNumber(ctx, Op(numberOf(argv[0])));
}

double absOf(double v) { return std::fabs(v); }
// NaN fails both comparisons and gives 0.
double signOf(double v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }

void addMonthsFn(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (anyNullish(argc, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    // Clamped to ±240000 months before the cast to int; an integerOf result of 1e9 becomes 240000.
    const auto months = static_cast<int>(std::clamp(integerOf(argv[1]), -240000LL, 240000LL));
    resultDate(ctx, addMonths(dateOf(ctx, argv[0]), months));
}

void lastDayFn(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNullish(argv[0]))
        sqlite3_result_null(ctx);
    else
        resultDate(ctx, lastDay(dateOf(ctx, argv[0])));
}

void monthsBetweenFn(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (anyNullish(argc, argv))
        sqlite3_result_null(ctx);
    else
        resultNumber(ctx, monthsBetween(dateOf(ctx, argv[0]), dateOf(ctx, argv[1])));
}

void engineDateFn(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isNullish(argv[0]))
        sqlite3_result_null(ctx);
    else
        resultDate(ctx, dateOf(ctx, argv[0]));
}

// kPureDate adds SetsSubtype and goes to each entry whose function can return a date through
// resultDate or return an argument of any type whole through resultValue; functions that return
// only numbers or text use kPure.
constexpr int kPure = Deterministic | ReadsSubtype;
constexpr int kPureDate = Deterministic | ReadsSubtype | SetsSubtype;

const Definition kValueFunctions[] = {
    {"NVL", 2, 2, &guarded<nvlFn>, kPureDate},
    {"NVL2", 3, 3, &guarded<nvl2Fn>, kPureDate},
    {"DECODE", 3, -1, &guarded<decodeFn>, kPureDate},
    {"GREATEST", 1, -1, &guarded<greatestFn>, kPureDate},
    {"LEAST", 1, -1, &guarded<leastFn>, kPureDate},
    {"TRUNC", 1, 2, &guarded<truncFn>, kPureDate},
    {"ROUND", 1, 2, &guarded<roundFn>, kPureDate},
    {"TO_CHAR", 1, 3, &guarded<toCharFn>, kPure},
    // The current year and month fill what a text leaves out: not deterministic.
    {"TO_DATE", 1, 3, &guarded<toDateFn>, ReadsSubtype | SetsSubtype},
    {"TO_NUMBER", 1, 3, &guarded<toNumberFn>, kPure},
    {"MOD", 2, 2, &guarded<modFn>, kPure},
    {"ABS", 1, 1, &guarded<unaryFn<absOf>>, kPure},
    {"SIGN", 1, 1, &guarded<unaryFn<signOf>>, kPure},
    {"FLOOR", 1, 1, &guarded<unaryFn<floorNumber>>, kPure},
    {"CEIL", 1, 1, &guarded<unaryFn<ceilNumber>>, kPure},
    {"ADD_MONTHS", 2, 2, &guarded<addMonthsFn>, kPureDate},
    {"LAST_DAY", 1, 1, &guarded<lastDayFn>, kPureDate},
    {"MONTHS_BETWEEN", 2, 2, &guarded<monthsBetweenFn>, kPure},
    {"ENGINE_DATE", 1, 1, &guarded<engineDateFn>, kPureDate},
};

} // namespace

// Gives the caller the static table through the reference parameter and returns its entry count,
// 19; the table lasts for the whole program, so the pointer stays valid.
std::size_t valueFunctions(const Definition *&defs)
{
    defs = kValueFunctions;
    return std::size(kValueFunctions);
}

} // namespace engine::oracle::sql
