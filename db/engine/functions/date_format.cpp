// Oracle date format models: TO_CHAR(date, model) and TO_DATE(text, model).
// Names are those of NLS_DATE_LANGUAGE AMERICAN.

#include "db/engine/functions/date_parts.h"
#include "db/engine/functions/oracle_format.h"

#include <array>
#include <cctype>
#include <cmath>
#include <ctime>
#include <set>
#include <vector>

namespace engine::oracle {

namespace {

// Upper-case names indexed by month - 1; applyCase adapts their case to how the element was
// written.
const std::array<const char *, 12> kMonths = {"JANUARY", "FEBRUARY", "MARCH",     "APRIL",   "MAY",      "JUNE",
                                              "JULY",    "AUGUST",   "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};
// Indexed by dayOfWeek - 1, Sunday first, matching dayOfWeek's numbering.
const std::array<const char *, 7> kDays = {"SUNDAY",   "MONDAY", "TUESDAY", "WEDNESDAY",
                                           "THURSDAY", "FRIDAY", "SATURDAY"};
// Month numerals for RM, indexed by month - 1.
const std::array<const char *, 12> kRoman = {"I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "XI", "XII"};

// Every element, longest first so that matching is greedy ("MONTH" before "MON" before "MI").
const std::array<const char *, 46> kElements = {
    "SYYYY", "SSSSS", "SYEAR", "MONTH", "Y,YYY", "A.D.", "B.C.", "A.M.", "P.M.", "HH24", "HH12", "IYYY",
    "RRRR",  "YYYY",  "YEAR",  "DDD",   "DAY",   "MON",  "IYY",  "YYY",  "SCC",  "AD",   "BC",   "AM",
    "PM",    "CC",    "DD",    "DY",    "FM",    "FX",   "HH",   "IW",   "IY",   "MI",   "MM",   "RM",
    "RR",    "SS",    "WW",    "YY",    "D",     "I",    "J",    "Q",    "W",    "Y"};

// One piece of a parsed model: either literal text or an element with an optional suffix.
struct Token {
    // True for quoted text and for runs of punctuation.
    bool literal = false;
    bool punctuation = false; // a literal written without quotes
    std::string text;         // literal text, or the element's canonical (upper-case) name
    std::string written;      // the element as written in the model (its case matters for names)
    std::string suffix;       // "TH" / "th" after a numeric element
};

[[noreturn]] void notRecognised()
{
    throw Error("ORA-01821: date format not recognized", 1821);
}

// The zero-padded width of a numeric element. 0 marks a name element, which is how tokenize and
// toCharDate tell the two apart. The width of Y,YYY includes its comma.
int numericWidth(const std::string &name)
{
    static const std::pair<const char *, int> widths[] = {
        {"SYYYY", 4}, {"YYYY", 4}, {"YYY", 3}, {"YY", 2},  {"Y", 1},     {"RRRR", 4}, {"RR", 2}, {"IYYY", 4},
        {"IYY", 3},   {"IY", 2},   {"I", 1},   {"MM", 2},  {"DD", 2},    {"DDD", 3},  {"D", 1},  {"HH", 2},
        {"HH12", 2},  {"HH24", 2}, {"MI", 2},  {"SS", 2},  {"SSSSS", 5}, {"J", 7},    {"Q", 1},  {"W", 1},
        {"WW", 2},    {"IW", 2},   {"CC", 2},  {"SCC", 2}, {"Y,YYY", 5}};
    for (const auto &[n, w] : widths)
        if (name == n)
            return w;
    return 0;
}

// Splits a model into literals and elements. An unterminated quote, or a letter or digit that
// starts no element, throws ORA-01821. Example: "DD-Mon-YYYY" yields DD, "-", MON (written "Mon"),
// "-", YYYY.
std::vector<Token> tokenize(const std::string &model)
{
    std::vector<Token> tokens;
    std::size_t i = 0;
    while (i < model.size()) {
        const char c = model[i];
        if (c == '"') {
            const auto end = model.find('"', i + 1);
            if (end == std::string::npos)
                notRecognised();
            tokens.push_back({true, false, model.substr(i + 1, end - i - 1), {}, {}});
            i = end + 1;
            continue;
        }
        std::string best;
        // Keeps the longest element that matches at i, compared case-insensitively. Elements no
        // longer than the current best are skipped.
        for (const char *e : kElements) {
            const std::string el(e);
            if (el.size() <= best.size() || i + el.size() > model.size())
                continue;
            bool match = true;
            for (std::size_t k = 0; k < el.size() && match; ++k)
                match = std::toupper(static_cast<unsigned char>(model[i + k])) == el[k];
            if (match)
                best = el;
        }
        if (best.empty()) {
            // A letter or digit outside any element is an error rather than a literal.
            if (std::isalnum(static_cast<unsigned char>(c)))
                notRecognised();
            // Punctuation stands for itself (a run of it is one literal).
            if (!tokens.empty() && tokens.back().punctuation)
                tokens.back().text += c;
            else
                tokens.push_back({true, true, std::string(1, c), {}, {}});
            ++i;
            continue;
        }
        Token t{false, false, best, model.substr(i, best.size()), {}};
        i += best.size();
        if (numericWidth(best) > 0) {
            // Only numeric elements take a suffix. The four-letter combinations are tried first,
            // so "THSP" is not read as "TH" followed by "SP".
            for (const char *sfx : {"THSP", "SPTH", "TH", "SP"}) {
                const std::string s(sfx);
                if (i + s.size() > model.size())
                    continue;
                bool match = true;
                for (std::size_t k = 0; k < s.size() && match; ++k)
                    match = std::toupper(static_cast<unsigned char>(model[i + k])) == s[k];
                if (match) {
                    t.suffix = model.substr(i, s.size());
                    i += s.size();
                    break;
                }
            }
        }
        tokens.push_back(t);
    }
    return tokens;
}

// Names follow the case of the element: "MONTH" -> JANUARY, "Month" -> January, "month" -> january.
std::string applyCase(std::string name, const std::string &written)
{
    const auto isLower = [](char c) { return std::islower(static_cast<unsigned char>(c)) != 0; };
    // A lower-case first letter lowers the whole name. Otherwise, a lower-case second letter keeps
    // only the first capital. Any other writing leaves the name upper case.
    if (!written.empty() && isLower(written[0])) {
        for (auto &ch : name)
            ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    } else if (written.size() > 1 && isLower(written[1])) {
        for (std::size_t k = 1; k < name.size(); ++k)
            name[k] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[k])));
    }
    return name;
}

// Values ending in 11, 12 or 13 take TH; otherwise the last digit picks ST, ND or RD. 22 gives ND,
// and 112 gives TH.
std::string ordinalSuffix(long v)
{
    const long lastTwo = v % 100;
    if (lastTwo >= 11 && lastTwo <= 13)
        return "TH";
    switch (v % 10) {
    case 1:
        return "ST";
    case 2:
        return "ND";
    case 3:
        return "RD";
    default:
        return "TH";
    }
}

// Pads with blanks on the right; strings already at or beyond width are unchanged.
std::string padRight(std::string s, std::size_t width)
{
    if (s.size() < width)
        s.append(width - s.size(), ' ');
    return s;
}

} // namespace

