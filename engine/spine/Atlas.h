#pragma once
// The texture atlas text file (".atlas") that goes with a skeleton: pages (one image each) and
// the named regions packed on them.
//
// Both region forms are read: before 4.0 (`xy`, `size`, `orig`, `offset`, `rotate: true|false`)
// and from 4.0 (`bounds`, `offsets`, `rotate: true|false|90|270`). A region's width and height
// are its size as drawn (unrotated); a rotated region occupies height x width pixels of its
// page. Page image names are relative to the atlas file's directory.
//
// Units: pixels of the page image; y grows downwards on the page (texture space), so u, v of a
// region's top-left corner are (u, v) and of its bottom-right corner (u2, v2).
// Ownership: pages are shared (std::shared_ptr) so that a region keeps its page alive after
// the atlas is gone; a page holds one reference on its texture.

#include <memory>
#include <string>
#include <vector>

namespace eng {

class Texture2D;

struct AtlasPage {
    // The image file name as the atlas names it (or the image path of an override page).
    std::string name;
    // The path the texture was asked for: the atlas directory joined with `name`.
    std::string texturePath;
    int width = 0, height = 0;  // "size"; the texture's size when the atlas has none or another
    std::string format;         // "format", e.g. "RGBA8888"; informative
    std::string minFilter = "Linear", magFilter = "Linear";
    std::string repeat = "none";  // "none", "x", "y" or "xy"
    bool pma = false;             // premultiplied alpha (4.0)
    float scale = 1;              // "scale" (4.0)

    AtlasPage() = default;
    ~AtlasPage();
    AtlasPage(const AtlasPage&) = delete;
    AtlasPage& operator=(const AtlasPage&) = delete;

    // The texture (retained), loaded through the texture cache; null until loadTexture().
    Texture2D* getTexture() const { return _texture; }
    // Loads `texturePath` through the texture cache (a missing image gives a zero-size texture
    // and a log line there) and fills a missing page size from it.
    void loadTexture();
    // Holds `texture` (retained; null drops the current one).
    void setTexture(Texture2D* texture);

private:
    Texture2D* _texture = nullptr;
};

struct AtlasRegion {
    std::string name;
    std::shared_ptr<AtlasPage> page;
    int x = 0, y = 0;                           // top-left corner on the page
    int width = 0, height = 0;                  // packed size, unrotated (whitespace stripped)
    int originalWidth = 0, originalHeight = 0;  // size before whitespace stripping
    int offsetX = 0, offsetY = 0;               // where the packed part sits in the original, from its bottom-left
    int degrees = 0;                            // 0, 90 or 270: packed rotated clockwise on the page
    bool rotate() const { return degrees != 0; }
    int index = -1;                      // frame index of a sequence, -1 for none
    float u = 0, v = 0, u2 = 0, v2 = 0;  // page-space texture coordinates (0..1)

    // Recomputes u, v, u2, v2 from x, y, size, rotation and the page size.
    void updateUVs();
};

class Atlas {
public:
    // Reads an atlas through FileUtils. Null and one log line (file, line number) when the
    // file is missing or no page can be read. Textures are loaded unless `loadTextures` is false.
    static std::unique_ptr<Atlas> createFromFile(const std::string& atlasFile, bool loadTextures = true);
    // Parses atlas text; `dir` is prepended to page names ("" for none), `what` names the text
    // in log lines. Null on text with no page or a broken byte-order mark (a complete one is
    // skipped); `errorOut` gets the reason. A region with a value that is no whole number in
    // range, or that lies outside its page, is skipped; an unknown rotation reads as none and a
    // page size of 0 as the image's size. A region without bounds reads as 0 x 0 at 0, 0, a
    // repeated key as its last line, a line's values past those it needs are not read, and a
    // page whose declared size is not its image's takes the image's (when textures are loaded).
    // Each is logged once with the line or the page.
    static std::unique_ptr<Atlas> createFromText(const std::string& text, const std::string& dir, bool loadTextures,
                                                 std::string* errorOut = nullptr,
                                                 const std::string& what = "atlas text");

    const std::string& getFile() const { return _file; }
    const std::vector<std::shared_ptr<AtlasPage>>& getPages() const { return _pages; }
    const std::vector<AtlasRegion>& getRegions() const { return _regions; }
    // The first region of that name, or null.
    const AtlasRegion* findRegion(const std::string& name) const;

private:
    std::string _file;
    std::vector<std::shared_ptr<AtlasPage>> _pages;
    std::vector<AtlasRegion> _regions;
};

}  // namespace eng
