#pragma once
// A deterministic size estimate for texts: nothing is rasterised, so sizes come from the font
// size and the characters alone, the same on every machine.
//
// Rule (em = the font size in points): each character is 0.6 em wide, except characters from
// U+0800 up (CJK and the like), which are 1 em; a line is 1.2 em high; lines are split at '\n'
// and the widest line gives the width; an outline of width w adds 2 w to both dimensions.
// An empty text is 0 wide and one line high. Invalid UTF-8 bytes count as one narrow character.

#include <string>

#include "engine/base/Geometry.h"

namespace eng::ui {

inline constexpr float kTextNarrowAdvance = 0.6f;
inline constexpr float kTextWideAdvance = 1.0f;
inline constexpr float kTextLineHeight = 1.2f;

// Number of characters (code points) of a UTF-8 text.
size_t utf8Length(const std::string& text);
Size estimateTextSize(const std::string& text, float fontSize, float outlineSize = 0);

}  // namespace eng::ui
