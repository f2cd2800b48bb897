/*
 * Turns JSON layout text into a tree of nodes and, on request, into timeline data. A file is
 * parsed once and cached under its full path. A Builder then walks its "root" object, reading
 * properties through Props, which logs a bad value and lets the default stand, so one mistake
 * costs a property or an entry and not the whole layout. An embedded file is loaded through the
 * same cache and built by a nested Builder one level deeper. The timeline is parsed separately, on
 * its first request, and kept beside the document. The cache and the key tables are plain statics
 * without a lock, so calls must not overlap across threads.
 */
#include "engine/layout/LayoutReader.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>

#include "engine/2d/Node.h"
#include "engine/2d/ParticleSystem.h"
#include "engine/2d/Sprite.h"
#include "engine/base/Log.h"
#include "engine/layout/Timeline.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Json.h"
#include "engine/ui/UI.h"

namespace eng {

using rapidjson::Value;

namespace {

constexpr const char* kLogTag = "layout";
// Levels of embedding below the top file: the top is built at depth 0, the deepest embedded file
// at 16.
constexpr int kMaxEmbedDepth = 16;

// ---------------------------------------------------------------------------------------------
// Parsed files

struct ParsedLayout {
    // Owns the memory behind every Value found in it, so the ParsedLayout has to outlive any Props
    // or Builder that reads from it.
    rapidjson::Document doc;
    std::shared_ptr<const TimelineData> timeline;  // parsed on first request
};

// Keyed by resolved full path, so two spellings that resolve to the same file share one entry.
std::unordered_map<std::string, std::shared_ptr<ParsedLayout>>& layoutCache() {
    static std::unordered_map<std::string, std::shared_ptr<ParsedLayout>> cache;
    return cache;
}

// Parses JSON text; logs and returns null when it is not a layout document.
std::shared_ptr<ParsedLayout> parseText(const std::string& text, const std::string& what) {
    auto parsed = std::make_shared<ParsedLayout>();
    json::ParseFailure failure;
    if (!json::parse(text, parsed->doc, &failure, json::Syntax::Relaxed)) {
        ENG_LOGE(kLogTag, "cannot parse '%s' at offset %zu: %s", what.c_str(), failure.offset, failure.reason.c_str());
        return nullptr;
    }
    if (!parsed->doc.IsObject()) {
        ENG_LOGE(kLogTag, "'%s' is not a layout: its top level is not an object", what.c_str());
        return nullptr;
    }
    // Checked here once so that the builders can index doc["root"] directly; rapidjson asserts
    // when operator[] is given a member that does not exist.
    const Value* root = json::find(parsed->doc, "root");
    if (!root || !root->IsObject()) {
        ENG_LOGE(kLogTag, "'%s' is not a layout: it has no \"root\" object", what.c_str());
        return nullptr;
    }
    return parsed;
}

// Returns the shared parse of a file, or null after logging. The caller holds its own reference,
// so the document survives a purge of the cache while it is in use.
std::shared_ptr<ParsedLayout> loadFile(const std::string& path) {
    FileUtils* fu = FileUtils::getInstance();
    std::string full = fu->fullPathForFilename(path);
    if (full.empty()) {
        ENG_LOGE(kLogTag, "cannot find '%s'", path.c_str());
        return nullptr;
    }
    auto& cache = layoutCache();
    auto it = cache.find(full);
    // A hit skips reading and parsing, so an edited file shows its new content only after
    // purgeCache().
    if (it != cache.end()) return it->second;
    std::shared_ptr<ParsedLayout> parsed = parseText(fu->getStringFromFile(path), path);
    // Failures are not remembered: a broken file is read, parsed and logged again at the next
    // request.
    if (parsed) cache[full] = parsed;
    return parsed;
}

// ---------------------------------------------------------------------------------------------
// Property reading with defaults and warnings

class Context {
public:
    explicit Context(std::string file) : _file(std::move(file)) {}
    const std::string& file() const { return _file; }

    void warn(const std::string& node, const char* key, const char* what) const {
        ENG_LOGW(kLogTag, "'%s': node '%s': \"%s\" %s", _file.c_str(), node.c_str(), key, what);
    }

private:
    std::string _file;
};

// The members of a node object, read once, with the node's label for log lines.
class Props {
public:
    Props(const Value& obj, const Context& ctx, std::string label) : _obj(obj), _ctx(ctx), _label(std::move(label)) {}

    const std::string& label() const { return _label; }
    void setLabel(std::string label) { _label = std::move(label); }
    const Value* find(const char* key) const { return json::find(_obj, key); }
    bool has(const char* key) const { return find(key) != nullptr; }
    void bad(const char* key, const char* want) const {
        std::string what = std::string("has a bad value (want ") + want + "); default used";
        _ctx.warn(_label, key, what.c_str());
    }

