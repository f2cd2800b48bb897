/*
 * Feeds the current horse from a list of foods sorted by class. A class button or a food demand
 * opens the list, and onRowTouched checks level and stock before it starts the eating animation.
 * The animation reports back through onEatStage, which empties the manger step by step and finally
 * calls grant for the rewards. _mealFood ties these together: it holds the food being eaten, whose
 * portion is already missing from the shown stock but not yet from the saved one. grant or onExit
 * settles that portion, whichever comes first.
 */
#include "GUI/Module/ModuleFoodsForm.h"

#include <climits>
#include <cstdio>

#include "Core/GTools.h"
#include "Core/JorUtils.h"
#include "Core/NodeUserData.h"
#include "Core/SoundManage.h"
#include "Core/TaskTips.h"
#include "Entity/FoodItem.h"
#include "Entity/HorseData.h"
#include "Entity/ItemList.h"
#include "Entity/Player.h"
#include "GUI/Home/GameLayer.h"
#include "GUI/Home/ModuleID.h"
#include "GUI/Home/NavMenuForm.h"
#include "GUI/Home/RoleArmature.h"
#include "GUI/UIGuideForm.h"
#include "GUI/UIManager.h"
#include "GUI/WidgetTools.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/base/UserDefault.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"

namespace {

const char* const kLogTag = "ModuleFoodsForm";
constexpr int kStatusIdle = 2;
constexpr int kStatusEating = 3;
// Power must be above this to count as full: 99 still feeds, 100 does not.
constexpr int kFullPower = 99;
constexpr float kStageSeconds = 0.1f;
constexpr float kIdleDelay = 0.5f;
constexpr float kGuideDelay = 0.5f;
constexpr int kGuideFirstFood = 2005;
constexpr int kTutorialFood = 1;
const eng::Vec2 kMenuOpenOffset(-120.f, 0.f);
const eng::Color4B kBlack(0, 0, 0, 255);

// The rows' black outline, on text widgets only.
void outline(eng::ui::Widget* widget) {
    if (auto* label = dynamic_cast<eng::ui::Text*>(widget)) label->enableOutline(kBlack, 1);
}

BaseItem* foodOf(int id) { return ItemList::getInstance()->getFoodByID(id); }

void show(eng::Node* root, const char* name, bool visible) {
    if (eng::ui::Widget* w = gui::seek(root, name)) w->setVisible(visible);
}

}  // namespace

ModuleFoodsForm::ModuleFoodsForm() : ModuleForm(WINDOW_ID_MODULE_FOODS_FORM, true) {}

ModuleFoodsForm::~ModuleFoodsForm() = default;

void ModuleFoodsForm::createUI() {
    if (!createLayoutHead(kLayoutFile, true)) return;
    GTools* tools = GTools::getInstance();

    if (eng::ui::Widget* base = findWidget("Img_Manger_Base")) {
        // Places the manger at a fixed distance from the horse: the anchor's x is taken in world
        // space, shifted, then converted into the space of the manger's parent, which setPositionX
        // expects. The y of the result is ignored.
        float x = (_horseAnchor ? tools->toWorldPoint(_horseAnchor).x : 0.f) + kMangerOffsetX;
        eng::Vec2 local =
            base->getParent() ? base->getParent()->convertToNodeSpace(eng::Vec2(x, 0.f)) : eng::Vec2(x, 0.f);
        base->setPositionX(local.x);
    }
    _mangerFood = findWidget("Img_Manger_Food");
    if (_mangerFood) {
        // The laid-out position is stored as text before anything can move the node. A vertical
        // scale of 0 then shows the manger as empty.
        NodeUserData::setText(_mangerFood, jor::JorUtils::pointToString(_mangerFood->getPosition()));
        _mangerFood->setScaleY(0.f);
    }

    createItemListMenu(
        [this](eng::ui::Widget* button) {
            SoundManage::getInstance()->playSound(RES_SOUND_ID_BUTTON, false, false);
            onToolClassCallback(button->getTag());
            if (isGuideRunning()) {
                delayExecute(this, kGuideDelay, [this]() {
                    // The first row is looked up when the delay has passed, not at the tap, so the
                    // hint goes to whatever the list shows by then.
                    eng::ui::Widget* first =
                        (_listView && !_listView->getItems().empty()) ? _listView->getItems().front() : nullptr;
                    // Only the tutorial food feeds while the tutorial runs: a hint on any other
                    // class's first food could never be followed.
                    if (!first || first->getTag() != kTutorialFood) return;
                    registerGuideRect(kGuideFirstFood, first, _foodPanel);
                    nextGuide();
                });
            }
        },
        [this]() {
            // The list cannot be closed during the tutorial, as its hint points into it.
            if (isGuideRunning()) return;
            SoundManage::getInstance()->playSound(RES_SOUND_ID_BUTTON, false, false);
            hideMenu(false);
        });

    // The menu callback above reads this member when it runs, so setting it after
    // createItemListMenu is early enough.
    _foodPanel = findWidget("Panel_Food");
    _dragItem = findWidget("Img_Drag_Item");
    if (_dragItem) NodeUserData::setText(_dragItem, jor::JorUtils::pointToString(_dragItem->getPosition()));

    createHorseBody(kHorseZOrder, [this](int type) { onDemand(type); });
}

