/*
 * Turns one JSON object each into a horse, equipment or food record, and keeps the player's stock
 * of each food. The constructors copy values once, so a record does not change with its table
 * afterwards. The food stock is not part of the record: it lives in the saved values under a key
 * built from ItemKey, is read afresh on each call, and is flushed after each change.
 */
#include "Entity/EquipItem.h"
#include "Entity/FoodItem.h"
#include "Entity/HorseItem.h"

#include <algorithm>
#include <climits>

#include "engine/base/Log.h"
#include "engine/base/UserDefault.h"

// UnlockLv feeds UnlockLevel, which together with LockType decides whether
// ItemList::getLevelReward lists the horse. Speed is the base that Player::getMaxSpeed adds
// equipment to.
HorseItem::HorseItem(const ConfigRecord& object) {
    ENG_LOGD("HorseItem", "ID=%d", object.getInt("ID"));
    _ItemID = object.getInt("ID");
    _ItemName = object.getText("Name");
    _ItemKey = object.getText("ItemKey");
    _LockType = object.getInt("LockType");
    _UnlockLevel = object.getInt("UnlockLv");
    _Price = object.getInt("Price");
    _Speed = object.getInt("Speed");
    _NavHeadIcon = object.getText("NavHeadIcon");
    _HeadIcon = object.getText("HeadIcon");
    _JsonFile = object.getText("JsonFile");
    _AtlasFile = object.getText("AtlasFile");
    _HairFile1 = object.getText("HairFile1");
    _HairFile2 = object.getText("HairFile2");
    _CureDirty = object.getText("CureDirty");
    _NickyName = object.getText("NickyName");
    _Description = object.getText("Description");
    _ShadowSlotName = object.getText("ShadowSlotName");
    _ShadowAttachName = object.getText("ShadowAttachName");
}

EquipItem::EquipItem(const ConfigRecord& object) {
    _ItemID = object.getInt("EquipID");
    _ItemClass = object.getInt("ClassID");
    _ItemIndex = object.getInt("Index");
    _ItemKey = object.getText("ItemKey");
    _LockType = object.getInt("LockType");
    _UnlockLevel = object.getInt("UnlockLv");
    _Price = object.getInt("Price");
    // Player::getEquipSpeed adds this number up over the worn slots, so it is a speed bonus.
    _Property = object.getInt("Property");
    _UIIcon = object.getText("UIIcon");
    _AniIcon = object.getText("AniIcon");
    _AniIcon2 = object.getNullableText("AniIcon2");
    _NickyName = object.getText("NickyName");
    _Description = object.getText("Description");
}

FoodItem::FoodItem(const ConfigRecord& object) {
    _ItemID = object.getInt("FoodID");
    _ItemClass = object.getInt("ClassID");
    _ItemIndex = object.getInt("Index");
    _ItemKey = object.getText("ItemKey");
    _LockType = object.getInt("LockType");
    _UnlockLevel = object.getInt("UnlockLv");
    _Price = object.getInt("Price");
    _Exps = object.getInt("Exps");
    _Power = object.getInt("Power");
    _Number = object.getInt("Number");
    _UIIcon = object.getText("UIIcon");
    _AniIcon = object.getText("AniIcon");
    _NickyName = object.getText("NickyName");
}

// The key depends on ItemKey alone: renaming an ItemKey in the table loses sight of the saved
// stock, and two foods with the same ItemKey would share one.
std::string FoodItem::getFoodCountKey() const { return _ItemKey + "_Number"; }

int FoodItem::getFoodItemCount() const {
    return eng::UserDefault::getInstance()->getIntegerForKey(getFoodCountKey(), 0);
}

// A saved -3 plus 5 stores 5, not 2.
void FoodItem::addFoodNumber(int n) {
    // A negative saved stock (a damaged or hand-edited save) counts as none: what is added, a
    // paid pack above all, must all be there to feed. Widen so a huge stock saturates instead
    // of overflowing.
    long long sum = static_cast<long long>(std::max(getFoodItemCount(), 0)) + n;
    if (sum > INT_MAX) sum = INT_MAX;
    if (sum < INT_MIN) sum = INT_MIN;
    auto* store = eng::UserDefault::getInstance();
    store->setIntegerForKey(getFoodCountKey(), static_cast<int>(sum));
    store->flush();
}

// Taking more than there is empties the stock instead of failing: 3 minus 5 stores 0. A caller
// that needs the full amount checks getFoodItemCount first.
void FoodItem::subFoodNumber(int n) {
    long long left = static_cast<long long>(getFoodItemCount()) - n;
    if (left < 0) left = 0;
    // Matters for a negative n, which adds to the stock.
    if (left > INT_MAX) left = INT_MAX;
    auto* store = eng::UserDefault::getInstance();
    store->setIntegerForKey(getFoodCountKey(), static_cast<int>(left));
    store->flush();
}
