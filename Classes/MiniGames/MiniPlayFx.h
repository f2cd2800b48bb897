#pragma once
// Pieces the three mini-games share: the start countdown, flying rewards, sound by table row
// and widget lookups that log what a layout lacks. Game thread only.

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace eng {
class Node;
class Sprite;
class FiniteTimeAction;
namespace ui {
class Widget;
}
}  // namespace eng

class MiniPlayFx {
public:
    // Plays row `id` of the module's sound table once (nothing when sound is off).
    static unsigned sound(int id);

    // Runs on `host` four times: [show countdown image `step` (03, 02, 01, go, with sound 13 or
    // 14; music `musicId` starts looping at step 0); wait 0.6 s; onAdvance(step)]. The images
    // are children of `host` at z 10. The fourth onAdvance runs 2.4 s after the start.
    static void runCountdown(eng::Node* host, int musicId, std::function<void(int step)> onStep,
                             std::function<void(int step)> onAdvance);

    // The fly of a star or time icon already placed on its parent: [wait `delay` and show,
    // when delay > 0]; jump by (dx, rand()%60-130) with height rand()%60+70 in 0.3 s, where dx
    // is rand()%100-50 when `randomX`, else 0; wait 0.3 s; move to `worldTarget` while scaling
    // to 0.2, both 0.5 s; `landed`; remove. Random numbers are drawn now, in that order.
    static void flyTo(eng::Node* node, float delay, bool randomX, const eng::Vec2& worldTarget,
                      std::function<void()> landed);

    // Widget / node by name under root; null and a log line naming the layout when absent.
    static eng::ui::Widget* widget(eng::Node* root, const char* name, const char* layout);

    // A sprite from an image file; a plain empty sprite when that fails (logged), never null
    // unless memory runs out.
    static eng::Sprite* sprite(const std::string& file);
    // A sprite of a cached frame; null (logged) when the frame is not cached.
    static eng::Sprite* frameSprite(const std::string& frameName);

    // Takes `node` out of a retained actor list and drops the list's reference; false when it
    // was not there. The node may die here: use it no more unless something else holds it.
    static bool eraseActor(std::vector<eng::Node*>& actors, eng::Node* node);

    // World position of a node (its parent's conversion), (0, 0) for null.
    static eng::Vec2 worldOf(eng::Node* node);
};
