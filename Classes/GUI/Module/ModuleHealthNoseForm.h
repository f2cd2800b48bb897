#pragma once
// The nose sub-screen of the health module (WINDOW_ID 40): the horse's nose close up with six
// nose monsters that pop up at random spots every 3 s and die on touch down. When the last one
// is gone the screen shows stars and, 1 s later, reports true once through the sub-window
// callback. It grants and saves nothing and never removes itself: the opener does.
//
// A monster keeps its state on its node: tag 1 alive, 0 dead; its kind (0..2, the picture) in
// the first NodeUserData integer. The 3 s cycle keeps running after success and finds nothing.
// The screen is built on its first entry into the scene (init only initialises the form).
// Ownership: the layout and monsters are children of the form; the template is retained by
// the form and released with it. Game thread only.

#include <vector>

#include "GUI/Module/CareSubScreen.h"
#include "engine/ui/Widget.h"

class ModuleHealthNoseForm : public CareSubScreen {
public:
    static constexpr int kMonsterCount = 6;
    static constexpr int kSpotCount = 8;
    static constexpr float kCycleSeconds = 3.0f;

    // A new scene holding a new nose screen (not used by the game).
    static eng::Scene* scene();

    // Hides the banner ad.
    ModuleHealthNoseForm();
    ~ModuleHealthNoseForm() override;

    void createUI() override;
    void prepareTools1();
    // Touch handler of every monster: acts on touch began only.
    void onTouchBugCallback(eng::Ref* sender, eng::ui::Widget::TouchEventType type);

    // Kept for completeness; the game does not call them.
    bool checkIsDirtyClean() const;

    // ---- parts, for tests ----
    const std::vector<eng::ui::Widget*>& getSpots() const { return _spots; }
    const std::vector<eng::ui::Widget*>& getMonsters() const { return _monsters; }
    const std::vector<eng::ui::Widget*>& getCycleMonsters() const { return _cycleMonsters; }

private:
    void runCycle();
    void noseClean();

    eng::ui::Widget* _nose = nullptr;
    eng::ui::Widget* _template = nullptr;  // retained
    std::vector<eng::ui::Widget*> _spots;
    std::vector<eng::ui::Widget*> _monsters;
    std::vector<eng::ui::Widget*> _cycleMonsters;
};
