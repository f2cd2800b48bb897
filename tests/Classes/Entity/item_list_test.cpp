// The item registry over the fixture tables: lookups and their order rules, race progress,
// best distances, login-reward state, food stock counts and tables that break the format.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Classes/Entity/DataTestSupport.h"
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
#include "Entity/VideoRewardItem.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"

namespace {

// Repeats stay in and order is kept, so one comparison checks both; a list such as {1, 2, 2, 3, 4}
// shows that two records share an id. The list must hold no null pointer, since its elements are
// dereferenced unchecked.
template <class T>
std::vector<int> ids(const std::vector<T*>& list) {
    std::vector<int> out;
    for (T* r : list) out.push_back(r->getItemID());
    return out;
}

// Keys tell apart records that ids cannot, such as Equip_1 and Equip_1_dup, which both have id 1.
template <class T>
std::vector<std::string> keys(const std::vector<T*>& list) {
    std::vector<std::string> out;
    for (T* r : list) out.push_back(r->getItemKey());
    return out;
}

using RegistryTest = datatest::DataTest;

// The capture has to exist before items() is called, because load messages appear during that
// call. Opened afterwards, it would report zero errors whatever the tables contain.
TEST_F(RegistryTest, LoadsTheFixtureTablesQuietly) {
    eng::ScopedLogCapture log;
    ItemList* list = items();
    EXPECT_EQ(log.errors(), 0u);
    EXPECT_EQ(list->getHorseList().size(), 5u);
    EXPECT_EQ(list->getEquipList().size(), 5u);
    EXPECT_EQ(list->getFoodList().size(), 4u);
    EXPECT_EQ(list->getMapList().size(), 2u);
    EXPECT_EQ(list->getObstacleList().size(), 2u);
    // This counts rows and does not mean that every level has one: the lookups for levels 1 and 50
    // in the next test find nothing.
    EXPECT_EQ(list->getLvList().size(), 98u);
    EXPECT_EQ(list->getDirtyList().size(), 4u);
    EXPECT_EQ(list->getMapObjectList().size(), 3u);
    EXPECT_EQ(list->getTracks().size(), 5u);
    EXPECT_EQ(list->getLoginRewardList().size(), 4u);
    EXPECT_EQ(list->getVideoRewardList().size(), 5u);
}

TEST_F(RegistryTest, LookupsByIdTakeTheFirstRecordInFileOrder) {
    ItemList* list = items();
    // ASSERT rather than EXPECT, because the next check dereferences the result.
    ASSERT_NE(list->getItemByID(1), nullptr);
    EXPECT_EQ(list->getItemByID(1)->Name, "first");
    EXPECT_EQ(list->getItemByID(4), nullptr);

    // Both records with id 2 stay in the list, so the lookup by id has to choose; it returns the
    // earlier one, named "second".
    EXPECT_EQ(ids(list->getHorseList()), (std::vector<int>{1, 2, 2, 3, 4}));
    EXPECT_EQ(list->getHorseByID(2)->getItemName(), "second");
    EXPECT_EQ(list->getEquipByID(1)->getProperty(), 2);
    EXPECT_EQ(list->getRoleLvByLv(6)->getRoleExps(), 100);
    EXPECT_EQ(list->getLoginRewardByDay(2)->getBonusNumber(), 20);
    EXPECT_EQ(list->getGuideItemByID(101)->getItemClass(), 1);

    // Nothing matches: null, never a neighbour; id 0 finds nothing either.
    EXPECT_EQ(list->getHorseByID(0), nullptr);
    EXPECT_EQ(list->getHorseByID(9), nullptr);
    EXPECT_EQ(list->getEquipByID(4), nullptr);
    EXPECT_EQ(list->getFoodByID(1), nullptr);
    EXPECT_EQ(list->getMapByID(3), nullptr);
    EXPECT_EQ(list->getObstacleByID(3), nullptr);
    EXPECT_EQ(list->getRoleLvByLv(50), nullptr);
    // A row is found by the level to be reached: a player at level 5 needs the row for level 6.
    // Level 1 is where a player starts.
    EXPECT_EQ(list->getRoleLvByLv(1), nullptr);
    // The fixture has tracks 0, 1, 3, 5 and 7, so 2 falls in a gap and a nearest match would show
    // up here.
    EXPECT_EQ(list->getTrackByID(2), nullptr);
    EXPECT_EQ(list->getMapObjectByID(1), nullptr);
    EXPECT_EQ(list->getDirtyByID(5), nullptr);
    EXPECT_EQ(list->getGuideItemByID(999), nullptr);
    EXPECT_EQ(list->getLoginRewardByDay(7), nullptr);
}

TEST_F(RegistryTest, FiltersKeepFileOrder) {
    ItemList* list = items();
    // Id 1 appears under class 0 and again under class 2. These are two records, so the filter has
    // to walk the whole list; going through getEquipByID would find just the first of them.
    EXPECT_EQ(ids(list->getEquipListByClass(0)), (std::vector<int>{1, 3}));
    EXPECT_EQ(ids(list->getEquipListByClass(2)), (std::vector<int>{1}));
    EXPECT_TRUE(list->getEquipListByClass(4).empty());
    EXPECT_EQ(ids(list->getFoodListByClass(1)), (std::vector<int>{12, 14}));
    // Track ids include 0, so 0 is a real track here and cannot stand for "none".
    EXPECT_EQ(ids(list->getTrackTrackByMap(1)), (std::vector<int>{0, 1, 3}));
    EXPECT_EQ(ids(list->getTrackTrackByMap(2)), (std::vector<int>{5, 7}));
    // Class and category are independent fields: records 1 and 4 match both this filter and the
    // next one, record 3 matches just this one.
    EXPECT_EQ(ids(list->getDirtyListByClass(0)), (std::vector<int>{1, 3, 4}));
    EXPECT_EQ(ids(list->getDirtyListByCategory(2)), (std::vector<int>{1, 4}));
    EXPECT_EQ(ids(list->getMapObjectListByClass(1)), (std::vector<int>{4, 9}));
    EXPECT_EQ(ids(list->getGuideListByClass(1)), (std::vector<int>{101, 102}));
    // Several rewards may share a level, so this lookup returns a list, which is empty when no
    // reward has the level.
    EXPECT_EQ(ids(list->getVideoRewardByLv(0)), (std::vector<int>{0, 12, 14}));
    EXPECT_TRUE(list->getVideoRewardByLv(3).empty());
}

TEST_F(RegistryTest, ListGettersHandOutCopies) {
    std::vector<FoodItem*> foods = items()->getFoodList();
    // The copy holds pointers, not records, so clearing it destroys no food and leaves the
    // registry's own list at 4.
    foods.clear();
    EXPECT_EQ(items()->getFoodList().size(), 4u);
}

TEST_F(RegistryTest, FoodsByLevelIsAStableSort) {
    // File order a, b, c, d with unlock levels 3, 1, 3, 1.
    EXPECT_EQ(keys(items()->getFoodListByLevel()), (std::vector<std::string>{"Food_B", "Food_D", "Food_A", "Food_C"}));
    // Sorting works on a copy. The registry must keep file order, because the lookups by id depend
    // on which record comes first.
    EXPECT_EQ(keys(items()->getFoodList()), (std::vector<std::string>{"Food_A", "Food_B", "Food_C", "Food_D"}));
}

TEST_F(RegistryTest, LevelRewardOrderAndLockType) {
    struct Want {
        // The type is 0 for a horse, 1 for a food, 2 for equipment and 3 for a map. Rewards come
        // as horses, foods, maps, equipment, so the type numbers do not simply rise: a map (3)
        // precedes equipment (2).
        int type, id;
        const char* key;
    };
    auto check = [&](int level, std::vector<Want> want) {
        SCOPED_TRACE(level);
        std::vector<LevelReward> got = items()->getLevelReward(level);
        // A failed ASSERT leaves just this lambda, so the remaining levels are still checked. It
        // also keeps the loop from reading want past its end.
        ASSERT_EQ(got.size(), want.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].type, want[i].type) << i;
            EXPECT_EQ(got[i].id, want[i].id) << i;
            EXPECT_EQ(got[i].count, 1);
            EXPECT_EQ(got[i].key, want[i].key) << i;
        }
    };
    // Level 3: horses 2, 2 (the starter horse 3 has LockType 0), food A (food C has LockType 0),
    // map 2, then equipment 1, the later equipment 1 and equipment 5 (LockType 2 counts).
    check(3, {{0, 2, "Horse_2"},
              {0, 2, "Horse_2"},
              {1, 11, "Food_A"},
              {3, 2, "Map_2"},
              {2, 1, "Equip_1"},
              {2, 1, "Equip_1_dup"},
              {2, 5, "Equip_5"}});
    check(1, {{1, 12, "Food_B"}, {1, 14, "Food_D"}});
    check(2, {{2, 3, "Equip_3"}});
    // The level must match exactly. Level 4 does not repeat what levels 1 to 3 unlocked, so the
    // result is empty rather than cumulative.
    check(4, {});
}

