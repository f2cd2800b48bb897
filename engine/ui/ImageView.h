#pragma once
// An image widget. With its size ignored (the default) its content size is the image's own
// size, following every loadTexture; with ignoreContentAdaptWithSize(false), or a custom size
// set while not ignoring, it keeps the custom size and the image is stretched (or nine-sliced
// with scale 9 on) over it. Nothing is drawn: the texture, frame, rectangle and cap insets are
// data for a renderer. Anchored at its centre by default; touch off by default.

#include <string>

#include "engine/ui/ImageSource.h"
#include "engine/ui/Widget.h"

namespace eng::ui {

class ImageView : public Widget {
public:
    static ImageView* create();
    static ImageView* create(const std::string& file, TextureResType type = TextureResType::LOCAL);

    // "" clears the image. A missing image is logged and leaves a zero-size image.
    void loadTexture(const std::string& file, TextureResType type = TextureResType::LOCAL);
    const std::string& getRenderFile() const { return _image.getFile(); }
    TextureResType getRenderResType() const { return _image.getResType(); }
    const ImageSource& getImage() const { return _image; }
    Texture2D* getTexture() const { return _image.getTexture(); }

    // A sub-rectangle of the texture (pixels); the whole image when never set.
    void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return _textureRect; }

    void setScale9Enabled(bool enabled) { _scale9 = enabled; }
    bool isScale9Enabled() const { return _scale9; }
    // Cap insets in pixels of the image (x, y from its bottom-left; the centre stretch area).
    void setCapInsets(const Rect& insets) { _capInsets = insets; }
    const Rect& getCapInsets() const { return _capInsets; }

    Size getVirtualRendererSize() const override;
    std::string getDescription() const override { return "ImageView"; }

protected:
    ImageView() = default;
    bool init() override;
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;

    ImageSource _image;
    Rect _textureRect;
    bool _hasTextureRect = false;
    bool _scale9 = false;
    Rect _capInsets;
};

}  // namespace eng::ui
