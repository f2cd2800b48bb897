/*
 * Turns the window's size into portrait design scales and anchored positions. The four globals are
 * shared state: JorLayoutInit writes them together, the scale getters fill them on demand, and
 * setRelativePos reads the scales as they stand. Centre and anchor points are worked out from the
 * window size alone, so they need no earlier init.
 */
#include "GUI/JorLayout.h"

#include <cmath>

#include "engine/2d/Node.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"

float JOR_DEFAULT_W = 640;
float JOR_DEFAULT_H = 1280;
float JOR_SCALE_X = 0;
float JOR_SCALE_Y = 0;

namespace {

constexpr const char* kLogTag = "JorLayout";

eng::Size windowSize() { return eng::Director::getInstance()->getWinSize(); }

// A computed scale is about 1 or more, so a value this close to 0 means the init has not succeeded
// yet and the getters try again.
bool nearZero(float v) { return v <= 0.01f && v >= -0.01f; }

}  // namespace

void JorLayout::JorLayoutInit() {
    const eng::Size win = windowSize();
    // Without a window the ratio would be NaN or infinite and poison every later placement.
    if (!(win.width > 0) || !(win.height > 0)) {
        ENG_LOGW_AT(kLogTag, "window %gx%g has no size, design size left as %gx%g", win.width, win.height,
                    JOR_DEFAULT_W, JOR_DEFAULT_H);
        return;
    }
    const float ratio = win.width / win.height;
    float width;
    float height;
    // The two branches meet at 640 x 960, so neither scale falls below about 1. A 1920 x 960
    // window gives 1920 x 960 with scales 3 and 1; a 640 x 1280 window gives 640 x 1280 with
    // scales 1 and about 1.33.
    if (ratio > 0.6666667f) {
        width = ratio * 960.0f;
        height = 960.0f;
    } else {
        width = 640.0f;
        height = win.height / win.width * 640.0f;
    }
    JOR_DEFAULT_W = width;
    JOR_DEFAULT_H = height;
    JOR_SCALE_X = width / 640.0f;
    JOR_SCALE_Y = height / 960.0f;
}

float JorLayout::JorGetScaleX() {
    if (nearZero(JOR_SCALE_X)) JorLayoutInit();
    return JOR_SCALE_X;
}

float JorLayout::JorGetScaleY() {
    if (nearZero(JOR_SCALE_Y)) JorLayoutInit();
    return JOR_SCALE_Y;
}

float JorLayout::JorGetCenterX() { return windowSize().width / 2; }

float JorLayout::JorGetCenterY() { return windowSize().height / 2; }

eng::Vec2 JorLayout::JorGetCenterXY() {
    const eng::Size win = windowSize();
    return eng::Vec2(win.width / 2, win.height / 2);
}

eng::Vec2 JorLayout::JorGetScreenPoint(float x, float y, JorAlignment alignment) {
    const eng::Size win = windowSize();
    // The remainder of a negative value is negative: fold it so that -1 reads as column 2.
    int column = static_cast<int>(alignment) % 3;
    if (column < 0) column += 3;
    // Alignment 5 gives column 2 and row 1, the middle of the right edge. Values below 0 fall into
    // row 0 and values above 8 into row 2.
    const int row = alignment >= 6 ? 2 : (alignment >= 3 ? 1 : 0);
    eng::Vec2 p(x, y);
    if (column == 1) {
        p.x = win.width / 2 + x;
    } else if (column == 2) {
        p.x = win.width;  // the right edge itself: no offset is taken
    }
    if (row == 1) {
        p.y = win.height / 2 + y;
    } else if (row == 2) {
        p.y = win.height + y;
    }
    return p;
}

eng::Vec2 JorLayout::JorGetScreenPoint(const eng::Vec2& point, JorAlignment alignment) {
    return JorGetScreenPoint(point.x, point.y, alignment);
}

void JorLayout::setRelativePos(eng::Node* node, float x, float y, JorAlignment alignment, EJorScale scaleMode) {
    if (!node) return;
    node->setPosition(JorGetScreenPoint(x, y, alignment));
    // The scales are read directly, not through the getters, so a mode that scales needs a
    // successful JorLayoutInit first; until then they are 0.
    switch (scaleMode) {
        case JOR_SCALE_ONLY_X: node->setScaleX(JOR_SCALE_X); break;
        case JOR_SCALE_ONLY_Y: node->setScaleY(JOR_SCALE_Y); break;
        case JOR_SCALE_BOTH: node->setScale(JOR_SCALE_X, JOR_SCALE_Y); break;
        default: break;
    }
}

void JorLayout::setRelativePos(eng::Node* node, const eng::Vec2& point, JorAlignment alignment, EJorScale scaleMode) {
    setRelativePos(node, point.x, point.y, alignment, scaleMode);
}
