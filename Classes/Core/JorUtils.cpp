/*
 * Converts between text and values: braced points, sizes, rectangles and lists, a local timestamp,
 * and two-digit clock fields. The list readers build on SplitString(), which strips the braces and
 * leaves the cutting to split(). The three clock formatters share wholeSeconds() and twoDigits(),
 * passing -1 between them to mark unusable input, which prints as "00".
 */
#include "Core/JorUtils.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "engine/base/Clock.h"

namespace jor {

std::string JorUtils::pointToString(const eng::Vec2& point) {
    char buf[128];
    std::snprintf(buf, sizeof buf, "{%f,%f}", point.x, point.y);
    return buf;
}

eng::Vec2 JorUtils::toPoint(const char* text) {
    eng::Vec2 p;
    // Scanning stops at the first mismatch and leaves the remaining fields at their defaults:
    // "{3;4}" sets x only.
    if (text) std::sscanf(text, "{%g,%g}", &p.x, &p.y);
    return p;
}

eng::Size JorUtils::toSize(const char* text) {
    eng::Size s;
    if (text) std::sscanf(text, "{%g,%g}", &s.width, &s.height);
    return s;
}

eng::Rect JorUtils::toRect(const char* text) {
    // Zeroed first because a short text fills only the leading values: "{1,2}" gives (1, 2, 0, 0).
    float v[4] = {0, 0, 0, 0};
    if (text) std::sscanf(text, "{%g,%g,%g,%g}", &v[0], &v[1], &v[2], &v[3]);
    return eng::Rect(v[0], v[1], v[2], v[3]);
}

std::vector<std::string> JorUtils::split(const std::string& text, const std::string& delimiter) {
    // An empty delimiter would be found at every position without advancing.
    if (delimiter.empty()) return {text};
    std::vector<std::string> pieces;
    // The added delimiter closes the last piece like the others: "a,b" is scanned as "a,b,", and a
    // trailing comma in the text yields a final empty piece.
    const std::string extended = text + delimiter;
    size_t pos = 0;
    while (pos < extended.size()) {
        size_t next = extended.find(delimiter, pos);
        if (next == std::string::npos) break;  // cannot happen: the text ends with one
        pieces.push_back(extended.substr(pos, next - pos));
        pos = next + delimiter.size();
    }
    return pieces;
}

std::vector<std::string> JorUtils::SplitString(const std::string& text, const std::string& delimiter) {
    if (text.empty() || text[0] != '{') return {};
    // Only the first closing brace counts, so "{1,2}x" yields "1,2"; without one, the rest of the
    // text is taken. "{}" gives an empty list, not one empty piece.
    size_t close = text.find('}', 1);
    std::string content = text.substr(1, close == std::string::npos ? std::string::npos : close - 1);
    if (content.empty()) return {};
    return split(content, delimiter);
}

std::vector<int> JorUtils::SplitStringToInt(const std::string& text, const std::string& delimiter) {
    std::vector<int> out;
    for (const std::string& item : SplitString(text, delimiter)) {
        errno = 0;
        long v = std::strtol(item.c_str(), nullptr, 10);
        // Where long is wider than int, the cast alone would not keep the value: "3000000000"
        // becomes 2147483647. A piece with no leading number reads as 0.
        if (v > INT_MAX) v = INT_MAX;
        if (v < INT_MIN) v = INT_MIN;
        out.push_back(static_cast<int>(v));
    }
    return out;
}

std::vector<float> JorUtils::SplitStringToFloat(const std::string& text, const std::string& delimiter) {
    std::vector<float> out;
    for (const std::string& item : SplitString(text, delimiter)) out.push_back(std::strtof(item.c_str(), nullptr));
    return out;
}

std::string JorUtils::getcurrTime() {
    std::time_t now = static_cast<std::time_t>(eng::Clock::nowSeconds());
    std::tm tm{};
    localtime_r(&now, &tm);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%d%02d%02d%02d%02d%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour,
                  tm.tm_min, tm.tm_sec);
    return buf;
}

namespace {

// Whole seconds; -1 for a negative or unusable count.
long long wholeSeconds(float seconds) {
    if (!(seconds >= 0)) return -1;  // negative or NaN
    // Converting a float beyond the range of long long is undefined, so huge values and infinity
    // are capped first.
    if (seconds >= 9.0e18f) return 9000000000000000000LL;
    return static_cast<long long>(seconds);
}

std::string twoDigits(long long v) {
    if (v < 0) return "00";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02lld", v);
    return buf;
}

}  // namespace

// Hours are not wrapped, while minutes and seconds are: 3725 gives "01", "02" and "05", and 360000
// gives "100" hours.
std::string JorUtils::toStringForHourTime(float seconds) {
    long long s = wholeSeconds(seconds);
    return twoDigits(s < 0 ? -1 : s / 3600);
}

std::string JorUtils::toStringForMinuteTime(float seconds) {
    long long s = wholeSeconds(seconds);
    return twoDigits(s < 0 ? -1 : (s / 60) % 60);
}

std::string JorUtils::toStringForSecondTime(float seconds) {
    long long s = wholeSeconds(seconds);
    return twoDigits(s < 0 ? -1 : s % 60);
}

}  // namespace jor
