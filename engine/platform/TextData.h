#pragma once
// What every text loader does with the first bytes of a file: one byte-order-mark policy.
//
// A complete UTF-8 mark (EF BB BF) at the start is skipped and the rest is read. A broken
// mark (EF, or EF BB, followed by the end of the text or by a byte that cannot continue a
// UTF-8 character) is an error: the caller logs it with the file and reads nothing. Any other
// start, including a real character whose encoding begins with EF, is text.

#include <cstddef>
#include <string_view>

namespace eng {

// Where the text proper starts: 3 after a complete mark, 0 without one; false for a broken
// mark (`*start` untouched).
bool textStart(std::string_view data, size_t* start);

}  // namespace eng
