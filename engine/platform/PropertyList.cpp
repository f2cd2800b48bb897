/*
 * Turns an XML property list into a tree of PlistValue and reads typed values out of it. readFile
 * fetches the text and parse does the rest: it skips a byte-order mark, loads the XML, picks the
 * top element and has Builder walk it recursively. Leaves keep their text as written, so a
 * malformed number shows up when it is read, not when the file is loaded. The PlistValue readers
 * fall back silently, while the PlistFields getters add warnings with the file, place and key.
 */
#include "engine/platform/PropertyList.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <unordered_set>

#include <pugixml.hpp>

#include "engine/base/Log.h"
#include "engine/base/Numbers.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/TextData.h"

namespace eng {

namespace {

constexpr const char* kLogTag = "PropertyList";

// One shared empty value, so that get and at can return a reference even when nothing was found.
const PlistValue& none() {
    static const PlistValue value;
    return value;
}

bool named(pugi::xml_node n, const char* name) { return std::strcmp(n.name(), name) == 0; }

// Steps over comments and text between elements; the result is a null node when no element
// follows.
pugi::xml_node nextElement(pugi::xml_node n) {
    n = n.next_sibling();
    while (n && n.type() != pugi::node_element) n = n.next_sibling();
    return n;
}

// Builds the value tree, warning once for each entry it drops or doubts, with the file and the
// path of keys to it.
class Builder {
public:
    explicit Builder(const std::string& what) : _what(what) {}

    // The top element has depth 0, and containers are filled at depths 0 to kMaxDepth - 1. One
    // nested deeper is returned empty but still added by its parent, so its key or index continues
    // to exist. Leaves at that depth are read as usual.
    PlistValue build(pugi::xml_node n, int depth) {
        if (named(n, "dict") || named(n, "array")) {
            const bool dict = named(n, "dict");
            PlistValue out(dict ? PlistValue::Type::Dict : PlistValue::Type::Array, std::string());
            if (depth >= PropertyList::kMaxDepth) {
                // Recursion depth follows the file; a hostile one must not run the stack out.
                if (!_cut)
                    ENG_LOGW(kLogTag, "property list '%s': nested deeper than %d levels; the rest is dropped",
                             _what.c_str(), PropertyList::kMaxDepth);
                // Shared by the whole build, so a file with many branches that are too deep gives
                // one warning and not one for each.
                _cut = true;
                return out;
            }
            if (dict) buildDict(n, depth, out);
            else buildArray(n, depth, out);
            return out;
        }
        if (named(n, "true")) return PlistValue(PlistValue::Type::Bool, "true");
        if (named(n, "false")) return PlistValue(PlistValue::Type::Bool, "false");
        // The text is stored unconverted; readNumber interprets it later.
        if (named(n, "integer")) return PlistValue(PlistValue::Type::Integer, n.child_value());
        if (named(n, "real")) return PlistValue(PlistValue::Type::Real, n.child_value());
        // Elements with any other tag name end up here as well and are kept as text.
        return PlistValue(PlistValue::Type::String, n.child_value());
    }

private:
    void buildArray(pugi::xml_node n, int depth, PlistValue& out) {
        size_t index = 0;
        for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling()) {
            if (c.type() != pugi::node_element) continue;
            // Counts elements and not XML nodes, so a comment between two entries does not shift
            // the index in warnings. The push and pop must stay paired around the recursion, or
            // later warnings would name the wrong place.
            _path.push_back(std::to_string(index++));
            out.add(build(c, depth + 1));
            _path.pop_back();
        }
    }

