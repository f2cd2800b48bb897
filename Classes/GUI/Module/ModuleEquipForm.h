#pragma once
// The equipment module (module 2, WINDOW_ID 35): four equipment classes (reins, saddle,
// stirrups, leggings) in a sliding item list, each with a "none" row first. An owned item (or
// none) is fitted into the current horse's slot of the open class (class c -> slot c + 1) and
// saved at once; a change of the equipment speed bonus floats up as "Speed  +%d" / "Speed  -%d".
// Locked items open the level warning, unowned ones the coin purchase, after which the bought
// item is fitted at once. Ownership is the boolean saved under the item's ItemKey.
//
// Built by the hub only (see ModuleForm). Game thread only.

#include "GUI/Module/ModuleForm.h"
#include "engine/ui/Widget.h"

class ModuleEquipForm : public ModuleForm {
public:
    static constexpr const char* kLayoutFile = "ui/UI_Module_Equip.csb";
    static constexpr int kHorseZOrder = 90;

    ModuleEquipForm();
    ~ModuleEquipForm() override;
    void createUI() override;
    // Lock, price and owned state of every equipment row (the "none" row is left alone).
    void refresh(eng::Ref* obj) override;
    void refreshTips(eng::Ref* obj) override;

    // Fills the list ("none" row, then the items of `classId`) and opens the menu.
    void onToolClassCallback(int classId);
    // Fits equipment `equipId` (0: none) into the slot of the open class, saves, redraws the
    // horse and the speed texts and shows the bonus change. Nothing changes while no class
    // is open.
    void onToolItemCallback(int equipId);
    void showMenu(bool atOnce);
    void hideMenu(bool atOnce);

    eng::ui::Widget* getSpeedText() const { return _speedText; }
    eng::ui::Widget* getEquipSpeedText() const { return _equipSpeedText; }
    // findRow (ModuleForm): the row of an equipment id, 0 for the "none" row.

private:
    void onRowTouched(eng::ui::Widget* icon, eng::ui::Widget::TouchEventType type);
    void fillRow(eng::ui::Widget* row, int equipId);
    void showSpeeds();

    eng::ui::Widget* _speedText = nullptr;
    eng::ui::Widget* _equipSpeedText = nullptr;
};
