/*
 * Parses JSON text into a rapidjson document under a nesting limit, then offers checked reads of
 * its values. parse skips a byte-order mark and runs parseWith, where the reader's events pass
 * through a depth-counting handler into the document. The free read functions convert one value
 * and report failure silently. Object builds on them: its getters look a member up, return the
 * caller's default when it is absent, and log a warning as well when its kind is wrong.
 */
#include "engine/platform/Json.h"

#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include <cfloat>
#include <cmath>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/platform/TextData.h"

namespace eng {
namespace json {

namespace {

// Builds the document like the document's own handler does, and stops the parse at the first
// array or object nested deeper than the limit.
class DepthLimitedHandler {
public:
    explicit DepthLimitedHandler(rapidjson::Document& doc) : _doc(doc) {}

    bool tooDeep() const { return _tooDeep; }

    bool Null() { return _doc.Null(); }
    bool Bool(bool b) { return _doc.Bool(b); }
    bool Int(int i) { return _doc.Int(i); }
    bool Uint(unsigned u) { return _doc.Uint(u); }
    bool Int64(int64_t i) { return _doc.Int64(i); }
    bool Uint64(uint64_t u) { return _doc.Uint64(u); }
    bool Double(double d) { return _doc.Double(d); }
    bool RawNumber(const char* s, rapidjson::SizeType n, bool copy) { return _doc.RawNumber(s, n, copy); }
    bool String(const char* s, rapidjson::SizeType n, bool copy) { return _doc.String(s, n, copy); }
    bool Key(const char* s, rapidjson::SizeType n, bool copy) { return _doc.Key(s, n, copy); }
    // enter runs first, so the document never hears of a container that is refused.
    bool StartObject() { return enter() && _doc.StartObject(); }
    bool EndObject(rapidjson::SizeType members) {
        --_depth;
        return _doc.EndObject(members);
    }
    bool StartArray() { return enter() && _doc.StartArray(); }
    bool EndArray(rapidjson::SizeType elements) {
        --_depth;
        return _doc.EndArray(elements);
    }

private:
    // Counts the containers now open, the outermost as 1. Sixty-four nested arrays pass; the
    // sixty-fifth sets the flag and returns false, which makes the reader stop with a termination
    // error. The flag lets parseWith name the real cause.
    bool enter() {
        if (++_depth <= kMaxDepth) return true;
        _tooDeep = true;
        return false;
    }

