#pragma once
// The cleaning module of the care hub (WINDOW_ID 37, ModuleID 4), built by the hub only.
//
// The current horse stands with its own dirt pictures off; over it lies "ui/Node_Horse_Cleaning.csb"
// with foam bubbles, dirt, mud and hair. Four tools in the right-hand menu act on them: the
// sponge (item 1) lathers clean bubbles (CleaningValue1 +1), the wash tool (item 2) rinses
// lathered bubbles (no gain) and dirt (CleaningValue2 +3), the brush (item 3) scrubs mud
// (CleaningValue3 +5), the hair tool (item 4) takes hair off (CleaningValue4 +4); each gain
// follows applyCareGain. A bubble's opacity is its state: 0 clean, above 0 lathered.
// Dirt, mud and hair spots are chosen once, when the module is built.
//
// Ownership: targets are widgets of the overlay (children of `_rootNode`); tools are children
// of their menu placeholders. Timed work runs on the module's nodes. Game thread only.

#include <vector>

#include "GUI/Module/ModuleForm.h"

class ItemWidget;

class ModuleCleaningForm : public ModuleForm {
public:
    ModuleCleaningForm();
    ~ModuleCleaningForm() override;

    // Nothing: the spots follow the care values only when the hub builds the module again.
    void refresh(eng::Ref* obj) override;

    void createUI() override;
    void initTools();
    // Button "Img_Item_<index + 1>" gets local z order 1, the others 0.
    void setLocalImageZOderTop(int index);
    // Hides the tutorial overlay's click ring, slide hand and indicator; drops scheduled callbacks.
    void cancelGuide();

    // Kept for completeness; the game does not call them.
    bool checkIsDirtyClean() const { return true; }
    void nextStep() {}
    void showGuide(float) {}
    bool onScheduleGuide(float);

    // The well-done board on the owner; its closing turns the demand bubble on again.
    void showGameOver();

    // ---- parts, for tests ----
    eng::ui::Widget* getOverlayNode() const { return _overlayNode; }
    const std::vector<eng::ui::Widget*>& getBubbleTargets() const { return _bubbleTargets; }
    const std::vector<eng::ui::Widget*>& getDirtyTargets() const { return _dirtyTargets; }
    const std::vector<eng::ui::Widget*>& getMudTargets() const { return _mudTargets; }
    const std::vector<eng::ui::Widget*>& getHairTargets() const { return _hairTargets; }
    ItemWidget* getSpongeTool() const { return _spongeTool; }
    ItemWidget* getWashTool() const { return _washTool; }
    ItemWidget* getBrushTool() const { return _brushTool; }
    ItemWidget* getHairTool() const { return _hairTool; }

private:
    void onToolPicked(int index);
    // A finished dirt, mud or hair spot: done for this build (also when a flying tool left
    // its tag alone), and a tool that hid itself on arrival comes home.
    void finishSpot(ItemWidget* tool, eng::ui::Widget* spot);

    eng::ui::Widget* _overlayNode = nullptr;
    eng::ui::Widget* _hairPanel = nullptr;
    eng::ui::Widget* _dirtyPanel = nullptr;
    eng::ui::Widget* _mudPanel = nullptr;
    eng::ui::Widget* _waterPanel = nullptr;
    eng::ui::Widget* _bubblePanel = nullptr;
    std::vector<eng::ui::Widget*> _hairTargets;
    std::vector<eng::ui::Widget*> _dirtyTargets;
    std::vector<eng::ui::Widget*> _mudTargets;
    std::vector<eng::ui::Widget*> _bubbleTargets;
    ItemWidget* _spongeTool = nullptr;
    ItemWidget* _washTool = nullptr;
    ItemWidget* _brushTool = nullptr;
    ItemWidget* _hairTool = nullptr;
};
