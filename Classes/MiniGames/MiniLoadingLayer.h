#pragma once
// The loading screen that opens every pass through the module: three dots tick every 0.2 s
// and after 3 s the list replaces it. It takes every touch and has no back key.

#include <vector>

#include "engine/2d/Layer.h"

namespace eng {
class Scene;
namespace ui {
class Widget;
}
}  // namespace eng

class MiniLoadingLayer : public eng::Layer {
public:
    // A new scene holding a new loading layer (built when it enters).
    static eng::Scene* createScene();
    static MiniLoadingLayer* create();

    int getGameIndex() const { return _gameIndex; }
    void setGameIndex(int index) { _gameIndex = index; }
    const std::vector<eng::ui::Widget*>& getLoadingDots() const { return _loadingDots; }

    void tick(float dt);
    void onFinishLoadingCallbakc();

    void onEnter() override;
    void onExit() override;

protected:
    MiniLoadingLayer() = default;

private:
    int _gameIndex = 0;
    int _tickCount = 0;
    std::vector<eng::ui::Widget*> _loadingDots;  // weak: children of the layout root
    bool _built = false;
};
