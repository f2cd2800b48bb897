#include "engine/spine/Atlas.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <set>
#include <sstream>

#include "engine/2d/Texture2D.h"
#include "engine/2d/TextureCache.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/TextData.h"

namespace eng {

namespace {

constexpr const char* kLogTag = "Atlas";

std::string trim(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t' || s[b] == '\r' || s[b] == '\n')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r' || s[e - 1] == '\n')) --e;
    return s.substr(b, e - b);
}

// "a, b,c" -> {"a", "b", "c"}
std::vector<std::string> splitValues(const std::string& value) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i <= value.size()) {
        size_t j = value.find(',', i);
        if (j == std::string::npos) j = value.size();
        out.push_back(trim(value.substr(i, j - i)));
        i = j + 1;
    }
    return out;
}

// A whole decimal number that fits an int, nothing else on the line part.
bool parseInt(const std::string& text, int* out) {
    if (text.empty()) return false;
    errno = 0;
    char* end = nullptr;
    const long long v = std::strtoll(text.c_str(), &end, 10);
    if (end != text.c_str() + text.size() || errno == ERANGE || v < INT_MIN || v > INT_MAX) return false;
    *out = (int)v;
    return true;
}

std::string directoryOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Reads atlas text a line at a time into pages and regions. A name line starts a page (after
// a blank line or at the top) or a region; "key: value" lines fill the current one. Region
// fields may come in any order, so a region is finished when the next name or page starts.
// Every doubt is one warning with the file, the line and the page or region.
class AtlasTextReader {
public:
    AtlasTextReader(const std::string& dir, const std::string& what) : _dir(dir), _what(what) {}

    std::vector<std::shared_ptr<AtlasPage>> pages;
    std::vector<AtlasRegion> regions;

    void line(const std::string& raw) {
        ++_lineNo;
        const std::string text = trim(raw);
        if (text.empty()) {
            finishRegion();
            _pageEnded = true;
            return;
        }
        const size_t colon = text.find(':');
        if (colon == std::string::npos) {
            finishRegion();
            if (_pageEnded) startPage(text);
            else startRegion(text);
            return;
        }
        // Key lines before any page name (some exporters write a header): nothing to keep.
        if (!_page) return;
        const std::string key = trim(text.substr(0, colon));
        const std::string value = trim(text.substr(colon + 1));
        if (!_region || !_regionBad) {
            if (!_keys.insert(key).second) warn("\"" + key + "\" is given again; the last one is read");
        }
        if (_region) regionValue(key, value);
        else pageValue(key, value);
    }

    void finish() { finishRegion(); }

private:
    void startPage(const std::string& name) {
        _page = std::make_shared<AtlasPage>();
        _page->name = name;
        _page->texturePath = _dir + name;
        pages.push_back(_page);
        _pageEnded = false;
        _keys.clear();
    }

    void startRegion(const std::string& name) {
        regions.emplace_back();
        _region = &regions.back();
        _region->name = name;
        _region->page = _page;
        _regionLine = _lineNo;
        _keys.clear();
    }

    void finishRegion() {
        if (!_region) return;
        if (_regionBad) {
            regions.pop_back();
        } else {
            if (!_keys.count("bounds") && !(_keys.count("xy") && _keys.count("size"))) {
                ENG_LOGW(kLogTag,
                         "%s line %d: region %s has no bounds (\"bounds\", or \"xy\" and \"size\"); read as %d x %d at "
                         "%d, %d",
                         _what.c_str(), _regionLine, _region->name.c_str(), _region->width, _region->height, _region->x,
                         _region->y);
            }
            if (!_origSet) {
                _region->originalWidth = _region->width;
                _region->originalHeight = _region->height;
            }
        }
        _region = nullptr;
        _origSet = _regionBad = false;
    }

    // "<file> line <n>: page|region <name>: <problem>"
    void warn(const std::string& problem) const {
        ENG_LOGW(kLogTag, "%s line %d: %s %s: %s", _what.c_str(), _lineNo, _region ? "region" : "page",
                 (_region ? _region->name : _page->name).c_str(), problem.c_str());
    }

    // The first `count` values of a line as ints of `lo` or more. False (warned, with what
    // follows: `then`) when one is missing or is not such a number; values past `count` are
    // warned about and not read.
    bool ints(const std::string& key, const std::string& value, const std::vector<std::string>& v, int* out,
              size_t count, int lo, const char* then) const {
        bool ok = v.size() >= count;
        for (size_t i = 0; ok && i < count; ++i) ok = parseInt(v[i], &out[i]) && out[i] >= lo;
        const std::string line = "\"" + key + ": " + value + "\"";
        if (!ok) {
            warn(line + " is not " + std::to_string(count) + " whole number(s)" +
                 (lo == 0    ? " of 0 or more"
                  : lo == -1 ? " of -1 or more"
                             : "") +
                 "; " + then);
        } else if (v.size() > count) {
            warn(line + " has " + std::to_string(v.size()) + " values, not " + std::to_string(count) +
                 "; the rest are not read");
        }
        return ok;
    }

    void pageValue(const std::string& key, const std::string& value) {
        const std::vector<std::string> v = splitValues(value);
        AtlasPage& page = *_page;
        if (key == "size") {
            int n[2] = {0, 0};
            // 0 or unreadable: the image's own size, once it is loaded.
            if (ints(key, value, v, n, 2, 0, "the image's size is used") && (n[0] == 0 || n[1] == 0)) {
                warn("size " + std::to_string(n[0]) + " x " + std::to_string(n[1]) + "; the image's size is used");
            }
            page.width = n[0] > 0 && n[1] > 0 ? n[0] : 0;
            page.height = n[0] > 0 && n[1] > 0 ? n[1] : 0;
        } else if (key == "format") {
            page.format = value;
        } else if (key == "filter") {
            page.minFilter = v.size() > 0 ? v[0] : "Linear";
            page.magFilter = v.size() > 1 ? v[1] : page.minFilter;
            if (v.size() > 2) warn("\"filter: " + value + "\" has more than 2 values; the rest are not read");
        } else if (key == "repeat") {
            page.repeat = value;
        } else if (key == "pma") {
            page.pma = value == "true";
        } else if (key == "scale") {
            page.scale = (float)std::atof(value.c_str());
        }
    }

    void regionValue(const std::string& key, const std::string& value) {
        if (_regionBad) return;
        const std::vector<std::string> v = splitValues(value);
        AtlasRegion& region = *_region;
        const char* skipped = "region skipped";
        int n[4] = {0, 0, 0, 0};
        bool ok = true;
        if (key == "xy" && (ok = ints(key, value, v, n, 2, 0, skipped))) {
            region.x = n[0];
            region.y = n[1];
        } else if (key == "size" && (ok = ints(key, value, v, n, 2, 0, skipped))) {
            region.width = n[0];
            region.height = n[1];
        } else if (key == "bounds" && (ok = ints(key, value, v, n, 4, 0, skipped))) {
            region.x = n[0];
            region.y = n[1];
            region.width = n[2];
            region.height = n[3];
        } else if (key == "orig" && (ok = ints(key, value, v, n, 2, 0, skipped))) {
            region.originalWidth = n[0];
            region.originalHeight = n[1];
            _origSet = true;
        } else if (key == "offset" && (ok = ints(key, value, v, n, 2, INT_MIN, skipped))) {
            region.offsetX = n[0];
            region.offsetY = n[1];
        } else if (key == "offsets" && (ok = ints(key, value, v, n, 4, INT_MIN, skipped))) {
            if (n[2] < 0 || n[3] < 0) {
                warn("\"offsets: " + value + "\" gives a negative original size; region skipped");
                ok = false;
            }
            region.offsetX = n[0];
            region.offsetY = n[1];
            region.originalWidth = n[2];
            region.originalHeight = n[3];
            _origSet = true;
        } else if (key == "rotate") {
            if (value == "true" || value == "90") region.degrees = 90;
            else if (value == "false" || value == "0") region.degrees = 0;
            else if (value == "270") region.degrees = 270;
            else {
                warn("\"rotate: " + value + "\" is not true, false, 90 or 270; not rotated");
                region.degrees = 0;
            }
        } else if (key == "index") {
            if (!ints(key, value, v, n, 1, -1, "-1 used")) n[0] = -1;
            region.index = n[0];
        }
        // split, pad and unknown keys: nothing here needs them.
        _regionBad = !ok;
    }

    const std::string& _dir;
    const std::string& _what;
    std::shared_ptr<AtlasPage> _page;
    AtlasRegion* _region = nullptr;  // the last of `regions` while it is being read
    std::set<std::string> _keys;     // the keys the current page or region has had
    int _lineNo = 0, _regionLine = 0;
    bool _pageEnded = true;  // the next name line starts a page
    bool _origSet = false, _regionBad = false;
};

// A page is as large as its image: a declared size that differs is warned about and the
// image's used, so that regions are checked and mapped against the pixels that are there.
void usePageImageSizes(const std::vector<std::shared_ptr<AtlasPage>>& pages, const std::string& what) {
    for (const auto& page : pages) {
        const Texture2D* t = page->getTexture();
        const int w = t ? t->getPixelsWide() : 0, h = t ? t->getPixelsHigh() : 0;
        if (w <= 0 || h <= 0 || (page->width == w && page->height == h)) continue;
        ENG_LOGW(kLogTag, "%s: page %s: \"size: %d, %d\" is not the size of its image, %d x %d; the image's is used",
                 what.c_str(), page->name.c_str(), page->width, page->height, w, h);
        page->width = w;
        page->height = h;
    }
}

// A region must lie on its page (when the page's size is known): outside it would sample pixels
// that are not there.
void dropRegionsOffTheirPage(std::vector<AtlasRegion>& regions, const std::string& what) {
    auto offPage = [&](const AtlasRegion& r) {
        const int pw = r.page->width, ph = r.page->height;
        if (pw <= 0 || ph <= 0) return false;
        const long long packedW = r.rotate() ? r.height : r.width, packedH = r.rotate() ? r.width : r.height;
        if ((long long)r.x + packedW <= pw && (long long)r.y + packedH <= ph) return false;
        ENG_LOGW(kLogTag, "%s: region %s (%d, %d, %lld x %lld) lies outside its %d x %d page %s; skipped", what.c_str(),
                 r.name.c_str(), r.x, r.y, packedW, packedH, pw, ph, r.page->name.c_str());
        return true;
    };
    regions.erase(std::remove_if(regions.begin(), regions.end(), offPage), regions.end());
}

}  // namespace

