#pragma once
// Layout steps the module's screens share. The layout files are drawn for a 960 x 640 window;
// these steps spread them over the window the director has (wider on most phones). Window
// size from the director, read afresh; positions given as window points are converted into
// the widget's parent, so a widget nested in a bar lands where it is meant to. A null widget
// is skipped.

#include "engine/base/Director.h"
#include "engine/ui/Widget.h"

namespace minilayout {

// The width the layout files are drawn for.
constexpr float kLayoutWidth = 960.f;

inline eng::Size win() { return eng::Director::getInstance()->getWinSize(); }

// Moves the widget so that its position is the window point `p`.
inline void placeAt(eng::Node* w, const eng::Vec2& p) {
    eng::Node* parent = w->getParent();
    w->setPosition(parent ? parent->convertToNodeSpace(p) : p);
}

// The widget's position as a window point.
inline eng::Vec2 windowPos(eng::Node* w) {
    eng::Node* parent = w->getParent();
    return parent ? parent->convertToWorldSpace(w->getPosition()) : w->getPosition();
}

// Scaled and placed to cover the window, whatever its anchor.
inline void fill(eng::ui::Widget* w) {
    if (!w) return;
    const eng::Size& s = w->getContentSize();
    if (s.width <= 0 || s.height <= 0) return;  // an image that failed to load: nothing to scale
    const eng::Size window = win();
    w->setScale(window.width / s.width, window.height / s.height);
    const eng::Vec2 anchor = w->getAnchorPoint();
    placeAt(w, eng::Vec2(anchor.x * window.width, anchor.y * window.height));
}

// Stretched and placed to span the window's width; its height and y stay.
inline void spanWidth(eng::ui::Widget* w) {
    if (!w) return;
    const float width = w->getContentSize().width;
    if (width <= 0) return;
    const float window = win().width;
    w->setScaleX(window / width);
    placeAt(w, eng::Vec2(w->getAnchorPoint().x * window, windowPos(w).y));
}

// Keeps its distance to the right edge that the layout gives it against a 960 window.
inline void pinRight(eng::ui::Widget* w) {
    if (w) w->setPositionX(w->getPositionX() + win().width - kLayoutWidth);
}

// Centred across the window; its y stays.
inline void centreX(eng::ui::Widget* w) {
    if (w) placeAt(w, eng::Vec2(win().width / 2, windowPos(w).y));
}

// Against the window's top edge.
inline void topBar(eng::ui::Widget* w) {
    if (w) w->setPositionY(win().height - w->getContentSize().height);
}

// Across the window's top, its middle half its height below the edge.
inline void titleBar(eng::ui::Widget* w) {
    if (!w) return;
    placeAt(w, eng::Vec2(windowPos(w).x, win().height - w->getContentSize().height / 2));
    spanWidth(w);
}

// 10 units in from the window's right edge.
inline void topRightButton(eng::ui::Widget* w) {
    if (w) placeAt(w, eng::Vec2(win().width - w->getContentSize().width / 2 - 10, windowPos(w).y));
}

}  // namespace minilayout