    rapidjson::Document& _doc;
    int _depth = 0;
    bool _tooDeep = false;
};

// The iterative parser keeps its state on the heap, so nesting never deepens the call stack.
constexpr unsigned kStrictFlags = rapidjson::kParseIterativeFlag;
constexpr unsigned kRelaxedFlags =
    rapidjson::kParseIterativeFlag | rapidjson::kParseCommentsFlag | rapidjson::kParseTrailingCommasFlag;

template <unsigned Flags>
bool parseWith(const char* data, size_t length, rapidjson::Document& doc, ParseFailure* failure) {
    rapidjson::MemoryStream stream(data, length);
    rapidjson::Reader reader;
    DepthLimitedHandler handler(doc);
    rapidjson::ParseResult result;
    // Populate takes a generator, which sends the parse events to the document; if it returns
    // true, Populate moves the finished root value into place. The handler already wraps the same
    // document, so the parameter is not needed.
    auto generate = [&](rapidjson::Document& target) {
        (void)target;
        result = reader.Parse<Flags>(stream, handler);
        return !result.IsError();
    };
    doc.Populate(generate);
    // A parse without errors must also have used up the whole input. For {} followed by a NUL and
    // an x, the length is 4 but the reader stops at 2, so the text is refused with offset 2.
    if (!result.IsError() && stream.Tell() == length) return true;
    // The reader stops at a NUL as at the end of the text; bytes after one are an error here.
    if (!result.IsError()) {
        failure->offset = stream.Tell();
        failure->reason = "a NUL byte inside the text";
    } else if (handler.tooDeep()) {
        failure->offset = result.Offset();
        failure->reason = "nested deeper than " + std::to_string(kMaxDepth) + " levels";
    } else {
        failure->offset = result.Offset();
        failure->reason = rapidjson::GetParseError_En(result.Code());
    }
    return false;
}

// A static, so that the reference a child view keeps stays valid after child returns.
const rapidjson::Value& emptyObject() {
    static const rapidjson::Value value(rapidjson::kObjectType);
    return value;
}

}  // namespace

bool parse(const std::string& text, rapidjson::Document& doc, ParseFailure* failure, Syntax syntax) {
    ParseFailure ignored;
    // From here on failure is never null, so the code below and parseWith can write to it without
    // checking.
    if (!failure) failure = &ignored;
    doc.SetNull();
    size_t start = 0;
    if (!textStart(text, &start)) {
        failure->offset = 0;
        failure->reason = "a broken byte-order mark";
        return false;
    }
    const char* data = text.data() + start;
    const size_t length = text.size() - start;
    const bool ok = syntax == Syntax::Strict ? parseWith<kStrictFlags>(data, length, doc, failure)
                                             : parseWith<kRelaxedFlags>(data, length, doc, failure);
    if (ok) return true;
    // parseWith counts from the first byte after the mark. With a start of 3, an error at 10 is
    // reported as 13, a position in the caller's text.
    failure->offset += start;
    // Needed for the NUL case, where the document was already filled before the text was refused.
    doc.SetNull();
    return false;
}

const char* kindName(const rapidjson::Value& v) {
    switch (v.GetType()) {
        case rapidjson::kNullType: return "null";
        case rapidjson::kFalseType:
        case rapidjson::kTrueType: return "a boolean";
        case rapidjson::kObjectType: return "an object";
        case rapidjson::kArrayType: return "an array";
        case rapidjson::kStringType: return "a text";
        case rapidjson::kNumberType:
            // Numbers are named by how rapidjson stored them, not by their value: 3000000000 is an
            // integer outside 32 bits, while 3.0 is held as a double and is called a fraction,
            // although readInt accepts it.
            if (v.IsInt()) return "an integer";
            return v.IsInt64() || v.IsUint64() ? "an integer outside 32 bits" : "a fraction";
    }
    return "something else";
}

const rapidjson::Value* find(const rapidjson::Value& object, const char* key) {
    if (!object.IsObject()) return nullptr;
    // In member order, so that a repeated name resolves to its first occurrence.
    const size_t length = std::strlen(key);
    for (auto it = object.MemberBegin(); it != object.MemberEnd(); ++it) {
        const rapidjson::Value& name = it->name;
        // Comparing lengths first keeps memcmp within both strings and stops a name that merely
        // begins with the key from matching.
        if (name.GetStringLength() == length && std::memcmp(name.GetString(), key, length) == 0) return &it->value;
    }
    return nullptr;
}

bool readNumber(const rapidjson::Value& v, double* out) {
    if (!v.IsNumber()) return false;
    *out = v.GetDouble();
    return true;
}

bool readFloat(const rapidjson::Value& v, float* out) {
    double d = 0;
    // The negated comparison refuses NaN too. The range is tested before the cast because
    // converting a double beyond float's range is undefined; 1e39 fails here and leaves *out
    // alone.
    if (!readNumber(v, &d) || !(std::fabs(d) <= FLT_MAX)) return false;
    *out = static_cast<float>(d);
    return true;
}

bool readInt(const rapidjson::Value& v, int* out, int lo, int hi) {
    if (v.IsInt()) {
        const int i = v.GetInt();
        if (i < lo || i > hi) return false;
        *out = i;
        return true;
    }
    double d = 0;
    // Reached by doubles and by integers too big for int. 3.0 passes and 3.5 differs from its
    // floor, while 3000000000 exceeds the default hi. Only a value that fits reaches the cast.
    if (!readNumber(v, &d) || d != std::floor(d) || d < lo || d > hi) return false;
    *out = static_cast<int>(d);
    return true;
}

Object::Object(const rapidjson::Value& value, const char* tag, const std::string& file, std::string place)
    : _value(value), _tag(tag), _file(file), _place(std::move(place)) {}

void Object::warn(const char* key, const std::string& problem) const {
    ENG_LOGW(_tag, "%s: %s: \"%s\" %s", _file.c_str(), _place.c_str(), key, problem.c_str());
}

// The message promises the default, so a getter that calls this must go on to return it. A text
// read by getInt logs: holds a text, a whole number within 32 bits expected; default used.
bool Object::wrongKind(const char* key, const rapidjson::Value& v, const char* wanted) const {
    warn(key, std::string("holds ") + kindName(v) + ", " + wanted + " expected; default used");
    return false;
}

float Object::getFloat(const char* key, float def) const {
    const rapidjson::Value* v = find(key);
    // def doubles as the output. readFloat writes to it on success alone, so after a failure it
    // still holds the caller's default. getNumber and getInt work the same way.
    if (v && !readFloat(*v, &def)) wrongKind(key, *v, "a number within float range");
    return def;
}

double Object::getNumber(const char* key, double def) const {
    const rapidjson::Value* v = find(key);
    if (v && !readNumber(*v, &def)) wrongKind(key, *v, "a number");
    return def;
}

int Object::getInt(const char* key, int def) const {
    const rapidjson::Value* v = find(key);
    if (v && !readInt(*v, &def)) wrongKind(key, *v, "a whole number within 32 bits");
    return def;
}

bool Object::getBool(const char* key, bool def) const {
    const rapidjson::Value* v = find(key);
    if (!v) return def;
    // Strict on purpose of kind: the numbers 0 and 1 are not taken as booleans and give the
    // default with a warning.
    if (v->IsBool()) return v->GetBool();
    wrongKind(key, *v, "true or false");
    return def;
}

std::string Object::getString(const char* key, const std::string& def) const {
    const rapidjson::Value* v = find(key);
    if (!v) return def;
    // Built with the length, so a NUL escaped inside the text does not cut it short.
    if (v->IsString()) return std::string(v->GetString(), v->GetStringLength());
    wrongKind(key, *v, "a text");
    return def;
}

const rapidjson::Value* Object::getObject(const char* key) const {
    const rapidjson::Value* v = find(key);
    // An absent member returns its null pointer here without a warning.
    if (!v || v->IsObject()) return v;
    wrongKind(key, *v, "an object");
    return nullptr;
}

const rapidjson::Value* Object::getArray(const char* key) const {
    const rapidjson::Value* v = find(key);
    if (!v || v->IsArray()) return v;
    wrongKind(key, *v, "an array");
    return nullptr;
}

Object Object::child(const char* key) const {
    const rapidjson::Value* v = getObject(key);
    // A missing or wrong member has been dealt with once by getObject; reads on the empty object
    // then give defaults without further warnings. The child refers to the same tag and file
    // string as this view, not to the view itself. Key body under place actor gives actor body.
    return Object(v ? *v : emptyObject(), _tag, _file, _place.empty() ? key : _place + " " + key);
}

}  // namespace json
}  // namespace eng