TEST_F(RegistryTest, RaceProgressOnlyGrowsAndOnlyForExistingTracks) {
    ItemList* list = items();
    EXPECT_EQ(list->getLastPassTrack(), 0) << "never written";
    // Unwritten progress already reads as 0, so passing track 0 would change nothing visible.
    // Starting from -1 makes that step observable, and shows that the getter returns a negative
    // value as stored.
    store()->setIntegerForKey("Enum_SaveID_PassTrack", -1);
    EXPECT_EQ(list->getLastPassTrack(), -1);
    list->passMapTrack(0);
    EXPECT_EQ(list->getLastPassTrack(), 0);
    list->passMapTrack(7);
    EXPECT_EQ(list->getLastPassTrack(), 7);
    // Track 5 exists but is below the stored 7, so passing it again must not lower the progress.
    list->passMapTrack(5);
    EXPECT_EQ(list->getLastPassTrack(), 7);
    list->passMapTrack(9);  // no such track, though higher
    EXPECT_EQ(list->getLastPassTrack(), 7);
}

TEST_F(RegistryTest, TrackScoresOverwriteUnderTheTrackKey) {
    ItemList* list = items();
    EXPECT_EQ(list->getTrackScore(5), 0);
    list->setTrackScore(5, 50);
    // The setter keeps no maximum: 10 replaces 50. Code that wants to keep the best value has to
    // compare with getTrackScore before calling it.
    list->setTrackScore(5, 10);
    EXPECT_EQ(list->getTrackScore(5), 10);
    // The store key is the track's key, here T5, followed by "_Score". Changing a track's key in
    // the table would therefore detach its saved score.
    EXPECT_EQ(store()->getIntegerForKey("T5_Score", -1), 10);

    list->setTrackScore(2, 70);  // unknown track: nothing written
    EXPECT_EQ(list->getTrackScore(2), 0);
    // Without a record there is no key to prefix, and a careless write would land under the bare
    // suffix.
    EXPECT_FALSE(store()->hasKey("_Score"));
}

