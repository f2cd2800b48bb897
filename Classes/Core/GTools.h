#pragma once
// Layout helpers over the 960 x 640 authoring space, world-space geometry, time texts, frame
// animations, text splitting and the native-ad rectangles handed to the Java bridge.
//
// Positions are in the parent's coordinates, origin bottom left. "The window" is the
// director's window size in design units (its design size), read afresh on every call.
// Everything runs on the game thread. The instance is created on first use and never destroyed.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace eng {
class Node;
class Image;
class SkeletonAnimation;
}  // namespace eng

// Start-up globals: set once by the application's launch handler, read by the layout helpers
// and the race. Design size (960 x 640 until launch); design size over 960 x 640 (0 until
// launch); frame pixels per design unit (0 until launch).
extern float GAME_DEFAULT_W;
extern float GAME_DEFAULT_H;
extern float GAME_SCALE_X;
extern float GAME_SCALE_Y;
extern float GAME_DESTINY_X;
extern float GAME_DESTINY_Y;

// Codes of GTools::autoLayoutNode.
enum LayoutCode {
    LAYOUT_TOP = 1,              // y = winH - (640 - y): keeps the distance to the top edge
    LAYOUT_BOTTOM = 2,           // unchanged
    LAYOUT_LEFT = 3,             // unchanged
    LAYOUT_RIGHT = 4,            // x = winW - (960 - x): keeps the distance to the right edge
    LAYOUT_CENTER = 5,           // (winW / 2, winH / 2)
    LAYOUT_CENTER_X = 6,         // x = winW / 2
    LAYOUT_CENTER_Y = 7,         // y = winH / 2
    LAYOUT_CENTER_X_TOP = 8,     // x = winW / 2, then as LAYOUT_TOP
    LAYOUT_CENTER_X_BOTTOM = 9,  // x = winW / 2
    LAYOUT_CENTER_Y_LEFT = 10,   // y = winH / 2
    LAYOUT_CENTER_Y_RIGHT = 11,  // y = winH / 2, then as LAYOUT_RIGHT
    LAYOUT_SCALE = 12,           // scale x by GAME_SCALE_X, then y by GAME_SCALE_Y
    LAYOUT_SCALE_X = 13,
    LAYOUT_SCALE_Y = 14,
    LAYOUT_POSITION = 15,  // position times (GAME_SCALE_X, GAME_SCALE_Y)
    LAYOUT_SIZE = 16,      // content size times (GAME_SCALE_X, GAME_SCALE_Y)
};

class GTools {
public:
    static GTools* getInstance();

    // ---- layout (null nodes are ignored) ----
    void layoutScale(eng::Node* node);
    void layoutScaleX(eng::Node* node);
    void layoutScaleY(eng::Node* node);
    // Position and content size both times the scale factors.
    void nodeReLayout(eng::Node* node);
    void layoutTop(eng::Node* node);
    void layoutBottom(eng::Node* node);
    void layoutLeft(eng::Node* node);
    void layoutRight(eng::Node* node);
    void layoutCenter(eng::Node* node);
    // autoLayoutNode(node, LAYOUT_TOP, LAYOUT_LEFT, 0): the codes in the order given, each on
    // the node's current state. A code of 0 or below ends the list (so does its end: the
    // closing 0 is optional here); codes above 16 are skipped.
    template <class... Codes>
    void autoLayoutNode(eng::Node* node, Codes... codes) {
        autoLayoutNodeCodes(node, {static_cast<int>(codes)...});
    }
    void autoLayoutNodeCodes(eng::Node* node, std::initializer_list<int> codes);
    void applyLayoutCode(eng::Node* node, int code);
    // Does nothing.
    void adjustLayoutPostion(eng::Node* node);

    // ---- world space ----
    // The node's bounding box in world coordinates; zero for a null node.
    eng::Rect toWorldRect(eng::Node* node);
    // The node's position in world coordinates (through its parent). A node without a parent
    // is taken as a root: its position is returned unchanged. Null gives (0, 0).
    eng::Vec2 toWorldPoint(eng::Node* node);

