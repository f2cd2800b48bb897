#pragma once
// The hoof sub-screen of the health module (WINDOW_ID 39): a horseshoe close up with two nails
// the player pulls out with the pliers (item 7), two blows per nail. When both are out the
// screen shows stars and, 2 s after the last nail, reports true once through the sub-window
// callback. It grants and saves nothing and never removes itself: the opener does.
// A slide hint from the pliers to a nail still in place keeps reminding the player.
//
// The screen is built on its first entry into the scene (init only initialises the form).
// Ownership: the layout and the pliers are children of the form. Game thread only.

#include <vector>

#include "GUI/Form.h"

class ItemWidget;

namespace eng {
class Scene;
}

class ModuleHealthFootForm : public Form {
public:
    // A new scene holding a new hoof screen (not used by the game).
    static eng::Scene* scene();

    // Hides the banner ad.
    ModuleHealthFootForm();
    ~ModuleHealthFootForm() override;

    bool init() override;
    // Form::onEnter, then the screen (first entry only), then the banner ad is hidden.
    void onEnter() override;

    void createUI();
    void prepareTools1();
    // Hides the overlay's click ring, slide hand and indicator; drops a pending hint.
    void cancelGuide();
    // The hint: a slide from the pliers to a random nail still in place.
    void onScheduleGuide(float);

    // Kept for completeness; the game does not call them.
    void showGuide(float delay);
    bool checkIsDirtyClean() const;
    void showGameResult() {}
    void canelOperation(eng::Ref*);
    void finishModuleWork(bool done);

    // ---- parts, for tests ----
    eng::ui::Widget* getRootNode() const { return _rootNode; }
    const std::vector<eng::ui::Widget*>& getNailTargets() const { return _nailTargets; }
    ItemWidget* getPliersTool() const { return _pliersTool; }

private:
    void scheduleHint(float delay);
    void pullNail(eng::ui::Widget* nail);
    // Calls the sub-window callback with `done` when set, keeping this form alive across it.
    void report(bool done);

    eng::ui::Widget* _rootNode = nullptr;
    std::vector<eng::ui::Widget*> _nailTargets;
    ItemWidget* _pliersTool = nullptr;
};
