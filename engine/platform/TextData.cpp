#include "engine/platform/TextData.h"

namespace eng {

namespace {

bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

}  // namespace

bool textStart(std::string_view data, size_t* start) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(data[i]); };
    if (data.empty() || byte(0) != 0xEF) {
        *start = 0;
        return true;
    }
    if (data.size() < 2 || !isContinuation(byte(1))) return false;
    if (byte(1) != 0xBB) {
        *start = 0;  // EF xx with another continuation byte: a character, not a mark
        return true;
    }
    if (data.size() < 3 || !isContinuation(byte(2))) return false;
    *start = byte(2) == 0xBF ? 3 : 0;
    return true;
}

}  // namespace eng
