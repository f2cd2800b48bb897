#pragma once
// One game's preview: its title and picture, a start button, and the back key to the list
// (through the loading screen).

#include "MiniGames/MiniBackKey.h"
#include "engine/2d/Layer.h"
#include "engine/input/EventListener.h"
#include "engine/ui/Widget.h"

namespace eng {
class Scene;
}

class MiniGamePreview : public eng::Layer {
public:
    // A new scene holding a new preview of game `gameIndex` (0 hit the mouse, 1 find the cat,
    // 2 fishing).
    static eng::Scene* createScene(int gameIndex);
    static MiniGamePreview* create();

    int getGameIndex() const { return _gameIndex; }
    void setGameIndex(int index) { _gameIndex = index; }

    void onStartGameClick(eng::Ref* sender, eng::ui::Widget::TouchEventType type);
    virtual void onKeyReleased(eng::EventKeyboard::KeyCode code, eng::Event* event);

    void onEnter() override;
    void onExit() override;

protected:
    MiniGamePreview() = default;

private:
    void disableKeyboard();
    int _gameIndex = 0;
    eng::ui::Widget* _root = nullptr;  // weak: a child of the layer
    MiniBackKey _backKey;
    bool _isLeaving = false;
};
