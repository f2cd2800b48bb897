#pragma once
// Layout helpers for a portrait design size of 640 x 960 (the game's screens use the landscape
// helpers of GTools instead).
//
// "The window" is the director's window size in design units (W x H), read afresh on every
// call. Points are window positions, origin bottom left. Game thread only.

#include "engine/base/Geometry.h"

namespace eng {
class Node;
}

// Portrait design size and its scales against 640 x 960, written by JorLayout::JorLayoutInit.
// Before the first init: 640 x 1280 and scales 0.
extern float JOR_DEFAULT_W;
extern float JOR_DEFAULT_H;
extern float JOR_SCALE_X;
extern float JOR_SCALE_Y;

// Anchor of a relative point, read as row * 3 + column. Column: 0 left edge, 1 horizontal
// centre, 2 right edge. Row: 0 bottom edge, 1 vertical centre, 2 top edge.
enum JorAlignment : int {
    JOR_ALIGN_BOTTOM_LEFT = 0,
    JOR_ALIGN_BOTTOM_CENTER = 1,
    JOR_ALIGN_BOTTOM_RIGHT = 2,
    JOR_ALIGN_CENTER_LEFT = 3,
    JOR_ALIGN_CENTER = 4,
    JOR_ALIGN_CENTER_RIGHT = 5,
    JOR_ALIGN_TOP_LEFT = 6,
    JOR_ALIGN_TOP_CENTER = 7,
    JOR_ALIGN_TOP_RIGHT = 8,
};

// Which scale setRelativePos applies; any other value leaves the node's scale alone.
enum EJorScale : int {
    JOR_SCALE_NONE = 0,
    JOR_SCALE_ONLY_X = 1,
    JOR_SCALE_ONLY_Y = 2,
    JOR_SCALE_BOTH = 3,
};

class JorLayout {
public:
    // Design size from the window's aspect ratio r = W / H: wider than 2 / 3 keeps the height
    // 960 (width r * 960), otherwise the width 640 (height H / W * 640); the scales are that
    // size over 640 x 960. A window without a size (no view yet) changes nothing, logged.
    static void JorLayoutInit();
    // JOR_SCALE_X / Y; computed first (JorLayoutInit) while it is still about 0.
    static float JorGetScaleX();
    static float JorGetScaleY();

    static float JorGetCenterX();
    static float JorGetCenterY();
    static eng::Vec2 JorGetCenterXY();

    // The window position of (x, y) given relative to the anchor. x: kept as given (left
    // column), an offset from the centre, or W itself whatever x is (right column). y: kept as
    // given (bottom row), an offset from the centre, or from the top edge (offsets into the
    // window negative). Values outside 0..8 are read by the same row / column rule.
    static eng::Vec2 JorGetScreenPoint(float x, float y, JorAlignment alignment);
    static eng::Vec2 JorGetScreenPoint(const eng::Vec2& point, JorAlignment alignment);

    // Places the node at JorGetScreenPoint(x, y, alignment), then applies the scale mode.
    // A null node is ignored.
    static void setRelativePos(eng::Node* node, float x, float y, JorAlignment alignment, EJorScale scaleMode);
    static void setRelativePos(eng::Node* node, const eng::Vec2& point, JorAlignment alignment, EJorScale scaleMode);
};