    // Like the other getters, returns false both for an absent key and for a bad value, and logs
    // only the bad one. A caller that must tell the two apart asks has().
    bool getFloat(const char* key, float& out) const {
        const Value* v = find(key);
        if (!v) return false;
        if (!json::readFloat(*v, &out)) {
            bad(key, "a number");
            return false;
        }
        return true;
    }
    bool getInt(const char* key, int& out, int lo = INT32_MIN, int hi = INT32_MAX) const {
        const Value* v = find(key);
        if (!v) return false;
        if (!json::readInt(*v, &out, lo, hi)) {
            char want[64];
            std::snprintf(want, sizeof want, "a whole number %d..%d", lo, hi);
            // The range is named only when the caller narrowed the lower bound: a bad opacity logs
            // "a whole number 0..255", a bad tag just "a whole number".
            bad(key, lo == INT32_MIN ? "a whole number" : want);
            return false;
        }
        return true;
    }
    bool getBool(const char* key, bool& out) const {
        const Value* v = find(key);
        if (!v) return false;
        if (!v->IsBool()) {
            bad(key, "true or false");
            return false;
        }
        out = v->GetBool();
        return true;
    }
    bool getString(const char* key, std::string& out) const {
        const Value* v = find(key);
        if (!v) return false;
        if (!v->IsString()) {
            bad(key, "a text");
            return false;
        }
        // Copied by length, so a zero character inside the JSON text does not cut the string
        // short.
        out.assign(v->GetString(), v->GetStringLength());
        return true;
    }
    // [a, b]; with `scalarBoth` a single number n reads as [n, n].
    bool getPair(const char* key, float& a, float& b, bool scalarBoth = false) const {
        const Value* v = find(key);
        if (!v) return false;
        if (scalarBoth && json::readFloat(*v, &a)) {
            b = a;
            return true;
        }
        float n[2];
        if (!readNumbers(*v, n, 2)) {
            bad(key, scalarBoth ? "a number or [x, y]" : "[x, y]");
            return false;
        }
        a = n[0];
        b = n[1];
        return true;
    }
    bool getRect(const char* key, Rect& out) const {
        const Value* v = find(key);
        if (!v) return false;
        // Read into a local array first: if the third number is bad, the two before it never reach
        // `out`.
        float n[4];
        if (!readNumbers(*v, n, 4)) {
            bad(key, "[x, y, width, height]");
            return false;
        }
        out = Rect(n[0], n[1], n[2], n[3]);
        return true;
    }
    // [r, g, b] or [r, g, b, a] with 0..255, or "#rrggbb" / "#rrggbbaa".
    bool getColor(const char* key, Color4B& out) const {
        const Value* v = find(key);
        if (!v) return false;
        if (!parseColor(*v, out)) {
            bad(key, "[r, g, b], [r, g, b, a] or \"#rrggbb\"");
            return false;
        }
        return true;
    }
    // One of `words`; returns the index.
    bool getEnum(const char* key, const std::vector<const char*>& words, int& out) const {
        const Value* v = find(key);
        if (!v) return false;
        if (v->IsString()) {
            // The returned index is the position in `words`. Callers cast it to an enum or use it
            // as a table index, so reordering a word list changes what each word means. Matching
            // is case-sensitive.
            for (size_t i = 0; i < words.size(); ++i) {
                if (std::string(words[i]) == v->GetString()) {
                    out = static_cast<int>(i);
                    return true;
                }
            }
        }
        // Reached by a value that is not a string as well as by an unknown word; the log line
        // lists the accepted words.
        std::string want = "one of";
        for (const char* w : words) want += std::string(" \"") + w + "\"";
        bad(key, want.c_str());
        return false;
    }

    // Static and silent, so applyOutline can use it on a colour nested inside another object and
    // log in its own words. `out` is written only once the whole value has been accepted.
    static bool parseColor(const Value& v, Color4B& out) {
        if (v.IsString()) {
            std::string s = v.GetString();
            if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
            unsigned parts[4] = {0, 0, 0, 255};
            // Seven characters give (7 - 1) / 2 = 3 pairs, nine give 4. "#ff8000" reads as "ff",
            // "80", "00", so 255, 128, 0, with alpha left at its initial 255.
            for (size_t i = 0; i < (s.size() - 1) / 2; ++i) {
                char buf[3] = {s[1 + 2 * i], s[2 + 2 * i], 0};
                char* end = nullptr;
                long n = std::strtol(buf, &end, 16);
                // strtol stops at the first character that is no hex digit: "1g" ends after one
                // character instead of two and the colour is refused.
                if (end != buf + 2) return false;
                parts[i] = static_cast<unsigned>(n);
            }
            out = Color4B(parts[0], parts[1], parts[2], parts[3]);
            return true;
        }
        if (!v.IsArray() || (v.Size() != 3 && v.Size() != 4)) return false;
        int parts[4] = {0, 0, 0, 255};
        for (rapidjson::SizeType i = 0; i < v.Size(); ++i) {
            if (!v[i].IsNumber()) return false;
            double d = v[i].GetDouble();
            // The range test is negated so that NaN, for which both comparisons are false, is
            // refused too. The floor test refuses fractions such as 127.5.
            if (!(d >= 0 && d <= 255) || d != std::floor(d)) return false;
            parts[i] = static_cast<int>(d);
        }
        out = Color4B(parts[0], parts[1], parts[2], parts[3]);
        return true;
    }

    void checkKeys(const std::set<std::string>& allowed) const {
        for (auto it = _obj.MemberBegin(); it != _obj.MemberEnd(); ++it) {
            std::string key(it->name.GetString(), it->name.GetStringLength());
            // A key starting with an underscore passes silently, which lets a file carry notes
            // such as "_comment". The check only warns; the getters never look at unknown keys
            // anyway.
            if (key.empty() || key[0] == '_' || allowed.count(key)) continue;
            _ctx.warn(_label, key.c_str(), "is not a property of this node type; ignored");
        }
    }

private:
    // Needs exactly n entries. On failure the earlier ones may already stand in `out`, so callers
    // pass a scratch array and copy from it after success.
    static bool readNumbers(const Value& v, float* out, rapidjson::SizeType n) {
        if (!v.IsArray() || v.Size() != n) return false;
        for (rapidjson::SizeType i = 0; i < n; ++i) {
            if (!json::readFloat(v[i], &out[i])) return false;
        }
        return true;
    }

