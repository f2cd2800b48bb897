#pragma once
// ModuleForm: what the hub's care modules (horses, foods, equipment, cleaning, health) share.
//
// A module is built by the hub only: constructor (no arguments in the concrete class), then
// init(), which runs Form::init() and, when that succeeds, createUI(); the hub then sets itself
// as owner (getOwnerForm) and adds the module at z order 1. While the module exists it observes
// "ENotify_Refresh" with refresh(); modules that show new-item red dots pass `withTips` so that
// Form observes "ENotify_RefreshTips" while the module is in the scene.
//
// The helpers below are the common pieces of createUI (layout head, horse body, the sliding
// menu and its item list), the demand routing, the floating notice, the level-warning and
// coin-purchase pop-ups, the head and overlay of the care screens and the tutorial registration. Widgets they look for
// may be missing from a broken layout: every helper logs (file, widget) and skips what it cannot find.
//
// Ownership: `_rootNode` and the horse body are children of the form; `_rowTemplate` is held
// (retained) by the form and released in the destructor. Timed work (slides, delays) runs as
// actions on the module's own nodes and dies with them. Game thread only; units are seconds and
// design points.

#include <functional>
#include <string>
#include <vector>

#include "GUI/Form.h"
#include "GUI/Module/CareTools.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

class BaseItem;
class RoleArmature;
class UIGuideDialog;
class GameLayer;

namespace eng {
class Node;
namespace ui {
class Widget;
class ListView;
}  // namespace ui
}  // namespace eng

class ModuleForm : public Form {
public:
    // Time of every menu slide.
    static constexpr float kSlideSeconds = 0.5f;
    // How long a touched widget stays untouchable.
    static constexpr float kTouchLockSeconds = 0.5f;
    // Delay between a touch and the action it starts (buttons, level warning).
    static constexpr float kActionDelay = 0.2f;
    // Z order of pop-ups on the hub and of the floating notice on the module.
    static constexpr int kPopupZOrder = 10;
    static constexpr int kNoticeZOrder = 99;
    // Colours of the floating notice.
    static const eng::Color4B kLossColor;
    static const eng::Color4B kGainColor;

    // Removes the refresh observer, schedules the texture purge, releases the row template.
    ~ModuleForm() override;

    // Form::init, then createUI. False only when Form::init fails.
    bool init() override;
    // Builds the module's screen; called once by init.
    virtual void createUI() = 0;

    // The class shown in the item list, -1 while the menu is closed (list modules).
    int getCurrentClass() const { return _currentClass; }
    eng::ui::Widget* getRootNode() const { return _rootNode; }
    eng::ui::Widget* getMenuPanel() const { return _menuPanel; }
    eng::ui::ListView* getListView() const { return _listView; }
    RoleArmature* getRoleArmature() const { return _roleArmature; }
    const std::vector<eng::ui::Widget*>& getClassButtons() const { return _classButtons; }
    // The menu's laid-out position (its NodeUserData text); zero before the layout head ran.
    eng::Vec2 getMenuHome() const;
    // The row tagged `tag` in the item list (the item's id; 0 for an equipment "none" row), or null.
    eng::ui::Widget* findRow(int tag) const;

    // The hub owning this module, or null when the owner is not one.
    GameLayer* getOwnerHub() const;
    // The tutorial runner of the hub (window 32), or null.
    static UIGuideDialog* getGuideDialog();
    // Whether a tutorial runs now.
    static bool isGuideRunning();
    // The current guide item's id, 0 when there is none.
    static int currentGuideItemID();

protected:
    // `withTips`: Form's new-item tips flag.
    ModuleForm(WINDOW_ID id, bool withTips);

    // ---- layout head ----
    // Loads `file` as `_rootNode` (child of the form), hides "Img_Horse", "Img_Horse_Test" and,
    // with `hideFileNode`, "FileNode_1"; z orders "Img_Bg" 0, "Panel_Game" 10, "Panel_UI" 99;
    // scales "Img_Bg" to the screen; pins "Panel_Menu" to the right edge and stores its
    // position; keeps "Img_Horse" as `_horseAnchor`. False (logged) when the file cannot be
    // loaded: the module then shows nothing.
    bool createLayoutHead(const std::string& file, bool hideFileNode);
    // The named widget below `_rootNode`; null (logged once with the layout file) when absent.
    eng::ui::Widget* findWidget(const std::string& name);
    eng::ui::Widget* findWidgetIn(eng::Node* root, const std::string& name);

    // ---- horse body ----
    // The current horse's body on the anchor at z order `z`, idle, demand bubble on with
    // `onDemand`, the bubble shown 2 s later. Null (logged) when the body cannot be built.
    RoleArmature* createHorseBody(int z, std::function<void(int)> onDemand);
    // The routing of the equipment, cleaning and health modules: logs the type, then food (1)
    // opens the feeding module, 3, 4 and 5 their modules, other types nothing.
    void routeDemand(int type);
    // GameLayer::showMainModule on the owner, so the navigation bar's tab follows; logged and
    // ignored when the owner is not a hub.
    void switchToModule(int moduleId);

    // ---- menu slide ----
    // Stops the menu's actions, then moves it to home + `offset` over `seconds` (at once when
    // seconds <= 0); `done` runs on arrival (at once when placed).
    void slideMenu(const eng::Vec2& offset, float seconds, std::function<void()> done = nullptr);