AtlasPage::~AtlasPage() {
    if (_texture) _texture->release();
}

void AtlasPage::setTexture(Texture2D* texture) {
    if (texture) texture->retain();
    if (_texture) _texture->release();
    _texture = texture;
}

void AtlasPage::loadTexture() {
    setTexture(TextureCache::getInstance()->addImage(texturePath));
    if (_texture && (width <= 0 || height <= 0)) {
        width = _texture->getPixelsWide();
        height = _texture->getPixelsHigh();
    }
}

void AtlasRegion::updateUVs() {
    int pw = page ? page->width : 0, ph = page ? page->height : 0;
    if (pw <= 0 || ph <= 0) {
        u = v = u2 = v2 = 0;
        return;
    }
    // A rotated region is packed height x width on the page.
    const double packedW = rotate() ? height : width;
    const double packedH = rotate() ? width : height;
    u = (float)((double)x / pw);
    v = (float)((double)y / ph);
    u2 = (float)((x + packedW) / pw);
    v2 = (float)((y + packedH) / ph);
}

std::unique_ptr<Atlas> Atlas::createFromFile(const std::string& atlasFile, bool loadTextures) {
    FileUtils* fu = FileUtils::getInstance();
    if (atlasFile.empty() || !fu->isFileExist(atlasFile)) {
        ENG_LOGE(kLogTag, "atlas file not found: %s", atlasFile.c_str());
        return nullptr;
    }
    std::string error;
    auto atlas =
        createFromText(fu->getStringFromFile(atlasFile), directoryOf(atlasFile), loadTextures, &error, atlasFile);
    if (!atlas) {
        ENG_LOGE(kLogTag, "atlas file %s: %s", atlasFile.c_str(), error.c_str());
        return nullptr;
    }
    atlas->_file = atlasFile;
    return atlas;
}

