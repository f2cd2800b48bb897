/*
 * Decodes UTF-8 one character at a time, for counting and for measuring lines.
 */
#include "engine/ui/TextMetrics.h"

namespace eng::ui {

unsigned nextCodePoint(const std::string& s, size_t& i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    // Also catches the -1 of an invalid lead byte before it is used as a length, and a sequence
    // cut off by the end of the text.
    if (extra <= 0 || i + static_cast<size_t>(extra) >= s.size()) {
        ++i;
        return c;
    }
    // Keeps the lead byte's payload bits: E4 BD A0 starts as 4, then becomes 0x13D and 0x4F60.
    unsigned cp = c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        unsigned char cc = static_cast<unsigned char>(s[i + k]);
        if ((cc & 0xC0) != 0x80) {
            // Steps over the lead byte alone, so the bytes after it are decoded afresh.
            ++i;
            return c;
        }
        cp = (cp << 6) | (cc & 0x3F);
    }
    i += static_cast<size_t>(extra) + 1;
    return cp;
}

size_t utf8Length(const std::string& text) {
    size_t n = 0;
    for (size_t i = 0; i < text.size();) {
        nextCodePoint(text, i);
        ++n;
    }
    return n;
}

Size estimateTextSize(const std::string& text, float fontSize, float outlineSize) {
    if (fontSize < 0) fontSize = 0;
    if (outlineSize < 0) outlineSize = 0;
    const TextLines m = measureLines(
        text, [fontSize](unsigned cp) { return (cp >= 0x800 ? kTextWideAdvance : kTextNarrowAdvance) * fontSize; });
    return Size(m.widest + 2 * outlineSize, m.lines * kTextLineHeight * fontSize + 2 * outlineSize);
}

}  // namespace eng::ui
