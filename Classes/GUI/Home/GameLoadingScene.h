#pragma once
// The scene switch (WINDOW_ID 21): every change between the home screen, the care hub and the
// race goes through it. scene(kind, param) builds a scene showing the loading layout; 3 s after
// it runs, the switch replaces it with the target:
//   kind 0  the home screen               (param unused)
//   kind 1  the care hub, GameLayer       (param: the module to open; negative: none asked for)
//   kind 2  the race                      (param: the track id; 0 is the training run)
//   other   nothing: the loading layout stays (logged)
// The caller makes the returned scene the running one (Director::replaceScene), so the screen
// that asked is gone before the target is built. The back key is taken and ignored.
//
// The 3 s delay is an action on the form: it counts from the moment the scene runs and dies
// with the form. Target and parameter are read when the delay ends.

#include "Core/Property.h"
#include "GUI/Form.h"

namespace eng {
class Scene;
}

class GameLoadingScene : public Form {
public:
    enum Target : int {
        TARGET_HOME = 0,
        TARGET_HUB = 1,
        TARGET_RACE = 2,
    };
    static constexpr float kSwitchDelay = 3.0f;

    // A new scene holding one new, initialised, autoreleased switch with that target.
    static eng::Scene* scene(int kind, int param);

    GameLoadingScene();
    // Schedules the purge of unused textures (those of the scene just left).
    ~GameLoadingScene() override;

    // Form::init, then createUI().
    bool init() override;

    JOR_PROPERTY(int, TargetScene)
    JOR_PROPERTY(int, Parameter)

public:
    // Loading layout, the delayed switch, banner ad hidden.
    void createUI();
    // Hides the native ad and replaces the running scene with the target's scene.
    void switchScene();

    // The layout root, null when the layout could not be loaded.
    eng::Node* getRootNode() const { return _root; }

private:
    eng::Node* _root = nullptr;
};