    // Walks the children as pairs, a key element followed by its value element.
    void buildDict(pugi::xml_node n, int depth, PlistValue& out) {
        std::unordered_set<std::string_view> keys;  // views into the document, which outlives this
        for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling()) {
            if (c.type() != pugi::node_element) continue;
            if (!named(c, "key")) {
                warn("a <" + std::string(c.name()) + "> without a key is dropped");
                continue;
            }
            const char* key = c.child_value();
            pugi::xml_node value = nextElement(c);
            // Continues without moving c, so the key found in place of a value is handled on its
            // own in the next round. In key a, key b, integer 1, a is dropped and b becomes 1.
            if (!value || named(value, "key")) {
                warn("key \"" + std::string(key) + "\" has no value; dropped");
                continue;
            }
            // The repeated entry is still added to the tree; get returns the first match, which is
            // what the warning says.
            if (!keys.insert(key).second) warn("key \"" + std::string(key) + "\" repeats; the first one is read");
            _path.push_back(key);
            out.add(build(value, depth + 1), key);
            _path.pop_back();
            // Moves onto the value, so that the loop's own step goes past it and does not take it
            // for an entry without a key.
            c = value;
        }
    }

    // "<file>: <problem>", with " in a/b" naming the dict or array it is in below the top.
    void warn(const std::string& problem) const {
        std::string where;
        // Joins the path with slashes: the keys frames and 0 give frames/0. buildDict warns before
        // pushing the current key, so the path names the enclosing container.
        for (const std::string& part : _path) where += (where.empty() ? "" : "/") + part;
        ENG_LOGW(kLogTag, "property list '%s': %s%s", _what.c_str(), problem.c_str(),
                 where.empty() ? "" : (" (in " + where + ")").c_str());
    }

    const std::string& _what;
    std::vector<std::string> _path;  // keys and indexes down to the value being built
    bool _cut = false;
};

// A property list is one element holding one value. More values inside it, and anything but
// comments after its closing tag, are doubted aloud and not read. The XML reader drops text
// after the closing tag on its own, so the text's end is looked at too.
void warnAboutTrailingContent(const pugi::xml_document& doc, pugi::xml_node top, const std::string& text,
                              const std::string& what) {
    // The top element is either inside <plist> or a bare <dict> or <array> directly under the
    // document. In the bare case outer is top itself and the loop below gets a null node, so it
    // does not run.
    const bool inPlist = top.parent() != doc;
    const pugi::xml_node outer = inPlist ? top.parent() : top;
    for (pugi::xml_node c = inPlist ? outer.first_child() : pugi::xml_node(); c; c = c.next_sibling()) {
        // Text directly inside <plist> counts as well. Indentation does not, because pugixml by
        // default drops text made of whitespace alone.
        if (c != top && (c.type() == pugi::node_element || c.type() == pugi::node_pcdata)) {
            ENG_LOGW(kLogTag, "property list '%s': <%s> holds more than one value; only the first is read",
                     what.c_str(), outer.name());
            break;
        }
    }
    const size_t last = text.find_last_not_of(" \t\r\n");
    // Two checks: another element after the outer one, and text whose last visible character is
    // not the > of a tag or comment. A file ending in </plist> junk is caught by the second, as
    // its last character is k.
    if (nextElement(outer) || (last != std::string::npos && text[last] != '>')) {
        ENG_LOGW(kLogTag, "property list '%s': content after the closing </%s> is ignored", what.c_str(), outer.name());
    }
}

}  // namespace

PlistValue& PlistValue::add(PlistValue value, const std::string& key) {
    // The key is kept in the child, so a dict is a list of children in the order they were added.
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
    // A linear search from the front, which makes the first of several equal keys win.
    for (const PlistValue& v : _children)
        if (v._key == key) return v;
    return none();
}

std::string PlistValue::asString(const std::string& def) const {
    switch (_type) {
        case Type::String:
        case Type::Integer:
        case Type::Real:
        // Scalars give their stored text, so a boolean reads as true or false; dicts, arrays and
        // the empty value give def.
        case Type::Bool: return _text;
        default: return def;
    }
}

