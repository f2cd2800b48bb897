#include "engine/platform/PropertyList.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include <pugixml.hpp>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/TextData.h"

namespace eng {

namespace {

constexpr const char* kLogTag = "PropertyList";

const PlistValue& none() {
    static const PlistValue value;
    return value;
}

bool named(pugi::xml_node n, const char* name) { return std::strcmp(n.name(), name) == 0; }

pugi::xml_node nextElement(pugi::xml_node n) {
    n = n.next_sibling();
    while (n && n.type() != pugi::node_element) n = n.next_sibling();
    return n;
}

struct Builder {
    const std::string& what;
    bool cut = false;

    PlistValue build(pugi::xml_node n, int depth) {
        if (named(n, "dict") || named(n, "array")) {
            const bool dict = named(n, "dict");
            PlistValue out(dict ? PlistValue::Type::Dict : PlistValue::Type::Array, std::string());
            if (depth >= PropertyList::kMaxDepth) {
                // Recursion depth follows the file; a hostile one must not run the stack out.
                if (!cut)
                    ENG_LOGW(kLogTag, "property list '%s': nested deeper than %d levels; the rest is dropped",
                             what.c_str(), PropertyList::kMaxDepth);
                cut = true;
                return out;
            }
            for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling()) {
                if (c.type() != pugi::node_element) continue;
                if (!dict) {
                    out.add(build(c, depth + 1));
                    continue;
                }
                if (!named(c, "key")) continue;  // a stray value without a key
                pugi::xml_node value = nextElement(c);
                if (!value || named(value, "key")) continue;  // a key without a value
                out.add(build(value, depth + 1), c.child_value());
                c = value;
            }
            return out;
        }
        if (named(n, "true")) return PlistValue(PlistValue::Type::Bool, "true");
        if (named(n, "false")) return PlistValue(PlistValue::Type::Bool, "false");
        if (named(n, "integer")) return PlistValue(PlistValue::Type::Integer, n.child_value());
        if (named(n, "real")) return PlistValue(PlistValue::Type::Real, n.child_value());
        return PlistValue(PlistValue::Type::String, n.child_value());
    }
};

}  // namespace

PlistValue& PlistValue::add(PlistValue value, const std::string& key) {
    value._key = key;
    _children.push_back(std::move(value));
    return _children.back();
}

const PlistValue& PlistValue::at(size_t index) const {
    if (_type != Type::Array || index >= _children.size()) return none();
    return _children[index];
}

const PlistValue& PlistValue::get(const std::string& key) const {
    if (_type != Type::Dict) return none();
    for (const PlistValue& v : _children)
        if (v._key == key) return v;
    return none();
}

std::string PlistValue::asString(const std::string& def) const {
    switch (_type) {
        case Type::String:
        case Type::Integer:
        case Type::Real:
        case Type::Bool: return _text;
        default: return def;
    }
}

bool PlistValue::readNumber(double* out) const {
    switch (_type) {
        case Type::Bool: *out = _text == "true" ? 1 : 0; return true;
        case Type::String:
        case Type::Integer:
        case Type::Real: {
            const char* s = _text.c_str();
            char* end = nullptr;
            const double v = std::strtod(s, &end);
            if (end == s || !std::isfinite(v)) return false;
            *out = v;
            return true;
        }
        default: return false;
    }
}

bool PlistValue::readFloat(float* out) const {
    double v = 0;
    if (!readNumber(&v) || std::fabs(v) > 3.4028234663852886e38) return false;
    *out = static_cast<float>(v);
    return true;
}

double PlistValue::asNumber(double def) const {
    readNumber(&def);
    return def;
}

float PlistValue::asFloat(float def) const {
    readFloat(&def);
    return def;
}

int PlistValue::asInt(int def) const {
    double v = 0;
    if (!readNumber(&v)) return def;
    if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(v);
}

bool PlistValue::asBool(bool def) const {
    if (_type == Type::Bool) return _text == "true";
    if (_text == "true" || _text == "YES") return true;
    if (_text == "false" || _text == "NO") return false;
    double v = 0;
    return readNumber(&v) ? v != 0 : def;
}

void PlistFields::warn(const std::string& key, const std::string& problem) const {
    ENG_LOGW(_tag, "%s: %s: \"%s\" %s", _file.c_str(), _place.c_str(), key.c_str(), problem.c_str());
}

float PlistFields::getFloat(const std::string& key, float def) const {
    const PlistValue& v = _dict.get(key);
    if (!v.isNone() && !v.readFloat(&def)) warn(key, "(\"" + v.asString() + "\") is not a number; default used");
    return def;
}

int PlistFields::getInt(const std::string& key, int def) const {
    const PlistValue& v = _dict.get(key);
    double d = 0;
    if (v.isNone()) return def;
    if (!v.readNumber(&d)) {
        warn(key, "(\"" + v.asString() + "\") is not a number; default used");
        return def;
    }
    return v.asInt(def);
}

bool PlistFields::getBool(const std::string& key, bool def) const {
    const PlistValue& v = _dict.get(key);
    if (v.isNone()) return def;
    const bool yes = v.asBool(true), no = v.asBool(false);
    if (yes == no) return yes;
    warn(key, "(\"" + v.asString() + "\") is not true or false; default used");
    return def;
}

std::string PlistFields::getString(const std::string& key, const std::string& def) const {
    const PlistValue& v = _dict.get(key);
    if (v.isNone()) return def;
    if (v.isDict() || v.isArray()) {
        warn(key, "is a dict or array, not a text; default used");
        return def;
    }
    return v.asString(def);
}

bool PropertyList::parse(const std::string& text, const std::string& what, PlistValue* root) {
    *root = PlistValue();
    size_t start = 0;
    if (!textStart(text, &start)) {
        ENG_LOGW(kLogTag, "property list '%s': a broken byte-order mark at the start", what.c_str());
        return false;
    }
    pugi::xml_document doc;
    const pugi::xml_parse_result res = doc.load_buffer(text.data() + start, text.size() - start);
    if (!res) {
        ENG_LOGW(kLogTag, "property list '%s': XML error at offset %td: %s", what.c_str(),
                 res.offset + static_cast<ptrdiff_t>(start), res.description());
        return false;
    }
    pugi::xml_node top = doc.child("plist").find_child([](pugi::xml_node n) { return n.type() == pugi::node_element; });
    if (!top) top = doc.child("dict");
    if (!top) top = doc.child("array");
    if (!top) {
        ENG_LOGW(kLogTag, "property list '%s': no <plist> value, <dict> or <array>", what.c_str());
        return false;
    }
    Builder builder{what};
    *root = builder.build(top, 0);
    return true;
}

bool PropertyList::readFile(const std::string& filename, PlistValue* root) {
    *root = PlistValue();
    FileUtils* fu = FileUtils::getInstance();
    if (filename.empty() || !fu->isFileExist(filename)) {
        ENG_LOGW(kLogTag, "property list '%s' not found", filename.c_str());
        return false;
    }
    const std::string text = fu->getStringFromFile(filename);
    if (text.empty()) {
        ENG_LOGW(kLogTag, "property list '%s' is empty or unreadable", filename.c_str());
        return false;
    }
    return parse(text, filename, root);
}

}  // namespace eng
