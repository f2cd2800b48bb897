/*
 * Loads atlas property lists into a name-to-frame map and keeps, for each loaded file, the names
 * it added. loadFile resolves and reads a file, parse picks the format and the texture, then
 * readFrame and checkFrame vet each frame before insert stores it. The frame map and the file map
 * work together: an entry names the file that owns it, if any, and removal uses that to spare
 * frames since replaced and to forget files with nothing left. Each map entry holds one reference
 * on its frame, so a frame with aliases is retained once per name.
 */
#include "engine/2d/SpriteFrameCache.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <string_view>
#include <utility>

#include "engine/2d/SpriteFrame.h"
#include "engine/2d/Texture2D.h"
#include "engine/2d/TextureCache.h"
#include "engine/base/Log.h"
#include "engine/base/Numbers.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/PropertyList.h"

namespace eng {

namespace {

constexpr const char* kLogTag = "SpriteFrameCache";

// Numbers of a brace text such as "{{1,2},{3,4}}" or "{5, 6}": decimal, each within a float.
bool braceNumbers(const std::string& text, float* out, int count) {
    int found = 0;
    size_t i = 0;
    while (i < text.size()) {
        const size_t end = text.find_first_of("{}, \t", i);
        // Delimiters are skipped one by one and their nesting is not checked, so "{{1,2},{3,4}}"
        // and "1 2 3 4" both yield 1, 2, 3, 4.
        if (end == i) {
            ++i;
            continue;
        }
        const std::string_view token(text.data() + i, (end == std::string::npos ? text.size() : end) - i);
        double v = 0;
        // A number beyond `count` fails here and too few fail at the end, so the text must hold
        // exactly that many. The FLT_MAX test comes before the cast because converting an
        // out-of-range double to float is undefined.
        if (found == count || !readDecimal(token, &v) || std::fabs(v) > FLT_MAX) return false;
        out[found++] = static_cast<float>(v);
        i += token.size();
    }
    return found == count;
}

bool readRect(const PlistValue& n, Rect* out) {
    float v[4];
    if (!braceNumbers(n.asString(), v, 4)) return false;
    *out = Rect(v[0], v[1], v[2], v[3]);
    return true;
}

bool readPair(const PlistValue& n, float* a, float* b) {
    float v[2];
    if (!braceNumbers(n.asString(), v, 2)) return false;
    *a = v[0];
    *b = v[1];
    return true;
}

std::string directoryOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string withoutExtension(const std::string& path) {
    const size_t dot = path.find_last_of('.');
    const size_t slash = path.find_last_of('/');
    // A dot before the last slash belongs to a directory: "v1.2/hero" stays whole, while
    // "ui/hero.plist" becomes "ui/hero".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path;
    return path.substr(0, dot);
}

// One frame's geometry from its dict, for the given format (-1: infer from its keys), with the
// keys it came from for log lines.
struct FrameData {
    Rect rect;
    bool rotated = false;
    Vec2 offset;
    Size originalSize;
    std::vector<std::string> aliases;
    // The defaults suit formats 1 and 2; readFrame overwrites them for 0 and 3 so checkFrame can
    // name the real key.
    const char* rectKey = "frame";
    const char* offsetKey = "offset";
    const char* sizeKey = "sourceSize";
};

// The optional keys of one frame: present but unreadable keeps the default, with a warning.
class FrameKeys {
public:
    explicit FrameKeys(const PlistFields& fields) : _fields(fields) {}

