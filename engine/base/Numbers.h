#pragma once
// Numbers from files: floating-point values turned into ints without undefined behaviour (a
// value that does not fit, NaN, an infinity or out of range, is refused, never cast), and
// decimal numbers read from text.

#include <climits>
#include <cmath>
#include <string_view>

namespace eng {

// `v` truncated towards zero; false (and `*out` untouched) when that is not an int.
inline bool truncateToInt(double v, int* out) {
    if (!(v > static_cast<double>(INT_MIN) - 1.0 && v < static_cast<double>(INT_MAX) + 1.0)) return false;
    *out = static_cast<int>(v);
    return true;
}

// `v` rounded to the nearest int, halves away from zero; false when that is not an int.
inline bool roundToInt(double v, int* out) { return truncateToInt(std::round(v), out); }

// A decimal number and nothing else but surrounding white space: an optional sign, digits with
// an optional fraction, an optional exponent ("-1", "2.5", ".5", "1e3"). Hex ("0x10"), "inf",
// "nan", a trailing unit ("12px") and a value beyond a double are refused: false, `*out`
// untouched.
bool readDecimal(std::string_view text, double* out);

}  // namespace eng
