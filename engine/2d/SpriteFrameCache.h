#pragma once
// The sprite-frame cache: frames by name, loaded from texture-atlas property lists (".plist").
//
// Reach it with SpriteFrameCache::getInstance() (created on first use, lives for the process).
// Atlas files: an XML property list with "frames" (name -> frame dict) and "metadata"
// ("format" 0 to 3, "textureFileName" or "realTextureFileName"). Formats 2 and 3 are the ones
// current tools write (format 3 adds aliases); 0 and 1 are read too. The atlas image is the
// metadata's texture file beside the plist, else the plist's name with ".png".
// Names: a frame name already in the cache keeps its frame (the newer file's frame of that
// name is skipped, with a debug line); a file is remembered by its resolved path, loading it
// again is a no-op, and removing it removes only the frames it added that are still its own.
// Bad data: an unreadable file, an unknown format, a frame without a rectangle, a frame that
// does not lie on its texture (rotated frames take height x width of it), or one with a
// negative position or size or a value beyond the int range is logged with the file, the
// frame name and the key, and skipped; a "format" that is no number is logged and each frame's
// keys tell its own. Nothing here throws.
// Ownership: the cache retains its frames; getSpriteFrameByName returns a borrowed pointer.
// Game thread only.

#include <map>
#include <string>
#include <vector>

namespace eng {

class SpriteFrame;
class Texture2D;

class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();

    // Loads the frames of `plist` (looked up through FileUtils). False when the file cannot be
    // read or parsed (logged); true when it was read (or already loaded).
    bool addSpriteFramesWithFile(const std::string& plist);
    // Same, with the atlas image named explicitly (looked up through FileUtils).
    bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
    bool addSpriteFramesWithFile(const std::string& plist, Texture2D* texture);
    // Parses property-list text already in memory; `textureFile` is looked up through FileUtils.
    // `what` names the data in log lines and is the name the frames are remembered under.
    bool addSpriteFramesWithFileContent(const std::string& plistText, const std::string& textureFile,
                                        const std::string& what);

    bool isSpriteFramesWithFileLoaded(const std::string& plist) const;

    // Retained. An existing frame of that name is replaced.
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // Null when missing (logged at info level: probing for frames is a normal use).
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    bool hasSpriteFrame(const std::string& name) const { return _frames.count(name) != 0; }

    void removeSpriteFrameByName(const std::string& name);
    // The frames `plist` added that are still its own; forgets the file.
    void removeSpriteFramesFromFile(const std::string& plist);
    // Frames that only the cache holds.
    size_t removeUnusedSpriteFrames();
    void removeSpriteFrames();

    size_t getSpriteFrameCount() const { return _frames.size(); }
    // The frame names a loaded file added (in file order), empty when not loaded.
    std::vector<std::string> getSpriteFrameNamesOfFile(const std::string& plist) const;

private:
    SpriteFrameCache() = default;
    ~SpriteFrameCache();
    SpriteFrameCache(const SpriteFrameCache&) = delete;
    SpriteFrameCache& operator=(const SpriteFrameCache&) = delete;

    struct Entry {
        SpriteFrame* frame = nullptr;
        std::string file;  // the file key that added it, "" when added by hand
    };
    bool loadFile(const std::string& plist, const std::string& textureFile, Texture2D* texture);
    bool parse(const std::string& text, const std::string& fileKey, const std::string& plistFullPath,
               const std::string& textureFile, Texture2D* texture, const std::string& what);
    bool insert(const std::string& name, SpriteFrame* frame, const std::string& fileKey);
    std::string fileKey(const std::string& plist) const;

    std::map<std::string, Entry> _frames;
    std::map<std::string, std::vector<std::string>> _files;  // file key -> names, file order
};

}  // namespace eng
