#pragma once
// A texture: an image known by its resolved path and pixel size. Nothing is uploaded or drawn
// yet; a renderer decodes the pixels later (Image::initWithImageFile on getPath(), or
// getImage() for textures made from memory) and reads the sampling parameters kept here.
//
// A texture whose image is missing or unreadable has size 0 x 0 and isValid() false; it is
// a normal object that can be held, displayed (as nothing) and released.
// Units: pixels; one pixel is one point (no content scale).

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace eng {

class Image;

class Texture2D : public Ref {
public:
    enum class Filter { LINEAR, NEAREST };
    enum class Wrap { CLAMP_TO_EDGE, REPEAT, MIRRORED_REPEAT };
    struct TexParams {
        Filter minFilter = Filter::LINEAR;
        Filter magFilter = Filter::LINEAR;
        Wrap wrapS = Wrap::CLAMP_TO_EDGE;
        Wrap wrapT = Wrap::CLAMP_TO_EDGE;
    };

    // A texture of the image file at `fullPath` (already resolved) with the size read from
    // its header; zero size when the header cannot be read. `name` is the name the caller
    // asked for, kept for log lines. Autoreleased; never null.
    static Texture2D* createWithFile(const std::string& fullPath, const std::string& name);
    // A texture holding a decoded image (retained). `key` stands in for the path.
    // Autoreleased; null when `image` is null.
    static Texture2D* createWithImage(Image* image, const std::string& key);

    // The resolved full path (or the key of an in-memory texture; the requested name when the
    // file was found nowhere).
    const std::string& getPath() const { return _path; }
    // The name the texture was asked for.
    const std::string& getName() const { return _name; }

    int getPixelsWide() const { return _pixelsWide; }
    int getPixelsHigh() const { return _pixelsHigh; }
    Size getContentSizeInPixels() const { return Size((float)_pixelsWide, (float)_pixelsHigh); }
    Size getContentSize() const { return getContentSizeInPixels(); }
    // False for a missing or broken image (size 0 x 0).
    bool isValid() const { return _pixelsWide > 0 && _pixelsHigh > 0; }

    // The decoded image for textures made from memory; null for file textures.
    Image* getImage() const { return _image; }

    // Sampling parameters for the renderer. Alias = nearest filtering (no smoothing).
    void setTexParameters(const TexParams& params) { _params = params; }
    const TexParams& getTexParameters() const { return _params; }
    void setAliasTexParameters();
    void setAntiAliasTexParameters();
    bool isAntialiased() const { return _params.magFilter == Filter::LINEAR; }

    ~Texture2D() override;

protected:
    Texture2D() = default;

    std::string _path, _name;
    int _pixelsWide = 0, _pixelsHigh = 0;
    Image* _image = nullptr;
    TexParams _params;
};

}  // namespace eng
