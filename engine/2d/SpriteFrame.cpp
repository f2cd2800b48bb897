/*
 * Builds frames that tie a texture to a rectangle and its trim geometry. The file-based factories
 * fetch the texture from the texture cache, and each factory, like clone, ends in the
 * five-argument createWithTexture, which fills the fields and returns the frame autoreleased. The
 * frame holds one reference on its texture, taken in setTexture and given back in the destructor.
 */
#include "engine/2d/SpriteFrame.h"

#include "engine/2d/Texture2D.h"
#include "engine/2d/TextureCache.h"

namespace eng {

SpriteFrame* SpriteFrame::create(const std::string& textureFile, const Rect& rect) {
    return create(textureFile, rect, false, Vec2::ZERO, rect.size);
}

SpriteFrame* SpriteFrame::create(const std::string& textureFile, const Rect& rect, bool rotated, const Vec2& offset,
                                 const Size& originalSize) {
    return createWithTexture(TextureCache::getInstance()->addImage(textureFile), rect, rotated, offset, originalSize);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect) {
    return createWithTexture(texture, rect, false, Vec2::ZERO, rect.size);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                            const Size& originalSize) {
    auto* f = new SpriteFrame();
    f->setTexture(texture);
    f->_rect = rect;
    f->_rotated = rotated;
    f->_offset = offset;
    f->_originalSize = originalSize;
    f->autorelease();
    return f;
}

SpriteFrame::~SpriteFrame() {
    if (_texture) _texture->release();
}

void SpriteFrame::setTexture(Texture2D* texture) {
    if (texture == _texture) return;
    if (texture) texture->retain();
    if (_texture) _texture->release();
    _texture = texture;
}

Rect SpriteFrame::getRegionInTexture() const {
    if (!_rotated) return _rect;
    // Only the size is swapped: a rotated 30 x 50 frame at (10, 20) covers 50 x 30 from that same
    // origin.
    return Rect(_rect.origin, Size(_rect.size.height, _rect.size.width));
}

SpriteFrame* SpriteFrame::clone() const { return createWithTexture(_texture, _rect, _rotated, _offset, _originalSize); }

}  // namespace eng
