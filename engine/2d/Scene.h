#pragma once
// The root of a tree the director runs. Its origin sits at its position (the anchor is ignored
// for positioning) and its content size is the window size when it is created.

#include "engine/2d/Node.h"

namespace eng {

class Scene : public Node {
public:
    // Autoreleased, sized to the director's window.
    static Scene* create();
    static Scene* createWithSize(const Size& size);

protected:
    Scene() = default;
    bool init() override;
    bool initWithSize(const Size& size);
};

}  // namespace eng