    // ---- time (through eng::Clock) ----
    // Whole seconds since the epoch.
    int64_t currentMachineTime();
    // Local "%02d/%02d" hour/minute.
    std::string currentTime();
    // Minutes within the hour, ":", two-digit seconds: 75 -> "1:15", 3605 -> "0:05".
    std::string intToTime(int seconds);

    // ---- frame animations (engine animation cache) ----
    // Frames "<prefix>01.png" .. up to count - 1, 0.1 s each, played once, stored under name.
    // Stops at the first missing frame; false (nothing stored) when no frame is found.
    bool addAnimation(const std::string& prefix, const std::string& name, int count);
    void removeAnimation(const std::string& name);

    // ---- texts ----
    // Plain split (see jor::JorUtils::split): "a,,b" gives a, "" and b; "" gives one "".
    std::vector<std::string> split(const std::string& text, const std::string& delimiter);
    // Piece `index` (from 0) of split(), or "" when there is none.
    std::string getStrInPatternString(const std::string& text, const std::string& delimiter, int index);

    // ---- scene helpers ----
    // A white full-screen layer at z 100 on the running scene, fading out over 0.5 s.
    void screenSplash();
    // Sets the local z order of the first descendant of `root` named `name` (depth first);
    // nothing when there is none.
    void setWidgetZOrder(eng::Node* root, const std::string& name, int z);

    // The pixel of a 32-bit RGBA image at column max(trunc(x) - 1, 0), row max(trunc(y) - 1, 0),
    // rows in data order. A point outside the image, an image that is not RGBA or has no
    // decoded data reads transparent black (0, 0, 0, 0).
    eng::Color4B getSpriteColor4BByPixel(eng::Image* image, const eng::Vec2& point);
    // The same over raw RGBA rows (width * height * 4 bytes).
    static eng::Color4B pixelOfRGBA(const uint8_t* data, size_t dataSize, int width, int height,
                                    const eng::Vec2& point);

    // ---- integer lists (C random generator) ----
    // Index of the first element equal to value, or -1.
    int findValueInList(const std::vector<int>& list, int value);
    // `count` distinct indices into list in drawing order; empty unless 0 < count < list size.
    std::vector<int> randomIndexFromList(const std::vector<int>& list, int count);

    // ---- ads ----
    bool canShowRandomPopAd() { return true; }
    // Records the current time as the end of the last random pop-up ad and clears the counter.
    void endRandomPopAd();
    int64_t getLastPopAdTime() const { return _lastPopAdTime; }
    int getPopAdCounter() const { return _popAdCounter; }
    // An ad rectangle in screen pixels as the Java side takes it (-1: the full extent).
    struct AdRect {
        int x = 0, y = 0, width = 0, height = 0;
    };
    // The preset area of a native-ad type 0 to 3; false for any other type.
    static bool nativeAdArea(int type, AdRect* out);
    // A design-space rectangle in screen pixels (GAME_DESTINY_X/Y, truncated); fullWidth: x -1.
    static AdRect toScreenRect(const eng::Rect& rect, bool fullWidth);
    // A native ad in a preset screen area (screen pixels); type 0 to 3, others nothing.
    void showNativeAd(int type, bool flag);
    // A design-space rectangle in screen pixels; fullWidth gives x = -1.
    void showNativeWithRect(const eng::Rect& rect, bool fullWidth);
    void showOptAdWithRect(const eng::Rect& rect);

    // ---- skeleton ----
    // Makes `attachment` of `slot` draw the whole image `file` (SetSlotTexture); nothing for a
    // null skeleton.
    void changeAttachment(eng::SkeletonAnimation* skeleton, const std::string& slot, const std::string& attachment,
                          const std::string& file);

private:
    GTools() = default;
    int64_t _lastPopAdTime = 0;
    int _popAdCounter = 0;
};
