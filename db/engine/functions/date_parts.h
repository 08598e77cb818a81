#pragma once

// Calendar helpers shared by the date format models and the date functions.

#include <string>

namespace engine::oracle {

struct DateParts {
    int year = 1899, month = 12, day = 30, hour = 0, minute = 0, second = 0;
};

DateParts splitDate(double days);
double joinDate(const DateParts &p);
double dayStart(const DateParts &p); // midnight of p's day

bool isLeapYear(int year);
int daysInMonth(int year, int month);
int dayOfYear(const DateParts &p);
// 1 = Sunday ... 7 = Saturday (NLS_TERRITORY AMERICA and BRAZIL alike).
int dayOfWeek(double dayNumber);
// ISO 8601 week-numbering year of a day and the Monday that starts it.
int isoYear(const DateParts &p);
double isoYearStart(int isoYear);
int isoWeek(const DateParts &p);

// "YYYY" -> "YYYY": upper-cased, blanks removed around.
std::string normaliseFormat(const std::string &fmt);

} // namespace engine::oracle
