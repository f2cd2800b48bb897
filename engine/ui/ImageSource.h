#pragma once
// One image a widget shows: a file (through the texture cache) or a sprite frame (through the
// sprite-frame cache), with the size it has of its own. Copying shares the texture and frame.
//
// Missing images: a file found nowhere gives a zero-size texture (the texture cache logs it);
// a frame name the cache lacks gives no frame and a log line naming the widget and the frame.
// Either way the source stays usable and reports a zero size.

#include <string>

#include "engine/base/Geometry.h"
#include "engine/ui/Widget.h"

namespace eng {
class Texture2D;
class SpriteFrame;
}  // namespace eng

namespace eng::ui {

class ImageSource {
public:
    ImageSource() = default;
    ImageSource(const ImageSource& other);
    ImageSource& operator=(const ImageSource& other);
    ~ImageSource();

    // `owner` names the widget in log lines. "" clears the source. True when the image was found.
    bool load(const std::string& file, TextureResType type, const std::string& owner);
    void clear();

    bool empty() const { return _file.empty(); }
    const std::string& getFile() const { return _file; }
    TextureResType getResType() const { return _type; }
    // The texture shown (the frame's texture for an atlas frame); null when none.
    Texture2D* getTexture() const;
    SpriteFrame* getSpriteFrame() const { return _frame; }
    // The image's own size: the texture's pixel size, or the frame's untrimmed size.
    Size getSize() const;
    // The rectangle of the texture shown, in pixels.
    Rect getTextureRect() const;

private:
    std::string _file;
    TextureResType _type = TextureResType::LOCAL;
    Texture2D* _texture = nullptr;  // retained, LOCAL only
    SpriteFrame* _frame = nullptr;  // retained, PLIST only
};

}  // namespace eng::ui
