/*
 * Loads the configuration tables into owned records and answers lookups on them, while the
 * player's track progress, scores and login claims live in the UserDefault store. The constructor
 * fills the lists once, in file order; later queries scan them and hand out borrowed pointers or
 * new vectors of such pointers. Saved values are read from the store at each call, so no cached
 * copy has to be kept in step. Methods that write a value also flush it.
 */
#include "Entity/ItemList.h"

#include <algorithm>
#include <cstdint>

#include "Core/ConfigDataCenter.h"
#include "Core/ConfigRecord.h"
#include "Core/GTools.h"
#include "Entity/DirtyConfigItem.h"
#include "Entity/EquipItem.h"
#include "Entity/FoodItem.h"
#include "Entity/GuideItem.h"
#include "Entity/HorseItem.h"
#include "Entity/Item.h"
#include "Entity/LoginRewardItem.h"
#include "Entity/MapItem.h"
#include "Entity/MapObjectItem.h"
#include "Entity/MapTrack.h"
#include "Entity/ObstacleItem.h"
#include "Entity/RoleLvItem.h"
#include "Entity/UnbuiltRecords.h"
#include "Entity/VideoRewardItem.h"
#include "engine/base/UserDefault.h"

namespace {

const char* const kPassTrackKey = "Enum_SaveID_PassTrack";
const char* const kLoginTimeKey = "Enum_SaveID_LoginDateTime";
const char* const kLoginDayKey = "Enum_SaveID_LoginDay";
constexpr int kLoginDays = 7;
constexpr int64_t kLoginWaitSeconds = 86399;  // a claim is due once more than this has passed

// Appends one heap record per row and does not check for repeated ids, so duplicates stay in the
// list. Lookups by id then settle on the earliest row.
template <class T>
void loadList(const rapidjson::Document& doc, const char* file, std::vector<T*>& out) {
    forEachConfigRecord(doc, file, [&out](const ConfigRecord& record) { out.push_back(new T(record)); });
}

// A linear scan in file order: when two rows share an id the earlier one is returned, and an id
// without a row gives null.
template <class T>
T* firstWithID(const std::vector<T*>& list, int id) {
    for (T* record : list)
        if (record->getItemID() == id) return record;
    return nullptr;
}

// Builds a new vector that shares the records with the source list and keeps their file order. The
// caller may reorder or drop the vector but must not delete what it points to. No match gives an
// empty vector.
template <class T, class Pred>
std::vector<T*> filter(const std::vector<T*>& list, Pred pred) {
    std::vector<T*> out;
    for (T* record : list)
        if (pred(record)) out.push_back(record);
    return out;
}

// T has to be a complete type here for its destructor to run, which is why the record headers are
// included above. Clearing the list afterwards leaves no dangling pointers in it.
template <class T>
void deleteAll(std::vector<T*>& list) {
    for (T* record : list) delete record;
    list.clear();
}

}  // namespace

ItemList::ItemList() {
    ConfigDataCenter* config = ConfigDataCenter::getInstance();

    // Item is not a BaseItem and has no getItemID, so it is kept in a map under its public ID
    // instead of going through loadList and firstWithID.
    forEachConfigRecord(config->item(), ConfigDataCenter::kItemPath, [this](const ConfigRecord& record) {
        Item* item = new Item(record);
        // The first row of an ID wins; later duplicates are dropped.
        if (!_items.emplace(item->ID, item).second) delete item;
    });

    loadList(config->horse(), ConfigDataCenter::kHorsePath, _horses);
    loadList(config->equip(), ConfigDataCenter::kEquipPath, _equips);
    loadList(config->food(), ConfigDataCenter::kFoodPath, _foods);
    loadList(config->map(), ConfigDataCenter::kMapPath, _maps);
    loadList(config->obstacle(), ConfigDataCenter::kObstaclePath, _obstacles);
    loadList(config->roleLv(), ConfigDataCenter::kRoleLvPath, _levels);
    loadList(config->dirtyConfig(), ConfigDataCenter::kDirtyConfigPath, _dirties);
    loadList(config->mapObjectConfig(), ConfigDataCenter::kMapObjectConfigPath, _mapObjects);
    loadList(config->guide(), ConfigDataCenter::kGuidePath, _guides);
    loadList(config->mapTrack(), ConfigDataCenter::kMapTrackPath, _tracks);
    loadList(config->loginReward(), ConfigDataCenter::kLoginRewardPath, _loginRewards);
    loadList(config->videoReward(), ConfigDataCenter::kVideoRewardPath, _videoRewards);
}

// The containers hold raw owning pointers, so a newly added list needs its own deleteAll here or
// its records leak. Pointers handed out by the lookups become invalid at this point.
ItemList::~ItemList() {
    for (auto& entry : _items) delete entry.second;
    _items.clear();
    deleteAll(_horses);
    deleteAll(_equips);
    deleteAll(_foods);
    deleteAll(_levels);
    deleteAll(_maps);
    deleteAll(_obstacles);
    deleteAll(_dirties);
    deleteAll(_mapObjects);
    deleteAll(_guides);
    deleteAll(_tracks);
    deleteAll(_loginRewards);
    deleteAll(_videoRewards);
    deleteAll(_modules);
    for (auto& entry : _dailyTasks) delete entry.second;
    _dailyTasks.clear();
    deleteAll(_windows);
    deleteAll(_toys);
    deleteAll(_dialogs);
}

