/*
 * Shows a rectangle of a texture, or nothing, and keeps the geometry needed to draw it. Each
 * change of texture, rectangle or rotation goes through applyDisplay, which swaps the texture
 * reference, stores the geometry, drops the remembered frame and then updates the content size.
 * The init functions run Node::init first and then set a display the same way. Texture and frame
 * are reference counted by hand, with the new object retained before the old one is released.
 */
#include "engine/2d/Sprite.h"

#include "engine/2d/SpriteFrame.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/2d/Texture2D.h"
#include "engine/2d/TextureCache.h"
#include "engine/base/Log.h"

namespace eng {

namespace {
constexpr const char* kLogTag = "Sprite";

// The null case lets initWithTexture and setTexture accept a null texture and end with a 0 x 0
// display.
Rect wholeTexture(Texture2D* t) { return t ? Rect(Vec2::ZERO, t->getContentSize()) : Rect::ZERO; }

// Builds through one init; a failed init still leaves a usable (empty) sprite, which the
// create functions hand out rather than null.
template <class F>
Sprite* makeSprite(Sprite* s, F&& init) {
    init(s);
    s->autorelease();
    return s;
}
}  // namespace

Sprite::Sprite() { _anchorPoint = Vec2::ANCHOR_MIDDLE; }

Sprite::~Sprite() {
    // Gives back the references taken in applyDisplay, setSpriteFrameRef and getSpriteFrame; an
    // empty sprite holds neither.
    if (_texture) _texture->release();
    if (_spriteFrame) _spriteFrame->release();
}

// ---- creation ----

Sprite* Sprite::create() {
    return makeSprite(new Sprite(), [](Sprite* s) { s->init(); });
}

Sprite* Sprite::create(const std::string& filename) {
    return makeSprite(new Sprite(), [&](Sprite* s) { s->initWithFile(filename); });
}

Sprite* Sprite::create(const std::string& filename, const Rect& rect) {
    return makeSprite(new Sprite(), [&](Sprite* s) { s->initWithFile(filename, rect); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    return makeSprite(new Sprite(), [&](Sprite* s) { s->initWithTexture(texture); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    return makeSprite(new Sprite(), [&](Sprite* s) { s->initWithTexture(texture, rect, rotated); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return makeSprite(new Sprite(), [&](Sprite* s) { s->initWithSpriteFrame(frame); });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
    return makeSprite(new Sprite(), [&](Sprite* s) { s->initWithSpriteFrameName(frameName); });
}

// ---- init ----

bool Sprite::init() {
    if (!Node::init()) return false;
    // Also empties a sprite that already shows something, since applyDisplay releases the old
    // texture and frame.
    applyDisplay(nullptr, Rect::ZERO, false, Vec2::ZERO, Size::ZERO);
    return true;
}

bool Sprite::initWithFile(const std::string& filename) {
    Texture2D* texture = TextureCache::getInstance()->addImage(filename);
    // Runs before the validity check so that a failed load still leaves an initialised sprite.
    // That sprite holds the invalid texture, whereas an unknown frame name leaves _texture null.
    initWithTexture(texture);
    if (!texture->isValid()) {
        ENG_LOGD(kLogTag, "sprite of '%s' is empty: the image is missing or unreadable", filename.c_str());
        return false;
    }
    return true;
}

bool Sprite::initWithFile(const std::string& filename, const Rect& rect) {
    Texture2D* texture = TextureCache::getInstance()->addImage(filename);
    initWithTexture(texture, rect, false);
    if (!texture->isValid()) {
        ENG_LOGD(kLogTag, "sprite of '%s' is empty: the image is missing or unreadable", filename.c_str());
        return false;
    }
    return true;
}

bool Sprite::initWithTexture(Texture2D* texture) { return initWithTexture(texture, wholeTexture(texture), false); }

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    if (!Node::init()) return false;
    applyDisplay(texture, rect, rotated, Vec2::ZERO, rect.size);
    // True just means a texture was given, loaded or not, which is why the file inits test isValid
    // themselves.
    return texture != nullptr;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        Sprite::init();
        ENG_LOGW(kLogTag, "sprite made from a null sprite frame is empty");
        return false;
    }
    if (!Node::init()) return false;
    setSpriteFrame(frame);
    return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& frameName) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
    if (!frame) {
        Sprite::init();
        ENG_LOGW(kLogTag, "no sprite frame '%s'; the sprite is empty", frameName.c_str());
        return false;
    }
    return initWithSpriteFrame(frame);
}

// ---- display ----

void Sprite::applyDisplay(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& frameOffset,
                          const Size& untrimmedSize) {
    if (texture != _texture) {
        if (texture) texture->retain();
        if (_texture) _texture->release();
        _texture = texture;
    }
    _rect = rect;
    _rectRotated = rotated;
    _frameOffset = frameOffset;
    _untrimmedSize = untrimmedSize;
    // frameOffset runs from centre to centre; adding half the trimmed margin turns it into a
    // bottom-left corner. A 60 x 40 rect in a 100 x 80 box with offset (5, -10) lands at (5 + 20,
    // -10 + 20) = (25, 10).
    _offsetPosition = Vec2(frameOffset.x + (untrimmedSize.width - rect.size.width) / 2,
                           frameOffset.y + (untrimmedSize.height - rect.size.height) / 2);
    // The frame last set no longer describes the display; getSpriteFrame makes a fresh one.
    setSpriteFrameRef(nullptr);
    // Called last because it is virtual: an override sees the new display complete.
    updateContentSizeForDisplay(untrimmedSize);
}

void Sprite::updateContentSizeForDisplay(const Size& untrimmedSize) { setContentSize(untrimmedSize); }

void Sprite::setSpriteFrameRef(SpriteFrame* frame) {
    if (frame == _spriteFrame) return;
    if (frame) frame->retain();
    if (_spriteFrame) _spriteFrame->release();
    _spriteFrame = frame;
}

// A file that cannot be loaded still replaces the current display, unlike an unknown name in
// setSpriteFrame.
void Sprite::setTexture(const std::string& filename) { setTexture(TextureCache::getInstance()->addImage(filename)); }

void Sprite::setTexture(Texture2D* texture) {
    const Rect rect = wholeTexture(texture);
    applyDisplay(texture, rect, false, Vec2::ZERO, rect.size);
}

void Sprite::setTextureRect(const Rect& rect) { applyDisplay(_texture, rect, false, Vec2::ZERO, rect.size); }

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    applyDisplay(_texture, rect, rotated, Vec2::ZERO, untrimmedSize);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) return;
    // Hold it across applyDisplay, which drops the current frame (possibly this one).
    frame->retain();
    applyDisplay(frame->getTexture(), frame->getRect(), frame->isRotated(), frame->getOffset(),
                 frame->getOriginalSize());
    // Has to follow applyDisplay, which clears the reference; otherwise getSpriteFrame would build
    // a new frame instead of returning this one.
    setSpriteFrameRef(frame);
    frame->release();
}

void Sprite::setSpriteFrame(const std::string& frameName) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
    if (!frame) {
        ENG_LOGW(kLogTag, "no sprite frame '%s'; the sprite keeps its display", frameName.c_str());
        return;
    }
    setSpriteFrame(frame);
}

SpriteFrame* Sprite::getSpriteFrame() const {
    // Later calls return the same frame until the display changes. The extra reference taken here
    // is released by setSpriteFrameRef or the destructor.
    if (!_spriteFrame && _texture) {
        _spriteFrame = SpriteFrame::createWithTexture(_texture, _rect, _rectRotated, _frameOffset, _untrimmedSize);
        _spriteFrame->retain();
    }
    return _spriteFrame;
}

bool Sprite::isFrameDisplayed(SpriteFrame* frame) const {
    // Compares by value, so a different frame object with the same texture, rect and rotation
    // matches too. Offset and original size are not compared.
    return frame && frame->getTexture() == _texture && frame->getRect() == _rect && frame->isRotated() == _rectRotated;
}

void Sprite::setFlippedX(bool flipped) { _flippedX = flipped; }
void Sprite::setFlippedY(bool flipped) { _flippedY = flipped; }

Rect Sprite::getDrawRect() const {
    Vec2 o = _offsetPosition;
    // Mirrors the rect within the untrimmed box: with width 100, offset 25 and a 60-wide rect, x
    // becomes 100 - 25 - 60 = 15. The content size plays no part, so a size set by hand on a
    // Scale9Sprite does not shift the result.
    if (_flippedX) o.x = _untrimmedSize.width - o.x - _rect.size.width;
    if (_flippedY) o.y = _untrimmedSize.height - o.y - _rect.size.height;
    return Rect(o, _rect.size);
}

}  // namespace eng
