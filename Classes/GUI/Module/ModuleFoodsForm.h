#pragma once
// The feeding module (module 1, WINDOW_ID 36): four food classes in a sliding item list; a tap
// on a food in stock feeds the current horse, which eats in stages while the manger empties.
// When the meal ends the horse's food demand is met and the portion taken from the stock, the
// food's experience (doubled for the demanded food) and its power are saved together; the
// navigation bar shows the experience. From the tap on, the list shows the stock without the
// portion being eaten. Locked foods open the level warning, foods out of stock the coin
// purchase.
//
// Built by the hub only (see ModuleForm). Game thread only.

#include "GUI/Module/ModuleForm.h"
#include "engine/ui/Widget.h"

class FoodItem;

class ModuleFoodsForm : public ModuleForm {
public:
    static constexpr const char* kLayoutFile = "ui/UI_Module_Foods.csb";
    static constexpr int kHorseZOrder = 50;
    // The manger sits this far to the right of the horse.
    static constexpr float kMangerOffsetX = 250.f;

    ModuleFoodsForm();
    ~ModuleFoodsForm() override;
    void createUI() override;
    // Stock, lock and price of every row.
    void refresh(eng::Ref* obj) override;
    // Red dots of the class buttons and rows.
    void refreshTips(eng::Ref* obj) override;
    // While the horse eats: the meal is paid for and granted only when it ends.
    bool blocksLeaving() const override;
    // Leaving while the horse eats ends the meal without its grant: the portion stays taken.
    void onExit() override;

    // Fills the list with the foods of `classId` and opens the menu; nothing when shown already.
    void onToolClassCallback(int classId);
    // `atOnce` places the menu instead of sliding it (the game always slides).
    void showMenu(bool atOnce);
    void hideMenu(bool atOnce);
    // Starts the meal of food `foodId`; false (logged) when the horse is not idle.
    bool playEatAnimation(int foodId);

    eng::ui::Widget* getMangerFood() const { return _mangerFood; }
    eng::ui::Widget* getDragItem() const { return _dragItem; }
    // findRow (ModuleForm): the row built for a food id.

private:
    void onRowTouched(eng::ui::Widget* icon, eng::ui::Widget::TouchEventType type);
    void onEatStage(int foodId, int stage);
    void grant(int foodId);
    void onDemand(int type);
    void fillRow(eng::ui::Widget* row, int foodId);
    // The stock the player still has: the saved count, less the portion in the manger.
    int stockLeft(FoodItem* food) const;

    eng::ui::Widget* _mangerFood = nullptr;
    eng::ui::Widget* _dragItem = nullptr;
    eng::ui::Widget* _foodPanel = nullptr;
    int _mealFood = 0;  // the food being eaten whose portion is not saved as taken yet; 0 none
};
