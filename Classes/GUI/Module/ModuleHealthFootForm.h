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

#include "GUI/Module/CareSubScreen.h"

class ItemWidget;

class ModuleHealthFootForm : public CareSubScreen {
public:
    // A new scene holding a new hoof screen (not used by the game).
    static eng::Scene* scene();

    // Hides the banner ad.
    ModuleHealthFootForm();
    ~ModuleHealthFootForm() override;

    void createUI() override;
    void prepareTools1();
    // Hides the overlay's click ring, slide hand and indicator; drops a pending hint.
    void cancelGuide();
    // The hint: a slide from the pliers to a random nail still in place.
    void onScheduleGuide(float);

    // Kept for completeness; the game does not call them.
    void showGuide(float delay);
    bool checkIsDirtyClean() const;
    // Drops the hint, then reports `done` (see CareSubScreen).
    void finishModuleWork(bool done) override;

    // ---- parts, for tests ----
    const std::vector<eng::ui::Widget*>& getNailTargets() const { return _nailTargets; }
    ItemWidget* getPliersTool() const { return _pliersTool; }

private:
    void scheduleHint(float delay);
    void pullNail(eng::ui::Widget* nail);

    std::vector<eng::ui::Widget*> _nailTargets;
    ItemWidget* _pliersTool = nullptr;
};