// For type 1 the y of the demand data is the wanted food's id, and the list opens at that food's
// class. Types 3, 4 and 5 are passed on as module ids, so 4 leads to the cleaning module. Any
// other type just makes the click sound.
void ModuleFoodsForm::onDemand(int type) {
    SoundManage::getInstance()->playSound(RES_SOUND_ID_BUTTON, false, false);
    if (type == 1) {
        if (!_roleArmature) return;
        FoodItem* food = ItemList::getInstance()->getFoodByID((int)_roleArmature->getDemandData().y);
        if (food) {
            onToolClassCallback(food->getItemClass());
        } else {
            ENG_LOGW(kLogTag, "demanded food %d is not in config/Food.json", (int)_roleArmature->getDemandData().y);
        }
    } else if (type == 3 || type == 4 || type == 5) {
        switchToModule(type);
    }
}

// Fills in what stays the same for a food; count and coin depend on the stock and are set by
// refresh. An unknown id leaves the row untouched.
void ModuleFoodsForm::fillRow(eng::ui::Widget* row, int foodId) {
    FoodItem* food = ItemList::getInstance()->getFoodByID(foodId);
    if (!food) return;
    row->setTag(foodId);
    if (eng::ui::Widget* icon = rowIcon(row)) {
        icon->setTouchEnabled(true);
        setIconTexture(icon, food->getUIIcon());
        icon->setTag(foodId);
        icon->addTouchEventListener(
            [this, icon](eng::Ref*, eng::ui::Widget::TouchEventType type) { onRowTouched(icon, type); });
    }
    eng::ui::Widget* lv = gui::seek(row, "Text_Unlock_Lv");
    gui::setText(lv, gui::format("Lv %d", food->getUnlockLevel()));
    outline(lv);
    outline(gui::seek(row, "Text_Number"));
    eng::ui::Widget* price = gui::seek(row, "Text_Unlock_Price");
    gui::setText(price, gui::format("%d", food->getPrice()));
    outline(price);
}

// Unlike the equipment list there is no "none" row, so the class's first food is the front row
// that the tutorial looks at.
void ModuleFoodsForm::onToolClassCallback(int classId) {
    std::vector<int> ids;
    for (FoodItem* food : ItemList::getInstance()->getFoodListByClass(classId)) ids.push_back(food->getItemID());
    showItemClass(
        classId, ids, [this](eng::ui::Widget* row, int id) { fillRow(row, id); }, [this]() { showMenu(false); });
}

void ModuleFoodsForm::showMenu(bool atOnce) {
    SoundManage::getInstance()->playSound(RES_SOUND_ID_FORM_OPEN, false, false);
    slideMenu(kMenuOpenOffset, atOnce ? 0.f : kSlideSeconds);
    // Locks the class buttons for a moment, so that a quick second tap does not open the list
    // again.
    for (eng::ui::Widget* button : _classButtons) delayEnableWidget(button, kTouchLockSeconds);
}

void ModuleFoodsForm::hideMenu(bool atOnce) { closeItemListMenu(atOnce); }

void ModuleFoodsForm::refresh(eng::Ref* /*obj*/) {
    refreshListRows(foodOf, [this](eng::ui::Widget* row, BaseItem* item) {
        // Uses the stock without the portion being eaten: with 1 saved and that one in the manger,
        // n is 0 and the row shows the coin in place of "X1".
        const int n = stockLeft(static_cast<FoodItem*>(item));
        gui::setText(row, "Text_Number", gui::format("X%d", n));
        show(row, "Text_Number", n >= 1);
        show(row, "Img_Coin_Icon", n < 1);
    });
}

void ModuleFoodsForm::refreshTips(eng::Ref* /*obj*/) {
    refreshItemTips(
        [](int classId) {
            const std::vector<FoodItem*> foods = ItemList::getInstance()->getFoodListByClass(classId);
            return std::vector<BaseItem*>(foods.begin(), foods.end());
        },
        foodOf);
}

