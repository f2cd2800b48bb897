#pragma once
// The registry of every configuration record the game uses at run time.
//
// Built on the first getInstance(): one record per object of each table, in file order, kept
// for the whole run (the registry owns them; pointers stay valid for the run). A table that is
// missing or broken gives an empty list. List getters return a copy of the list (new vector,
// same pointers) that callers may sort or filter. Lookups by id scan from the front and the
// first record in file order wins; they return null or an empty vector when nothing matches
// (silently: callers probe). Besides lookups it keeps race progress, best distances and the
// login-reward state in the saved values. Game thread only.
//
// destroyInstance() (from jor::Singleton) is for tests: it frees every record, so the next
// getInstance() reloads the tables.

#include <map>
#include <string>
#include <vector>

#include "Core/Singleton.h"
#include "engine/base/Ref.h"

class BaseItem;
class Item;
class HorseItem;
class EquipItem;
class FoodItem;
class RoleLvItem;
class MapItem;
class ObstacleItem;
class DirtyConfigItem;
class MapObjectItem;
class GuideItem;
class MapTrack;
class LoginRewardItem;
class VideoRewardItem;
class Module;
class Window;
class DailyTask;
class Toy;
class ScneeDialog;

// One item that reaching a level unlocks.
struct LevelReward {
    enum Type { HORSE = 0, FOOD = 1, EQUIP = 2, MAP = 3 };
    int type = 0;     // 0 horse, 1 food, 2 equipment, 3 map
    int id = 0;       // the item's ItemID
    int count = 1;    // always 1
    std::string key;  // the item's ItemKey
};

class ItemList : public jor::Singleton<ItemList, eng::Ref> {
public:
    ~ItemList() override;

    // config/Item.json, by ID (the first row of an ID wins).
    Item* getItemByID(int id) const;

    std::vector<HorseItem*> getHorseList() const { return _horses; }
    HorseItem* getHorseByID(int id) const;

    std::vector<EquipItem*> getEquipList() const { return _equips; }
    // Equipment class 0..3 (one per slot), file order.
    std::vector<EquipItem*> getEquipListByClass(int itemClass) const;
    EquipItem* getEquipByID(int id) const;

    std::vector<FoodItem*> getFoodList() const { return _foods; }
    // All foods by UnlockLevel ascending; equal levels keep file order.
    std::vector<FoodItem*> getFoodListByLevel() const;
    std::vector<FoodItem*> getFoodListByClass(int itemClass) const;
    FoodItem* getFoodByID(int id) const;

    std::vector<RoleLvItem*> getLvList() const { return _levels; }
    // The first row whose RoleLv is the level.
    RoleLvItem* getRoleLvByLv(int lv) const;

    std::vector<MapItem*> getMapList() const { return _maps; }
    MapItem* getMapByID(int id) const;

    std::vector<ObstacleItem*> getObstacleList() const { return _obstacles; }
    ObstacleItem* getObstacleByID(int id) const;

    std::vector<DirtyConfigItem*> getDirtyList() const { return _dirties; }
    std::vector<DirtyConfigItem*> getDirtyListByClass(int itemClass) const;
    std::vector<DirtyConfigItem*> getDirtyListByCategory(int category) const;
    DirtyConfigItem* getDirtyByID(int id) const;

    std::vector<MapObjectItem*> getMapObjectList() const { return _mapObjects; }
    std::vector<MapObjectItem*> getMapObjectListByClass(int itemClass) const;
    MapObjectItem* getMapObjectByID(int id) const;

    std::vector<MapTrack*> getTracks() const { return _tracks; }
    // The tracks of a map (ItemClass is the map id), file order.
    std::vector<MapTrack*> getTrackTrackByMap(int mapId) const;
    MapTrack* getTrackByID(int id) const;

    // Guide items whose ItemClass (the guide step) is the step.
    std::vector<GuideItem*> getGuideListByClass(int step) const;
    GuideItem* getGuideItemByID(int id) const;

    std::vector<VideoRewardItem*> getVideoRewardList() const { return _videoRewards; }
    // The prizes of one tier, file order.
    std::vector<VideoRewardItem*> getVideoRewardByLv(int tier) const;

    std::vector<LoginRewardItem*> getLoginRewardList() const { return _loginRewards; }
    // The first reward whose ItemID is the day.
    LoginRewardItem* getLoginRewardByDay(int day) const;

    // What reaching the level unlocks: records with LockType 1 or more and that UnlockLevel;
    // horses, then foods, then maps, then equipment, each in file order.
    std::vector<LevelReward> getLevelReward(int level) const;

    // Race progress: the highest passed track id only grows, and only for existing tracks.
    void passMapTrack(int trackId);
    // Saved "Enum_SaveID_PassTrack": 0 when never written, -1 after the first-run defaults.
    int getLastPassTrack() const;
    // Best distance under "<track ItemKey>_Score", overwritten as given; unknown ids: nothing.
    void setTrackScore(int trackId, int score);
    // 0 for an unknown track or nothing saved.
    int getTrackScore(int trackId) const;

    // Whether the next login-reward day may be claimed now: the last claim lies in the past,
    // more than 86399 s ago, and fewer than 7 days were claimed. Time in whole seconds
    // from GTools::currentMachineTime (eng::Clock).
    bool isLoginRewardAvailable() const;
    int getLoginDay() const;
    int getLastLoginTime() const;
    // Stores the claimed day, then the claim time (seconds), then flushes once.
    void saveLastLoginTime(int day, int time);

    // Containers of the records that nothing loads: always empty.
    std::vector<Module*> getModuleList() const { return _modules; }
    Module* getModuleByID(int id) const;
    Module* getModuleBySubWindowID(int subWindowId) const;
    Module* getModuleByWindowID(int windowId) const;
    DailyTask* getDailyTaskByID(int id) const;
    Window* getWindowByID(int id) const;
    std::vector<Toy*> getToyList() const { return _toys; }
    Toy* getToyByID(int id) const;
    std::vector<ScneeDialog*> getDialogListBySceneID(int sceneId) const;

private:
    friend class jor::Singleton<ItemList, eng::Ref>;
    ItemList();

    std::map<int, Item*> _items;
    std::vector<HorseItem*> _horses;
    std::vector<EquipItem*> _equips;
    std::vector<FoodItem*> _foods;
    std::vector<RoleLvItem*> _levels;
    std::vector<MapItem*> _maps;
    std::vector<ObstacleItem*> _obstacles;
    std::vector<DirtyConfigItem*> _dirties;
    std::vector<MapObjectItem*> _mapObjects;
    std::vector<GuideItem*> _guides;
    std::vector<MapTrack*> _tracks;
    std::vector<LoginRewardItem*> _loginRewards;
    std::vector<VideoRewardItem*> _videoRewards;

    std::vector<Module*> _modules;
    std::map<int, DailyTask*> _dailyTasks;
    std::vector<Window*> _windows;
    std::vector<Toy*> _toys;
    std::vector<ScneeDialog*> _dialogs;
};
