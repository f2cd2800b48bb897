#pragma once
// XML property lists (".plist") read into a small value tree.
//
// Values: dict (key -> value, kept in document order), array, string, integer, real and bool
// (<true/>, <false/>). Other leaf elements (<data>, <date>, unknown names) read as strings of
// their text. In a dict, a <key> with no value after it and a value without a key are dropped;
// when a key repeats, lookups find the first one and children() lists all of them. Each of
// these is logged once with the file, the key and the keys of the dicts above it.
// The root is the value inside <plist>, or a bare <dict> / <array> document element; further
// values in <plist> and content after the closing tag are logged and not read.
// Numbers are decimal only: "0x10", "inf", "nan" or "12px" in a number field are no number.
// Lookups never fail: a missing key, an index out of range or a lookup on a value of another
// kind gives a None value, and the typed reads give the caller's default.
// Bad data: a missing or empty file, a broken byte-order mark (a complete one is skipped), an
// XML error (with its offset) or a document without a property list is logged with the file
// name and gives false and a None root. Nesting deeper
// than kMaxDepth levels is cut off there (logged). Nothing here throws. parse() may run on any
// thread; readFile() goes through FileUtils and so is for the game thread.

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace eng {

class PlistValue {
public:
    enum class Type { None, Dict, Array, String, Integer, Real, Bool };

    PlistValue() = default;
    PlistValue(Type type, std::string text) : _type(type), _text(std::move(text)) {}

    Type type() const { return _type; }
    bool isNone() const { return _type == Type::None; }
    bool isDict() const { return _type == Type::Dict; }
    bool isArray() const { return _type == Type::Array; }

    // Entries of a dict (each with its key()) or items of an array; empty for other kinds.
    const std::vector<PlistValue>& children() const { return _children; }
    size_t size() const { return _children.size(); }
    // The key this value stands under in its dict; "" elsewhere.
    const std::string& key() const { return _key; }

    // Array item; None when out of range or not an array.
    const PlistValue& at(size_t index) const;
    // Dict value; None when missing or not a dict.
    const PlistValue& get(const std::string& key) const;
    bool has(const std::string& key) const { return !get(key).isNone(); }

    // Text of a string or number, "true"/"false" for a bool; `def` for None, dict and array.
    std::string asString(const std::string& def = std::string()) const;
    // A finite decimal number (the whole text, as readDecimal reads it) from an integer, real
    // or string, 1/0 from a bool. False (out untouched) otherwise.
    bool readNumber(double* out) const;
    // Same, also false when the number does not fit a float.
    bool readFloat(float* out) const;
    double asNumber(double def = 0) const;
    float asFloat(float def = 0) const;
    // Truncated towards zero and clamped to the int range.
    int asInt(int def = 0) const;
    // A bool; a string "true"/"YES"/"false"/"NO" or a number (non-zero is true); else `def`.
    bool asBool(bool def = false) const;

    // Dict shortcuts: get(key).asX(def).
    std::string getString(const std::string& key, const std::string& def = std::string()) const {
        return get(key).asString(def);
    }
    float getFloat(const std::string& key, float def = 0) const { return get(key).asFloat(def); }
    int getInt(const std::string& key, int def = 0) const { return get(key).asInt(def); }
    bool getBool(const std::string& key, bool def = false) const { return get(key).asBool(def); }

    // Appends a child (an array item, or a dict entry under `key`); used by the reader.
    PlistValue& add(PlistValue value, const std::string& key = std::string());

private:
    Type _type = Type::None;
    std::string _text;
    std::string _key;
    std::vector<PlistValue> _children;
};

// Checked reads of one dict of a file, for loaders: a key that is absent gives the default
// without a word; one whose value does not read as the type asked for (a text that is no
// number, a dict for a text, a "maybe" for a bool) gives the default and one warning naming the
// file, the place in it and the key. References to the dict, the tag and the file are kept.
class PlistFields {
public:
    PlistFields(const PlistValue& dict, const char* tag, const std::string& file, std::string place = "top level")
        : _dict(dict), _tag(tag), _file(file), _place(std::move(place)) {}

    const PlistValue& get(const std::string& key) const { return _dict.get(key); }
    float getFloat(const std::string& key, float def) const;
    // Truncated towards zero and clamped to the int range.
    int getInt(const std::string& key, int def) const;
    bool getBool(const std::string& key, bool def) const;
    std::string getString(const std::string& key, const std::string& def = std::string()) const;
    // One warning line: "<file>: <place>: "<key>" <problem>".
    void warn(const std::string& key, const std::string& problem) const;

private:
    const PlistValue& _dict;
    const char* _tag;
    const std::string& _file;
    std::string _place;
};

class PropertyList {
public:
    static constexpr int kMaxDepth = 64;

    // Reads `filename` through FileUtils into `root`. False (logged, root None) when the file
    // is missing, empty or not a property list.
    static bool readFile(const std::string& filename, PlistValue* root);
    // Parses property-list text; `what` names it in log lines.
    static bool parse(const std::string& text, const std::string& what, PlistValue* root);
};

}  // namespace eng
