#pragma once
// A deterministic size estimate for texts: nothing is rasterised, so sizes come from the font
// size and the characters alone, the same on every machine.
//
// Rule (em = the font size in points): each character is 0.6 em wide, except characters from
// U+0800 up (CJK and the like), which are 1 em; a line is 1.2 em high; lines are split at '\n'
// and the widest line gives the width; an outline of width w adds 2 w to both dimensions.
// An empty text is 0 wide and one line high. Invalid UTF-8 bytes count as one narrow character.

#include <algorithm>
#include <string>

#include "engine/base/Geometry.h"

namespace eng::ui {

inline constexpr float kTextNarrowAdvance = 0.6f;
inline constexpr float kTextWideAdvance = 1.0f;
inline constexpr float kTextLineHeight = 1.2f;

// Decodes the code point at byte `i` of a UTF-8 text and moves `i` past it; a byte that starts
// no valid sequence is one character on its own. `i` must be below text.size().
unsigned nextCodePoint(const std::string& text, size_t& i);
// Number of characters (code points) of a UTF-8 text.
size_t utf8Length(const std::string& text);
Size estimateTextSize(const std::string& text, float fontSize, float outlineSize = 0);

// The widest line and the number of lines of `text` (split at '\n', at least one), each
// character `advance(codePoint)` wide.
struct TextLines {
    float widest = 0;
    int lines = 1;
};
template <class Advance>
TextLines measureLines(const std::string& text, Advance&& advance) {
    TextLines out;
    float line = 0;
    for (size_t i = 0; i < text.size();) {
        const unsigned cp = nextCodePoint(text, i);
        if (cp == '\n') {
            out.widest = std::max(out.widest, line);
            line = 0;
            ++out.lines;
            continue;
        }
        line += advance(cp);
    }
    out.widest = std::max(out.widest, line);
    return out;
}

}  // namespace eng::ui
