#pragma once
// The race page, module 3 of the care hub (WINDOW_ID 41). The selected horse stands on it with
// its demand bubble; the map panel opens the map board, which grows out of the panel over the
// page while the navigation bar is hidden, and closing the board brings the bar back. The page
// starts the race tutorial steps 8 (after the training track) and 10 (after track 2), and on
// tutorial event 1001 hands out equipment 1.
//
// Built by the care hub (GameLayer::showModule): construct, init(); the hub is its owner and
// holds it at z order 1. The board lives in a holder node on the page until it is closed or the
// hub switches module or scene.
// Game thread only.

#include "GUI/Form.h"

class RoleArmature;

namespace eng {
namespace ui {
class Widget;
}
}  // namespace eng

class ModuleRaceForm : public Form {
public:
    static constexpr const char* kLayoutFile = "ui/UI_Module_Race.csb";
    static constexpr int kGuideMapPanelItem = 4004;
    static constexpr int kGuideEventFirstEquip = 1001;
    static constexpr int kFirstEquipID = 1;
    static constexpr int kHorseZOrder = 90;
    static constexpr int kBoardZOrder = 99;
    static constexpr float kBoardGrowSeconds = 0.2f;

    // Initialised and autoreleased; null when the layer fails.
    static ModuleRaceForm* create();

    // Tips flag on; observes "ENotify_Guide_Event".
    ModuleRaceForm();
    ~ModuleRaceForm() override;

    bool init() override;
    // Hides the tutorial's click ring.
    void onExit() override;

    void createUI();
    // The map panel's touch handler.
    void onTouchSelectMapCallback(eng::Ref* sender, int touchType);
    // "ENotify_Guide_Event": the object is an eng::Integer event id; only 1001 acts.
    void guideEvent(eng::Ref* obj);

    // ---- state, for tests ----
    eng::Node* getRootWidget() const { return _root; }
    RoleArmature* getRoleArmature() const { return _roleArmature; }
    // The holder of the open map board; null when it is closed.
    eng::Node* getBoardHolder() const { return _boardHolder; }

private:
    void onDemand(int type);

    eng::Node* _root = nullptr;
    RoleArmature* _roleArmature = nullptr;  // child of _root
    eng::Node* _boardHolder = nullptr;      // child of the page while the board is open
};