// The current local wall-clock time to whole seconds, as a day number; localtime_r is the POSIX
// reentrant form.
double localNow()
{
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    return encodeDateTime(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
}

// Formats each token in order. Literals are copied; FM toggles fill mode for the rest of the
// model, so a second FM turns it back off; FX is ignored. Numeric elements are zero-padded to
// their width, and names go through applyCase. Unsupported elements throw ORA-03001.
std::string toCharDate(double days, const std::string &model)
{
    const std::vector<Token> tokens = tokenize(model);
    const DateParts p = splitDate(days);
    // Oracle has no year 0: astronomical year 0 is 1 BC.
    const bool bc = p.year <= 0;
    // For example, astronomical year -43 prints as 44 with BC.
    const long year = bc ? 1L - p.year : p.year;
    const double day = dayStart(p);
    bool fill = false;
    std::string out;
    for (const Token &t : tokens) {
        if (t.literal) {
            out += t.text;
            continue;
        }
        const std::string &n = t.text;
        if (n == "FM") {
            fill = !fill;
            continue;
        }
        if (n == "FX")
            continue;
        const int width = numericWidth(n);
        if (width > 0) {
            long v = 0;
            if (n == "YYYY" || n == "SYYYY" || n == "RRRR" || n == "Y,YYY")
                v = year;
            else if (n == "YYY")
                v = year % 1000;
            else if (n == "YY" || n == "RR")
                v = year % 100;
            else if (n == "Y")
                v = year % 10;
            else if (n == "IYYY")
                v = isoYear(p);
            else if (n == "IYY")
                v = isoYear(p) % 1000;
            else if (n == "IY")
                v = isoYear(p) % 100;
            else if (n == "I")
                v = isoYear(p) % 10;
            else if (n == "MM")
                v = p.month;
            else if (n == "DD")
                v = p.day;
            else if (n == "DDD")
                v = dayOfYear(p);
            else if (n == "D")
                v = dayOfWeek(day);
            else if (n == "HH" || n == "HH12")
                v = p.hour % 12 == 0 ? 12 : p.hour % 12;
            else if (n == "HH24")
                v = p.hour;
            else if (n == "MI")
                v = p.minute;
            else if (n == "SS")
                v = p.second;
            else if (n == "SSSSS")
                v = p.hour * 3600L + p.minute * 60L + p.second;
            else if (n == "J")
                v = static_cast<long>(std::llround(day)) + 2415019L;
            else if (n == "Q")
                v = (p.month - 1) / 3 + 1;
            else if (n == "W")
                v = (p.day - 1) / 7 + 1;
            else if (n == "WW")
                v = (dayOfYear(p) - 1) / 7 + 1;
            else if (n == "IW")
                v = isoWeek(p);
            else if (n == "CC" || n == "SCC")
                v = (year + 99) / 100;
            std::string s = std::to_string(v);
            if (n == "Y,YYY") {
                // Y,YYY pads to four digits and puts a comma before the last three: 987 gives
                // 0,987 and 2024 gives 2,024. FM does not shorten it.
                s = std::string(s.size() < 4 ? 4 - s.size() : 0, '0') + s;
                s.insert(s.size() - 3, ",");
            } else if (!fill && static_cast<int>(s.size()) < width) {
                s.insert(0, static_cast<std::size_t>(width) - s.size(), '0');
            }
            // Signed elements carry a minus in BC, and otherwise a blank unless FM is on.
            if (n == "SYYYY" || n == "SCC")
                s.insert(0, bc ? "-" : (fill ? "" : " "));
            if (!t.suffix.empty()) {
                // Only the TH ordinal is supported; SP, SPTH and THSP throw. The suffix follows
                // its own written case, so "DDth" on day 2 gives "02nd".
                if (t.suffix.size() != 2 || std::toupper(static_cast<unsigned char>(t.suffix[0])) != 'T')
                    throw Error("ORA-03001: unimplemented feature: spelled date element " + t.written + t.suffix, 3001);
                s += applyCase(ordinalSuffix(v), t.suffix);
            }
            out += s;
            continue;
        }
        if (n == "MONTH") {
            const std::string name = kMonths[static_cast<std::size_t>(p.month - 1)];
            // Full names are blank-padded to nine characters unless FM is on: "Month" in May gives
            // "May" followed by six blanks.
            out += applyCase(fill ? name : padRight(name, 9), t.written);
        } else if (n == "MON") {
            out += applyCase(std::string(kMonths[static_cast<std::size_t>(p.month - 1)]).substr(0, 3), t.written);
        } else if (n == "DAY") {
            const std::string name = kDays[static_cast<std::size_t>(dayOfWeek(day) - 1)];
            out += applyCase(fill ? name : padRight(name, 9), t.written);
        } else if (n == "DY") {
            out += applyCase(std::string(kDays[static_cast<std::size_t>(dayOfWeek(day) - 1)]).substr(0, 3), t.written);
        } else if (n == "RM") {
            const std::string r = kRoman[static_cast<std::size_t>(p.month - 1)];
            out += applyCase(fill ? r : padRight(r, 4), t.written);
        } else if (n == "AM" || n == "PM") {
            // Either element prints the actual meridian in the written case, so "pm" at 09:00
            // prints "am".
            out += applyCase(p.hour < 12 ? "AM" : "PM", t.written);
        } else if (n == "A.M." || n == "P.M.") {
            out += applyCase(p.hour < 12 ? "A.M." : "P.M.", t.written);
        } else if (n == "AD" || n == "BC") {
            out += applyCase(bc ? "BC" : "AD", t.written);
        } else if (n == "A.D." || n == "B.C.") {
            out += applyCase(bc ? "B.C." : "A.D.", t.written);
        } else {
            throw Error("ORA-03001: unimplemented feature: date format element " + t.written, 3001);
        }
    }
    return out;
}

namespace {

// Reading a date: what each element left behind.
struct Reading {
    int year = 0;
    int yearDigits = 0; // 0: none read
    // Set when the year came from RR, for the century rule in toDate.
    bool yearIsRR = false;
    bool yearIsIso = false;
    int month = 0;
    int day = 0;
    int dayOfYear = 0;
    // -1 until an hour element is read; toDate then treats it as midnight.
    int hour = -1;
    bool hour12 = false;
    int minute = 0;
    int second = 0;
    // -1 when SSSSS was absent. When present, toDate lets it replace hour, minute and second.
    long secondsOfDay = -1;
    // 0 when absent; a value read here is at least 1.
    long julian = 0;
    int meridian = 0; // 0 none, 1 AM, 2 PM
    bool bc = false;
};

// Walks the model tokens against the input with a single cursor, filling a Reading. It holds
// references to both the text and the tokens, so both must outlive it. read() does not reset the
// cursor or the seen set.
class DateReader {
public:
    DateReader(const std::string &text, const std::vector<Token> &tokens) : m_text(text), m_tokens(tokens) {}

    // Elements are matched in model order after skipping blanks. If the text runs out, the
    // remaining elements keep their defaults. Leftover text throws ORA-01830, and text in which no
    // element was read throws ORA-01840.
    Reading read()
    {
        bool readAny = false;
        for (std::size_t ti = 0; ti < m_tokens.size(); ++ti) {
            const Token &t = m_tokens[ti];
            if (t.literal) {
                readLiteral(t);
                continue;
            }
            if (t.text == "FM" || t.text == "FX")
                continue;
            skipBlanks();
            if (m_pos >= m_text.size())
                break; // the text may stop early: the rest takes its defaults
            // Two elements setting one field, such as MM and MON, throw ORA-01810 before anything
            // is read for the second.
            const std::string category = categoryOf(t.text);
            if (!m_seen.insert(category).second)
                throw Error("ORA-01810: format code appears twice", 1810);
            readElement(t, ti);
            readAny = true;
        }
        skipBlanks();
        if (m_pos < m_text.size())
            throw Error("ORA-01830: date format picture ends before converting entire input string", 1830);
        if (!readAny)
            throw Error("ORA-01840: input value not long enough for date format", 1840);
        return m_r;
    }

private:
    // Groups elements that set the same field. Any element containing Y (YYYY, Y,YYY, IYYY and so
    // on) counts as a year. Ungrouped elements form their own category, so only an exact repeat
    // clashes with them.
    static std::string categoryOf(const std::string &n)
    {
        if (n == "MM" || n == "MON" || n == "MONTH" || n == "RM")
            return "month";
        if (n == "DD")
            return "day";
        if (n == "DY" || n == "DAY" || n == "D")
            return "weekday";
        if (n == "HH" || n == "HH12" || n == "HH24")
            return "hour";
        if (n == "AM" || n == "PM" || n == "A.M." || n == "P.M.")
            return "meridian";
        if (n == "AD" || n == "BC" || n == "A.D." || n == "B.C.")
            return "era";
        if (n.find('Y') != std::string::npos || n == "RR" || n == "RRRR")
            return "year";
        return n;
    }

    void skipBlanks()
    {
        while (m_pos < m_text.size() && std::isspace(static_cast<unsigned char>(m_text[m_pos])))
            ++m_pos;
    }

    void readLiteral(const Token &t)
    {
        // An unquoted separator consumes every following non-alphanumeric character, or none.
        // Model "DD-MM" therefore accepts "01/02", "01 02" and "0102".
        if (t.punctuation) {
            // Oracle is lenient with separators: any punctuation (or none) will do.
            while (m_pos < m_text.size() && !std::isalnum(static_cast<unsigned char>(m_text[m_pos])))
                ++m_pos;
            return;
        }
        // Quoted text is optional once the input has ended. Otherwise it must match character by
        // character, ignoring case.
        if (m_pos >= m_text.size())
            return;
        for (char c : t.text) {
            if (m_pos >= m_text.size() ||
                std::toupper(static_cast<unsigned char>(m_text[m_pos])) != std::toupper(static_cast<unsigned char>(c)))
                throw Error("ORA-01861: literal does not match format string", 1861);
            ++m_pos;
        }
    }

    // True when the very next token is a numeric element, with no literal in between.
    bool nextIsNumeric(std::size_t ti) const
    {
        return ti + 1 < m_tokens.size() && !m_tokens[ti + 1].literal && numericWidth(m_tokens[ti + 1].text) > 0;
    }

    // Reads up to maxDigits digits, after an optional sign if allowed. It throws ORA-01858 when no
    // digit follows, even after a sign. The digit count goes to m_lastDigits for the year logic.
    long readNumber(int maxDigits, bool allowSign = false)
    {
        bool negative = false;
        if (allowSign && m_pos < m_text.size() && (m_text[m_pos] == '-' || m_text[m_pos] == '+')) {
            negative = m_text[m_pos] == '-';
            ++m_pos;
        }
        long v = 0;
        int n = 0;
        while (n < maxDigits && m_pos < m_text.size() && std::isdigit(static_cast<unsigned char>(m_text[m_pos]))) {
            v = v * 10 + (m_text[m_pos] - '0');
            ++m_pos;
            ++n;
        }
        if (n == 0)
            throw Error("ORA-01858: a non-numeric character was found where a numeric was expected", 1858);
        m_lastDigits = n;
        return negative ? -v : v;
    }

    // Matches one of the names (full names before abbreviations); -1 when none.
    template<std::size_t N>
    int readName(const std::array<const char *, N> &names, bool abbreviations)
    {
        // Pass 0 tries full names and pass 1 their first three letters, so abbreviations are tried
        // only after every full name has failed. Text "JUN" misses "JUNE" and then matches "JUN".
        for (int pass = 0; pass < (abbreviations ? 2 : 1); ++pass) {
            for (std::size_t k = 0; k < N; ++k) {
                std::string name(names[k]);
                if (pass == 1)
                    name = name.substr(0, 3);
                if (matchWord(name))
                    return static_cast<int>(k);
            }
        }
        return -1;
    }

    // Compares the upper-cased text at the cursor with word, which must be upper case; the cursor
    // does not move.
    bool peekWord(const std::string &word) const
    {
        if (m_pos + word.size() > m_text.size())
            return false;
        for (std::size_t k = 0; k < word.size(); ++k)
            if (std::toupper(static_cast<unsigned char>(m_text[m_pos + k])) != word[k])
                return false;
        return true;
    }

    bool matchWord(const std::string &word)
    {
        if (!peekWord(word))
            return false;
        m_pos += word.size();
        return true;
    }

    void readElement(const Token &t, std::size_t ti)
    {
        const std::string &n = t.text;
        // A two-digit year element also reads four digits unless another
        // number follows it directly ('YYMMDD').
        const bool wide = !nextIsNumeric(ti);
        if (n == "YYYY" || n == "SYYYY" || n == "RRRR") {
            m_r.year = static_cast<int>(readNumber(4, n == "SYYYY"));
            m_r.yearDigits = 4;
            if (m_r.year < 0) {
                m_r.bc = true;
                m_r.year = -m_r.year;
            }
        } else if (n == "YYY" || n == "YY" || n == "Y" || n == "RR") {
            // Model YY-MM reads "2024-05" as year 2024 with yearDigits 4, while YYMMDD reads
            // "240501" as 24, 05 and 01.
            m_r.year = static_cast<int>(readNumber(wide ? 4 : numericWidth(n)));
            m_r.yearDigits = m_lastDigits > numericWidth(n) ? 4 : numericWidth(n);
            m_r.yearIsRR = n == "RR";
        } else if (n == "Y,YYY") {
            // One digit, an optional comma, then three digits: "2,024" and "2024" both give 2024.
            long v = readNumber(1);
            if (m_pos < m_text.size() && m_text[m_pos] == ',')
                ++m_pos;
            v = v * 1000 + readNumber(3);
            m_r.year = static_cast<int>(v);
            m_r.yearDigits = 4;
        } else if (n == "MM") {
            m_r.month = static_cast<int>(readNumber(2));
            if (m_r.month < 1 || m_r.month > 12)
                throw Error("ORA-01843: not a valid month", 1843);
        } else if (n == "MON" || n == "MONTH") {
            const int k = readName(kMonths, true);
            if (k < 0)
                throw Error("ORA-01843: not a valid month", 1843);
            m_r.month = k + 1;
        } else if (n == "RM") {
            // The longest numeral that fits: "VIII" and not "V".
            int found = -1;
            std::size_t longest = 0;
            for (std::size_t k = 0; k < kRoman.size(); ++k) {
                const std::string numeral = kRoman[k];
                if (numeral.size() > longest && peekWord(numeral)) {
                    found = static_cast<int>(k);
                    longest = numeral.size();
                }
            }
            m_pos += longest;
            if (found < 0)
                throw Error("ORA-01843: not a valid month", 1843);
            m_r.month = found + 1;
        } else if (n == "DD") {
            m_r.day = static_cast<int>(readNumber(2));
        } else if (n == "DDD") {
            m_r.dayOfYear = static_cast<int>(readNumber(3));
        } else if (n == "D") {
            // Weekday elements are validated but never affect the resulting date.
            const long d = readNumber(1);
            if (d < 1 || d > 7)
                throw Error("ORA-01846: not a valid day of the week", 1846);
        } else if (n == "DY" || n == "DAY") {
            if (readName(kDays, true) < 0)
                throw Error("ORA-01846: not a valid day of the week", 1846);
        } else if (n == "HH" || n == "HH12") {
            m_r.hour = static_cast<int>(readNumber(2));
            m_r.hour12 = true;
            if (m_r.hour < 1 || m_r.hour > 12)
                throw Error("ORA-01849: hour must be between 1 and 12", 1849);
        } else if (n == "HH24") {
            m_r.hour = static_cast<int>(readNumber(2));
            if (m_r.hour > 23)
                throw Error("ORA-01850: hour must be between 0 and 23", 1850);
        } else if (n == "MI") {
            m_r.minute = static_cast<int>(readNumber(2));
            if (m_r.minute > 59)
                throw Error("ORA-01851: minutes must be between 0 and 59", 1851);
        } else if (n == "SS") {
            m_r.second = static_cast<int>(readNumber(2));
            if (m_r.second > 59)
                throw Error("ORA-01852: seconds must be between 0 and 59", 1852);
        } else if (n == "SSSSS") {
            m_r.secondsOfDay = readNumber(5);
            if (m_r.secondsOfDay > 86399)
                throw Error("ORA-01853: seconds in day must be between 0 and 86399", 1853);
        } else if (n == "J") {
            m_r.julian = readNumber(7);
            if (m_r.julian < 1 || m_r.julian > 5373484)
                throw Error("ORA-01854: julian date must be between 1 and 5373484", 1854);
        } else if (n == "AM" || n == "PM" || n == "A.M." || n == "P.M.") {
            // Either meridian element accepts either marker in the text.
            if (matchWord("AM") || matchWord("A.M."))
                m_r.meridian = 1;
            else if (matchWord("PM") || matchWord("P.M."))
                m_r.meridian = 2;
            else
                throw Error("ORA-01855: AM/A.M. or PM/P.M. required", 1855);
        } else if (n == "AD" || n == "BC" || n == "A.D." || n == "B.C.") {
            // BC makes toDate convert the year; AD sets nothing.
            if (matchWord("BC") || matchWord("B.C."))
                m_r.bc = true;
            else if (!matchWord("AD") && !matchWord("A.D."))
                throw Error("ORA-01856: BC/B.C. or AD/A.D. required", 1856);
        } else {
            // Output-only elements such as IYYY, WW, IW, Q, W and CC end up here.
            throw Error("ORA-01820: format code cannot appear in date input format", 1820);
        }
        if (!t.suffix.empty()) {
            // An ordinal suffix in the text ("1st", "22ND") is skipped.
            for (const char *s : {"ST", "ND", "RD", "TH"})
                if (matchWord(s))
                    break;
        }
    }

    // Borrowed from the caller, like m_tokens; the reader never copies either.
    const std::string &m_text;
    const std::vector<Token> &m_tokens;
    std::size_t m_pos = 0;
    // Digits consumed by the latest readNumber call.
    int m_lastDigits = 0;
    // Categories already read, for the duplicate check.
    std::set<std::string> m_seen;
    Reading m_r;
};

} // namespace

// Parses text with the model, then fills what the text left out from now. A missing year comes
// from the current year and a missing month from the current month; a missing day is 1, and a
// missing time is midnight.
double toDate(const std::string &text, const std::string &modelText, double now)
{
    std::string model = modelText;
    if (model.empty()) {
        // The session's NLS_DATE_FORMAT, and the engine's own date text.
        std::size_t i = 0;
        while (i < text.size() && text[i] == ' ')
            ++i;
        // Picks the ISO model when, after leading spaces, four digits are followed by a dash:
        // "2024-05-01" qualifies, "24-MAY-24" does not.
        bool iso = i + 4 < text.size() && text[i + 4] == '-';
        for (std::size_t k = i; k < i + 4 && iso; ++k)
            iso = std::isdigit(static_cast<unsigned char>(text[k])) != 0;
        model = iso ? "YYYY-MM-DD HH24:MI:SS" : kDefaultDateFormat;
    }
    const std::vector<Token> tokens = tokenize(model);
    const Reading r = DateReader(text, tokens).read();

    const DateParts current = splitDate(now);
    int year = current.year;
    if (r.yearDigits == 4) {
        year = r.year;
    } else if (r.yearDigits > 0) {
        // Short years keep the current year's higher digits. In 2024, YY 5 gives 2005, Y 7 gives
        // 2027 and YYY 123 gives 2123.
        const int modulus = r.yearDigits == 3 ? 1000 : r.yearDigits == 2 ? 100 : 10;
        year = current.year - current.year % modulus + r.year;
        if (r.yearIsRR) {
            // RR: 00-49 and 50-99 fall in the century nearest to the current year.
            const int currentTwo = current.year % 100;
            // In 2024 (24), RR 75 becomes 1975; in 2075, RR 10 becomes 2110.
            if (r.year < 50 && currentTwo >= 50)
                year += 100;
            else if (r.year >= 50 && currentTwo < 50)
                year -= 100;
        }
    }
    // Year 0 is rejected. BC is applied afterwards, so 1 BC becomes astronomical year 0 (1 - 1).
    if (r.yearDigits > 0 && year == 0)
        throw Error("ORA-01841: (full) year must be between -4713 and +9999, and not be 0", 1841);
    if (year > 9999)
        throw Error("ORA-01841: (full) year must be between -4713 and +9999, and not be 0", 1841);
    if (r.bc)
        year = 1 - year;

    // 12 AM becomes hour 0 and 1 to 11 PM add 12. Without a meridian, an HH value is taken as it
    // stands.
    int hour = r.hour < 0 ? 0 : r.hour;
    if (r.meridian == 2 && hour < 12)
        hour += 12;
    else if (r.meridian == 1 && hour == 12)
        hour = 0;
    int minute = r.minute, second = r.second;
    if (r.secondsOfDay >= 0) {
        hour = static_cast<int>(r.secondsOfDay / 3600);
        minute = static_cast<int>(r.secondsOfDay / 60 % 60);
        second = static_cast<int>(r.secondsOfDay % 60);
    }
    const double time = (hour * 3600.0 + minute * 60.0 + second) / 86400.0;

    // J overrides every other date field and subtracts the same fixed offset that toCharDate adds.
    // DDD likewise ignores month and day.
    if (r.julian > 0)
        return static_cast<double>(r.julian - 2415019L) + time;
    if (r.dayOfYear > 0) {
        if (r.dayOfYear > (isLeapYear(year) ? 366 : 365))
            throw Error("ORA-01848: day of year must be between 1 and 365 (366 for leap year)", 1848);
        return encodeDateTime(year, 1, 1) + (r.dayOfYear - 1) + time;
    }
    // Oracle's defaults: the current month, the first day.
    const int month = r.month > 0 ? r.month : current.month;
    const int day = r.day != 0 ? r.day : 1;
    // The day is checked against the chosen month, so day 31 with no month read fails when the
    // current month has 30 days.
    if (day < 1 || day > daysInMonth(year, month))
        throw Error("ORA-01847: day of month must be between 1 and last day of month", 1847);
    return encodeDateTime(year, month, day) + time;
}

} // namespace engine::oracle