Item* ItemList::getItemByID(int id) const {
    auto found = _items.find(id);
    return found == _items.end() ? nullptr : found->second;
}

HorseItem* ItemList::getHorseByID(int id) const { return firstWithID(_horses, id); }

std::vector<EquipItem*> ItemList::getEquipListByClass(int itemClass) const {
    return filter(_equips, [itemClass](EquipItem* e) { return e->getItemClass() == itemClass; });
}

EquipItem* ItemList::getEquipByID(int id) const { return firstWithID(_equips, id); }

std::vector<FoodItem*> ItemList::getFoodListByLevel() const {
    // Sorting a copy leaves _foods in file order, which getFoodByID depends on to return the
    // earliest of duplicate ids.
    std::vector<FoodItem*> sorted = _foods;
    // Stable: foods of one unlock level keep their file order (the horse's demands rely on it).
    std::stable_sort(sorted.begin(), sorted.end(), [](FoodItem* a, FoodItem* b) { return mySortByLeve(a, b); });
    return sorted;
}

std::vector<FoodItem*> ItemList::getFoodListByClass(int itemClass) const {
    return filter(_foods, [itemClass](FoodItem* f) { return f->getItemClass() == itemClass; });
}

FoodItem* ItemList::getFoodByID(int id) const { return firstWithID(_foods, id); }

// Matches the level number held in RoleLv, not the row's ItemID, and gives null for a level
// without a row.
RoleLvItem* ItemList::getRoleLvByLv(int lv) const {
    for (RoleLvItem* row : _levels)
        if (row->getRoleLv() == lv) return row;
    return nullptr;
}

MapItem* ItemList::getMapByID(int id) const { return firstWithID(_maps, id); }

ObstacleItem* ItemList::getObstacleByID(int id) const { return firstWithID(_obstacles, id); }

std::vector<DirtyConfigItem*> ItemList::getDirtyListByClass(int itemClass) const {
    return filter(_dirties, [itemClass](DirtyConfigItem* d) { return d->getItemClass() == itemClass; });
}

std::vector<DirtyConfigItem*> ItemList::getDirtyListByCategory(int category) const {
    return filter(_dirties, [category](DirtyConfigItem* d) { return d->getCategory() == category; });
}

DirtyConfigItem* ItemList::getDirtyByID(int id) const { return firstWithID(_dirties, id); }

std::vector<MapObjectItem*> ItemList::getMapObjectListByClass(int itemClass) const {
    return filter(_mapObjects, [itemClass](MapObjectItem* m) { return m->getItemClass() == itemClass; });
}

MapObjectItem* ItemList::getMapObjectByID(int id) const { return firstWithID(_mapObjects, id); }

// A track carries the id of its map in ItemClass, so this is the class filter under another name.
std::vector<MapTrack*> ItemList::getTrackTrackByMap(int mapId) const {
    return filter(_tracks, [mapId](MapTrack* t) { return t->getItemClass() == mapId; });
}

MapTrack* ItemList::getTrackByID(int id) const { return firstWithID(_tracks, id); }

std::vector<GuideItem*> ItemList::getGuideListByClass(int step) const {
    return filter(_guides, [step](GuideItem* g) { return g->getItemClass() == step; });
}

GuideItem* ItemList::getGuideItemByID(int id) const { return firstWithID(_guides, id); }

std::vector<VideoRewardItem*> ItemList::getVideoRewardByLv(int tier) const {
    return filter(_videoRewards, [tier](VideoRewardItem* v) { return v->getLv() == tier; });
}

// The reward's ItemID serves as its day number: day 3 returns the first row whose ItemID is 3.
LoginRewardItem* ItemList::getLoginRewardByDay(int day) const { return firstWithID(_loginRewards, day); }

std::vector<LevelReward> ItemList::getLevelReward(int level) const {
    std::vector<LevelReward> out;
    // Generic over the list type because the four vectors hold different subclasses; each record
    // is then handled through BaseItem.
    auto collect = [&out, level](const auto& list, int type) {
        for (BaseItem* record : list) {
            // LockType 0 means available from the start, so such a record is no reward even when
            // its UnlockLevel matches. For level 5, a food with LockType 1 and UnlockLevel 5 is
            // collected, while the same food with LockType 0 is not.
            if (record->getLockType() >= 1 && record->getUnlockLevel() == level) {
                LevelReward reward;
                reward.type = type;
                reward.id = record->getItemID();
                reward.count = 1;
                reward.key = record->getItemKey();
                out.push_back(reward);
            }
        }
    };
    // The order of these calls is the order of the result: horses, foods, maps, then equipment,
    // each group in file order.
    collect(_horses, LevelReward::HORSE);
    collect(_foods, LevelReward::FOOD);
    collect(_maps, LevelReward::MAP);
    collect(_equips, LevelReward::EQUIP);
    return out;
}