    // Both are references: the document and the Context must outlive the Props. The label is its
    // own copy because it can be replaced once the name is known.
    const Value& _obj;
    const Context& _ctx;
    std::string _label;
};

// ---------------------------------------------------------------------------------------------
// Node types and their keys

enum class Kind { NODE, PANEL, WIDGET, BUTTON, IMAGE, TEXT, BMFONT, ATLAS, BAR, SCROLL, LIST, SPRITE, FILE, PARTICLE };

// Names are matched case-sensitively. "Panel" and "Layout" are one kind, as are "ImageView" and
// "Image". A new kind needs an entry here, a case in create() and, if it has keys of its own,
// entries in keysFor() and applyKind().
const std::map<std::string, Kind>& kindNames() {
    static const std::map<std::string, Kind> names = {
        {"Node", Kind::NODE},         {"Panel", Kind::PANEL},    {"Layout", Kind::PANEL},
        {"Widget", Kind::WIDGET},     {"Button", Kind::BUTTON},  {"ImageView", Kind::IMAGE},
        {"Image", Kind::IMAGE},       {"Text", Kind::TEXT},      {"TextBMFont", Kind::BMFONT},
        {"TextAtlas", Kind::ATLAS},   {"LoadingBar", Kind::BAR}, {"ScrollView", Kind::SCROLL},
        {"ListView", Kind::LIST},     {"Sprite", Kind::SPRITE},  {"File", Kind::FILE},
        {"Particle", Kind::PARTICLE},
    };
    return names;
}

// Merges the shared sets with the kind's own keys on the first request and keeps the result.
// References into a std::map stay valid when other entries are added, so the returned set may be
// held. The sets feed only the unknown-key warning: a key must be listed here and also read by the
// Builder to have an effect.
const std::set<std::string>& keysFor(Kind kind) {
    static const std::set<std::string> common = {
        "type",  "name",  "tag",     "zOrder",  "position", "anchor",         "size",         "scale",   "rotation",
        "skewX", "skewY", "visible", "opacity", "color",    "cascadeOpacity", "cascadeColor", "children"};
    static const std::set<std::string> widget = {"touch", "enabled", "bright", "swallow", "propagate"};
    static const std::set<std::string> panel = {"background",      "backgroundColor", "backgroundOpacity",
                                                "backgroundImage", "texType",         "clip"};
    static const std::set<std::string> scroll = {"direction", "innerSize", "bounce", "scrollBar", "inertia"};
    static const std::set<std::string> list = {"itemsMargin", "gravity"};
    static const std::map<Kind, std::vector<std::string>> own = {
        {Kind::IMAGE, {"image", "texType", "scale9", "capInsets"}},
        {Kind::BUTTON,
         {"normal", "pressed", "disabled", "texType", "title", "titleFont", "titleSize", "titleColor", "pressedAction",
          "zoomScale", "scale9", "capInsets"}},
        {Kind::TEXT, {"text", "font", "fontSize", "textColor", "outline", "hAlign", "vAlign"}},
        {Kind::BMFONT, {"fnt", "text"}},
        {Kind::ATLAS, {"charMap", "itemWidth", "itemHeight", "startChar", "text"}},
        {Kind::BAR, {"image", "texType", "percent", "direction", "scale9", "capInsets"}},
        {Kind::SPRITE, {"image", "texType"}},
        {Kind::FILE, {"file"}},
        {Kind::PARTICLE, {"file", "positionType", "autoRemove"}},
    };
    static std::map<Kind, std::set<std::string>> built;
    auto it = built.find(kind);
    if (it != built.end()) return it->second;
    std::set<std::string> keys = common;
    // FILE counts as a widget here because the root of the embedded file may be one; whether it is
    // gets settled after the build by the cast in build().
    bool isWidget = kind != Kind::NODE && kind != Kind::SPRITE && kind != Kind::PARTICLE;
    if (isWidget) keys.insert(widget.begin(), widget.end());
    if (kind == Kind::PANEL || kind == Kind::SCROLL || kind == Kind::LIST) keys.insert(panel.begin(), panel.end());
    if (kind == Kind::SCROLL || kind == Kind::LIST) keys.insert(scroll.begin(), scroll.end());
    // A list takes the scroll keys except "innerSize", which build() applies to SCROLL only; on a
    // list it is reported as unknown.
    if (kind == Kind::LIST) {
        keys.insert(list.begin(), list.end());
        keys.erase("innerSize");
    }
    auto o = own.find(kind);
    if (o != own.end()) keys.insert(o->second.begin(), o->second.end());
    return built.emplace(kind, std::move(keys)).first->second;
}

// ---------------------------------------------------------------------------------------------
// Building

class Builder {
public:
    // `depth` is the number of embedding files above this one, 0 for the top file. The Context is
    // kept by reference and must outlive the Builder.
    Builder(const Context& ctx, int depth) : _ctx(ctx), _depth(depth) {}

    // Builds one node with its whole subtree, depth first, or returns null when the value is not
    // an object or create() yields nothing. `where` stands in log lines until the node's own name
    // is known.
    Node* build(const Value& v, const std::string& where) {
        if (!v.IsObject()) {
            ENG_LOGW(kLogTag, "'%s': %s is not an object; skipped", _ctx.file().c_str(), where.c_str());
            return nullptr;
        }
        Props p(v, _ctx, where);
        std::string name;
        p.getString("name", name);
        if (!name.empty()) p.setLabel(name);

        // A missing, non-text or unknown type falls back to a panel; all but the missing one are
        // logged.
        Kind kind = Kind::PANEL;
        std::string typeName = "Panel";
        if (p.getString("type", typeName)) {
            auto it = kindNames().find(typeName);
            if (it == kindNames().end()) {
                p.bad("type", "a known node type");
                typeName = "Panel";
            } else {
                kind = it->second;
            }
        }
        // Runs after the fallback, so a node of unknown type has its keys checked as those of a
        // panel.
        p.checkKeys(keysFor(kind));

        Node* node = create(kind, p);
        // Children are built further down, so a null here drops the whole branch; the siblings of
        // this node are still built.
        if (!node) return nullptr;
        // An embedded file's root keeps its own name unless the embedding node gives one.
        if (kind != Kind::FILE || p.has("name")) node->setName(name);
        // Null for plain nodes, sprites and particles, and for an embedded file that failed or
        // whose root is not a widget. The cast looks at the real object, as the kind FILE does not
        // tell.
        auto* widget = dynamic_cast<ui::Widget*>(node);

        // For an embedded file the root has already been through its own build, so keys given on
        // the embedding node override the file's values and absent keys leave them alone.
        applyCommon(node, p);
        applyKind(kind, node, p);
        // Follows applyKind so that a size from the file is set after the images, fonts and texts
        // have been loaded.
        applySize(node, widget, p);

        if (const Value* children = p.find("children")) {
            if (!children->IsArray()) {
                p.bad("children", "an array of nodes");
            } else {
                for (rapidjson::SizeType i = 0; i < children->Size(); ++i) {
                    // The index counts from 0 over all entries, skipped ones included: the third
                    // child of "menu" is "child 2 of 'menu'" until its own name is read. A child
                    // is complete, with its own children attached, before it is added.
                    Node* child = build((*children)[i], "child " + std::to_string(i) + " of '" + p.label() + "'");
                    if (child) node->addChild(child);
                }
            }
        }
        // Tested by class and not by kind, so lists and embedded files with a scrolling root are
        // covered too. The jump comes after the children and the inner size are in place, so it
        // works on the final content.
        if (auto* sv = dynamic_cast<ui::ScrollView*>(node)) {
            float w, h;
            // The kind is tested first, so on a list or an embedded file "innerSize" is not even
            // read.
            if (kind == Kind::SCROLL && p.getPair("innerSize", w, h)) sv->setInnerContainerSize(Size(w, h));
            sv->jumpToTopLeft();
        }
        if (widget) applyWidget(widget, p);
        return node;
    }

private:
    Node* create(Kind kind, const Props& p) {
        switch (kind) {
            case Kind::NODE: return Node::create();
            case Kind::PANEL: return ui::Layout::create();
            case Kind::WIDGET: return ui::Widget::create();
            case Kind::BUTTON: return ui::Button::create();
            case Kind::IMAGE: return ui::ImageView::create();
            case Kind::TEXT: return ui::Text::create();
            case Kind::BMFONT: return ui::TextBMFont::create();
            case Kind::ATLAS: return ui::TextAtlas::create();
            case Kind::BAR: return ui::LoadingBar::create();
            case Kind::SCROLL: return ui::ScrollView::create();
            case Kind::LIST: return ui::ListView::create();
            case Kind::SPRITE: return createSprite(p);
            case Kind::FILE: return createEmbedded(p);
            case Kind::PARTICLE: return createParticle(p);
        }
        // Reached only by a Kind that has no case above; build() then drops the node without a log
        // line.
        return nullptr;
    }

