#pragma once
// The horse choosing module (module 0, WINDOW_ID 34). Four horse buttons in a menu that is open
// at its laid-out place and hidden 120 to the right. Choosing a horse sends the one on show
// running off to the right while the chosen one runs in from the left (2 s); on arrival the
// info panel shows its base speed and equipment bonus, and one action button fits its state:
// use (owned, not current), buy (unlocked, not owned) or the level lock (locked, not owned).
// Using makes it the player's current horse; buying goes through the coin purchase and uses
// the horse at once; the level lock opens the level warning.
//
// Built by the hub only (see ModuleForm). Game thread only.

#include "GUI/Module/ModuleForm.h"

class ModuleHorseForm : public ModuleForm {
public:
    static constexpr const char* kLayoutFile = "ui/UI_Module_Horse.csb";
    static constexpr int kHorseZOrder = 90;
    // Time of a run-in or run-off.
    static constexpr float kRunSeconds = 2.f;
    // Tag of the run-in movement (a newer selection cancels it).
    static constexpr int kRunInActionTag = 0x4E0;

    ModuleHorseForm();
    ~ModuleHorseForm() override;
    void createUI() override;
    // Unlock level and price marks of the horse buttons.
    void refresh(eng::Ref* obj) override;
    // Red dots of the horse buttons.
    void refreshTips(eng::Ref* obj) override;

    // Shows horse `horseId`; nothing for an unknown id.
    void onSelectHorseCallback(int horseId);
    // Makes horse `horseId` the player's current horse; nothing (logged) unless it is an owned
    // horse of config/Horse.json. The buttons and the body follow only for the horse on show.
    void useHorse(int horseId);
    // The level warning (locked) or the coin purchase for horse `horseId`; nothing (logged) for
    // an unknown or owned horse.
    void onBuyHorseCallback(int horseId);
    // `atOnce` places the menu instead of sliding it.
    void showMenu(bool atOnce);
    void hideMenu(bool atOnce);

    int getSelectedHorseID() const { return _selectedHorseID; }
    eng::ui::Widget* getInfoPanel() const { return _infoPanel; }
    eng::ui::Widget* getSpeedText() const { return _speedText; }
    eng::ui::Widget* getEquipPlusText() const { return _equipPlusText; }
    eng::ui::Widget* getEquipSpeedText() const { return _equipSpeedText; }
    eng::ui::Widget* getUseButton() const { return _useButton; }
    eng::ui::Widget* getBuyButton() const { return _buyButton; }
    eng::ui::Widget* getLockButton() const { return _lockButton; }

private:
    void onArrived(bool ownedHorse);
    // Use, buy or level lock for the horse on show, by its owned flag, the level and the current
    // horse; the current horse gets its demand bubble.
    void fitActionButtons(bool ownedHorse);
    void enableDemand();
    // `action` runs 0.2 s after the tap with the horse on show at the tap.
    void setupActionButton(eng::ui::Widget* button, std::function<void()> atOnce,
                           std::function<void(int horseId)> action);
    static bool isOwned(int horseId);

    int _selectedHorseID = 0;
    eng::ui::Widget* _infoPanel = nullptr;
    eng::ui::Widget* _speedText = nullptr;
    eng::ui::Widget* _equipPlusText = nullptr;
    eng::ui::Widget* _equipSpeedText = nullptr;
    eng::ui::Widget* _useButton = nullptr;
    eng::ui::Widget* _buyButton = nullptr;
    eng::ui::Widget* _lockButton = nullptr;
};
