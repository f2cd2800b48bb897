#pragma once
// A node showing a rectangle of a texture.
//
// Content size: the image's own pixel size (read from its header) when made from a file or a
// texture, the frame's original (untrimmed) size when made from a sprite frame, the rectangle's
// size when a rectangle is given. One pixel is one point.
// Missing assets: the create functions never return null. A file found nowhere (or unreadable)
// gives a sprite with a zero-size texture and content size 0 x 0, and a log line with the file;
// an unknown frame name gives an empty sprite (no texture, 0 x 0) and a log line with the name.
// The init functions report the same failures as false (after leaving the sprite in that same
// usable empty state), so a subclass's create can refuse to build.
// Ownership: the sprite retains its texture and its sprite frame.

#include <string>

#include "engine/2d/Node.h"

namespace eng {

class SpriteFrame;
class Texture2D;

class Sprite : public Node {
public:
    // No texture, 0 x 0.
    static Sprite* create();
    static Sprite* create(const std::string& filename);
    // `rect` in pixels of the image.
    static Sprite* create(const std::string& filename, const Rect& rect);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // Looked up in the SpriteFrameCache.
    static Sprite* createWithSpriteFrameName(const std::string& frameName);
    ~Sprite() override;

    bool init() override;
    virtual bool initWithFile(const std::string& filename);
    virtual bool initWithFile(const std::string& filename, const Rect& rect);
    virtual bool initWithTexture(Texture2D* texture);
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    virtual bool initWithSpriteFrame(SpriteFrame* frame);
    virtual bool initWithSpriteFrameName(const std::string& frameName);

    // ---- texture ----
    // Shows the whole image of the file; the content size becomes the image's size.
    virtual void setTexture(const std::string& filename);
    // Shows the whole texture (null: nothing, 0 x 0).
    virtual void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return _texture; }

    // Shows `rect` of the current texture, upright; the content size becomes rect's size.
    virtual void setTextureRect(const Rect& rect);
    // `untrimmedSize` becomes the content size; the rect is centred in it.
    virtual void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return _rect; }
    bool isTextureRectRotated() const { return _rectRotated; }

    // ---- sprite frames ----
    // Shows the frame (its texture and rectangle); null is ignored.
    virtual void setSpriteFrame(SpriteFrame* frame);
    // Looked up in the SpriteFrameCache; an unknown name changes nothing (logged).
    virtual void setSpriteFrame(const std::string& frameName);
    // The frame last set, or (when the display came from a texture) a frame describing what
    // is shown now, made on demand and kept. Null only for a sprite without a texture.
    SpriteFrame* getSpriteFrame() const;
    // True when the sprite shows exactly that frame's texture, rectangle and rotation.
    bool isFrameDisplayed(SpriteFrame* frame) const;

    // ---- flipping (drawn mirrored; geometry and hit areas unchanged) ----
    void setFlippedX(bool flipped);
    void setFlippedY(bool flipped);
    bool isFlippedX() const { return _flippedX; }
    bool isFlippedY() const { return _flippedY; }

    // ---- for a renderer ----
    // Bottom-left of the texture rect inside the content box (trim offset), before flipping.
    const Vec2& getOffsetPosition() const { return _offsetPosition; }
    // Where the texture rect is drawn in local coordinates, mirrored when flipped.
    Rect getDrawRect() const;

protected:
    Sprite();
    // Sets the display; called by every path that changes texture, rect or frame.
    void applyDisplay(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& frameOffset,
                      const Size& untrimmedSize);
    // How the display's untrimmed size becomes the content size; Scale9Sprite keeps its own.
    virtual void updateContentSizeForDisplay(const Size& untrimmedSize);
    void setSpriteFrameRef(SpriteFrame* frame);

    Texture2D* _texture = nullptr;
    Rect _rect;
    bool _rectRotated = false;
    Vec2 _frameOffset;  // the frame's offset (centre of rect vs centre of untrimmed)
    Size _untrimmedSize;
    Vec2 _offsetPosition;  // bottom-left of rect inside the untrimmed box
    bool _flippedX = false, _flippedY = false;
    mutable SpriteFrame* _spriteFrame = nullptr;  // retained
};

}  // namespace eng
