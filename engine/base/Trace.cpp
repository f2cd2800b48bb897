/*
 * Builds one text line per event from the director's frame count, a kind and printf-style
 * arguments, then passes it to the installed sink. The sink pointer is static state shared by all
 * callers; while it is null, event() returns before formatting anything. quoted() and
 * designPoint() turn strings and positions into text for those arguments.
 */
#include "engine/base/Trace.h"

#include <cstdarg>
#include <cstdio>

#include "engine/base/Director.h"

namespace eng {

TraceSink* Trace::s_sink = nullptr;

TraceSink::~TraceSink() = default;

void Trace::setSink(TraceSink* sink) { s_sink = sink; }

void Trace::event(const char* kind, const char* fmt, ...) {
    if (!s_sink) return;
    std::string line = std::to_string(Director::getInstance()->getTotalFrames()) + " " + kind + " ";
    char small[256];
    va_list args;
    va_start(args, fmt);
    // The first vsnprintf uses up args, so the second pass over a long text needs its own copy.
    va_list copy;
    va_copy(copy, args);
    const int n = std::vsnprintf(small, sizeof small, fmt, args);
    va_end(args);
    if (n > 0 && static_cast<size_t>(n) < sizeof small) {
        line.append(small, static_cast<size_t>(n));
    } else if (n > 0) {
        // A 300-character text gets 301 bytes, room for the terminator, and 300 are appended.
        std::string big(static_cast<size_t>(n) + 1, '\0');
        std::vsnprintf(&big[0], big.size(), fmt, copy);
        line.append(big.data(), static_cast<size_t>(n));
    }
    va_end(copy);
    s_sink->write(line);
}

std::string Trace::quoted(const std::string& text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c == 0x7f) {
            char esc[8];
            std::snprintf(esc, sizeof esc, "\\x%02x", c);
            out += esc;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

std::string Trace::designPoint(const Vec2& viewPoint) {
    const Vec2 p = Director::getInstance()->convertToGL(viewPoint);
    char text[64];
    std::snprintf(text, sizeof text, "%.1f %.1f", p.x, p.y);
    return text;
}

}  // namespace eng