    // One "texType" covers every image of a node. Missing or bad, it means "local", a file of its
    // own; "plist" means the name of a sprite frame.
    ui::TextureResType texType(const Props& p) {
        int t = 0;
        p.getEnum("texType", {"local", "plist"}, t);
        return t == 1 ? ui::TextureResType::PLIST : ui::TextureResType::LOCAL;
    }

    Node* createSprite(const Props& p) {
        std::string image;
        p.getString("image", image);
        // A sprite without an image is valid and stays empty. With one, a null from either factory
        // makes build() drop the node and its children.
        if (image.empty()) return Sprite::create();
        return texType(p) == ui::TextureResType::PLIST ? Sprite::createWithSpriteFrameName(image)
                                                       : Sprite::create(image);
    }

    Node* createEmbedded(const Props& p) {
        std::string file;
        if (!p.getString("file", file) || file.empty()) {
            _ctx.warn(p.label(), "file", "is missing: an embedded node needs a layout file; left empty");
            return Node::create();
        }
        // Ends a file that embeds itself: its copies are built at depths 0 to 16, and in the last
        // one 16 + 1 > 16 stops the recursion with an empty node.
        if (_depth + 1 > kMaxEmbedDepth) {
            ENG_LOGE(kLogTag,
                     "'%s': node '%s': embedding '%s' goes deeper than %d files (a file embedding itself?); "
                     "left empty",
                     _ctx.file().c_str(), p.label().c_str(), file.c_str(), kMaxEmbedDepth);
            return Node::create();
        }
        // The local reference keeps the document alive until the nested build is done.
        std::shared_ptr<ParsedLayout> parsed = loadFile(file);
        if (!parsed) {
            _ctx.warn(p.label(), "file", "names a missing or broken layout (logged above); left empty");
            return Node::create();
        }
        // A Context of its own, so that warnings from inside the embedded tree name that file and
        // not the embedding one.
        Context inner(file);
        Builder b(inner, _depth + 1);
        Node* n = b.build(parsed->doc["root"], "root");
        return n ? n : Node::create();
    }

    // As with embedded files, a missing or broken particle file leaves an empty plain node in
    // place, which still takes the common properties and children.
    Node* createParticle(const Props& p) {
        std::string file;
        if (!p.getString("file", file) || file.empty()) {
            _ctx.warn(p.label(), "file", "is missing: a particle node needs a .plist file; left empty");
            return Node::create();
        }
        ParticleSystem* ps = ParticleSystemQuad::create(file);
        if (!ps) {
            _ctx.warn(p.label(), "file", "names a missing or broken particle file (logged above); left empty");
            return Node::create();
        }
        int type = 0;
        // The setters run only for keys that are present and valid; otherwise the particle system
        // keeps the settings it was created with.
        if (p.getEnum("positionType", {"free", "relative", "grouped"}, type)) {
            ps->setPositionType(type == 0   ? ParticleSystem::PositionType::FREE
                                : type == 1 ? ParticleSystem::PositionType::RELATIVE
                                            : ParticleSystem::PositionType::GROUPED);
        }
        bool autoRemove = false;
        if (p.getBool("autoRemove", autoRemove)) ps->setAutoRemoveOnFinish(autoRemove);
        return ps;
    }

    // Calls a setter only when its key was read successfully, so everything else keeps the node's
    // own default. The scratch variables are shared between the lines and hold a meaningful value
    // only right after a getter returned true.
    void applyCommon(Node* n, const Props& p) {
        int i = 0;
        float a = 0, b = 0;
        bool flag = false;
        Color4B c;
        if (p.getInt("tag", i)) n->setTag(i);
        if (p.getInt("zOrder", i)) n->setLocalZOrder(i);
        if (p.getPair("anchor", a, b)) n->setAnchorPoint(Vec2(a, b));
        if (p.getPair("position", a, b)) n->setPosition(Vec2(a, b));
        // Scale alone accepts a single number here: 0.5 becomes (0.5, 0.5), while "position": 5 is
        // refused.
        if (p.getPair("scale", a, b, true)) n->setScale(a, b);
        if (p.getFloat("rotation", a)) n->setRotation(a);
        if (p.getFloat("skewX", a)) n->setSkewX(a);
        if (p.getFloat("skewY", a)) n->setSkewY(a);
        if (p.getBool("visible", flag)) n->setVisible(flag);
        // The range makes the narrowing cast lossless: 300 is refused, where a bare cast would
        // wrap it to 44.
        if (p.getInt("opacity", i, 0, 255)) n->setOpacity(static_cast<uint8_t>(i));
        // A fourth component is accepted but dropped; transparency comes from "opacity".
        if (p.getColor("color", c)) n->setColor(Color3B(c.r, c.g, c.b));
        if (p.getBool("cascadeOpacity", flag)) n->setCascadeOpacityEnabled(flag);
        if (p.getBool("cascadeColor", flag)) n->setCascadeColorEnabled(flag);
    }