TEST_F(RegistryTest, LoginRewardAvailability) {
    const int T = 1700000000;
    struct Case {
        // The number of days already claimed, not the day about to be claimed: 0 means none yet,
        // and 7 ends the rewards however much time passes.
        int day;
        int last;
        double now;
        bool available;
    };
    const Case cases[] = {
        {0, 0, T, true},             // never claimed
        {1, T, T + 86399.0, false},  // not a full day yet
        {1, T, T + 86399.9, false},  // whole seconds count
        {1, T, T + 86400.0, true},
        {6, T, T + 86400.0, true},
        {7, T, T + 10 * 86400.0, false},  // all seven days claimed
        {2, T, T - 5.0, false},           // the clock was turned back
        {2, T, T, false},
    };
    ItemList* list = items();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "day " << c.day << " last " << c.last << " now " << c.now);
        // An empty store for each case, so that the first one, which saves nothing, really reads
        // as never claimed and no day leaks into the next case.
        store()->openInMemory();
        if (c.last) list->saveLastLoginTime(c.day, c.last);
        // The difference is cut to whole seconds before it is compared with 86400: 86399.9 counts
        // as 86399 and is refused, 86400.0 is accepted.
        eng::Clock::setNow(c.now);
        EXPECT_EQ(list->isLoginRewardAvailable(), c.available);
    }
    store()->openInMemory();
    list->saveLastLoginTime(3, T);
    EXPECT_EQ(list->getLoginDay(), 3);
    EXPECT_EQ(list->getLastLoginTime(), T);
    EXPECT_EQ(store()->getIntegerForKey("Enum_SaveID_LoginDay", 0), 3);
    EXPECT_EQ(store()->getIntegerForKey("Enum_SaveID_LoginDateTime", 0), T);
}