// The store keeps a single number, the highest track id passed, so the ids have to rise with
// progress. An id without a row is ignored and cannot push the mark up.
void ItemList::passMapTrack(int trackId) {
    if (!getTrackByID(trackId)) return;
    auto* store = eng::UserDefault::getInstance();
    // Replaying an earlier track must not lower the mark: with 5 saved, passing 3 or 5 writes
    // nothing, and passing 6 stores 6.
    if (store->getIntegerForKey(kPassTrackKey, 0) >= trackId) return;
    store->setIntegerForKey(kPassTrackKey, trackId);
    store->flush();
}

int ItemList::getLastPassTrack() const { return eng::UserDefault::getInstance()->getIntegerForKey(kPassTrackKey, 0); }

// Overwrites the saved score even with a lower one, so a caller that wants to keep a best score
// has to compare with getTrackScore first.
void ItemList::setTrackScore(int trackId, int score) {
    MapTrack* track = getTrackByID(trackId);
    if (!track) return;
    auto* store = eng::UserDefault::getInstance();
    // The key is built from the track's ItemKey, not its id. Changing an ItemKey in the table
    // detaches the score already saved, and two tracks with the same ItemKey would share one
    // score.
    store->setIntegerForKey(track->getItemKey() + "_Score", score);
    store->flush();
}

// A result of 0 can mean an unknown track, a track with no saved score, or a saved score of 0.
int ItemList::getTrackScore(int trackId) const {
    MapTrack* track = getTrackByID(trackId);
    if (!track) return 0;
    return eng::UserDefault::getInstance()->getIntegerForKey(track->getItemKey() + "_Score", 0);
}

// Before the first claim the saved time is 0, so the wait has long passed on a clock set to the
// present and only the day count decides.
bool ItemList::isLoginRewardAvailable() const {
    int64_t now = GTools::getInstance()->currentMachineTime();
    int64_t last = getLastLoginTime();
    // A claim time in the future means the clock was turned back: nothing until it passes.
    if (last >= now) return false;
    // The wait is 86400 seconds in effect: after a claim at 1000, a check at 87399 gives a
    // difference of 86399 and is refused, and one at 87400 is accepted. Saved days 0 to 6 still
    // allow a claim, while 7 ends the series.
    return now - last > kLoginWaitSeconds && getLoginDay() < kLoginDays;
}

int ItemList::getLoginDay() const { return eng::UserDefault::getInstance()->getIntegerForKey(kLoginDayKey, 0); }

int ItemList::getLastLoginTime() const { return eng::UserDefault::getInstance()->getIntegerForKey(kLoginTimeKey, 0); }

// Both values feed isLoginRewardAvailable, so they have to be saved together. The day is stored as
// given, without a range check, and 7 or more stops further claims.
void ItemList::saveLastLoginTime(int day, int time) {
    // A new day with the old time would offer the next day at once.
    eng::UserDefault::Batch batch;
    auto* store = eng::UserDefault::getInstance();
    store->setIntegerForKey(kLoginDayKey, day);
    store->setIntegerForKey(kLoginTimeKey, time);
    store->flush();
}

Module* ItemList::getModuleByID(int id) const {
    for (Module* m : _modules)
        if (m->ID == id) return m;
    return nullptr;
}

// A module can list several sub-windows, so each module's whole list is searched. If two modules
// list the same id, the earlier module is returned.
Module* ItemList::getModuleBySubWindowID(int subWindowId) const {
    for (Module* m : _modules)
        if (std::find(m->SubWindowID.begin(), m->SubWindowID.end(), subWindowId) != m->SubWindowID.end()) return m;
    return nullptr;
}

Module* ItemList::getModuleByWindowID(int windowId) const {
    for (Module* m : _modules)
        if (m->WindowID == windowId) return m;
    return nullptr;
}

DailyTask* ItemList::getDailyTaskByID(int id) const {
    auto found = _dailyTasks.find(id);
    return found == _dailyTasks.end() ? nullptr : found->second;
}

Window* ItemList::getWindowByID(int id) const {
    for (Window* w : _windows)
        if (w->WindowID == id) return w;
    return nullptr;
}

Toy* ItemList::getToyByID(int id) const {
    for (Toy* t : _toys)
        if (t->ID == id) return t;
    return nullptr;
}

// The dialog's ID is compared with the scene id, so several dialogs may share one value. All
// matches are returned in list order, and a scene without dialogs gives an empty vector.
std::vector<ScneeDialog*> ItemList::getDialogListBySceneID(int sceneId) const {
    std::vector<ScneeDialog*> out;
    for (ScneeDialog* d : _dialogs)
        if (d->ID == sceneId) out.push_back(d);
    return out;
}
