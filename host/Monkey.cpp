#include "Monkey.h"

#include <algorithm>

#include "engine/2d/Node.h"
#include "engine/ui/Widget.h"

namespace host {

namespace {

eng::Rect worldBounds(const eng::Node* node) {
    const eng::Size& s = node->getContentSize();
    const eng::Vec2 corners[4] = {node->convertToWorldSpace(eng::Vec2(0, 0)),
                                  node->convertToWorldSpace(eng::Vec2(s.width, 0)),
                                  node->convertToWorldSpace(eng::Vec2(0, s.height)),
                                  node->convertToWorldSpace(eng::Vec2(s.width, s.height))};
    float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
    for (const eng::Vec2& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return eng::Rect(minX, minY, maxX - minX, maxY - minY);
}

void collect(eng::Node* node, std::vector<TouchSpot>& out) {
    if (!node->isVisible() || !node->isRunning()) return;
    auto* w = dynamic_cast<eng::ui::Widget*>(node);
    if (w && w->isTouchEnabled() && w->isEnabled()) {
        const eng::Rect r = worldBounds(w);
        if (r.size.width > 0 && r.size.height > 0) out.push_back({w->getName(), r});
    }
    for (eng::Node* child : node->getChildren()) collect(child, out);
}

}  // namespace

std::vector<TouchSpot> touchSpots(eng::Node* root) {
    std::vector<TouchSpot> out;
    if (root) collect(root, out);
    return out;
}

}  // namespace host
