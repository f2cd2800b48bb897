/*
 * Keeps the selected horse, level and experience in memory and moves them to and from the saved
 * values. read() fills the state from the store, and save() writes it all back in one go. Horse
 * values are saved under keys that contain the horse id, so _HorseID and _HorseData have to
 * describe the same horse whenever save() runs. Speed is worked out on request from the horse and
 * equipment records of ItemList.
 */
#include "Entity/Player.h"

#include <algorithm>
#include <climits>

#include "Core/SaveManage.h"
#include "Entity/EquipItem.h"
#include "Entity/HorseData.h"
#include "Entity/HorseItem.h"
#include "Entity/ItemList.h"
#include "Entity/RoleLvItem.h"
#include "engine/base/Log.h"
#include "engine/base/UserDefault.h"

namespace {

const char* const kLogTag = "Player";
const char* const kHorseIdKey = "Enum_SaveID_HorseID";
const char* const kLvKey = "Enum_SaveID_Lv";
const char* const kExpKey = "Enum_SaveID_Exp";
// The cap for reading, for getNextlv and for addExps; the level table needs a row for 99 as well,
// because addExps looks that row up at the cap.
constexpr int kMaxLv = 99;

const char* const guide_save_mapping[] = {"Guide_1", "Guide_2", "Guide_3", "Guide_4"};

// "Enum_SaveID_Horse<id><suffix>", e.g. "Enum_SaveID_Horse3_Cleaning_2".
std::string horseKey(int horseId, const char* suffix) { return "Enum_SaveID_Horse" + std::to_string(horseId) + suffix; }

// Ownership has its own key, which save() does not write.
std::string ownedKey(int horseId) { return "Enum_SaveID_Own_Horse" + std::to_string(horseId); }

}  // namespace

// Reading needs the tables, so the first use of Player also builds ItemList if nothing has yet.
Player::Player() { read(); }

Player::~Player() { holdHorseData(nullptr); }

// Retains the new object before releasing the old one, so passing the object already held cannot
// destroy it in between. Null just lets go of the current one, as the destructor does.
void Player::holdHorseData(HorseData* data) {
    if (data) data->retain();
    if (_HorseData) _HorseData->release();
    _HorseData = data;
}

void Player::read() {
    auto* store = eng::UserDefault::getInstance();
    int id = store->getIntegerForKey(kHorseIdKey, 0);
    // Covers a first run too, where the missing value reads as 0.
    if (id < 2) id = 1;
    // A saved horse that the tables no longer have would leave every horse screen without a
    // record: fall back to the first horse.
    ItemList* items = ItemList::getInstance();
    // Falls back only if horse 1 itself has a record; with an empty horse table the saved id is
    // kept, so the next save() does not overwrite the player's choice.
    if (id != 1 && !items->getHorseByID(id) && items->getHorseByID(1)) {
        ENG_LOGW(kLogTag, "saved horse %d has no record, horse 1 selected", id);
        id = 1;
    }
    _HorseID = id;

    // getHorseDataByID returns an autoreleased object; without this retain it would be gone once
    // the pool drains.
    holdHorseData(getHorseDataByID(id));

    int lv = store->getIntegerForKey(kLvKey, 0);
    // A level never saved reads as 0 and becomes 1.
    _Lv = std::clamp(lv, 1, kMaxLv);
    int exp = store->getIntegerForKey(kExpKey, 0);
    _Exp = exp > 0 ? exp : 0;
}