    // Callers load `a` and `b` with the default first, since an absent or unreadable key leaves
    // both untouched.
    void pair(const char* key, float* a, float* b) const {
        const PlistValue& v = _fields.get(key);
        if (!v.isNone() && !readPair(v, a, b)) {
            _fields.warn(key, "(\"" + v.asString() + "\") is not a pair \"{x,y}\"; default used");
        }
    }
    void number(const char* key, float* out) const { *out = _fields.getFloat(key, *out); }
    bool flag(const char* key) const { return _fields.getBool(key, false); }

private:
    const PlistFields& _fields;
};

bool readFrame(const PlistValue& dict, int format, FrameData* f, std::string* why, const FrameKeys& keys) {
    // Format 1 is never inferred: its frames read as format 2, which differs only in also
    // honouring "rotated".
    if (format < 0) {
        if (dict.has("textureRect")) format = 3;
        else if (dict.has("frame")) format = 2;
        else format = 0;
    }
    float a = 0, b = 0;
    switch (format) {
        case 0: {
            float x, y, w, h;
            if (!dict.get("x").readFloat(&x) || !dict.get("y").readFloat(&y) || !dict.get("width").readFloat(&w) ||
                !dict.get("height").readFloat(&h)) {
                *why = "no x/y/width/height";
                return false;
            }
            f->rect = Rect(x, y, w, h);
            f->rectKey = "x, y, width, height";
            f->offsetKey = "offsetX, offsetY";
            f->sizeKey = "originalWidth, originalHeight";
            float ox = 0, oy = 0, ow = w, oh = h;
            keys.number("offsetX", &ox);
            keys.number("offsetY", &oy);
            keys.number("originalWidth", &ow);
            keys.number("originalHeight", &oh);
            f->offset = Vec2(ox, oy);
            // A negative original size keeps its magnitude here, -64 becoming 64, whereas formats
            // 1 to 3 leave the sign for checkFrame to reject.
            f->originalSize = Size(std::fabs(ow), std::fabs(oh));
            break;
        }
        case 1:
        case 2: {
            if (!readRect(dict.get("frame"), &f->rect)) {
                *why = "no readable 'frame'";
                return false;
            }
            keys.pair("offset", &f->offset.x, &f->offset.y);
            f->rotated = format == 2 && keys.flag("rotated");
            a = f->rect.size.width;
            b = f->rect.size.height;
            keys.pair("sourceSize", &a, &b);
            f->originalSize = Size(a, b);
            break;
        }
        case 3: {
            Rect tr;
            f->rectKey = "textureRect";
            f->offsetKey = "spriteOffset";
            f->sizeKey = "spriteSourceSize";
            if (!readRect(dict.get("textureRect"), &tr)) {
                *why = "no readable 'textureRect'";
                return false;
            }
            // spriteSize is the trimmed, upright size; textureRect gives where it sits.
            a = tr.size.width;
            b = tr.size.height;
            keys.pair("spriteSize", &a, &b);
            f->rect = Rect(tr.origin, Size(a, b));
            keys.pair("spriteOffset", &f->offset.x, &f->offset.y);
            f->rotated = keys.flag("textureRotated");
            // `a` and `b` still hold the trimmed size, so it is the fallback: textureRect 30 x 50
            // with neither size key gives a 30 x 50 rect and original size.
            keys.pair("spriteSourceSize", &a, &b);
            f->originalSize = Size(a, b);
            for (const PlistValue& alias : dict.get("aliases").children())
                if (alias.type() == PlistValue::Type::String && !alias.asString().empty())
                    f->aliases.push_back(alias.asString());
            break;
        }
        default: *why = "unknown format"; return false;
    }
    return true;
}

std::string rectText(const Rect& r) {
    char text[160];
    std::snprintf(text, sizeof text, "(%g, %g, %g x %g)", r.origin.x, r.origin.y, r.size.width, r.size.height);
    return text;
}

// A frame must lie on its texture, as an atlas region on its page: outside it would sample
// pixels that are not there. Every value must also fit an int, and no position or size may be
// negative. `why` names the key at fault.
bool checkFrame(const FrameData& f, const Texture2D* texture, std::string* why) {
    const float values[] = {f.rect.origin.x, f.rect.origin.y, f.rect.size.width,    f.rect.size.height,
                            f.offset.x,      f.offset.y,      f.originalSize.width, f.originalSize.height};
    // Indexes 0 to 3 come from the rect, 4 and 5 from the offset, 6 and 7 from the original size;
    // the key choice below depends on this order. Offsets are only range-checked, as a trimmed
    // frame's centre may lie left of or below the image's.
    for (size_t i = 0; i < std::size(values); ++i) {
        int unused = 0;
        if (!truncateToInt(values[i], &unused)) {
            *why = std::string("'") +
                   (i < 4   ? f.rectKey
                    : i < 6 ? f.offsetKey
                            : f.sizeKey) +
                   "' holds a value beyond the int range";
            return false;
        }
    }
    if (f.rect.origin.x < 0 || f.rect.origin.y < 0 || f.rect.size.width < 0 || f.rect.size.height < 0) {
        *why = std::string("'") + f.rectKey + "' " + rectText(f.rect) + " is negative";
        return false;
    }
    if (f.originalSize.width < 0 || f.originalSize.height < 0) {
        *why = std::string("'") + f.sizeKey + "' is negative";
        return false;
    }
    const int tw = texture ? texture->getPixelsWide() : 0, th = texture ? texture->getPixelsHigh() : 0;
    if (tw <= 0 || th <= 0) return true;  // no image to check against: the texture cache has said so
    // A rotated frame occupies its height across the page. At x = 90, a 30 x 50 frame fits a
    // 128-wide texture upright (90 + 30 = 120) but not rotated (90 + 50 = 140). Touching the far
    // edge is allowed.
    const double packedW = f.rotated ? f.rect.size.height : f.rect.size.width;
    const double packedH = f.rotated ? f.rect.size.width : f.rect.size.height;
    if (f.rect.origin.x + packedW <= tw && f.rect.origin.y + packedH <= th) return true;
    *why = std::string("'") + f.rectKey + "' " + rectText(f.rect) + (f.rotated ? " rotated" : "") +
           " lies outside its " + std::to_string(tw) + " x " + std::to_string(th) + " texture";
    return false;
}

}  // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
    static SpriteFrameCache* instance = new SpriteFrameCache();
    return instance;
}