TEST_F(RegistryTest, FoodStockCounts) {
    FoodItem* a = items()->getFoodByID(11);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->getFoodItemCount(), 0);
    // The record does not hold the stock. The count is read from the store on each call, so a
    // value written behind the record's back shows at once.
    store()->setIntegerForKey("Food_A_Number", 3);
    EXPECT_EQ(a->getFoodItemCount(), 3);
    a->addFoodNumber(5);
    EXPECT_EQ(a->getFoodItemCount(), 8);
    a->subFoodNumber(10);
    EXPECT_EQ(a->getFoodItemCount(), 0) << "never below 0";
    // A stock that runs out is stored as 0; its key is not removed.
    EXPECT_TRUE(store()->hasKey("Food_A_Number"));
    store()->setIntegerForKey("Food_A_Number", 2147483600);
    // The int limit 2147483647 is just 47 above the stored value, so adding 1000 must stop at the
    // limit.
    a->addFoodNumber(1000);
    EXPECT_EQ(a->getFoodItemCount(), 2147483647) << "saturates instead of wrapping";
    store()->setIntegerForKey("Food_A_Number", -5);
    // The stored -5 is raised to 0 before adding, which gives 6 and not 1.
    a->addFoodNumber(6);
    EXPECT_EQ(a->getFoodItemCount(), 6) << "a negative stock counts as none";

    rapidjson::Document doc;
    doc.Parse(R"({"FoodID": 1, "ItemKey": "", "UIIcon": "u", "AniIcon": "a", "NickyName": "n"})");
    // The count key is the item key plus "_Number". With an empty item key only the suffix
    // remains, so foods without a key would share one count.
    FoodItem keyless(doc);
    keyless.addFoodNumber(2);
    EXPECT_EQ(store()->getIntegerForKey("_Number", 0), 2);
}

// No table fills these lists, so callers of these getters must be ready for null and for empty
// lists.
TEST_F(RegistryTest, TablesThatNothingLoadsStayEmpty) {
    ItemList* list = items();
    EXPECT_TRUE(list->getModuleList().empty());
    EXPECT_EQ(list->getModuleByID(1), nullptr);
    EXPECT_EQ(list->getModuleBySubWindowID(1), nullptr);
    EXPECT_EQ(list->getModuleByWindowID(1), nullptr);
    EXPECT_EQ(list->getDailyTaskByID(1), nullptr);
    EXPECT_EQ(list->getWindowByID(1), nullptr);
    EXPECT_TRUE(list->getToyList().empty());
    EXPECT_EQ(list->getToyByID(1), nullptr);
    EXPECT_TRUE(list->getDialogListBySceneID(1).empty());
}

class BrokenTablesTest : public datatest::DataTest {
protected:
    // Only the folder of the tables changes; the rest of the fixture is reused, so items() reads
    // the malformed set.
    std::string root() const override { return datatest::fixtureRoot("broken"); }
};

// One bad table must not stop the others: Horse.json and Map.json give empty lists while equipment
// and food still load what they can.
TEST_F(BrokenTablesTest, BrokenTablesDegradeWithOneLineEach) {
    eng::ScopedLogCapture log;
    ItemList* list = items();

    EXPECT_TRUE(list->getHorseList().empty());
    EXPECT_TRUE(log.contains("config/Horse.json: the root is not an array"));

    // Bad records are skipped, but the number in the message is the position in the file, counted
    // from 0. The surviving record with id 2 is therefore the one at position 1.
    EXPECT_EQ(ids(list->getEquipList()), (std::vector<int>{2}));
    EXPECT_TRUE(log.contains("config/Equip.json record 0: not an object"));
    EXPECT_TRUE(log.contains("config/Equip.json record 2: not an object"));

    ASSERT_EQ(list->getFoodList().size(), 1u);
    FoodItem* f = list->getFoodList()[0];
    // A key that cannot be read leaves its field at 0 or empty and is reported, while the rest of
    // the record is still used: Power arrives as 20.
    EXPECT_EQ(f->getItemID(), 0);
    EXPECT_EQ(f->getItemClass(), 0);
    EXPECT_EQ(f->getItemIndex(), 0);
    EXPECT_EQ(f->getItemKey(), "");
    EXPECT_EQ(f->getPower(), 20);
    for (const char* key : {"FoodID", "ClassID", "Index", "ItemKey", "LockType", "UnlockLv", "Price", "Exps"}) {
        EXPECT_TRUE(log.contains(std::string("config/Food.json record 0 key \"") + key + "\"")) << key;
    }
    EXPECT_TRUE(log.contains("config/Food.json record 0 key \"AniIcon\": missing"));

    EXPECT_TRUE(list->getMapList().empty());
    EXPECT_TRUE(log.contains("config/Map.json: not valid JSON"));
    EXPECT_TRUE(log.contains("config/RoleLV.json: not found"));
    // A table that is not found behaves like an empty one, so the lookup gives null.
    EXPECT_EQ(list->getRoleLvByLv(2), nullptr);
}

}  // namespace
