/*
 * Holds one image, whole or cut to a rectangle, and reports the size that goes with it.
 * loadTexture and setTextureRect update the content size last, because it is read from the image,
 * rectangle and flag they set.
 */
#include "engine/ui/ImageView.h"

namespace eng::ui {

ImageView* ImageView::create() {
    auto* w = new ImageView();
    if (!w->init()) {
        delete w;
        return nullptr;
    }
    w->autorelease();
    return w;
}

ImageView* ImageView::create(const std::string& file, TextureResType type) {
    ImageView* w = create();
    if (w) w->loadTexture(file, type);
    return w;
}

bool ImageView::init() {
    if (!Widget::init()) return false;
    _ignoreSize = true;
    return true;
}

void ImageView::loadTexture(const std::string& file, TextureResType type) {
    _image.load(file, type, "ImageView '" + _name + "'");
    // A new image drops the caller's rectangle: after setTextureRect with 40 by 30 the renderer
    // size is 40 by 30, and the next load returns it to the image's own size.
    _hasTextureRect = false;
    _textureRect = _image.getTextureRect();
    updateContentSizeFromRenderer();
}

void ImageView::setTextureRect(const Rect& rect) {
    _textureRect = rect;
    _hasTextureRect = true;
    updateContentSizeFromRenderer();
}

Size ImageView::getVirtualRendererSize() const { return _hasTextureRect ? _textureRect.size : _image.getSize(); }

Widget* ImageView::createCloneInstance() const { return ImageView::create(); }

void ImageView::copySpecialProperties(const Widget* model) {
    auto* m = dynamic_cast<const ImageView*>(model);
    if (!m) return;
    _image = m->_image;
    _textureRect = m->_textureRect;
    _hasTextureRect = m->_hasTextureRect;
    _scale9 = m->_scale9;
    _capInsets = m->_capInsets;
}

}  // namespace eng::ui
