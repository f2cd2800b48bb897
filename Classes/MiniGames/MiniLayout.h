#pragma once
// Layout steps the module's screens share; window size from the director. A null widget is
// skipped.

#include "engine/base/Director.h"
#include "engine/ui/Widget.h"

namespace minilayout {

inline eng::Size win() { return eng::Director::getInstance()->getWinSize(); }

// Scaled to cover the window.
inline void fill(eng::ui::Widget* w) {
    if (!w) return;
    const eng::Size& s = w->getContentSize();
    if (s.width <= 0 || s.height <= 0) return;  // an image that failed to load: nothing to scale
    w->setScale(win().width / s.width, win().height / s.height);
}

// Against the window's top edge.
inline void topBar(eng::ui::Widget* w) {
    if (w) w->setPositionY(win().height - w->getContentSize().height);
}

// Across the window's top.
inline void titleBar(eng::ui::Widget* w) {
    if (!w) return;
    const eng::Size& s = w->getContentSize();
    w->setPosition(0, win().height - s.height / 2);
    if (s.width > 0) w->setScaleX(win().width / s.width);
}

// 10 units in from the window's right edge.
inline void topRightButton(eng::ui::Widget* w) {
    if (w) w->setPositionX(win().width - w->getContentSize().width / 2 - 10);
}

}  // namespace minilayout
