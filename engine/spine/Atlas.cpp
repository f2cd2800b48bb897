#include "engine/spine/Atlas.h"

#include <cstdlib>
#include <sstream>

#include "engine/2d/Texture2D.h"
#include "engine/2d/TextureCache.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace eng {

namespace {

const char* kTag = "Atlas";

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

int toInt(const std::vector<std::string>& v, size_t i, int def = 0) {
    if (i >= v.size() || v[i].empty()) return def;
    return (int)std::strtol(v[i].c_str(), nullptr, 10);
}

std::string directoryOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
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
    int packedW = rotate() ? height : width;
    int packedH = rotate() ? width : height;
    u = (float)x / pw;
    v = (float)y / ph;
    u2 = (float)(x + packedW) / pw;
    v2 = (float)(y + packedH) / ph;
}

std::unique_ptr<Atlas> Atlas::createFromFile(const std::string& atlasFile, bool loadTextures) {
    FileUtils* fu = FileUtils::getInstance();
    if (atlasFile.empty() || !fu->isFileExist(atlasFile)) {
        ENG_LOGE(kTag, "atlas file not found: %s", atlasFile.c_str());
        return nullptr;
    }
    std::string error;
    auto atlas = createFromText(fu->getStringFromFile(atlasFile), directoryOf(atlasFile), loadTextures, &error);
    if (!atlas) {
        ENG_LOGE(kTag, "atlas file %s: %s", atlasFile.c_str(), error.c_str());
        return nullptr;
    }
    atlas->_file = atlasFile;
    return atlas;
}

std::unique_ptr<Atlas> Atlas::createFromText(const std::string& text, const std::string& dir, bool loadTextures,
                                             std::string* errorOut) {
    auto atlas = std::unique_ptr<Atlas>(new Atlas());
    std::shared_ptr<AtlasPage> page;
    AtlasRegion* region = nullptr;
    // Region fields that may arrive in any order; finished when the next name or page starts.
    bool origSet = false;
    auto finishRegion = [&]() {
        if (!region) return;
        if (!origSet) {
            region->originalWidth = region->width;
            region->originalHeight = region->height;
        }
        region = nullptr;
        origSet = false;
    };

    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    bool pageEnded = true;  // the next name line starts a page
    while (std::getline(in, raw)) {
        ++lineNo;
        std::string line = trim(raw);
        if (line.empty()) {
            finishRegion();
            pageEnded = true;
            continue;
        }
        size_t colon = line.find(':');
        if (colon == std::string::npos) {
            finishRegion();
            if (pageEnded) {
                page = std::make_shared<AtlasPage>();
                page->name = line;
                page->texturePath = dir + line;
                atlas->_pages.push_back(page);
                pageEnded = false;
            } else {
                atlas->_regions.emplace_back();
                region = &atlas->_regions.back();
                region->name = line;
                region->page = page;
            }
            continue;
        }
        std::string key = trim(line.substr(0, colon));
        std::string value = trim(line.substr(colon + 1));
        std::vector<std::string> v = splitValues(value);
        if (!page) {
            // Key lines before any page name (some exporters write a header); nothing to keep.
            continue;
        }
        if (!region) {
            if (key == "size") {
                page->width = toInt(v, 0);
                page->height = toInt(v, 1);
            } else if (key == "format") {
                page->format = value;
            } else if (key == "filter") {
                page->minFilter = v.size() > 0 ? v[0] : "Linear";
                page->magFilter = v.size() > 1 ? v[1] : page->minFilter;
            } else if (key == "repeat") {
                page->repeat = value;
            } else if (key == "pma") {
                page->pma = value == "true";
            } else if (key == "scale") {
                page->scale = (float)std::atof(value.c_str());
            }
            continue;
        }
        if (key == "xy") {
            region->x = toInt(v, 0);
            region->y = toInt(v, 1);
        } else if (key == "size") {
            region->width = toInt(v, 0);
            region->height = toInt(v, 1);
        } else if (key == "bounds") {
            region->x = toInt(v, 0);
            region->y = toInt(v, 1);
            region->width = toInt(v, 2);
            region->height = toInt(v, 3);
        } else if (key == "orig") {
            region->originalWidth = toInt(v, 0);
            region->originalHeight = toInt(v, 1);
            origSet = true;
        } else if (key == "offset") {
            region->offsetX = toInt(v, 0);
            region->offsetY = toInt(v, 1);
        } else if (key == "offsets") {
            region->offsetX = toInt(v, 0);
            region->offsetY = toInt(v, 1);
            region->originalWidth = toInt(v, 2);
            region->originalHeight = toInt(v, 3);
            origSet = true;
        } else if (key == "rotate") {
            if (value == "true") region->degrees = 90;
            else if (value == "false") region->degrees = 0;
            else region->degrees = ((int)std::strtol(value.c_str(), nullptr, 10) % 360 + 360) % 360;
        } else if (key == "index") {
            region->index = toInt(v, 0, -1);
        }
        // split, pad and unknown keys: nothing here needs them.
    }
    finishRegion();

    if (atlas->_pages.empty()) {
        if (errorOut) *errorOut = "no page in atlas text";
        return nullptr;
    }
    if (loadTextures) {
        for (auto& p : atlas->_pages) p->loadTexture();
    }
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
