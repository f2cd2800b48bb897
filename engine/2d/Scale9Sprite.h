#pragma once
// A nine-slice sprite: the image is cut into a 3 x 3 grid by the cap insets; corners keep
// their size, edges stretch along one axis and the centre along both, to fill the content
// size.
//
// Content size: the image's (or frame's original) size until setContentSize or
// setPreferredSize is called; from then on it is the size set, whatever image is shown later.
// Cap insets: a rectangle in pixels of the shown rect (origin at its top-left, as image tools
// give them): x = left cap width, y = top cap height, width/height = the stretchable centre.
// Rect::ZERO means the centre third on each axis. Insets reaching outside the rect are
// clamped into it when the slices are computed (getSlices); getCapInsets returns them as set.
// Missing assets: as Sprite (never null from create; a logged empty display).

#include <string>

#include "engine/2d/Sprite.h"

namespace eng {

class Scale9Sprite : public Sprite {
public:
    static Scale9Sprite* create();
    static Scale9Sprite* create(const std::string& file);
    // rect: the part of the image used (Rect::ZERO = the whole image), in pixels.
    static Scale9Sprite* create(const std::string& file, const Rect& rect);
    static Scale9Sprite* create(const std::string& file, const Rect& rect, const Rect& capInsets);
    static Scale9Sprite* create(const Rect& capInsets, const std::string& file);
    static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets);
    static Scale9Sprite* createWithSpriteFrameName(const std::string& frameName);
    static Scale9Sprite* createWithSpriteFrameName(const std::string& frameName, const Rect& capInsets);

    virtual bool initWithFile(const std::string& file, const Rect& rect, const Rect& capInsets);
    virtual bool initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets);
    virtual bool initWithSpriteFrameName(const std::string& frameName, const Rect& capInsets);
    using Sprite::initWithFile;
    using Sprite::initWithSpriteFrame;
    using Sprite::initWithSpriteFrameName;

    void setCapInsets(const Rect& capInsets) { _capInsets = capInsets; }
    const Rect& getCapInsets() const { return _capInsets; }
    void setInsetLeft(float v);
    void setInsetTop(float v);
    void setInsetRight(float v);
    void setInsetBottom(float v);
    // The effective insets (see getSlices).
    float getInsetLeft() const;
    float getInsetTop() const;
    float getInsetRight() const;
    float getInsetBottom() const;

    // The preferred size is the content size.
    void setPreferredSize(const Size& size) { setContentSize(size); }
    Size getPreferredSize() const { return getContentSize(); }
    void setContentSize(const Size& size) override;
    // The untrimmed size of the image or frame shown.
    const Size& getOriginalSize() const { return _untrimmedSize; }

    // Off: drawn as a plain sprite stretched to the content size.
    void setScale9Enabled(bool enabled) { _scale9Enabled = enabled; }
    bool isScale9Enabled() const { return _scale9Enabled; }

    // For a renderer: the three column widths and row heights of the source rect (left,
    // centre, right / top, centre, bottom), after defaulting and clamping the insets.
    struct Slices {
        float left, centreW, right;
        float top, centreH, bottom;
    };
    Slices getSlices() const;

protected:
    Scale9Sprite() = default;
    void updateContentSizeForDisplay(const Size& untrimmedSize) override;

    Rect _capInsets;
    bool _scale9Enabled = true;
    bool _preferredSizeSet = false;
};

}  // namespace eng
