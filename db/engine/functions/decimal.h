#pragma once

// A double seen as the decimal number it stands for: its 15 significant
// digits and the position of the decimal point. Oracle's NUMBER is decimal,
// so rounding and truncating on these digits gives Oracle's results where
// binary arithmetic would not (1.005 -> 1.01, TRUNC(0.29, 2) -> 0.29).

#include <string>

namespace engine::oracle {

struct Decimal {
    bool negative = false;
    std::string digits; // significant digits, no leading or trailing zeros; empty = zero
    int pointAt = 0;    // value = 0.<digits> * 10^pointAt

    static Decimal fromDouble(double v);

    bool isZero() const { return digits.empty(); }
    // Half away from zero / towards zero at `fraction` digits after the point
    // (negative: left of the point).
    void round(int fraction);
    void truncate(int fraction);

    std::string integerDigits() const;           // "" when the value is below 1
    std::string fractionDigits(int count) const; // exactly `count` digits
    int fractionLength() const;                  // digits after the point
    double toDouble() const;
};

} // namespace engine::oracle
