#include "engine/base/Numbers.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace eng {

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Digits from `i` on; how many.
size_t skipDigits(std::string_view t, size_t& i) {
    const size_t from = i;
    while (i < t.size() && isDigit(t[i])) ++i;
    return i - from;
}

}  // namespace

bool readDecimal(std::string_view text, double* out) {
    size_t b = 0, e = text.size();
    while (b < e && isSpace(text[b])) ++b;
    while (e > b && isSpace(text[e - 1])) --e;
    const std::string_view t = text.substr(b, e - b);
    size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    size_t digits = skipDigits(t, i);
    if (i < t.size() && t[i] == '.') digits += skipDigits(t, ++i);
    if (digits == 0) return false;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        if (skipDigits(t, i) == 0) return false;
    }
    if (i != t.size()) return false;
    // The grammar above is all strtod is left to read, so hex, "inf" and "nan" never get here.
    const std::string copy(t);
    const double v = std::strtod(copy.c_str(), nullptr);
    if (!std::isfinite(v)) return false;
    *out = v;
    return true;
}

}  // namespace eng