    // Also used for scroll views and lists, which are panels by inheritance.
    void applyPanel(ui::Layout* l, const Props& p) {
        int i = 0;
        bool flag = false;
        Color4B c;
        std::string s;
        // The type and the colour are separate settings: "backgroundColor" alone stores a colour
        // but does not switch the type to solid.
        if (p.getEnum("background", {"none", "solid"}, i)) {
            l->setBackGroundColorType(i == 1 ? ui::Layout::BackGroundColorType::SOLID
                                             : ui::Layout::BackGroundColorType::NONE);
        }
        if (p.getColor("backgroundColor", c)) l->setBackGroundColor(Color3B(c.r, c.g, c.b));
        if (p.getInt("backgroundOpacity", i, 0, 255)) l->setBackGroundColorOpacity(static_cast<uint8_t>(i));
        if (p.getString("backgroundImage", s)) l->setBackGroundImage(s, texType(p));
        if (p.getBool("clip", flag)) l->setClippingEnabled(flag);
    }

    void applyScroll(ui::ScrollView* sv, const Props& p, bool isList) {
        int i = 0;
        bool flag = false;
        if (p.getEnum("direction", {"vertical", "horizontal", "both", "none"}, i)) {
            // Indexed by the position of the word above, so the table and the word list must keep
            // the same order.
            static const ui::ScrollView::Direction dirs[] = {
                ui::ScrollView::Direction::VERTICAL, ui::ScrollView::Direction::HORIZONTAL,
                ui::ScrollView::Direction::BOTH, ui::ScrollView::Direction::NONE};
            // Indexes 2 and 3, "both" and "none", mean nothing for a list; it keeps the direction
            // it had.
            if (isList && i >= 2) {
                p.bad("direction", "\"vertical\" or \"horizontal\" for a list");
            } else {
                sv->setDirection(dirs[i]);
            }
        }
        if (p.getBool("bounce", flag)) sv->setBounceEnabled(flag);
        if (p.getBool("scrollBar", flag)) sv->setScrollBarEnabled(flag);
        if (p.getBool("inertia", flag)) sv->setInertiaScrollEnabled(flag);
    }

    // The static casts rely on create() having made exactly the class that belongs to the kind.
    // FILE must not get such a case, since its node can be of any class.
    void applyKind(Kind kind, Node* n, const Props& p) {
        std::string s;
        float f = 0;
        int i = 0;
        bool flag = false;
        Color4B c;
        Rect r;
        switch (kind) {
            case Kind::PANEL: applyPanel(static_cast<ui::Layout*>(n), p); break;
            case Kind::SCROLL:
            case Kind::LIST: {
                auto* sv = static_cast<ui::ScrollView*>(n);
                applyPanel(sv, p);
                applyScroll(sv, p, kind == Kind::LIST);
                if (kind == Kind::LIST) {
                    auto* lv = static_cast<ui::ListView*>(n);
                    if (p.getFloat("itemsMargin", f)) lv->setItemsMargin(f);
                    if (p.getEnum("gravity",
                                  {"left", "right", "centerHorizontal", "top", "bottom", "centerVertical", "center"},
                                  i)) {
                        // Indexes 0 to 5 are cast directly, which ties the word order to the order
                        // of the Gravity enum. The seventh word, "center", lies outside that run
                        // and is mapped by hand.
                        lv->setGravity(i == 6 ? ui::ListView::Gravity::CENTER_VERTICAL
                                              : static_cast<ui::ListView::Gravity>(i));
                    }
                }
                break;
            }
            case Kind::IMAGE: {
                auto* iv = static_cast<ui::ImageView*>(n);
                if (p.getString("image", s)) iv->loadTexture(s, texType(p));
                if (p.getBool("scale9", flag)) iv->setScale9Enabled(flag);
                if (p.getRect("capInsets", r)) iv->setCapInsets(r);
                break;
            }
            case Kind::BUTTON: {
                auto* b = static_cast<ui::Button*>(n);
                // Read once for all three pictures, so a button cannot mix files and sprite
                // frames.
                ui::TextureResType t = texType(p);
                if (p.getString("normal", s)) b->loadTextureNormal(s, t);
                if (p.getString("pressed", s)) b->loadTexturePressed(s, t);
                if (p.getString("disabled", s)) b->loadTextureDisabled(s, t);
                if (p.getString("title", s)) b->setTitleText(s);
                if (p.getString("titleFont", s)) b->setTitleFontName(s);
                if (p.getFloat("titleSize", f)) b->setTitleFontSize(f);
                if (p.getColor("titleColor", c)) b->setTitleColor(Color3B(c.r, c.g, c.b));
                if (p.getBool("pressedAction", flag)) b->setPressedActionEnabled(flag);
                if (p.getFloat("zoomScale", f)) b->setZoomScale(f);
                if (p.getBool("scale9", flag)) b->setScale9Enabled(flag);
                if (p.getRect("capInsets", r)) b->setCapInsets(r);
                break;
            }
            case Kind::TEXT: {
                auto* t = static_cast<ui::Text*>(n);
                if (p.getString("font", s)) t->setFontName(s);
                // Zero passes; a negative size is logged and the text keeps the size it had.
                if (p.getFloat("fontSize", f)) {
                    if (f < 0) {
                        p.bad("fontSize", "a size of 0 or more");
                    } else {
                        t->setFontSize(f);
                    }
                }
                if (p.getColor("textColor", c)) t->setTextColor(c);
                if (p.getEnum("hAlign", {"left", "center", "right"}, i)) {
                    // The cast needs the words in the order of the enum; the vertical alignment
                    // below depends on its own enum in the same way.
                    t->setTextHorizontalAlignment(static_cast<ui::TextHAlignment>(i));
                }
                if (p.getEnum("vAlign", {"top", "center", "bottom"}, i)) {
                    t->setTextVerticalAlignment(static_cast<ui::TextVAlignment>(i));
                }
                applyOutline(t, p);
                if (p.getString("text", s)) t->setString(s);
                break;
            }
            case Kind::BMFONT: {
                auto* t = static_cast<ui::TextBMFont*>(n);
                if (p.getString("fnt", s)) t->setFntFile(s);
                if (p.getString("text", s)) t->setString(s);
                break;
            }
            case Kind::ATLAS: {
                auto* t = static_cast<ui::TextAtlas*>(n);
                // setProperty takes all five values at once, so they are collected first, with
                // these defaults for what the file leaves out.
                std::string text, map, start = "0";
                int w = 0, h = 0;
                p.getString("text", text);
                p.getString("charMap", map);
                p.getInt("itemWidth", w, 0, 1 << 16);
                p.getInt("itemHeight", h, 0, 1 << 16);
                // size() counts bytes, so a single character that takes several bytes in UTF-8 is
                // refused as well. By now `start` holds the refused text, hence the reset to "0".
                if (p.getString("startChar", start) && start.size() != 1) {
                    p.bad("startChar", "one character");
                    start = "0";
                }
                t->setProperty(text, map, w, h, start);
                break;
            }
            case Kind::BAR: {
                auto* b = static_cast<ui::LoadingBar*>(n);
                if (p.getString("image", s)) b->loadTexture(s, texType(p));
                if (p.getFloat("percent", f)) {
                    // Out of range is refused, not clamped: 120 leaves the bar at the percentage
                    // it had, while 0 and 100 themselves pass.
                    if (f < 0 || f > 100) {
                        p.bad("percent", "0..100");
                    } else {
                        b->setPercent(f);
                    }
                }
                if (p.getEnum("direction", {"left", "right"}, i)) {
                    b->setDirection(i == 1 ? ui::LoadingBar::Direction::RIGHT : ui::LoadingBar::Direction::LEFT);
                }
                if (p.getBool("scale9", flag)) b->setScale9Enabled(flag);
                if (p.getRect("capInsets", r)) b->setCapInsets(r);
                break;
            }
            // Sprites, embedded files and particles had their own keys read in create(); plain
            // nodes and bare widgets have none.
            default: break;
        }
    }