bool ModuleFoodsForm::blocksLeaving() const { return _roleArmature && _roleArmature->getStatus() == kStatusEating; }

// Leaving in mid-meal still costs the portion: with 3 saved and 2 shown, 2 are saved here. Without
// this the eaten portion would be back in stock. Clearing _mealFood keeps a later grant from
// taking it a second time.
void ModuleFoodsForm::onExit() {
    if (_mealFood) {
        if (FoodItem* food = ItemList::getInstance()->getFoodByID(_mealFood)) food->subFoodNumber(1);
        _mealFood = 0;
    }
    ModuleForm::onExit();
}

// _mealFood is 0 while no portion is owed, and the saved count then stands as it is.
int ModuleFoodsForm::stockLeft(FoodItem* food) const {
    const int saved = food->getFoodItemCount();
    return food->getItemID() == _mealFood ? saved - 1 : saved;
}

void ModuleFoodsForm::onRowTouched(eng::ui::Widget* icon, eng::ui::Widget::TouchEventType type) {
    FoodItem* food = ItemList::getInstance()->getFoodByID(icon->getTag());
    if (!food) return;
    // During the tutorial other foods are ignored before their tips, warnings or purchases come
    // into play.
    if (isGuideRunning() && food->getItemID() != kTutorialFood) {
        icon->setPropagateTouchEvents(false);
        return;
    }
    TaskTips* tips = TaskTips::getInstance();
    if (tips->hasTaskTips(food->getItemKey())) tips->readTaskTips(food->getItemKey());

    // The pop-ups open on the touch's beginning; the icon is locked from then on, so the rest
    // of that touch must not open them a second time.
    const bool began = type == eng::ui::Widget::TouchEventType::BEGAN;
    if (Player::getInstance()->getLv() < food->getUnlockLevel()) {
        if (!began) return;
        delayEnableWidget(icon, kTouchLockSeconds);
        openLevelWarning(MODULE_ID_FOODS, food->getItemID(), kActionDelay);
        return;
    }
    // Below 1, not only 0: a negative saved stock must not feed for free.
    if (stockLeft(food) < 1) {
        if (!began) return;
        delayEnableWidget(icon, kTouchLockSeconds);
        openCoinPurchase(MODULE_ID_FOODS, food->getItemID(), [this](bool done) {
            if (done) refresh(nullptr);
        });
        return;
    }
    // Feeding waits for the end of the touch, unlike the pop-ups above.
    if (type != eng::ui::Widget::TouchEventType::ENDED) return;

    icon->setVisible(true);
    // Undoes the switch-off that the tutorial branch above may have left on this icon.
    icon->setPropagateTouchEvents(true);
    if (_dragItem && _dragItem->getParent()) {
        // The touch point is in world coordinates and the position in those of the parent, hence
        // the conversion.
        _dragItem->setPosition(_dragItem->getParent()->convertToNodeSpace(icon->getTouchEndPosition()));
    }
    // The tutorial's meal is fed even to a full horse (a new horse starts full), so the tutorial
    // cannot get stuck on it.
    const bool tutorialMeal = isGuideRunning() && food->getItemID() == kTutorialFood;
    if (!_roleArmature || _roleArmature->getStatus() == kStatusEating) {
        // still eating: nothing fed
    } else if (!tutorialMeal && Player::getInstance()->getHorseData()->getPowerValue() > kFullPower) {
        showFloatingNotice("Power is full!", false);
    } else {
        if (_mangerFood) {
            if (auto* manger = dynamic_cast<eng::ui::ImageView*>(_mangerFood)) {
                manger->loadTexture(food->getAniIcon(), eng::ui::TextureResType::LOCAL);
            }
            // The manger is filled before the animation starts, since its stages shrink it from
            // full height; a refused start empties it again below.
            _mangerFood->setScaleY(1.f);
        }
        // A horse that cannot start eating (not idle) keeps the food in stock. The portion is
        // shown as taken from now on, but saved as taken only with the meal's grant.
        if (playEatAnimation(food->getItemID())) {
            // Set before the refresh below, which then shows the count one lower at once.
            _mealFood = food->getItemID();
        } else if (_mangerFood) {
            _mangerFood->setScaleY(0.f);
        }
        refresh(nullptr);
        SoundManage::getInstance()->playSound(RES_SOUND_ID_CARE_DONE, false, false);
    }
    // Runs after each of the outcomes above, so the dragged picture is put away even when nothing
    // was fed.
    if (_dragItem) restoreAndDisableWidget(_dragItem, 0.f);
    if (auto* guideForm = UIManager::getInstance()->findFormAs<UIGuideForm>(WINDOW_ID_UI_GUIDE_FORM)) {
        guideForm->hideTrack();
    }
    SoundManage::getInstance()->playSound(RES_SOUND_ID_TOOL_BACK, false, false);
}