SpriteFrameCache::~SpriteFrameCache() { removeSpriteFrames(); }

// An unresolvable name is its own key, which lets frames loaded from memory be found by the `what`
// they were stored under.
std::string SpriteFrameCache::fileKey(const std::string& plist) const {
    if (plist.empty()) return plist;
    std::string full = FileUtils::getInstance()->fullPathForFilename(plist);
    return full.empty() ? plist : full;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    return loadFile(plist, std::string(), nullptr);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile) {
    return loadFile(plist, textureFile, nullptr);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, Texture2D* texture) {
    return loadFile(plist, std::string(), texture);
}

bool SpriteFrameCache::addSpriteFramesWithFileContent(const std::string& plistText, const std::string& textureFile,
                                                      const std::string& what) {
    // `what` is used as the key unresolved, and a repeat returns before the text is parsed. With
    // an empty `textureFile`, parse also derives the image path from `what`.
    if (_files.count(what)) return true;
    return parse(plistText, what, std::string(), textureFile, nullptr, what);
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const {
    return _files.count(fileKey(plist)) != 0 || _files.count(plist) != 0;
}

bool SpriteFrameCache::loadFile(const std::string& plist, const std::string& textureFile, Texture2D* texture) {
    FileUtils* fu = FileUtils::getInstance();
    const std::string full = plist.empty() ? std::string() : fu->fullPathForFilename(plist);
    if (full.empty()) {
        ENG_LOGW(kLogTag, "sprite-frame file '%s' not found", plist.c_str());
        return false;
    }
    // Checked on the resolved path, so two spellings of one file load once; a texture passed to
    // the second call is then ignored.
    if (_files.count(full)) return true;
    const std::string text = fu->getStringFromFile(full);
    if (text.empty()) {
        ENG_LOGW(kLogTag, "sprite-frame file '%s' is empty or unreadable", plist.c_str());
        return false;
    }
    return parse(text, full, full, textureFile, texture, plist);
}

// A false return leaves both maps as they were, because each failure comes before _files is
// touched. Bad single frames do not fail the load; they are skipped and counted.
bool SpriteFrameCache::parse(const std::string& text, const std::string& key, const std::string& plistFullPath,
                             const std::string& textureFile, Texture2D* texture, const std::string& what) {
    PlistValue root;
    if (!PropertyList::parse(text, what, &root)) return false;  // the reader logs the XML error
    const PlistValue& frames = root.get("frames");
    if (!frames.isDict()) {
        ENG_LOGW(kLogTag, "sprite-frame file '%s' has no 'frames' dict", what.c_str());
        return false;
    }
    const PlistValue& meta = root.get("metadata");
    int format = -1;
    double fmt = 0;
    if (meta.get("format").readNumber(&fmt)) {
        // An explicit -1 is rejected here rather than taken as the internal "infer" value, which
        // arises only when no number was readable.
        format = meta.getInt("format");
        if (format < 0 || format > 3) {
            ENG_LOGW(kLogTag, "sprite-frame file '%s' has unknown format %d", what.c_str(), format);
            return false;
        }
    } else if (meta.has("format")) {
        PlistFields(meta, kLogTag, what, "metadata")
            .warn("format",
                  "(\"" + meta.getString("format") + "\") is not a number; each frame's keys tell its format");
    }

    if (!texture) {
        TextureCache* tc = TextureCache::getInstance();
        if (!textureFile.empty()) {
            texture = tc->addImage(textureFile);
        } else {
            // The atlas image lies beside the plist; tools write both a name and the real one.
            FileUtils* fu = FileUtils::getInstance();
            const std::string dir = directoryOf(plistFullPath.empty() ? what : plistFullPath);
            std::string chosen;
            for (const char* k : {"textureFileName", "realTextureFileName"}) {
                const std::string name = meta.getString(k);
                // A name counts only if the image exists beside the plist, so a stale first name
                // falls through to the second, then to "ui/hero.png" for "ui/hero.plist".
                if (!name.empty() && fu->isFileExist(dir + name)) {
                    chosen = dir + name;
                    break;
                }
            }
            if (chosen.empty()) chosen = withoutExtension(plistFullPath.empty() ? what : plistFullPath) + ".png";
            texture = tc->addImage(chosen);
        }
    }

    // The record is made even if no frame gets added, so loading the file again still returns
    // early. std::map keeps the reference valid, and nothing in the loop erases from _files.
    std::vector<std::string>& names = _files[key];
    size_t added = 0, skipped = 0;
    for (const PlistValue& entry : frames.children()) {
        const std::string& name = entry.key();
        FrameData data;
        std::string why;
        const PlistFields fields(entry, kLogTag, what, "frame '" + name + "'");
        const FrameKeys keys(fields);
        if (name.empty() || !entry.isDict() || !readFrame(entry, format, &data, &why, keys) ||
            !checkFrame(data, texture, &why)) {
            ENG_LOGW(kLogTag, "sprite-frame file '%s': frame '%s' skipped (%s)", what.c_str(), name.c_str(),
                     why.empty() ? "not a dict" : why.c_str());
            ++skipped;
            continue;
        }
        SpriteFrame* frame =
            SpriteFrame::createWithTexture(texture, data.rect, data.rotated, data.offset, data.originalSize);
        if (insert(name, frame, key)) {
            names.push_back(name);
            ++added;
        }
        // Aliases are tried even when the main name was taken. An alias already present, such as
        // one equal to the name, is refused by insert and so not listed twice.
        for (const std::string& alias : data.aliases) {
            if (insert(alias, frame, key)) names.push_back(alias);
        }
    }
    ENG_LOGD(kLogTag, "loaded %zu frames from '%s' (%zu skipped)", added, what.c_str(), skipped);
    return true;
}

bool SpriteFrameCache::insert(const std::string& name, SpriteFrame* frame, const std::string& fileKey) {
    auto it = _frames.find(name);
    if (it != _frames.end()) {
        ENG_LOGD(kLogTag, "frame '%s' already cached; keeping it", name.c_str());
        return false;
    }
    frame->retain();
    _frames[name] = Entry{frame, fileKey};
    return true;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame) return;
    // Retain comes before release: re-adding a frame under its own name could otherwise destroy it
    // when the cache holds the last reference. The empty file key takes the entry from the file
    // that loaded it, so unloading that file leaves it alone.
    frame->retain();
    auto it = _frames.find(name);
    if (it != _frames.end()) {
        it->second.frame->release();
        it->second = Entry{frame, std::string()};
    } else {
        _frames[name] = Entry{frame, std::string()};
    }
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto it = _frames.find(name);
    if (it == _frames.end()) {
        ENG_LOGI(kLogTag, "no sprite frame '%s'", name.c_str());
        return nullptr;
    }
    return it->second.frame;
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    auto it = _frames.find(name);
    if (it == _frames.end()) return;
    // Copied before erase, which invalidates the iterator; the release comes after it, so a frame
    // being destroyed is no longer in the map.
    const std::string file = it->second.file;
    SpriteFrame* frame = it->second.frame;
    _frames.erase(it);
    frame->release();
    if (file.empty()) return;
    // A file with none of its frames left counts as not loaded, so loading it again restores them.
    auto f = _files.find(file);
    if (f == _files.end()) return;
    for (const std::string& n : f->second) {
        auto e = _frames.find(n);
        // Ownership is compared, not mere presence: a name replaced by hand does not keep its file
        // loaded. With frames a and b, removing a keeps the record and removing b drops it.
        if (e != _frames.end() && e->second.file == file) return;
    }
    _files.erase(f);
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    auto f = _files.find(fileKey(plist));
    if (f == _files.end()) f = _files.find(plist);
    if (f == _files.end()) return;
    const std::string file = f->first;
    const std::vector<std::string> names = std::move(f->second);
    _files.erase(f);
    for (const std::string& n : names) {
        auto e = _frames.find(n);
        // Skips names already removed and names now held by a hand-added frame or another file.
        if (e == _frames.end() || e->second.file != file) continue;
        SpriteFrame* frame = e->second.frame;
        _frames.erase(e);
        frame->release();
    }
}