    // An absent key leaves the text as it is, `false` removes the effect and `true` means black at
    // size 1. In an object both members are optional: {"size": 2} gives a black outline of size 2.
    void applyOutline(ui::Text* t, const Props& p) {
        const Value* v = p.find("outline");
        if (!v) return;
        if (v->IsBool()) {
            if (v->GetBool()) {
                t->enableOutline(Color4B::BLACK, 1);
            } else {
                t->disableEffect();
            }
            return;
        }
        if (!v->IsObject()) {
            p.bad("outline", "{\"color\": [r, g, b, a], \"size\": n} or true / false");
            return;
        }
        Color4B color = Color4B::BLACK;
        int size = 1;
        const Value* colorValue = json::find(*v, "color");
        if (colorValue && !Props::parseColor(*colorValue, color)) {
            p.bad("outline", "an outline colour [r, g, b] or [r, g, b, a]");
            color = Color4B::BLACK;
        }
        const Value* sizeValue = json::find(*v, "size");
        double d = 0;
        if (sizeValue) {
            // The range is tested before the fraction is cut off: 2.7 becomes 2, but 0.9 and 64.5
            // are refused.
            if (!json::readNumber(*sizeValue, &d) || d < 1 || d > 64) {
                p.bad("outline", "an outline size 1..64");
            } else {
                size = static_cast<int>(d);
            }
        }
        // Still switched on when the colour or the size was bad, with the default in place of the
        // bad part.
        t->enableOutline(color, size);
    }

    // The two numbers stand or fall together: [-1, 50] changes neither width nor height, while a
    // zero is allowed. Without a "size" the widget goes on adapting to its content as before.
    void applySize(Node* n, ui::Widget* w, const Props& p) {
        float a = 0, b = 0;
        if (!p.getPair("size", a, b)) return;
        if (a < 0 || b < 0) {
            p.bad("size", "a width and height of 0 or more");
            return;
        }
        // A given size is a custom size: images, buttons, texts and bars stop adapting to content.
        if (w) w->ignoreContentAdaptWithSize(false);
        n->setContentSize(Size(a, b));
    }

    // On an embedding node these act on the root of the embedded file. Touch comes last, when the
    // swallow and propagate flags are already set.
    void applyWidget(ui::Widget* w, const Props& p) {
        bool flag = false;
        if (p.getBool("enabled", flag)) w->setEnabled(flag);
        if (p.getBool("bright", flag)) w->setBright(flag);
        if (p.getBool("swallow", flag)) w->setSwallowTouches(flag);
        if (p.getBool("propagate", flag)) w->setPropagateTouchEvents(flag);
        if (p.getBool("touch", flag)) w->setTouchEnabled(flag);
    }

    const Context& _ctx;
    int _depth;
};

// The Context lives on this stack frame, which is enough because the Builder and its Props hold
// references only while the tree is being built.
Node* buildRoot(const ParsedLayout& parsed, const std::string& what) {
    Context ctx(what);
    Builder b(ctx, 0);
    return b.build(parsed.doc["root"], "root");
}

// ---------------------------------------------------------------------------------------------
// Timelines

// Reads the "timeline" object of a layout: its tracks of keys, its events, its named segments
// ("animations"), then its speed and duration. Each part logs and skips what it cannot use.
class TimelineParser {
public:
    // The data exists from the start and is filled in place, so every way out of parse() returns a
    // valid, possibly empty timeline and never null.
    explicit TimelineParser(const std::string& what) : _ctx(what), _data(std::make_shared<TimelineData>()) {
        _data->source = what;
    }

