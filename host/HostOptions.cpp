/*
 * Turns the command line into a HostOptions, one argument at a time, and stops at the first bad
 * one with a one-line message. Small strict parsers handle the numbers and refuse empty text or
 * anything left over after the value. Each value is checked on its own as it is read, while the
 * clash between --seconds and --frames is judged after the loop, because the two can come in
 * either order. On failure the fields read before the bad option stay set, so the result may be
 * partly filled.
 */
#include "HostOptions.h"

#include "Host.h"
#include "Screenshot.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <sstream>

namespace host {

namespace {

// strtod leaves `end` at the first character it did not use, so "1.5s" stops at the 's' and fails.
// `out` is written even when the answer is false.
bool parseDouble(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return end && *end == '\0';
}

// Base 10 is fixed, so "010" is ten and "0x10" stops at the 'x' and fails.
bool parseLong(const std::string& s, long& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtol(s.c_str(), &end, 10);
    return end && *end == '\0';
}

// Splits at the first 'x': "1920x1080x2" leaves "1080x2" as the height, which parseLong refuses.
// Both sides must be 1 to 16384, and w and h are written only once both have passed.
bool parseFrameSize(const std::string& s, int& w, int& h) {
    auto x = s.find('x');
    if (x == std::string::npos) return false;
    long lw = 0, lh = 0;
    if (!parseLong(s.substr(0, x), lw) || !parseLong(s.substr(x + 1), lh)) return false;
    if (lw <= 0 || lh <= 0 || lw > 16384 || lh > 16384) return false;
    w = static_cast<int>(lw);
    h = static_cast<int>(lh);
    return true;
}

bool parseSeed(const std::string& s, uint32_t& out) {
    // Digits only, because strtoull would accept "-1" and wrap it round. Ten digits at most keeps
    // the value far inside 64 bits, so only the 32-bit limit is left to check: 4294967296 has ten
    // digits and fails there.
    if (s.empty() || s.find_first_not_of("0123456789") != std::string::npos || s.size() > 10) return false;
    unsigned long long v = std::strtoull(s.c_str(), nullptr, 10);
    if (v > 0xFFFFFFFFull) return false;
    out = static_cast<uint32_t>(v);
    return true;
}

}  // namespace

// A '-' anywhere selects the calendar form, so a negative count such as "-5" is tried as a date
// and fails on its length.
bool parseDate(const std::string& text, double& epochSeconds) {
    long whole = 0;
    if (text.find('-') == std::string::npos) {
        if (text.find_first_not_of("0123456789") != std::string::npos || !parseLong(text, whole)) return false;
        epochSeconds = static_cast<double>(whole);
        return true;
    }
    int y = 0, m = 0, d = 0, used = 0;
    // %n stores how many characters were read and does not add to the count of 3. "2024-03-5x" has
    // ten characters and yields three numbers, but `used` is 9, so it is refused.
    if (text.size() != 10 || std::sscanf(text.c_str(), "%4d-%2d-%2d%n", &y, &m, &d, &used) != 3 || used != 10)
        return false;
    std::tm tm{};
    // std::tm counts years from 1900 and months from 0: 2024-03-05 becomes 124, 2 and 5.
    tm.tm_year = y - 1900;
    tm.tm_mon = m - 1;
    tm.tm_mday = d;
    // A negative value makes mktime work out whether daylight saving time holds on that day.
    tm.tm_isdst = -1;
    std::time_t t = std::mktime(&tm);
    // mktime normalises 02-30 to 03-02: a date that moved did not exist.
    if (t == static_cast<std::time_t>(-1) || tm.tm_year != y - 1900 || tm.tm_mon != m - 1 || tm.tm_mday != d)
        return false;
    epochSeconds = static_cast<double>(t);
    return true;
}

std::string hostUsage() {
    return "usage: stablemate [--assets DIR] [--save FILE] [--frame-size WxH] [--seconds S | --frames N]\n"
           "                  [--log-level debug|info|warn|error|none] [--script FILE] [--no-videos]\n"
           "                  [--realtime] [--screenshot FILE@SECONDS]... [--seed N]\n"
           "                  [--date YYYY-MM-DD|EPOCH-SECONDS] [--trace FILE] [--dump-save FILE]\n"
           "                  [--preset FILE]... [--monkey N] [--record FILE] [--facebook] [--window]\n";
}

// When an option is repeated the last value wins, except for --screenshot and --preset, which add
// to their lists. --help does not end the parsing, so a bad option after it still fails.
bool parseHostOptions(const std::vector<std::string>& args, HostOptions& out, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Steps `i` past the value, so the loop does not take it for an option. `i` is captured by
        // reference for this.
        auto value = [&](std::string& v) {
            if (i + 1 >= args.size()) {
                error = "option " + a + " needs a value";
                return false;
            }
            v = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            out.help = true;
        } else if (a == "--assets") {
            if (!value(out.assetsDir)) return false;
        } else if (a == "--save") {
            if (!value(out.saveFile)) return false;
        } else if (a == "--frame-size") {
            if (!value(v)) return false;
            if (!parseFrameSize(v, out.frameWidth, out.frameHeight)) {
                error = "bad --frame-size '" + v + "' (expected WxH, e.g. 1920x1080)";
                return false;
            }
        } else if (a == "--seconds") {
            if (!value(v)) return false;
            if (!parseDouble(v, out.seconds) || out.seconds < 0) {
                error = "bad --seconds '" + v + "' (expected a number of seconds >= 0)";
                return false;
            }
        } else if (a == "--frames") {
            if (!value(v)) return false;
            if (!parseLong(v, out.frames) || out.frames < 0) {
                error = "bad --frames '" + v + "' (expected a whole number >= 0)";
                return false;
            }
        } else if (a == "--log-level") {
            if (!value(v)) return false;
            if (v != "debug" && v != "info" && v != "warn" && v != "error" && v != "none") {
                error = "bad --log-level '" + v + "' (expected debug, info, warn, error or none)";
                return false;
            }
            out.logLevel = v;
        } else if (a == "--script") {
            if (!value(out.scriptFile)) return false;
        } else if (a == "--screenshot") {
            // The parsed command is thrown away: parsing here only makes a bad value fail at
            // startup, and the text itself is kept.
            ScriptCommand probe;
            if (!value(v) || !parseScreenshotOption(v, probe, error)) return false;
            out.screenshots.push_back(v);
        } else if (a == "--no-videos") {
            out.videos = false;
        } else if (a == "--facebook") {
            out.facebook = true;
        } else if (a == "--realtime") {
            out.realtime = true;
        } else if (a == "--window") {
            out.window = true;
        } else if (a == "--trace") {
            if (!value(out.traceFile)) return false;
        } else if (a == "--dump-save") {
            if (!value(out.dumpSaveFile)) return false;
        } else if (a == "--monkey") {
            if (!value(v)) return false;
            if (!parseLong(v, out.monkey) || out.monkey < 0) {
                error = "bad --monkey '" + v + "' (expected a number of events >= 0)";
                return false;
            }
        } else if (a == "--record") {
            if (!value(out.recordFile)) return false;
        } else if (a == "--preset") {
            if (!value(v)) return false;
            out.presets.push_back(v);
        } else if (a == "--seed") {
            uint32_t seed = 0;
            if (!value(v)) return false;
            if (!parseSeed(v, seed)) {
                error = "bad --seed '" + v + "' (expected a whole number from 0 to 4294967295)";
                return false;
            }
            out.seed = seed;
        } else if (a == "--date") {
            double date = 0;
            if (!value(v)) return false;
            if (!parseDate(v, date)) {
                error = "bad --date '" + v + "' (expected YYYY-MM-DD or whole seconds since 1970)";
                return false;
            }
            out.date = date;
        } else {
            error = "unknown option '" + a + "'";
            return false;
        }
    }
    // Both start at -1, so zero counts as given: "--seconds 0 --frames 0" is refused too.
    if (out.seconds >= 0 && out.frames >= 0) {
        error = "give either --seconds or --frames, not both";
        return false;
    }
    return true;
}

}  // namespace host