size_t SpriteFrameCache::removeUnusedSpriteFrames() {
    // An aliased frame is held once per name, so compare with the cache's own references.
    std::map<const SpriteFrame*, unsigned> cacheRefs;
    for (auto& kv : _frames) ++cacheRefs[kv.second.frame];
    std::vector<std::string> unused;
    // A frame with one alias has two entries, so it is unused at a count of 2; both its names are
    // collected and add 2 to the result. Names are gathered first because removal would invalidate
    // this loop's iterator.
    for (auto& kv : _frames)
        if (kv.second.frame->getReferenceCount() == cacheRefs[kv.second.frame]) unused.push_back(kv.first);
    for (const std::string& n : unused) removeSpriteFrameByName(n);
    return unused.size();
}

void SpriteFrameCache::removeSpriteFrames() {
    std::map<std::string, Entry> all;
    // Emptied before the releases, so anything a destructor triggers sees a cache with no frames
    // or files.
    all.swap(_frames);
    _files.clear();
    for (auto& kv : all) kv.second.frame->release();
}

// The list is as loaded: names removed or replaced since stay in it while the file is remembered.
std::vector<std::string> SpriteFrameCache::getSpriteFrameNamesOfFile(const std::string& plist) const {
    auto f = _files.find(fileKey(plist));
    if (f == _files.end()) f = _files.find(plist);
    if (f == _files.end()) return {};
    return f->second;
}

}  // namespace eng