std::unique_ptr<Atlas> Atlas::createFromText(const std::string& text, const std::string& dir, bool loadTextures,
                                             std::string* errorOut, const std::string& what) {
    size_t start = 0;
    if (!textStart(text, &start)) {
        if (errorOut) *errorOut = "a broken byte-order mark at the start";
        return nullptr;
    }
    AtlasTextReader reader(dir, what);
    std::istringstream in(text.substr(start));
    std::string raw;
    while (std::getline(in, raw)) reader.line(raw);
    reader.finish();
    if (reader.pages.empty()) {
        if (errorOut) *errorOut = "no page in atlas text";
        return nullptr;
    }
    auto atlas = std::unique_ptr<Atlas>(new Atlas());
    atlas->_pages = std::move(reader.pages);
    atlas->_regions = std::move(reader.regions);
    if (loadTextures) {
        for (auto& p : atlas->_pages) p->loadTexture();
        usePageImageSizes(atlas->_pages, what);
    }
    dropRegionsOffTheirPage(atlas->_regions, what);
    for (auto& r : atlas->_regions) r.updateUVs();
    return atlas;
}

const AtlasRegion* Atlas::findRegion(const std::string& name) const {
    for (const auto& r : _regions) {
        if (r.name == name) return &r;
    }
    return nullptr;
}

}  // namespace eng
