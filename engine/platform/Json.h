#pragma once
// JSON as every loader reads it: one parse with limits, and checked reads of an object's members.
//
// Parse: the whole text by its length, so a NUL byte inside it is an error and not its end; the
// byte-order-mark policy of TextData.h; arrays and objects nested deeper than kMaxDepth are an
// error. The parse runs with a constant call depth whatever the input, and a document it gives
// nests at most kMaxDepth levels, so a reader may walk it recursively.
//
// Reads: a member is found by its exact name, the first of a repeated name counting. A member
// that is absent gives the caller's default without a word; one of the wrong kind (a text for a
// number, a number too large for the type asked for, a fraction for a whole number) gives the
// default and one warning naming the file, the place in the file and the key. Reads on a value
// that is not an object find nothing. Nothing here throws.

#include <climits>
#include <cstddef>
#include <string>

#include <rapidjson/document.h>

namespace eng {
namespace json {

constexpr int kMaxDepth = 64;

enum class Syntax {
    Strict,   // the JSON standard: no comments, no trailing commas
    Relaxed,  // also // and /* */ comments and trailing commas
};

struct ParseFailure {
    size_t offset = 0;   // byte offset in the text as given (a skipped mark counted)
    std::string reason;  // one line, e.g. "nested deeper than 64 levels"
};

// Parses `text` into `doc`. False with `failure` filled (when given) and `doc` null on error.
bool parse(const std::string& text, rapidjson::Document& doc, ParseFailure* failure, Syntax syntax = Syntax::Strict);

// The kind of a value as log lines name it: "null", "a boolean", "an object", "an array",
// "a text", "an integer", "an integer outside 32 bits", "a fraction".
const char* kindName(const rapidjson::Value& value);

// The first member named `key`; null when there is none or `object` is not an object.
const rapidjson::Value* find(const rapidjson::Value& object, const char* key);

// Conversions of one value, without logging; false (and `*out` untouched) when it does not fit.
bool readFloat(const rapidjson::Value& value, float* out);    // a number within float's range
bool readNumber(const rapidjson::Value& value, double* out);  // any number (always finite)
// A whole number within [lo, hi]; 3.0 is whole, 3.5 is not.
bool readInt(const rapidjson::Value& value, int* out, int lo = INT_MIN, int hi = INT_MAX);

// One object of a file read through checked accessors. `tag` is the log tag; the view keeps
// references to the value, the tag and the file, which must outlive it.
class Object {
public:
    Object(const rapidjson::Value& value, const char* tag, const std::string& file, std::string place);

    bool isObject() const { return _value.IsObject(); }
    const rapidjson::Value& value() const { return _value; }
    const std::string& place() const { return _place; }
    const rapidjson::Value* find(const char* key) const { return json::find(_value, key); }
    bool has(const char* key) const { return find(key) != nullptr; }

    float getFloat(const char* key, float def) const;
    double getNumber(const char* key, double def) const;
    int getInt(const char* key, int def) const;
    bool getBool(const char* key, bool def) const;
    std::string getString(const char* key, const std::string& def) const;
    // The member when it is an object / an array; null when absent or (warned) of another kind.
    const rapidjson::Value* getObject(const char* key) const;
    const rapidjson::Value* getArray(const char* key) const;
    // A view of the object member `key` (an empty object when absent or of another kind),
    // placed at "<place> <key>".
    Object child(const char* key) const;

    // One warning line: "<file>: <place>: "<key>" <problem>".
    void warn(const char* key, const std::string& problem) const;

private:
    // Warns that `v` (the member `key`) is not `wanted`; returns false for the caller.
    bool wrongKind(const char* key, const rapidjson::Value& v, const char* wanted) const;

    const rapidjson::Value& _value;
    const char* _tag;
    const std::string& _file;
    std::string _place;
};

}  // namespace json
}  // namespace eng
