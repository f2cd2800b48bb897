#pragma once
// The level-up pop-up (WINDOW_ID 13): the previous and the new level, a fanfare, an OK button
// and a social-page button that opens a gift box as a bonus.
//
// Opening: construct, init(), setOwnerForm(...), setSubWindowCallback(...), show(owner). The
// screen is built on the first entry into the scene and reads Player::getLv() then, so the
// experience must have been added before. Whichever way out the player takes, the sub-window
// callback (when set) gets true exactly once, just before the pop-up closes; it reports nothing
// else. The form removes itself from its parent at the end of its close animation. The back
// key does nothing while it is open.

#include "GUI/Form.h"

namespace eng {
class Scene;
}

class LevelUpForm : public Form {
public:
    static constexpr const char* kLayoutFile = "ui/UI_LevelUp.csb";

    // A new scene holding a new initialised pop-up (autoreleased).
    static eng::Scene* scene();

    LevelUpForm();

    // Builds the screen on the first entry.
    void onEnter() override;
    // Hides the native ad and plays the close animation; the form then leaves its parent.
    // Only the first call acts.
    void closeForm(eng::Ref* obj) override;

    // Adds the pop-up to `owner` at z order 10. A null owner is logged and ignored.
    void show(Form* owner);
    // The gift box in "Panel_Spine"; 2 s after the reward: report true and close.
    void finishReward();

    // Root of the loaded layout (child of the form); null before building or when it failed.
    eng::Node* getLayoutRoot() const { return _root; }

private:
    void createUI();
    // Reports true (when a callback is set) and closes; only the first call of either way out.
    void reportAndClose();

    eng::Node* _root = nullptr;
    bool _built = false;
    bool _okPressed = false;  // OK's report is on its way
    bool _leaving = false;    // a way out (OK or the gift box) has been taken
    bool _closing = false;
};
