#pragma once
// A sprite frame: a rectangle of a texture, as packed in an atlas.
//
// Geometry (pixels = points):
// - rect: where the frame's pixels are in the texture. Its size is the frame as displayed
//   (upright). When `rotated`, the pixels are stored turned by 90 degrees, so the region of
//   the texture actually covered is rect.size.height wide and rect.size.width high.
// - originalSize: the untrimmed size of the source image; a sprite showing the frame takes it
//   as its content size.
// - offset: how far the centre of the trimmed rect sits from the centre of the untrimmed
//   image (y up).
// Ownership: a frame retains its texture, so the cache keeps an atlas image while frames use it.

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace eng {

class Texture2D;

class SpriteFrame : public Ref {
public:
    // The whole rectangle, not rotated, no trim. The texture comes from the texture cache
    // (a missing image gives a zero-size texture). Autoreleased; never null.
    static SpriteFrame* create(const std::string& textureFile, const Rect& rect);
    static SpriteFrame* create(const std::string& textureFile, const Rect& rect, bool rotated, const Vec2& offset,
                               const Size& originalSize);
    // Null texture is allowed (a frame showing nothing). Autoreleased; never null.
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect);
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                          const Size& originalSize);
    ~SpriteFrame() override;

    Texture2D* getTexture() const { return _texture; }
    // Retained; the old one released.
    void setTexture(Texture2D* texture);

    const Rect& getRect() const { return _rect; }
    void setRect(const Rect& rect) { _rect = rect; }
    bool isRotated() const { return _rotated; }
    void setRotated(bool rotated) { _rotated = rotated; }
    const Vec2& getOffset() const { return _offset; }
    void setOffset(const Vec2& offset) { _offset = offset; }
    const Size& getOriginalSize() const { return _originalSize; }
    void setOriginalSize(const Size& size) { _originalSize = size; }

    // The texture region covered, with width and height swapped when rotated.
    Rect getRegionInTexture() const;

    // A new frame with the same texture and geometry. Autoreleased.
    SpriteFrame* clone() const;

protected:
    SpriteFrame() = default;

    Texture2D* _texture = nullptr;
    Rect _rect;
    bool _rotated = false;
    Vec2 _offset;
    Size _originalSize;
};

}  // namespace eng