// Returns true when the horse has started to eat, which it can do from the idle status alone. The
// food's id travels with the callback, so the reward belongs to the food served, whatever the list
// shows later. The tutorial moves on only after a real start.
bool ModuleFoodsForm::playEatAnimation(int foodId) {
    if (!_roleArmature) return false;
    if (_roleArmature->getStatus() != kStatusIdle) {
        ENG_LOGW(kLogTag, "_roleArmature->getStatus()=%d", _roleArmature->getStatus());
        return false;
    }
    _roleArmature->playEatAnimation([this, foodId](int stage) { onEatStage(foodId, stage); });
    SoundManage::getInstance()->playSound(RES_SOUND_ID_HORSE_EAT, false, false);
    SoundManage::getInstance()->playSound(RES_SOUND_ID_VOICE_EAT, false, false);
    nextGuide();
    return true;
}

// Stages 1, 2 and 3 shrink the food to 90 %, 50 % and nothing, each over 0.1 s. Stage 0 is the end
// of the meal and goes to grant. The starting value -1 never reaches the action, because the cases
// that leave it unset return.
void ModuleFoodsForm::onEatStage(int foodId, int stage) {
    float scaleY = -1.f;
    switch (stage) {
        case 1: scaleY = 0.9f; break;
        case 2: scaleY = 0.5f; break;
        case 3: scaleY = 0.0f; break;
        case 0: grant(foodId); return;
        default: return;
    }
    if (_mangerFood) _mangerFood->runAction(eng::ScaleTo::create(kStageSeconds, 1.0f, scaleY));
}

void ModuleFoodsForm::grant(int foodId) {
    RoleArmature* body = _roleArmature;
    // Scheduled before the lookup below can return, so the horse goes back to idle even when the
    // food has no record.
    delayExecute(this, kIdleDelay, [body]() { body->playIdleAnimation(); });
    if (_mangerFood) {
        // A shrinking step that is still running would go on changing the scale after it is set to
        // 0.
        _mangerFood->stopAllActions();
        _mangerFood->setScaleY(0.f);
    }
    // Compared before the reset. If onExit has already settled the portion, _mealFood is 0 and
    // nothing more is taken.
    const bool portionOwed = _mealFood == foodId;
    _mealFood = 0;
    FoodItem* food = ItemList::getInstance()->getFoodByID(foodId);
    if (!food) return;
    int exps = food->getExps();
    if (exps < 0) {
        // Experience is never taken away by a meal.
        ENG_LOGW(kLogTag, "config/Food.json: food %d has Exps %d; taken as 0", foodId, exps);
        exps = 0;
    }
    // Declared outside the block because the navigation bar needs it after the batch has closed.
    bool levelUp = false;
    {
        // The met demand, the portion eaten, the experience and the power are one save: a kill
        // part-way must not keep the portion taken or the demand gone without the rest.
        eng::UserDefault::Batch batch;
        body->finishDemand(1, foodId);
        eng::Vec2 demand = body->getDemandData();
        // x is the demand's type and y the food's id; both must match for the experience to
        // double.
        const bool doubled = (int)demand.x == 1 && (int)demand.y == food->getItemID();
        // Doubling above INT_MAX / 2 would overflow a signed int, so the result stops at INT_MAX;
        // 15 simply becomes 30.
        if (doubled) exps = exps > INT_MAX / 2 ? INT_MAX : exps * 2;
        if (portionOwed) food->subFoodNumber(1);
        Player* player = Player::getInstance();
        levelUp = player->addExps(exps);
        player->addPower(food->getPower());
    }
    // The experience has been added by now, so a missing bar costs the animation and nothing else.
    if (auto* nav = UIManager::getInstance()->findFormAs<NavMenuForm>(WINDOW_ID_NAV_MENU_FORM)) {
        nav->addGameExps(exps, levelUp, 1, nullptr);
    } else {
        ENG_LOGW(kLogTag, "no navigation bar: %d exps granted without the animation", exps);
    }
    // The tutorial's second step for a meal; the first was taken in playEatAnimation when the
    // horse began to eat.
    nextGuide();
}
