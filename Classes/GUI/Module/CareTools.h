#pragma once
// What the cleaning and health screens share: the kinds of care targets, the gain rule of a
// finished care action, the spot targets chosen from config/DirtyConfig.json and the set-up
// of a care tool over a menu button.
//
// A care target keeps its state on its own node: its tag counts the hits left (live while 1 or
// more), the first NodeUserData integer holds its kind, the third a dirt spot's index.
// Targets are widgets of the screen's layout; the lists below do not retain them.
// Game thread only.

#include <functional>
#include <string>
#include <vector>

class Form;
class HorseData;
class ItemWidget;
class RoleArmature;

namespace eng::ui {
class Widget;
}

// Kinds of care target (NodeUserData first integer). The two screens number them apart.
enum CareTargetKind {
    // cleaning
    CARE_TARGET_BUBBLE = 0,
    CARE_TARGET_DIRT = 1,
    CARE_TARGET_MUD = 2,
    CARE_TARGET_HAIR = 3,
    CARE_TARGET_WATER = 4,
    // health
    CARE_TARGET_SWELLING = 0,
    CARE_TARGET_WOUND = 1,
    CARE_TARGET_HOOF_OR_NOSE = 2,
};

// The eight care values of HorseData, each 0..25 (25: fully cared for).
enum CareValue {
    CARE_VALUE_CLEANING_1,
    CARE_VALUE_CLEANING_2,
    CARE_VALUE_CLEANING_3,
    CARE_VALUE_CLEANING_4,
    CARE_VALUE_HEALTH_1,
    CARE_VALUE_HEALTH_2,
    CARE_VALUE_HEALTH_3,
    CARE_VALUE_HEALTH_4,
};

// Reads / writes one care value of `data` (null reads 0 and ignores writes).
int getCareValue(const HorseData* data, CareValue value);
void setCareValue(HorseData* data, CareValue value, int amount);

// Experience of one finished care action at player level `lv`: (lv + 20) / divisor, at least 1.
int careGainExps(int lv, int divisor);

// The gain rule of a finished care action on the current horse (Player::getHorseData()):
// a value above 24 is left alone (no experience, nothing posted); otherwise it becomes
// min(value + step, 25), the experience is added (Player::addExps, which saves the horse too),
// "ENotify_Refresh" is posted, and a level rise opens the level-up pop-up through the
// navigation bar (when one is registered; logged otherwise).
void applyCareGain(CareValue value, int step, int divisor);

// Spot targets of one DirtyConfig category (1 dirt, 2 mud, 3 hair, 4 swelling, 5 wound dirt)
// under `panel`, against care value `careValue` taken once: each spot whose care value is at
// most its Limit is shown with the category's tag and returned (file order); the others get
// tag 0 and are hidden. Kinds (and the dirt index) are written on every spot found. A spot
// the panel lacks is logged and skipped. `form` serves the show / hide helpers.
std::vector<eng::ui::Widget*> buildSpotTargets(Form* form, eng::ui::Widget* panel, int category, int careValue);

// Sets up the tool of menu button `buttonName` inside `menu`: the button slides back home over
// 0.5 s, its "Img_Icon" becomes the touchable placeholder of a tool built from Item record
// `itemId` with the images (empty: none), enabled, with `targets` copied in. Null (logged)
// when the button, its icon or the record is missing. The tool belongs to the placeholder.
ItemWidget* setUpCareTool(Form* form, eng::ui::Widget* menu, const std::string& buttonName, int itemId,
                          const std::string& normalImage, const std::string& touchImage,
                          const std::vector<eng::ui::Widget*>& targets);

// The four tool buttons "Img_Item_1".."Img_Item_4" of `menu`: tag 0..3, laid-out position
// stored in their NodeUserData text, then moved 120 to the right (setUpCareTool slides them back).
void prepareToolButtons(eng::ui::Widget* menu);
// Button "Img_Item_<index + 1>" of `menu` gets local z order 1, the others 0 (missing ones skipped).
void raiseToolButton(eng::ui::Widget* menu, int index);
// Hides the tutorial overlay's click ring, slide hand and indicator (window 6, when present)
// and unschedules every scheduled callback of `form`.
void cancelCareGuide(Form* form);

// The well-done board (not used by the game): hides the tutorial pointers and adds a
// WelldoneForm to `module`'s owner at z 100; closing it turns `body`'s demand bubble on again
// with `route` as its handler and shows it 2 s later. Module and body are kept alive by the
// board's callback.
void showCareGameOver(Form* module, RoleArmature* body, std::function<void(int)> route);

// The success stars in the middle of the screen on `form` (z 100) and sound 61. Null is ignored.
void showCareSuccess(Form* form);

// A flying tool hides its placeholder when it reaches a target; this shows it again, flies
// the tool home and makes it touchable. Null is ignored.
void bringCareToolHome(ItemWidget* tool);
