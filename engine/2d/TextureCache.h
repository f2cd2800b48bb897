#pragma once
// The texture cache: one texture per resolved image path.
//
// Reach it with TextureCache::getInstance() (created on first use, lives for the process).
// Ownership: the cache holds one reference to every texture it lists; callers that keep a
// texture beyond the current call retain it (sprites and sprite frames do). Textures that only
// the cache holds are dropped by removeUnusedTextures().
// A name found nowhere, or an image whose header cannot be read, gives a zero-size texture and
// one log line with the name; it is cached under the name as asked (a missing file) or the
// resolved path (a broken file), so asking again does not log again until it is removed.
// Game thread only.

#include <map>
#include <string>

namespace eng {

class Image;
class Texture2D;

class TextureCache {
public:
    static TextureCache* getInstance();

    // The texture of an image file, looked up through FileUtils. Same resolved path, same
    // texture. Never null; "" gives a zero-size texture too. Owned by the cache.
    Texture2D* addImage(const std::string& filename);
    // A texture of a decoded image under `key` (replacing nothing: an existing key wins and is
    // returned). Null when image is null or empty. Owned by the cache.
    Texture2D* addImage(Image* image, const std::string& key);

    // `key`: a name as given to addImage (resolved again), or a resolved path. Null when absent.
    Texture2D* getTextureForKey(const std::string& key) const;
    void removeTextureForKey(const std::string& key);
    void removeTexture(Texture2D* texture);
    // Drops every texture nothing but the cache holds. Returns how many were dropped.
    size_t removeUnusedTextures();
    void removeAllTextures();

    size_t getTextureCount() const { return _textures.size(); }
    // One line per texture: key, size, reference count; for logs while debugging.
    std::string getCachedTextureInfo() const;

    // The key a name is (or would be) cached under: the resolved path, or the name itself
    // when it is found nowhere.
    std::string keyForName(const std::string& filename) const;

private:
    TextureCache() = default;
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    std::map<std::string, Texture2D*> _textures;
};

}  // namespace eng