    // Tracks, events and animations each push _lastFrame up, and the duration is worked out from
    // it at the end. The state adds up over a call, so a parser serves one document only.
    std::shared_ptr<const TimelineData> parse(const rapidjson::Document& doc) {
        const Value* tl = json::find(doc, "timeline");
        // A layout without a timeline is normal and gives empty data with no log line.
        if (!tl) return _data;
        if (!tl->IsObject()) {
            _ctx.warn("timeline", "timeline", "is not an object; the file has no animation");
            return _data;
        }
        Props p(*tl, _ctx, "timeline");
        p.checkKeys({"duration", "speed", "animations", "tracks", "events"});
        eachObject(p, "tracks", "track", [this](const Value& v, const std::string& label) { track(v, label); });
        eachObject(p, "events", "event", [this](const Value& v, const std::string& label) { event(v, label); });
        // A stable sort keeps events of one frame in file order: frames 10 (a), 5, 10 (b) become
        // 5, 10 (a), 10 (b).
        std::stable_sort(_data->events.begin(), _data->events.end(),
                         [](const TimelineEventKey& a, const TimelineEventKey& b) { return a.frame < b.frame; });
        eachObject(p, "animations", "animation",
                   [this](const Value& v, const std::string& label) { segment(v, label); });
        speedAndDuration(p);
        return _data;
    }

private:
    // The entry's "frame"; false (logged) when missing or out of range. Frames read widen the
    // timeline's length.
    bool frameOf(const Value& obj, const std::string& label, int& out) {
        // Logs the missing key itself because getInt stays silent about an absent one.
        Props fp(obj, _ctx, label);
        if (!fp.has("frame")) {
            _ctx.warn(label, "frame", "is missing; entry skipped");
            return false;
        }
        if (!fp.getInt("frame", out, 0, 1 << 24)) return false;
        // Counted as soon as it is read, even if the rest of the entry is refused later: a key at
        // frame 90 without a value still makes the timeline at least 90 frames long.
        _lastFrame = std::max(_lastFrame, out);
        return true;
    }

    // Each object of the array under `key`, labelled "timeline <noun> <index>"; a value that is
    // not an array and entries that are not objects are logged and skipped.
    template <typename Fn>
    void eachObject(const Props& p, const char* key, const char* noun, const Fn& fn) {
        const Value* list = p.find(key);
        if (!list) return;
        if (!list->IsArray()) {
            p.bad(key, "an array");
            return;
        }
        for (rapidjson::SizeType i = 0; i < list->Size(); ++i) {
            const Value& entry = (*list)[i];
            // Counts skipped entries too, so "timeline track 2" is always the third entry in the
            // file.
            const std::string label = std::string("timeline ") + noun + " " + std::to_string(i);
            if (!entry.IsObject()) {
                _ctx.warn(label, key, "entry is not an object; skipped");
                continue;
            }
            fn(entry, label);
        }
    }

    void track(const Value& tv, const std::string& label) {
        Props tp(tv, _ctx, label);
        tp.checkKeys({"node", "property", "keys"});
        TimelineTrack track;
        // Optional: a track without "node" is kept.
        tp.getString("node", track.node);
        int prop = 0;
        if (!tp.has("property")) {
            _ctx.warn(label, "property", "is missing; track skipped");
            return;
        }
        if (!tp.getEnum("property", {"position", "scale", "rotation", "opacity", "visible"}, prop)) return;
        // Depends on the words above being in the order of TimelineProperty; getEnum has already
        // logged a bad one.
        track.property = static_cast<TimelineProperty>(prop);
        const Value* keys = tp.find("keys");
        if (!keys || !keys->IsArray()) {
            _ctx.warn(label, "keys", "is not an array of keys; track skipped");
            return;
        }
        // The map sorts by frame and leaves one key per frame: keys at 20, 0 and 20 end up as 0
        // and 20, the latter with the value read last. Only usable keys get in, so a broken later
        // key does not displace a good earlier one.
        std::map<int, TimelineKey> byFrame;
        for (rapidjson::SizeType k = 0; k < keys->Size(); ++k) {
            TimelineKey key;
            if (readKey((*keys)[k], label + " key " + std::to_string(k), track.property, key)) {
                byFrame[key.frame] = key;  // a later key on the same frame wins
            }
        }
        if (byFrame.empty()) {
            _ctx.warn(label, "keys", "holds no usable key; track skipped");
            return;
        }
        for (auto& kv : byFrame) track.keys.push_back(kv.second);
        _data->tracks.push_back(std::move(track));
    }

    // One key of a track: its frame, tween flag and the value of the track's property.
    bool readKey(const Value& kv, const std::string& klabel, TimelineProperty property, TimelineKey& key) {
        if (!kv.IsObject()) {
            _ctx.warn(klabel, "keys", "entry is not an object; skipped");
            return false;
        }
        Props kp(kv, _ctx, klabel);
        kp.checkKeys({"frame", "value", "tween"});
        if (!frameOf(kv, klabel, key.frame)) return false;
        // Optional: a missing or bad flag is no reason to refuse the key.
        kp.getBool("tween", key.tween);
        bool ok = false;
        switch (property) {
            case TimelineProperty::POSITION: ok = kp.getPair("value", key.x, key.y); break;
            case TimelineProperty::SCALE: ok = kp.getPair("value", key.x, key.y, true); break;
            case TimelineProperty::ROTATION: ok = kp.getFloat("value", key.x); break;
            case TimelineProperty::OPACITY: {
                // Read as a whole number to get the range check, then stored as a float in x, the
                // field that single-valued properties share.
                int o = 0;
                ok = kp.getInt("value", o, 0, 255);
                key.x = static_cast<float>(o);
                break;
            }
            case TimelineProperty::VISIBLE: {
                bool vis = true;
                ok = kp.getBool("value", vis);
                // Visibility travels in the same field, as 1 or 0.
                key.x = vis ? 1.0f : 0.0f;
                break;
            }
        }
        // The getters log a bad value but not an absent one, so only the absent case needs a line
        // here.
        if (!ok && !kp.has("value")) _ctx.warn(klabel, "value", "is missing; key skipped");
        return ok;
    }

