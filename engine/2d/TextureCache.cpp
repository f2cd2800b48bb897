/*
 * Keeps one texture per key, the key being the resolved path, or the name as given when nothing is
 * found or the image came from memory. Both addImage forms return the cached texture if the key is
 * known, else create one and retain it; what they return is borrowed from the cache. The remove
 * methods take the entry out of the map before releasing, so a texture still held elsewhere lives
 * on but is no longer found.
 */
#include "engine/2d/TextureCache.h"

#include <cstdio>
#include <vector>

#include "engine/2d/Texture2D.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Image.h"

namespace eng {

namespace {
constexpr const char* kLogTag = "TextureCache";
}

TextureCache* TextureCache::getInstance() {
    // Never destroyed: textures may be released by objects that die during static teardown.
    static TextureCache* instance = new TextureCache();
    return instance;
}

TextureCache::~TextureCache() { removeAllTextures(); }

std::string TextureCache::keyForName(const std::string& filename) const {
    if (filename.empty()) return filename;
    std::string full = FileUtils::getInstance()->fullPathForFilename(filename);
    return full.empty() ? filename : full;
}

Texture2D* TextureCache::addImage(const std::string& filename) {
    const std::string full = filename.empty() ? std::string() : FileUtils::getInstance()->fullPathForFilename(filename);
    const std::string key = full.empty() ? filename : full;
    auto it = _textures.find(key);
    if (it != _textures.end()) return it->second;

    Texture2D* texture = Texture2D::createWithFile(full, filename);
    if (full.empty()) ENG_LOGW(kLogTag, "image '%s' not found; using an empty texture", filename.c_str());
    else if (!texture->isValid())
        ENG_LOGW(kLogTag, "image '%s' (%s) is not a readable PNG or JPEG; using an empty texture", filename.c_str(),
                 full.c_str());
    // A missing or unreadable file still gets a texture, and it is cached too, so asking again
    // returns that one without another warning as long as the name resolves the same way.
    texture->retain();
    _textures[key] = texture;
    return texture;
}

Texture2D* TextureCache::addImage(Image* image, const std::string& key) {
    if (!image || image->isEmpty()) {
        ENG_LOGW(kLogTag, "no image data for texture '%s'", key.c_str());
        return nullptr;
    }
    auto it = _textures.find(key);
    // An existing key wins, and the new image is ignored.
    if (it != _textures.end()) return it->second;
    Texture2D* texture = Texture2D::createWithImage(image, key);
    texture->retain();
    _textures[key] = texture;
    return texture;
}

Texture2D* TextureCache::getTextureForKey(const std::string& key) const {
    auto it = _textures.find(key);
    // The exact key goes first, which finds in-memory textures without a file lookup; a plain file
    // name needs resolving to match its stored path.
    if (it == _textures.end()) it = _textures.find(keyForName(key));
    return it == _textures.end() ? nullptr : it->second;
}

void TextureCache::removeTextureForKey(const std::string& key) {
    auto it = _textures.find(key);
    if (it == _textures.end()) it = _textures.find(keyForName(key));
    if (it == _textures.end()) return;
    Texture2D* texture = it->second;
    _textures.erase(it);
    texture->release();
}

void TextureCache::removeTexture(Texture2D* texture) {
    if (!texture) return;
    for (auto it = _textures.begin(); it != _textures.end(); ++it) {
        if (it->second == texture) {
            _textures.erase(it);
            texture->release();
            return;
        }
    }
}

size_t TextureCache::removeUnusedTextures() {
    // Collect first: releasing a texture can release an image, never a texture, but the map
    // must not change under the loop in any case.
    std::vector<Texture2D*> unused;
    for (auto it = _textures.begin(); it != _textures.end();) {
        // A count of 1 means only the cache's reference is left. Cached sprite frames retain their
        // textures too, so drop unused frames first for their atlas images to qualify.
        if (it->second->getReferenceCount() == 1) {
            unused.push_back(it->second);
            it = _textures.erase(it);
        } else {
            ++it;
        }
    }
    for (Texture2D* t : unused) {
        ENG_LOGD(kLogTag, "removing unused texture '%s'", t->getPath().c_str());
        t->release();
    }
    return unused.size();
}

void TextureCache::removeAllTextures() {
    std::map<std::string, Texture2D*> all;
    all.swap(_textures);
    for (auto& kv : all) kv.second->release();
}

std::string TextureCache::getCachedTextureInfo() const {
    std::string out;
    char line[64];
    for (auto& kv : _textures) {
        // The numbers need at most 44 characters with 32-bit ints, so 64 is enough; the key can be
        // any length and is appended outside the buffer.
        std::snprintf(line, sizeof(line), " %d x %d, refs %u\n", kv.second->getPixelsWide(), kv.second->getPixelsHigh(),
                      kv.second->getReferenceCount());
        out += "\"" + kv.first + "\"" + line;
    }
    return out;
}

}  // namespace eng