// Builds a fresh copy from the store on each call, so changes made to it do not reach the selected
// horse, and unsaved changes of the selected horse do not show in it.
HorseData* Player::getHorseDataByID(int horseId) const {
    HorseData* data = HorseData::create();
    if (!data) return nullptr;
    data->setHorseID(horseId);
    auto* store = eng::UserDefault::getInstance();
    bool owned = store->getBoolForKey(ownedKey(horseId), false);
    if (owned) {
        data->setPowerValue(store->getIntegerForKey(horseKey(horseId, "_Food"), 0));
        data->setEquip1(store->getIntegerForKey(horseKey(horseId, "_Equip1"), 0));
        data->setEquip2(store->getIntegerForKey(horseKey(horseId, "_Equip2"), 0));
        data->setEquip3(store->getIntegerForKey(horseKey(horseId, "_Equip3"), 0));
        data->setEquip4(store->getIntegerForKey(horseKey(horseId, "_Equip4"), 0));
        data->setCleaningValue1(store->getIntegerForKey(horseKey(horseId, "_Cleaning_1"), 0));
        data->setCleaningValue2(store->getIntegerForKey(horseKey(horseId, "_Cleaning_2"), 0));
        data->setCleaningValue3(store->getIntegerForKey(horseKey(horseId, "_Cleaning_3"), 0));
        data->setCleaningValue4(store->getIntegerForKey(horseKey(horseId, "_Cleaning_4"), 0));
        data->setHealthValue1(store->getIntegerForKey(horseKey(horseId, "_Health_1"), 0));
        data->setHealthValue2(store->getIntegerForKey(horseKey(horseId, "_Health_2"), 0));
        data->setHealthValue3(store->getIntegerForKey(horseKey(horseId, "_Health_3"), 0));
        data->setHealthValue4(store->getIntegerForKey(horseKey(horseId, "_Health_4"), 0));
    }
    // Null when the tables have no such horse; getMaxSpeed checks for that.
    data->setHorseItem(ItemList::getInstance()->getHorseByID(horseId));
    data->setIsOwned(owned ? 1 : 0);
    return data;
}

// At 97 this gives 98, at 98 and above 99.
int Player::getNextlv() const { return _Lv < kMaxLv - 1 ? _Lv + 1 : kMaxLv; }

// Example: level 5 with 80 experience gains 50, and the row of level 6 needs 100. The total of 130
// gives level 6 with 30 left. A gain of 250 also gives level 6, with 230 left, which waits for the
// next call even if that exceeds the need of level 7.
bool Player::addExps(int exps) {
    int next = getNextlv();
    RoleLvItem* row = ItemList::getInstance()->getRoleLvByLv(next);
    // Widen so a large grant cannot overflow; the saved value stays an int.
    long long total = static_cast<long long>(_Exp) + exps;
    // Clamped before the branches, so the casts to int below keep the value.
    total = std::clamp<long long>(total, INT_MIN, INT_MAX);
    if (!row) {
        ENG_LOGW(kLogTag, "no level row for level %d: experience kept, no level-up", next);
        _Exp = static_cast<int>(total);
        save();
        return false;
    }
    int need = row->getRoleExps();
    if (total < need) {
        _Exp = static_cast<int>(total);
        save();
        return false;
    }
    bool rose = false;
    if (_Lv >= kMaxLv) {
        // Nothing above 99: the experience stays at the cap and no level-up is reported, so the
        // level-up pop-ups do not reopen for nothing.
        _Exp = need;
    } else {
        _Lv = next;
        _Exp = static_cast<int>(total - need);
        rose = true;
    }
    save();
    return rose;
}

// Does nothing, not even a save, without horse data. Example: 95 plus 10 stores 100, and 3 minus
// 10 stores 0.
void Player::addPower(int delta) {
    if (!_HorseData) return;
    long long v = static_cast<long long>(_HorseData->getPowerValue()) + delta;
    int power;
    if (v > 99) power = 100;
    else if (v > 0) power = static_cast<int>(v);
    else power = 0;
    _HorseData->setPowerValue(power);
    save();
}