bool PlistValue::readNumber(double* out) const {
    switch (_type) {
        // A boolean also counts as a number, 1 or 0. The other scalars share one decimal parser,
        // so a <string> holding 12 reads like an <integer>.
        case Type::Bool: *out = _text == "true" ? 1 : 0; return true;
        case Type::String:
        case Type::Integer:
        case Type::Real: return readDecimal(_text, out);
        default: return false;
    }
}

bool PlistValue::readFloat(float* out) const {
    double v = 0;
    // The range is checked before the cast, as converting a double beyond float's range is
    // undefined; 1e39 is refused and *out keeps its value.
    if (!readNumber(&v) || std::fabs(v) > 3.4028234663852886e38) return false;
    *out = static_cast<float>(v);
    return true;
}

double PlistValue::asNumber(double def) const {
    // The result can be ignored because def is both the output and the fallback. This relies on a
    // failed read leaving it untouched.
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
    // Clamps before the cast, which would be undefined for a value outside int. 3000000000 gives
    // INT_MAX; within the range the fraction is cut towards zero, so 3.9 gives 3 and -3.9 gives
    // -3.
    if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(v);
}

bool PlistValue::asBool(bool def) const {
    if (_type == Type::Bool) return _text == "true";
    // Plain strings are accepted too, with exactly these spellings. Anything else is tried as a
    // number, so 2 is true and 0 is false; what is not a number gives def.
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
    // An absent key is silent. A failed readFloat leaves def as the caller gave it, and a number
    // beyond float's range also counts as failed.
    if (!v.isNone() && !v.readFloat(&def)) warn(key, "(\"" + v.asString() + "\") is not a number; default used");
    return def;
}

int PlistFields::getInt(const std::string& key, int def) const {
    const PlistValue& v = _dict.get(key);
    double d = 0;
    if (v.isNone()) return def;
    // Read once here just to find out whether a warning is due, since asInt would return def
    // without saying so. Numbers that do parse are cut or clamped by asInt without a warning: 2.7
    // gives 2.
    if (!v.readNumber(&d)) {
        warn(key, "(\"" + v.asString() + "\") is not a number; default used");
        return def;
    }
    return v.asInt(def);
}

bool PlistFields::getBool(const std::string& key, bool def) const {
    const PlistValue& v = _dict.get(key);
    if (v.isNone()) return def;
    // Asks twice with opposite defaults. A value that decides the matter gives the same answer
    // both times, as NO gives false and false. A text such as maybe returns each default in turn,
    // so the answers differ and the warning follows.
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
    // Numbers and booleans are accepted as text, so <integer>5</integer> gives 5.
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
    // load_buffer works on its own copy, so text stays unchanged for the trailing content check
    // below.
    const pugi::xml_parse_result res = doc.load_buffer(text.data() + start, text.size() - start);
    if (!res) {
        ENG_LOGW(kLogTag, "property list '%s': XML error at offset %td: %s", what.c_str(),
                 res.offset + static_cast<ptrdiff_t>(start), res.description());
        return false;
    }
    // Takes the first element inside <plist>, passing over comments. Without a <plist>, child
    // returns a null node on which find_child finds nothing, so the bare forms below are tried
    // next.
    pugi::xml_node top = doc.child("plist").find_child([](pugi::xml_node n) { return n.type() == pugi::node_element; });
    if (!top) top = doc.child("dict");
    if (!top) top = doc.child("array");
    if (!top) {
        ENG_LOGW(kLogTag, "property list '%s': no <plist> value, <dict> or <array>", what.c_str());
        return false;
    }
    warnAboutTrailingContent(doc, top, text, what);
    // A new builder for each parse, so the key path and the one-time depth warning start afresh.
    Builder builder(what);
    *root = builder.build(top, 0);
    return true;
}

bool PropertyList::readFile(const std::string& filename, PlistValue* root) {
    *root = PlistValue();
    FileUtils* fu = FileUtils::getInstance();
    // Checked apart from the read below, so that the log tells a missing file from an empty or
    // unreadable one.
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
