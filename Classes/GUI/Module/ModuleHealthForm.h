#pragma once
// The health module of the care hub (WINDOW_ID 38, ModuleID 5), built by the hub only.
//
// The current horse stands with its own dirt and wound pictures off; over it lies
// "ui/Node_Horse_Cure.csb" with swellings, wound dirt, two hooves and the nose. Four tools:
// the ice pack (item 5) cools a swelling (HealthValue1 +5, 3.2 s after it reaches it), the
// wound tool (item 6) knocks wound dirt off in two blows (HealthValue2 +7), the pliers (item 8)
// open the hoof sub-screen and the magnifier (item 9) the nose sub-screen; a sub-screen that
// reports success raises HealthValue3 (+13) or HealthValue4 (+25). Gains follow applyCareGain.
// Swellings and wound dirt are chosen once, when the module is built; hooves and nose are
// always there.
//
// Sub-screens are children of this module at z 99 while the menu is hidden; the module removes
// one when it reports. Game thread only.

#include <vector>

#include "GUI/Module/CareTools.h"
#include "GUI/Module/ModuleForm.h"

class ItemWidget;

class ModuleHealthForm : public ModuleForm {
public:
    static constexpr int kSubScreenZOrder = 99;
    // Tag of a hoof or nose target's circle hint.
    static constexpr int kCircleHintTag = 1000;

    ModuleHealthForm();
    ~ModuleHealthForm() override;

    // Nothing: the spots follow the care values only when the hub builds the module again.
    void refresh(eng::Ref* obj) override;

    void createUI() override;
    void initTools();
    void setLocalImageZOderTop(int index);
    void cancelGuide();

    // Kept for completeness; the game does not call them.
    bool checkIsDirtyClean() const { return true; }
    void nextStep() {}
    void onScheduleGuide(float) {}
    void showGuide(float) { cancelGuide(); }

    // The well-done board on the owner; its closing turns the demand bubble on again.
    void showGameOver();

    // ---- parts, for tests ----
    eng::ui::Widget* getOverlayNode() const { return _overlayNode; }
    const std::vector<eng::ui::Widget*>& getIceLumpTargets() const { return _iceLumpTargets; }
    const std::vector<eng::ui::Widget*>& getWoundTargets() const { return _woundTargets; }
    const std::vector<eng::ui::Widget*>& getFootTargets() const { return _footTargets; }
    const std::vector<eng::ui::Widget*>& getNoseTargets() const { return _noseTargets; }
    ItemWidget* getIcePackTool() const { return _icePackTool; }
    ItemWidget* getWoundTool() const { return _woundTool; }
    ItemWidget* getPliersTool() const { return _pliersTool; }
    ItemWidget* getMagnifierTool() const { return _magnifierTool; }
    // The open sub-screen, or null.
    Form* getSubScreen() const { return _subScreen; }

private:
    void onToolPicked(int index);
    void addCircleHint(eng::ui::Widget* target);
    void showTargets(const std::vector<eng::ui::Widget*>& targets, bool onlyLive);
    void hideTargets(const std::vector<eng::ui::Widget*>& targets);
    void onIcePackFinished(ItemWidget* tool);
    // Opens `screen` (initialised) over the module; its report of true grants `value`.
    void openSubScreen(Form* screen, ItemWidget* tool, CareValue value, int step, int divisor);
    void onSubScreenDone(ItemWidget* tool, CareValue value, int step, int divisor);

    eng::ui::Widget* _overlayNode = nullptr;
    eng::ui::Widget* _iceLumpPanel = nullptr;
    eng::ui::Widget* _woundPanel = nullptr;
    eng::ui::Widget* _footPanel = nullptr;
    eng::ui::Widget* _nosePanel = nullptr;
    std::vector<eng::ui::Widget*> _iceLumpTargets;
    std::vector<eng::ui::Widget*> _woundTargets;
    std::vector<eng::ui::Widget*> _footTargets;
    std::vector<eng::ui::Widget*> _noseTargets;
    ItemWidget* _icePackTool = nullptr;
    ItemWidget* _woundTool = nullptr;
    ItemWidget* _pliersTool = nullptr;
    ItemWidget* _magnifierTool = nullptr;
    Form* _subScreen = nullptr;  // child while open
};