    void event(const Value& ev, const std::string& label) {
        Props ep(ev, _ctx, label);
        ep.checkKeys({"frame", "name", "node"});
        TimelineEventKey key;
        // An event needs a frame and a name that is not empty; "node" may be left out.
        if (!frameOf(ev, label, key.frame)) return;
        if (!ep.getString("name", key.name) || key.name.empty()) {
            _ctx.warn(label, "name", "is missing or empty; event skipped");
            return;
        }
        ep.getString("node", key.node);
        _data->events.push_back(std::move(key));
    }

    void segment(const Value& av, const std::string& label) {
        Props ap(av, _ctx, label);
        ap.checkKeys({"name", "start", "end"});
        TimelineSegment seg;
        if (!ap.getString("name", seg.name) || seg.name.empty()) {
            _ctx.warn(label, "name", "is missing or empty; animation skipped");
            return;
        }
        // From here on warnings name the animation instead of its index.
        ap.setLabel("animation '" + seg.name + "'");
        if (!ap.has("start") || !ap.has("end")) {
            // The logger puts the key in front of the text, so the line reads: "start" and "end"
            // are both needed.
            _ctx.warn(ap.label(), "start", "and \"end\" are both needed; animation skipped");
            return;
        }
        if (!ap.getInt("start", seg.start, 0, 1 << 24) || !ap.getInt("end", seg.end, 0, 1 << 24)) return;
        // Repaired, not skipped: start 30 with end 10 becomes 30 to 30, so the name can still be
        // looked up.
        if (seg.end < seg.start) {
            _ctx.warn(ap.label(), "end", "is before \"start\"; the animation is its start frame only");
            seg.end = seg.start;
        }
        bool dup = std::any_of(_data->segments.begin(), _data->segments.end(),
                               [&](const TimelineSegment& s) { return s.name == seg.name; });
        if (dup) {
            _ctx.warn(ap.label(), "name", "is used twice; the first one counts");
            // Leaves before the length is touched, so a dropped duplicate does not stretch the
            // timeline.
            return;
        }
        // The end alone is enough, as it is not below the start by now.
        _lastFrame = std::max(_lastFrame, seg.end);
        _data->segments.push_back(std::move(seg));
    }

    // Last, so that the duration covers every frame read before it.
    void speedAndDuration(const Props& p) {
        float speed = 1;
        if (p.getFloat("speed", speed)) {
            // Zero is accepted; a negative speed is logged and the data keeps its default.
            if (speed < 0) {
                p.bad("speed", "0 or more");
            } else {
                _data->speed = speed;
            }
        }
        // Without a "duration" the last frame in use is the length. With frames up to 60, a
        // duration of 90 is taken as it is, and one of 40 is raised to 60.
        int duration = _lastFrame;
        if (p.getInt("duration", duration, 0, 1 << 24)) {
            if (duration < _lastFrame) {
                _ctx.warn("timeline", "duration", "is shorter than the frames the timeline uses; extended");
                duration = _lastFrame;
            }
        }
        _data->duration = duration;
    }

    Context _ctx;
    std::shared_ptr<TimelineData> _data;
    int _lastFrame = 0;
};

std::shared_ptr<const TimelineData> parseTimeline(const rapidjson::Document& doc, const std::string& what) {
    return TimelineParser(what).parse(doc);
}

}  // namespace

// -------------------------------------------------------------------------------------------------

Node* LayoutReader::createNode(const std::string& path) {
    // Only the parsed document is shared: each call builds a new tree from it.
    std::shared_ptr<ParsedLayout> parsed = loadFile(path);
    if (!parsed) return nullptr;
    return buildRoot(*parsed, path);
}

ui::Widget* LayoutReader::createWidget(const std::string& path) {
    Node* n = createNode(path);
    if (!n) return nullptr;
    // The whole tree is built before its root can be tested, because an embedded root shows its
    // class only then.
    auto* w = dynamic_cast<ui::Widget*>(n);
    if (!w) ENG_LOGE(kLogTag, "'%s': the root is not a widget (give it a widget type, e.g. \"Panel\")", path.c_str());
    return w;  // a plain root is autoreleased and goes with the pool
}

Timeline* LayoutReader::createTimeline(const std::string& path) {
    std::shared_ptr<ParsedLayout> parsed = loadFile(path);
    if (!parsed) return nullptr;
    // Stored in the cached entry, so later timelines of this file start from the same read-only
    // data, and its warnings are logged once until the cache is purged.
    if (!parsed->timeline) parsed->timeline = parseTimeline(parsed->doc, path);
    return Timeline::create(parsed->timeline);
}

Node* LayoutReader::createNodeFromString(const std::string& json, const std::string& what) {
    // Bypasses the cache: the text is parsed on every call, and `what` serves only as its name in
    // log lines. Files embedded in the text still go through the cache.
    std::shared_ptr<ParsedLayout> parsed = parseText(json, what);
    if (!parsed) return nullptr;
    return buildRoot(*parsed, what);
}

Timeline* LayoutReader::createTimelineFromString(const std::string& json, const std::string& what) {
    std::shared_ptr<ParsedLayout> parsed = parseText(json, what);
    if (!parsed) return nullptr;
    // The document is freed on return; the timeline data keeps its own copies of the names it
    // read.
    return Timeline::create(parseTimeline(parsed->doc, what));
}

// Drops the cache's references only: data still held elsewhere lives on, and the next request
// reads the file again.
void LayoutReader::purgeCache() { layoutCache().clear(); }

// Includes files that were loaded only because another layout embeds them; files that failed to
// load are not counted.
size_t LayoutReader::getCachedFileCount() { return layoutCache().size(); }

}  // namespace eng
