#pragma once
// Floating-point values from files turned into ints without undefined behaviour: a value that
// does not fit (NaN, an infinity, out of range) is refused, never cast.

#include <climits>
#include <cmath>

namespace eng {

// `v` truncated towards zero; false (and `*out` untouched) when that is not an int.
inline bool truncateToInt(double v, int* out) {
    if (!(v > static_cast<double>(INT_MIN) - 1.0 && v < static_cast<double>(INT_MAX) + 1.0)) return false;
    *out = static_cast<int>(v);
    return true;
}

// `v` rounded to the nearest int, halves away from zero; false when that is not an int.
inline bool roundToInt(double v, int* out) { return truncateToInt(std::round(v), out); }

}  // namespace eng
