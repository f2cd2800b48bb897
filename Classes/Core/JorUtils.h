#pragma once
// Text forms used by configuration values and saved positions.
//
// Point and size texts are two numbers between braces, "{x,y}"; rectangles four, "{x,y,w,h}".
// They are written with six decimals and read with general float conversion, so both
// "{480.000000,320.000000}" and "{480,320}" read. Brace lists are "{a,b,c}": the items up to
// the first "}" (or the end of the text), split at a delimiter, untrimmed, empty items kept.
// All operations are pure and safe on any input: text that does not match reads as zeros or
// an empty list.

#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace jor {

class JorUtils {
public:
    // "{%f,%f}".
    static std::string pointToString(const eng::Vec2& point);

    // "{%g,%g}"; null gives (0, 0); a component that cannot be read stays 0.
    static eng::Vec2 toPoint(const char* text);
    static eng::Vec2 toPoint(const std::string& text) { return toPoint(text.c_str()); }
    // (width, height) in the two-number form; null gives a zero size.
    static eng::Size toSize(const char* text);
    static eng::Size toSize(const std::string& text) { return toSize(text.c_str()); }
    static eng::Size toCCSize(const char* text) { return toSize(text); }
    static eng::Size toCCSize(const std::string& text) { return toSize(text.c_str()); }
    // "{%g,%g,%g,%g}": x, y, width, height; null gives a zero rectangle.
    static eng::Rect toRect(const char* text);
    static eng::Rect toRect(const std::string& text) { return toRect(text.c_str()); }

    // The plain split: the delimiter is appended, then every piece between delimiters is
    // taken, empty ones included ("a,,b" gives a, "" and b; "" gives one empty piece).
    // An empty delimiter does not split: the whole text is the one piece.
    static std::vector<std::string> split(const std::string& text, const std::string& delimiter);

    // The items of a brace list. Not a brace list, "{}", "" or "null": empty. Any length.
    // An empty delimiter does not split: the whole content is one item.
    static std::vector<std::string> SplitString(const std::string& text, const std::string& delimiter);
    // Each item as a decimal integer: leading white space skipped, stops at the first
    // character outside the number, no number gives 0; out of range clamps to int.
    static std::vector<int> SplitStringToInt(const std::string& text, const std::string& delimiter);
    // Each item as a decimal float, converted the same way.
    static std::vector<float> SplitStringToFloat(const std::string& text, const std::string& delimiter);

    // Local date and time as digits: "%d%02d%02d%02d%02d%02d" (year in full first).
    static std::string getcurrTime();

    // For a count of seconds (fraction dropped): whole hours, minutes within the hour and
    // seconds within the minute, at least two digits each; a negative count gives "00".
    static std::string toStringForHourTime(float seconds);
    static std::string toStringForMinuteTime(float seconds);
    static std::string toStringForSecondTime(float seconds);
};

}  // namespace jor