void Player::save() {
    // One save: a kill part-way must not keep a new level with the old experience.
    eng::UserDefault::Batch batch;
    auto* store = eng::UserDefault::getInstance();
    store->setIntegerForKey(kHorseIdKey, _HorseID);
    store->setIntegerForKey(kLvKey, _Lv);
    store->setIntegerForKey(kExpKey, _Exp);
    // The keys take the id from _HorseID but the values come from _HorseData, so setting one
    // without the other would write one horse's values under another's keys.
    if (HorseData* d = _HorseData) {
        int h = _HorseID;
        store->setIntegerForKey(horseKey(h, "_Food"), d->getPowerValue());
        store->setIntegerForKey(horseKey(h, "_Cleaning_1"), d->getCleaningValue1());
        store->setIntegerForKey(horseKey(h, "_Cleaning_2"), d->getCleaningValue2());
        store->setIntegerForKey(horseKey(h, "_Cleaning_3"), d->getCleaningValue3());
        store->setIntegerForKey(horseKey(h, "_Cleaning_4"), d->getCleaningValue4());
        store->setIntegerForKey(horseKey(h, "_Health_1"), d->getHealthValue1());
        store->setIntegerForKey(horseKey(h, "_Health_2"), d->getHealthValue2());
        store->setIntegerForKey(horseKey(h, "_Health_3"), d->getHealthValue3());
        store->setIntegerForKey(horseKey(h, "_Health_4"), d->getHealthValue4());
        store->setIntegerForKey(horseKey(h, "_Equip1"), d->getEquip1());
        store->setIntegerForKey(horseKey(h, "_Equip2"), d->getEquip2());
        store->setIntegerForKey(horseKey(h, "_Equip3"), d->getEquip3());
        store->setIntegerForKey(horseKey(h, "_Equip4"), d->getEquip4());
    }
    store->flush();
}

int Player::getCoin() const { return SaveManage::getInstance()->getIntSave(SAVE_ID_INT_COIN, 0); }

// SaveManage holds the balance, so a coin change needs no save() here.
void Player::setCoin(int coins) { SaveManage::getInstance()->setIntSave(SAVE_ID_INT_COIN, std::max(coins, 0)); }

// read() replaces level, experience and horse state with the saved ones, so call save() first if
// any of them changed in memory.
void Player::changeHorse(int horseId) {
    eng::UserDefault::getInstance()->setIntegerForKey(kHorseIdKey, horseId);
    read();
}

// Unlike read(), accepts an id without a record. The store still names the old horse until
// something calls save(), which addExps and addPower do.
void Player::selectHorse(int horseId) {
    _HorseID = horseId;
    holdHorseData(getHorseDataByID(horseId));
}

int Player::getEquipSpeed() const {
    // Reads the saved slots, not _HorseData, so newly worn equipment counts only after save().
    HorseData* saved = getHorseDataByID(_HorseID);
    if (!saved || !saved->getIsOwned()) return 0;
    int slots[] = {saved->getEquip1(), saved->getEquip2(), saved->getEquip3(), saved->getEquip4()};
    int bonus = 0;
    for (int id : slots) {
        // An id below 1 is an empty slot and is skipped without a log line.
        if (id < 1) continue;
        if (EquipItem* equip = ItemList::getInstance()->getEquipByID(id)) {
            bonus += equip->getProperty();
        } else {
            ENG_LOGW(kLogTag, "horse %d wears equipment %d that has no record: no speed bonus", _HorseID, id);
        }
    }
    return bonus;
}

// Example: a horse with Speed 50 wearing items with Property 3 and 4 gives 57.
int Player::getMaxSpeed() const {
    int speed = 0;
    HorseItem* horse = _HorseData ? _HorseData->getHorseItem() : nullptr;
    if (horse) {
        speed = horse->getSpeed();
    } else {
        ENG_LOGW(kLogTag, "selected horse %d has no record: base speed 0", _HorseID);
    }
    return speed + getEquipSpeed();
}

std::string Player::getGuideKey(int index) const {
    // Counted from the table, so a key added there is in range at once.
    constexpr int n = static_cast<int>(sizeof(guide_save_mapping) / sizeof(guide_save_mapping[0]));
    if (index < 0 || index >= n) return std::string();
    return guide_save_mapping[index];
}
