// The shipped sample tables: they load without a warning, and they hold what the screens,
// the race and the player state rely on.

#include <algorithm>
#include <map>
#include <set>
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
#include "engine/base/Log.h"

namespace {

// Reads the shipped tables through the same lookup order in each test: res/Minigames comes before
// res, so a file present in both is taken from the first. ItemList records come from items(),
// while the tutorial steps are built separately by steps().
class SampleTablesTest : public datatest::DataTest {
protected:
    std::string root() const override { return datatest::assetsRoot(); }
    std::vector<std::string> searchPaths() const override { return {"res/Minigames", "res"}; }

    // Each call creates new GuideStep objects and hands them to the caller. That is why the tests
    // that use it delete them at the end, unlike the records they get from the item list.
    std::vector<GuideStep*> steps() {
        std::vector<GuideStep*> out;
        forEachConfigRecord(ConfigDataCenter::getInstance()->guideStep(), ConfigDataCenter::kGuideStepPath,
                            [&](const ConfigRecord& r) { out.push_back(new GuideStep(r)); });
        return out;
    }
};

TEST_F(SampleTablesTest, EveryTableLoadsWithoutAWarning) {
    // The capture has to be open before items() and steps() run, or a warning logged while loading
    // would not be among its lines.
    eng::ScopedLogCapture log;
    ItemList* list = items();
    std::vector<GuideStep*> s = steps();
    for (const auto& line : log.sink().lines())
        EXPECT_LT(line.level, eng::LogLevel::Warn) << line.tag << ": " << line.text;
    // A table without rows could load without a warning, so the quiet log alone would prove
    // little. These two checks make sure something was read.
    EXPECT_FALSE(list->getHorseList().empty());
    EXPECT_FALSE(s.empty());
    for (GuideStep* step : s) delete step;
}

TEST_F(SampleTablesTest, HorsesEquipmentAndFoods) {
    ItemList* list = items();
    for (int id = 1; id <= 4; ++id) {
        HorseItem* h = list->getHorseByID(id);
        ASSERT_NE(h, nullptr) << id;
        EXPECT_GT(h->getSpeed(), 0);
        EXPECT_FALSE(h->getJsonFile().empty());
        EXPECT_FALSE(h->getShadowSlotName().empty());
    }
    EXPECT_EQ(list->getHorseByID(1)->getLockType(), 0) << "the first-run horse is available from the start";

    // Classes count from 0 here, while the horse ids above count from 1. An empty class would
    // leave nothing to list for it.
    for (int c = 0; c < 4; ++c) {
        EXPECT_FALSE(list->getEquipListByClass(c).empty()) << "equipment class " << c;
        EXPECT_FALSE(list->getFoodListByClass(c).empty()) << "food class " << c;
    }
    // The tutorial gives equipment 1 and points at the first row after "none" of class 0.
    ASSERT_NE(list->getEquipByID(1), nullptr);
    // front() checks the order inside the class, not just membership: a row placed ahead of
    // equipment 1 fails here even if id 1 is still in the table.
    EXPECT_EQ(list->getEquipListByClass(0).front()->getItemID(), 1);
    EXPECT_GT(list->getEquipByID(1)->getProperty(), 0) << "fitting it must raise the speed";

    FoodItem* food1 = list->getFoodByID(1);
    ASSERT_NE(food1, nullptr);
    EXPECT_EQ(food1->getItemKey(), "Food_1");
    EXPECT_EQ(food1->getLockType(), 0);
    // The whole list is walked instead of fixed ids, so a newly added food is held to the same
    // rule: amount and power must be above 0.
    for (FoodItem* f : list->getFoodList()) {
        EXPECT_GT(f->getNumber(), 0) << f->getItemKey();
        EXPECT_GT(f->getPower(), 0) << f->getItemKey();
    }
}

TEST_F(SampleTablesTest, LevelsTwoToNinetyNine) {
    ItemList* list = items();
    // Starts at 2 because a row is found by the level it leads to. Reaching level 2 must cost 20
    // experience or less, as checked below, so the table is not asked for a row for level 1.
    for (int lv = 2; lv <= 99; ++lv) {
        RoleLvItem* row = list->getRoleLvByLv(lv);
        ASSERT_NE(row, nullptr) << lv;
        EXPECT_GT(row->getRoleExps(), 0) << lv;
    }
    // The training race pays 20 experience; the first race's gift needs it to raise the level.
    EXPECT_LE(list->getRoleLvByLv(2)->getRoleExps(), 20);
    // Rewards are looked at from level 1 on. A level that unlocks nothing gives an empty list,
    // which passes; a fifth entry fails.
    for (int lv = 1; lv <= 99; ++lv)
        EXPECT_LE(list->getLevelReward(lv).size(), 4u) << "the unlock list shows at most four, level " << lv;
}

TEST_F(SampleTablesTest, MapsTracksObstaclesAndSegments) {
    ItemList* list = items();
    for (int m = 1; m <= 4; ++m) {
        MapItem* map = list->getMapByID(m);
        ASSERT_NE(map, nullptr) << m;
        EXPECT_FALSE(map->getObstacle().empty()) << m;
        // The map stores obstacle ids, not obstacles. An id without a row in the obstacle table
        // would give a null record when looked up.
        for (int o : map->getObstacle())
            EXPECT_NE(list->getObstacleByID(o), nullptr) << "map " << m << " obstacle " << o;
        EXPECT_FALSE(list->getTrackTrackByMap(m).empty()) << m;
    }
    EXPECT_EQ(list->getMapByID(1)->getLockType(), 0);
    // A fresh horse passes map 1's costs (the tutorial's first race); after the training race
    // (power 5) and the second race (every care value 3) it no longer does, which opens the
    // feeding, cleaning and health lessons.
    MapItem* first = list->getMapByID(1);
    // Together these two lines allow a power cost from 6 to 100. A cost of 5 would still be
    // covered by the power 5 left after training, and a cost of 101 would stop a horse with power
    // 100.
    EXPECT_LE(first->getPowerCost(), 100);
    EXPECT_GT(first->getPowerCost(), 5);
    EXPECT_GT(first->getCleaningCost(), 12);
    EXPECT_GT(first->getHealthCost(), 12);
    ASSERT_NE(list->getObstacleByID(1), nullptr) << "the race pool starts with obstacle 1";

    // The training track has id 0, outside the run of 1 to 40 checked below, and is told apart by
    // level type 2.
    MapTrack* training = list->getTrackByID(0);
    ASSERT_NE(training, nullptr);
    EXPECT_EQ(training->getLevelType(), 2);
    for (int t = 1; t <= 40; ++t) EXPECT_NE(list->getTrackByID(t), nullptr) << t;

    std::set<std::string> trackKeys;
    for (MapTrack* t : list->getTracks()) {
        SCOPED_TRACE(t->getItemID());
        EXPECT_NE(list->getMapByID(t->getItemClass()), nullptr);
        EXPECT_FALSE(t->getLevelData().empty());
        for (int v : t->getLevelData()) {
            // Level data counts from 1 and object classes from 0, so the lookup subtracts one: 1
            // reads class 0 and 4 reads class 3. The assert stops the test before a 0 could ask
            // for class -1.
            ASSERT_TRUE(v >= 1 && v <= 4);
            EXPECT_FALSE(list->getMapObjectListByClass(v - 1).empty());
        }
        EXPECT_GT(t->getLevelTime(), 0);
        // insert reports false in second when the key is already present, so two tracks sharing a
        // key fail at the later one.
        EXPECT_TRUE(trackKeys.insert(t->getItemKey()).second);
    }

    // Every segment id the spawn rule can produce, with a layout position in range.
    std::vector<MapObjectItem*> segments = list->getMapObjectList();
    // A set, so that ids named twice, such as 2 and 8, are checked once. The ids in the table are
    // added too, which holds rows outside the fixed list to the same layout rules.
    std::set<int> needed = {1, 2, 8, 10, 11, 21};
    for (int i = 2; i <= 9; ++i) needed.insert(i);
    for (MapObjectItem* s : segments) needed.insert(s->getItemID());
    for (int id : needed) {
        MapObjectItem* s = list->getMapObjectByID(id);
        ASSERT_NE(s, nullptr) << id;
        EXPECT_GE(s->getObjIndex(), 1);
        // Layout positions count from 1 and end at the number of rows: with 12 segments, 1 and 12
        // pass while 0 and 13 fail. Removing a row therefore lowers the limit for those that
        // remain.
        EXPECT_LE(s->getObjIndex(), static_cast<int>(segments.size()));
        EXPECT_FALSE(s->getNodeName().empty());
    }
}

TEST_F(SampleTablesTest, RewardsAndCare) {
    ItemList* list = items();
    for (int day = 1; day <= 7; ++day) {
        LoginRewardItem* r = list->getLoginRewardByDay(day);
        ASSERT_NE(r, nullptr) << day;
        EXPECT_GT(r->getBonusNumber(), 0);
        // The bonus id is looked up as a food for type 1; for other types it is not checked.
        if (r->getBonusType() == 1) {
            EXPECT_NE(list->getFoodByID(r->getBonusID()), nullptr) << day;
        }
    }
    for (int tier = 0; tier <= 2; ++tier) {
        std::vector<VideoRewardItem*> prizes = list->getVideoRewardByLv(tier);
        EXPECT_FALSE(prizes.empty()) << tier;
        for (VideoRewardItem* v : prizes) {
            EXPECT_GE(v->getAddCount(), 0);
            EXPECT_GT(v->getMinCount(), 0);
            // Id 0 marks a prize that is not looked up as a food. Other ids must have a row in the
            // food table.
            if (v->getItemID() != 0) {
                EXPECT_NE(list->getFoodByID(v->getItemID()), nullptr);
            }
        }
    }
    for (int cat = 1; cat <= 5; ++cat) EXPECT_FALSE(list->getDirtyListByCategory(cat).empty()) << cat;
    for (DirtyConfigItem* d : list->getDirtyList()) {
        // Categories 1 to 3 belong to class 0 and the later ones to class 1, so category 3 expects
        // 0 and category 4 expects 1.
        int cls = d->getCategory() <= 3 ? 0 : 1;
        EXPECT_EQ(d->getItemClass(), cls) << d->getItemKey();
        EXPECT_FALSE(d->getWidgetName().empty());
        // A spot is drawn once its value has dropped to the limit. With a limit of 24 a value of
        // 25 stays clear, while a limit of 25 would already draw it.
        EXPECT_LT(d->getLimit(), 25) << "a clean, healthy horse shows no spot";
    }
    for (int id = 1; id <= 9; ++id) {
        Item* tool = list->getItemByID(id);
        ASSERT_NE(tool, nullptr) << id;
        EXPECT_GT(tool->StandScale, 0.f);
        EXPECT_GT(tool->TouchScale, 0.f);
    }
}

TEST_F(SampleTablesTest, TutorialStepsAndTheGuideItemsScreensRegister) {
    ItemList* list = items();
    std::vector<GuideStep*> all = steps();
    std::map<int, GuideStep*> byId;
    // emplace keeps the first step when an id occurs twice. The map only borrows the pointers; the
    // vector is what gets deleted.
    for (GuideStep* s : all) byId.emplace(s->getItemID(), s);
    for (int step = 1; step <= 10; ++step) {
        // Has to be fatal: byId[4] is dereferenced further down, and operator[] would insert a
        // null pointer for a missing step.
        ASSERT_TRUE(byId.count(step)) << step;
        EXPECT_FALSE(list->getGuideListByClass(step).empty()) << step;
    }
    for (GuideStep* s : all) {
        // The next step matters only when this one continues into it, so a last step may name an
        // id that does not exist.
        if (s->getContinueShowStep() > 0) {
            EXPECT_TRUE(byId.count(s->getNextStep())) << s->getItemID();
        }
        EXPECT_GE(s->getModuleID(), 0);
        EXPECT_LE(s->getModuleID(), 5);
    }
    EXPECT_FALSE(byId[4]->getIsAutoFinishStep()) << "the first race result finishes step 4";

    const int registered[] = {1006, 2002, 2005, 3002, 3005, 3007, 3008, 3011, 4002,
                              4004, 4006, 4007, 5002, 6002, 6004, 6005, 7002, 8005};
    for (int id : registered) EXPECT_NE(list->getGuideItemByID(id), nullptr) << id;
    // Only a tap on a food feeds (a drag off its icon is cancelled): the feeding step asks for that.
    ASSERT_NE(list->getGuideItemByID(2004), nullptr);
    const std::string feeding = list->getGuideItemByID(2004)->getGuideText();
    // The search is case sensitive: the text needs a lower-case "tap" somewhere, and "Tap" alone
    // would not count.
    EXPECT_NE(feeding.find("tap"), std::string::npos) << feeding;
    EXPECT_EQ(feeding.find("drag"), std::string::npos) << feeding;
    bool gift = false;
    // One matching item is enough: the flag stays true once set, whatever the later items hold.
    for (GuideItem* g : list->getGuideListByClass(8)) gift |= g->getGuideType() == 3 && g->getEventID() == 1001;
    EXPECT_TRUE(gift) << "step 8 sends the equipment gift event";

    // One set serves the items of all steps, because getGuideItemByID looks an item up without
    // naming its step. The same id under two steps would be ambiguous.
    std::set<int> guideIds;
    for (GuideStep* s : all) {
        for (GuideItem* g : list->getGuideListByClass(s->getItemID())) {
            EXPECT_TRUE(guideIds.insert(g->getItemID()).second) << g->getItemID();
            if (g->getGuideType() == 1) {
                EXPECT_FALSE(g->getGuideText().empty()) << g->getItemID();
            }
        }
    }
    for (GuideStep* s : all) delete s;
}

// Keys made from item keys share the saved-value key space: none may collide.
TEST_F(SampleTablesTest, SavedKeysMadeFromItemKeysAreDistinct) {
    ItemList* list = items();
    std::vector<GuideStep*> all = steps();
    // The fixed keys go in first, so an item key equal to one of them fails as a duplicate just
    // like two equal item keys.
    std::set<std::string> used = {
        "IS_SOUND_ON",           "SAVE_ID_BOOL_IS_FIRST_INSTALL", "SAVE_ID_INT_COIN",     "SAVE_ID_INT_GAME_DAYS",
        "SAVE_ID_RATE_COUNT",    "Enum_SaveID_HorseID",           "Enum_SaveID_Lv",       "Enum_SaveID_Exp",
        "Enum_SaveID_PassTrack", "Enum_SaveID_LoginDateTime",     "Enum_SaveID_LoginDay", "Enum_SaveID_UnlockTips",
        "HAS_RUN_MINIGAME",      "Enum_SaveID_WingNumber"};
    auto add = [&](const std::string& key) { EXPECT_TRUE(used.insert(key).second) << key; };
    for (GuideStep* s : all) add(s->getItemKey());
    for (MapTrack* t : list->getTracks()) {
        add(t->getItemKey());
        // A track takes two keys. One with the key "A" also occupies "A_Score", so no other item
        // may carry that name.
        add(t->getItemKey() + "_Score");
    }
    for (EquipItem* e : list->getEquipList()) add(e->getItemKey());
    // Foods are checked by their count key, not by their item key as the equipment is.
    for (FoodItem* f : list->getFoodList()) add(f->getFoodCountKey());
    for (GuideStep* s : all) delete s;
}

}  // namespace
