#pragma once
// Reading one object of a configuration table by the table conventions.
//
// Conventions: keys are matched by exact name and the first member with the name counts; an
// integer key that the object lacks reads 0 (silently); text keys must be present and hold
// strings; "null" empties a text only where the record asks for it (getNullableText); flags
// are integers, true above 0; fractions are integers in hundredths; lists are brace lists
// "{a,b,c}".
//
// Content that breaks the format never crashes: an integer key holding something else (a
// text, a fraction, a number outside 32 bits), a text key missing or holding a non-string,
// reads 0 / the empty text / the empty list, with one warning naming the file, the record's
// index and the key. The view keeps a reference to the object: it lives as long as the
// document (JsonReader keeps documents for the run).

#include <string>
#include <vector>

#include <rapidjson/document.h>

class ConfigRecord {
public:
    // Implicit on purpose: a record constructor can be handed a bare object (tests, tools).
    // `file` and `index` only serve the log lines; `file` must outlive the view (the view is
    // meant to live for one record constructor call).
    ConfigRecord(const rapidjson::Value& object, const char* file = "", int index = -1)  // NOLINT
        : _object(object), _file(file ? file : ""), _index(index) {}

    const rapidjson::Value& value() const { return _object; }
    bool isObject() const { return _object.IsObject(); }
    const char* file() const { return _file; }
    int index() const { return _index; }

    // The first member of that name, or null (also for a non-object).
    const rapidjson::Value* find(const char* key) const;
    bool has(const char* key) const { return find(key) != nullptr; }

    int getInt(const char* key) const;
    std::string getText(const char* key) const;
    // As getText, but the text "null" gives the empty text.
    std::string getNullableText(const char* key) const;
    bool getFlag(const char* key) const { return getInt(key) > 0; }
    // The integer divided by 100 (85 gives 0.85); absent gives 0.
    float getHundredths(const char* key) const;
    // The brace list split at ","; "{}", "" and "null" give an empty list.
    std::vector<int> getIntList(const char* key) const;
    std::vector<std::string> getTextList(const char* key) const;

    // One warning line about this record: "<file> record <index> key "<key>": <problem>".
    void warn(const char* key, const char* problem) const;

private:
    const rapidjson::Value& _object;
    const char* _file;
    int _index;
};

// Walks a table's root array in file order and calls fn(const ConfigRecord&) for each element
// that is an object. A root that is not an array (an empty document reads as an empty array)
// and elements that are not objects are skipped with one warning each.
template <class Fn>
void forEachConfigRecord(const rapidjson::Value& root, const char* file, Fn&& fn);

namespace configrecord_detail {
void warnRoot(const char* file);
void warnElement(const char* file, int index);
}  // namespace configrecord_detail

template <class Fn>
void forEachConfigRecord(const rapidjson::Value& root, const char* file, Fn&& fn) {
    if (!root.IsArray()) {
        configrecord_detail::warnRoot(file);
        return;
    }
    int index = 0;
    for (const rapidjson::Value& element : root.GetArray()) {
        if (element.IsObject()) {
            fn(ConfigRecord(element, file, index));
        } else {
            configrecord_detail::warnElement(file, index);
        }
        ++index;
    }
}