    // ---- item-list menu (feeding, equipment) ----
    // Finds "Img_Item_1".."Img_Item_4" in the menu (tags 0..3, touch on, `onClassTouched`
    // with the button on touch ended), "ListView_1" with its "Panel_Row" taken out as the
    // retained template (scroll bar off), and "Img_Close" (touch on, `onClose` on touch ended).
    void createItemListMenu(std::function<void(eng::ui::Widget*)> onClassTouched, std::function<void()> onClose);
    // Empties the list, sets `_currentClass`, then clones one row per id through `fillRow`.
    // Returns false (nothing done) when `classId` is already shown.
    bool rebuildList(int classId, const std::vector<int>& ids,
                     std::function<void(eng::ui::Widget* row, int id)> fillRow);
    // After a rebuild: list to its bottom, 0.2 s later a 0.5 s eased scroll to the top.
    void scrollListIn();
    // Class button scales: 1.2 for `_currentClass`, 1.0 for the others.
    void scaleClassButtons();
    // Opening of a class: rebuildList, then scrollListIn, `openMenu`, scaleClassButtons,
    // refresh and refreshTips. Nothing when `classId` is already shown.
    void showItemClass(int classId, const std::vector<int>& ids,
                       std::function<void(eng::ui::Widget* row, int id)> fillRow,
                       const std::function<void()>& openMenu);
    // Closing of the item-list menu: sound 52, `_currentClass` -1, menu home over 0.5 s,
    // class buttons untouchable for 0.5 s at scale 1.0. `atOnce`: only `_currentClass` -1 and
    // the menu placed home, silently.
    void closeItemListMenu(bool atOnce = false);
    // Lock state of every row whose tag `itemOf` knows: all row parts hidden but "Img_Icon";
    // below the item's unlock level "Text_Unlock_Lv" and "Img_Lock" shown, otherwise
    // `onUnlocked` decides (it gets the item `itemOf` gave).
    void refreshListRows(const std::function<BaseItem*(int id)>& itemOf,
                         const std::function<void(eng::ui::Widget* row, BaseItem* item)>& onUnlocked);
    // Red dots: a class button shows "Img_RedDot" when a key of its class is a tip; each row
    // of the list shows its own dot for the key `keyOfRow` gives (rows giving "" are skipped).
    void refreshListTips(const std::function<std::vector<std::string>(int classId)>& keysOfClass,
                         const std::function<std::string(eng::ui::Widget* row)>& keyOfRow);
    // refreshListTips keyed by ItemKey: `itemsOfClass` lists a class's items, `itemOf` gives the
    // item of a row's tag (null: the row is skipped).
    void refreshItemTips(const std::function<std::vector<BaseItem*>(int classId)>& itemsOfClass,
                         const std::function<BaseItem*(int id)>& itemOf);
    // Gives an icon `file` at the picture's own size; a picture that cannot be loaded keeps
    // the icon's laid-out size so the row stays touchable.
    static void setIconTexture(eng::ui::Widget* icon, const std::string& file);
    // The row widget "Img_Icon" of a row.
    eng::ui::Widget* rowIcon(eng::ui::Widget* row);

    // ---- notices and pop-ups ----
    // The floating notice: centred, z 99, rises 100 in 1 s and removes itself.
    eng::Node* showFloatingNotice(const std::string& text, bool gain);
    // The level warning for (module, item) on the hub at z 10, after `delay` seconds (an
    // action on this module; 0 opens at once). Like the coin purchase, it opens nothing while a
    // level warning or coin purchase is still on screen.
    void openLevelWarning(int moduleId, int itemId, float delay);
    // The coin purchase for (module, item) on the hub at z 10; `onDone` is its sub-window
    // callback.
    void openCoinPurchase(int moduleId, int itemId, std::function<void(bool)> onDone);

    // ---- care screens (cleaning, health) ----
    // createLayoutHead(`file`, no FileNode hiding), then: "Img_Back" hidden and touchable (press
    // effect and sound 50 on touch began; on touch ended locked 0.5 s, the four care values
    // from `firstValue` set to 0, the player saved, "ENotify_Refresh" posted), laid out and
    // registered for guide item `guideBack`; the horse anchor hidden; prepareToolButtons on the
    // menu; the body at `horseZ` with skin, dirt and wound pictures off, routed by routeDemand.
    // False when the layout cannot be loaded.
    bool createCareHead(const std::string& file, int guideBack, CareValue firstValue, int horseZ);
    // The overlay layout `file` on the horse anchor's place at z `z` below `_rootNode`, its own
    // "Img_Horse" hidden. Null (logged) when it cannot be loaded.
    eng::ui::Widget* loadCareOverlay(const std::string& file, int z);
    // The well-done board (showCareGameOver) whose demand bubble routes food, cleaning and
    // health demands to their modules.
    void openCareGameOver();

    // ---- tutorial ----
    // Registers `target`'s world rectangle for guide item `guideId` (slide-to: `slideTo`'s
    // world rectangle, zero without it). Nothing without a runner or a target.
    void registerGuideRect(int guideId, eng::Node* target, eng::Node* slideTo = nullptr);
    // UIGuideDialog::next when a tutorial runs.
    static void nextGuide();

    std::string _layoutFile;
    eng::ui::Widget* _rootNode = nullptr;
    eng::ui::Widget* _menuPanel = nullptr;
    eng::ui::Widget* _horseAnchor = nullptr;
    RoleArmature* _roleArmature = nullptr;
    std::vector<eng::ui::Widget*> _classButtons;
    int _currentClass = -1;
    eng::ui::ListView* _listView = nullptr;
    eng::ui::Widget* _rowTemplate = nullptr;  // retained
};
