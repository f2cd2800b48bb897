#pragma once
// An empty layer of the module; nothing opens it.

#include "engine/2d/Layer.h"

namespace eng {
class Scene;
}

class MiniGameScene : public eng::Layer {
public:
    static eng::Scene* createScene();
    static MiniGameScene* create();

protected:
    MiniGameScene() = default;
};
