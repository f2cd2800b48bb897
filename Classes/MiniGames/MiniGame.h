#pragma once
// The mini-game list, and the module's entry.
//
// A visit runs in the one scene slot the host pushed: loading screen, list, previews and games
// replace one another there. Only leaving the list ends the visit (result 0 when a game was
// started during it, 2 when none was). Game thread only.

#include "MiniGames/MiniBackKey.h"
#include "engine/2d/Layer.h"
#include "engine/input/EventListener.h"
#include "engine/ui/Widget.h"

namespace eng {
class Scene;
}

// Saved flag: a game was started during the current visit.
extern const char* const kMiniHasRunKey;  // "HAS_RUN_MINIGAME"

class MiniGame : public eng::Layer {
public:
    // The module's entry: a new loading scene (then the list). With `reset` the flag of a
    // started game is cleared and flushed first (a new visit).
    static eng::Scene* loadMiniGame(bool reset);
    // A new scene holding a new, initialised list.
    static eng::Scene* createScene();
    static MiniGame* create();

    void onListItemClick(eng::Ref* sender, eng::ui::Widget::TouchEventType type);
    void onQuitMiniGameClick(eng::Ref* sender, eng::ui::Widget::TouchEventType type);
    virtual void onKeyReleased(eng::EventKeyboard::KeyCode code, eng::Event* event);

    void onEnter() override;
    void onExit() override;

protected:
    MiniGame() = default;
    bool init() override;

private:
    // Ends the visit once: 0 or 2 by the saved flag.
    void leaveVisit();
    void disableKeyboard();
    MiniBackKey _backKey;
    bool _isLeaving = false;
};
