// Player and horse state: loading with its clamps, the experience and power rules, what save
// writes, horse changes and the speed rules.

#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Classes/Entity/DataTestSupport.h"
#include "Entity/HorseData.h"
#include "Entity/HorseItem.h"
#include "engine/base/Log.h"
#include "support/KillAtWrite.h"

namespace {

class PlayerTest : public datatest::DataTest {
protected:
    // A fresh player read from the current store.
    Player* player() {
        // Player is a singleton that reads the store when it is created, so the old one has to go
        // before changed keys take effect. Pointers from an earlier call must not be used after
        // this.
        Player::destroyInstance();
        return Player::getInstance();
    }
    // The id ends the ownership key, as in Enum_SaveID_Own_Horse2, whereas the other values put a
    // suffix after it, as in Enum_SaveID_Horse2_Food.
    void own(int horse) { store()->setBoolForKey("Enum_SaveID_Own_Horse" + std::to_string(horse), true); }
    void setHorseInt(int horse, const std::string& suffix, int v) {
        store()->setIntegerForKey("Enum_SaveID_Horse" + std::to_string(horse) + suffix, v);
    }
    int horseInt(int horse, const std::string& suffix) {
        // The default -1 separates a key that was never written from one saved as 0.
        return store()->getIntegerForKey("Enum_SaveID_Horse" + std::to_string(horse) + suffix, -1);
    }
};

TEST(HorseDataTest, DefaultsAndSums) {
    HorseData d;
    EXPECT_EQ(d.getHorseID(), 0);
    EXPECT_EQ(d.getPowerValue(), 100);
    EXPECT_EQ(d.getCleaningValue(), 100);
    EXPECT_EQ(d.getHealthValue(), 100);
    EXPECT_EQ(d.getEquip1() + d.getEquip2() + d.getEquip3() + d.getEquip4(), 0);
    EXPECT_EQ(d.getIsOwned(), 0);
    EXPECT_EQ(d.getHorseItem(), nullptr);
    d.setCleaningValue1(1);
    d.setCleaningValue4(30);  // stored as given
    d.setHealthValue2(0);
    // Cleaning and health are sums of four parts that start at 25 each, which gives the default
    // 100. Replacing parts 1 and 4 leaves 1 + 25 + 25 + 30 = 81. Power is a single value and has
    // no parts.
    EXPECT_EQ(d.getCleaningValue(), 1 + 25 + 25 + 30);
    EXPECT_EQ(d.getHealthValue(), 75);
}

TEST_F(PlayerTest, ReadClampsTheSavedValues) {
    struct Case {
        // False leaves the keys unwritten, which tests the defaults of a new game: horse 1, level
        // 1, experience 0.
        bool set;
        int horse, lv, exp;
        int wantHorse, wantLv, wantExp;
    };
    // Each value is clamped on its own: horse -3 becomes 1 and level 150 becomes 99, while
    // experience 40 in the same case stays. A level of 0 becomes 1, and experience -5 becomes 0.
    const Case cases[] = {
        {false, 0, 0, 0, 1, 1, 0},  {true, 0, 0, -5, 1, 1, 0}, {true, -3, 150, 40, 1, 99, 40},
        {true, 1, 99, 0, 1, 99, 0}, {true, 3, 1, 7, 3, 1, 7},  {true, 2, 98, 1, 2, 98, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "horse " << c.horse << " lv " << c.lv << " exp " << c.exp);
        store()->openInMemory();
        if (c.set) {
            store()->setIntegerForKey("Enum_SaveID_HorseID", c.horse);
            store()->setIntegerForKey("Enum_SaveID_Lv", c.lv);
            store()->setIntegerForKey("Enum_SaveID_Exp", c.exp);
        }
        Player* p = player();
        EXPECT_EQ(p->getHorseID(), c.wantHorse);
        ASSERT_NE(p->getHorseData(), nullptr);
        EXPECT_EQ(p->getHorseData()->getHorseID(), c.wantHorse);
        EXPECT_EQ(p->getLv(), c.wantLv);
        EXPECT_EQ(p->getExp(), c.wantExp);
    }
}

TEST_F(PlayerTest, ASavedHorseWithoutARecordFallsBackToHorseOne) {
    // Id 9 is positive, so the lower clamp lets it through; only the lookup of its record shows
    // that it cannot be used.
    store()->setIntegerForKey("Enum_SaveID_HorseID", 9);
    eng::ScopedLogCapture log;
    Player* p = player();
    EXPECT_EQ(p->getHorseID(), 1);
    ASSERT_NE(p->getHorseData()->getHorseItem(), nullptr);
    EXPECT_TRUE(log.contains("saved horse 9 has no record"));
}

TEST_F(PlayerTest, HorseDataFromTheSave) {
    Player* p = player();
    // Not owned: the defaults, even though keys with its id exist.
    setHorseInt(2, "_Food", 7);
    setHorseInt(2, "_Cleaning_1", 7);
    HorseData* notOwned = p->getHorseDataByID(2);
    EXPECT_EQ(notOwned->getIsOwned(), 0);
    EXPECT_EQ(notOwned->getPowerValue(), 100);
    EXPECT_EQ(notOwned->getCleaningValue(), 100);
    EXPECT_EQ(notOwned->getHealthValue(), 100);
    // The table record is attached whether or not the horse is owned, so its table values are
    // available before purchase.
    EXPECT_EQ(notOwned->getHorseItem(), items()->getHorseByID(2));

    // Owned but never saved: zeros everywhere.
    own(3);
    // Ownership decides which defaults apply. An owned horse takes its saved values, and absent
    // keys read as 0, whereas a horse that is not owned shows 100.
    HorseData* bare = p->getHorseDataByID(3);
    EXPECT_EQ(bare->getIsOwned(), 1);
    EXPECT_EQ(bare->getPowerValue(), 0);
    EXPECT_EQ(bare->getCleaningValue(), 0);
    EXPECT_EQ(bare->getHealthValue(), 0);

    own(2);
    const char* suffixes[] = {"_Food",       "_Equip1",     "_Equip2",     "_Equip3",     "_Equip4",
                              "_Cleaning_1", "_Cleaning_2", "_Cleaning_3", "_Cleaning_4", "_Health_1",
                              "_Health_2",   "_Health_3",   "_Health_4"};
    // Every key gets a different value, 1 to 13 in the order of the list, so a mixed-up suffix
    // shows as a wrong number: _Equip4 is 5, _Cleaning_1 is 6, _Health_4 is 13.
    int v = 1;
    for (const char* s : suffixes) setHorseInt(2, s, v++);
    HorseData* d = p->getHorseDataByID(2);
    EXPECT_EQ(d->getPowerValue(), 1);
    EXPECT_EQ(d->getEquip1(), 2);
    EXPECT_EQ(d->getEquip4(), 5);
    EXPECT_EQ(d->getCleaningValue1(), 6);
    EXPECT_EQ(d->getCleaningValue4(), 9);
    EXPECT_EQ(d->getHealthValue1(), 10);
    EXPECT_EQ(d->getHealthValue4(), 13);

    // An unknown id still returns a data object; only its record is null, so callers have to check
    // getHorseItem before using it.
    EXPECT_EQ(p->getHorseDataByID(9)->getHorseItem(), nullptr);
}

TEST_F(PlayerTest, ExperienceRisesAtMostOneLevelAndOnlyReportsARise) {
    store()->setIntegerForKey("Enum_SaveID_Lv", 5);
    store()->setIntegerForKey("Enum_SaveID_Exp", 90);
    Player* p = player();  // need for level 6: 100
    EXPECT_FALSE(p->addExps(5));
    EXPECT_EQ(p->getExp(), 95);
    // 95 + 300 = 395. Level 6 costs 100, which leaves 295; although that would pay for another
    // level, one call stops after one.
    EXPECT_TRUE(p->addExps(300));
    EXPECT_EQ(p->getLv(), 6);
    EXPECT_EQ(p->getExp(), 295) << "one level only; the surplus carries";
    // addExps saves by itself, as no call to save() comes before these checks.
    EXPECT_EQ(store()->getIntegerForKey("Enum_SaveID_Lv", 0), 6);
    EXPECT_EQ(store()->getIntegerForKey("Enum_SaveID_Exp", 0), 295);
    // Adding 0 still runs the level check: 295 covers the 100 needed for level 7 and leaves 195.
    EXPECT_TRUE(p->addExps(0)) << "the carried value already reaches the next need";
    EXPECT_EQ(p->getLv(), 7);
    EXPECT_EQ(p->getExp(), 195);
}

TEST_F(PlayerTest, LevelNinetyEightToNinetyNineAndTheCap) {
    store()->setIntegerForKey("Enum_SaveID_Lv", 98);
    Player* p = player();
    EXPECT_EQ(p->getNextlv(), 99);
    EXPECT_TRUE(p->addExps(520));  // need 500
    EXPECT_EQ(p->getLv(), 99);
    EXPECT_EQ(p->getExp(), 20);
    // At the cap the next level is 99 itself, so the row for level 99, with its need of 500, also
    // limits the experience kept there.
    EXPECT_EQ(p->getNextlv(), 99);

    // At 99 nothing rises: the experience stays at the need and no level-up is reported.
    EXPECT_FALSE(p->addExps(1000));
    EXPECT_EQ(p->getLv(), 99);
    EXPECT_EQ(p->getExp(), 500);
    EXPECT_FALSE(p->addExps(1));
    EXPECT_EQ(p->getExp(), 500);
    EXPECT_EQ(store()->getIntegerForKey("Enum_SaveID_Exp", 0), 500);
}

TEST_F(PlayerTest, AMissingLevelRowGivesNoLevelUp) {
    store()->setIntegerForKey("Enum_SaveID_Lv", 49);
    Player* p = player();
    eng::ScopedLogCapture log;
    EXPECT_FALSE(p->addExps(100000));
    EXPECT_EQ(p->getLv(), 49);
    // Without a row there is no need to subtract or to cap at, so the whole amount is kept.
    EXPECT_EQ(p->getExp(), 100000);
    EXPECT_TRUE(log.contains("no level row for level 50"));
}

TEST_F(PlayerTest, NextLevel) {
    for (auto [lv, next] : std::vector<std::pair<int, int>>{{1, 2}, {50, 51}, {97, 98}, {98, 99}, {99, 99}}) {
        store()->setIntegerForKey("Enum_SaveID_Lv", lv);
        // A new player is needed for each level, because the level is read from the store on
        // creation.
        EXPECT_EQ(player()->getNextlv(), next) << lv;
    }
}

TEST_F(PlayerTest, PowerStaysWithinZeroAndHundredAndIsSaved) {
    own(1);
    Player* p = player();
    struct Case {
        int start, delta, want;
    };
    for (Case c :
         {Case{95, 10, 100}, Case{20, -30, 0}, Case{50, 49, 99}, Case{50, 50, 100}, Case{1, 0, 1}, Case{0, 0, 0}}) {
        // This changes the data in memory only, so the saved value checked below must come from
        // addPower. For example, 95 + 10 is cut to 100 and 20 - 30 is raised to 0.
        p->getHorseData()->setPowerValue(c.start);
        p->addPower(c.delta);
        EXPECT_EQ(p->getHorseData()->getPowerValue(), c.want) << c.start << " + " << c.delta;
        EXPECT_EQ(horseInt(1, "_Food"), c.want);
    }
}

TEST_F(PlayerTest, SaveWritesTheSelectedHorseOnly) {
    own(2);
    store()->setIntegerForKey("Enum_SaveID_HorseID", 2);
    Player* p = player();
    HorseData* d = p->getHorseData();
    // The setters change memory only; nothing reaches the store until save() is called.
    d->setPowerValue(44);
    d->setCleaningValue2(3);
    d->setHealthValue4(4);
    d->setEquip3(7);
    p->setLv(12);
    p->setExp(34);
    p->save();
    EXPECT_EQ(store()->getIntegerForKey("Enum_SaveID_HorseID", 0), 2);
    EXPECT_EQ(store()->getIntegerForKey("Enum_SaveID_Lv", 0), 12);
    EXPECT_EQ(store()->getIntegerForKey("Enum_SaveID_Exp", 0), 34);
    EXPECT_EQ(horseInt(2, "_Food"), 44);
    EXPECT_EQ(horseInt(2, "_Cleaning_1"), 0);  // owned, never saved: read as 0 and written back
    EXPECT_EQ(horseInt(2, "_Cleaning_2"), 3);
    EXPECT_EQ(horseInt(2, "_Health_4"), 4);
    EXPECT_EQ(horseInt(2, "_Equip3"), 7);
    EXPECT_FALSE(store()->hasKey("Enum_SaveID_Horse1_Food"));
    // Saving horse 2 must neither write values for horse 1 nor mark it as owned.
    EXPECT_FALSE(store()->hasKey("Enum_SaveID_Own_Horse1"));
}

TEST_F(PlayerTest, CoinsAreNeverNegative) {
    Player* p = player();
    EXPECT_EQ(p->getCoin(), 0);
    p->setCoin(120);
    EXPECT_EQ(p->getCoin(), 120);
    // Coins are written at once, without save(), and under a key that does not follow the
    // Enum_SaveID pattern.
    EXPECT_EQ(store()->getIntegerForKey("SAVE_ID_INT_COIN", -1), 120);
    p->setCoin(-10);
    EXPECT_EQ(p->getCoin(), 0);
}

TEST_F(PlayerTest, ChangeHorseStoresTheIdAndReloads) {
    own(1);
    own(3);
    setHorseInt(3, "_Food", 61);
    Player* p = player();
    // This value is lost by the change below, since changeHorse does not write the old horse back.
    // Code that wants to keep it has to call save() first.
    p->getHorseData()->setPowerValue(5);  // not saved
    p->changeHorse(3);
    EXPECT_EQ(p->getHorseID(), 3);
    EXPECT_EQ(store()->getIntegerForKey("Enum_SaveID_HorseID", 0), 3);
    EXPECT_EQ(p->getHorseData()->getHorseID(), 3);
    EXPECT_EQ(p->getHorseData()->getPowerValue(), 61);
    EXPECT_EQ(horseInt(1, "_Food"), -1) << "the previous horse is not saved by a change";

    // Horse 4 was not marked as owned, so selecting does not depend on ownership. Both the id and
    // the horse data switch, but in memory only.
    p->selectHorse(4);
    EXPECT_EQ(p->getHorseID(), 4);
    EXPECT_EQ(p->getHorseData()->getHorseID(), 4);
    EXPECT_EQ(store()->getIntegerForKey("Enum_SaveID_HorseID", 0), 3) << "selectHorse saves nothing";
}

TEST_F(PlayerTest, SpeedFromTheSavedEquipment) {
    Player* p = player();
    setHorseInt(1, "_Equip1", 1);
    EXPECT_EQ(p->getEquipSpeed(), 0) << "not owned";
    EXPECT_EQ(p->getMaxSpeed(), 10);

    own(1);
    setHorseInt(1, "_Equip2", 3);
    setHorseInt(1, "_Equip3", 0);
    setHorseInt(1, "_Equip4", 5);
    // The terms are slots 1, 2 and 4, holding equipment 1, 3 and 5. Slot 3 holds 0, which means
    // empty and adds nothing.
    EXPECT_EQ(p->getEquipSpeed(), 2 + 4 + 1) << "equipment 1 is its first record";

    // The speed is computed from the saved slots, not from the horse data in memory, so an unsaved
    // change has no effect.
    p->getHorseData()->setEquip3(2);  // not saved yet: does not count
    EXPECT_EQ(p->getEquipSpeed(), 7);
    // The horse was not owned when the player loaded, so its slots in memory are still 0. They
    // have to be filled before save(), which would otherwise overwrite the stored slots with
    // zeros.
    p->getHorseData()->setEquip1(1);
    p->getHorseData()->setEquip2(3);
    p->getHorseData()->setEquip4(5);
    p->save();
    EXPECT_EQ(p->getEquipSpeed(), 7 + 3);

    setHorseInt(1, "_Equip4", 77);  // no such equipment: no bonus for that slot
    eng::ScopedLogCapture log;
    EXPECT_EQ(p->getEquipSpeed(), 2 + 4 + 3);
    EXPECT_TRUE(log.contains("equipment 77 that has no record"));
    EXPECT_EQ(p->getMaxSpeed(), 10 + 9);
}

TEST_F(PlayerTest, MaxSpeedWithoutAHorseRecordCountsTheEquipmentOnly) {
    own(4);
    setHorseInt(4, "_Equip1", 1);
    Player* p = player();
    p->selectHorse(4);
    // Horse 4 has a record in the table, so its absence is produced by hand. The base speed then
    // counts as 0 and equipment 1 contributes its 2.
    p->getHorseData()->setHorseItem(nullptr);
    eng::ScopedLogCapture log;
    EXPECT_EQ(p->getMaxSpeed(), 2);
    EXPECT_TRUE(log.contains("has no record: base speed 0"));
}

// Indexes run from 0 to 3 while the keys count from 1; an index outside that range gives an empty
// key instead of a failure.
TEST_F(PlayerTest, GuideKeys) {
    Player* p = player();
    EXPECT_EQ(p->getGuideKey(0), "Guide_1");
    EXPECT_EQ(p->getGuideKey(3), "Guide_4");
    EXPECT_EQ(p->getGuideKey(4), "");
    EXPECT_EQ(p->getGuideKey(-1), "");
    EXPECT_TRUE(p->init());
}

}  // namespace

namespace {

// A save is one transaction: killed at its last write, the file keeps the whole previous save.
TEST_F(PlayerTest, AKillDuringSaveKeepsThePreviousSave) {
    // The process id keeps parallel test runs from sharing a file, and a leftover from an earlier
    // run is deleted before opening.
    const std::string path = testing::TempDir() + "player_save_" + std::to_string(::getpid()) + ".db";
    std::remove(path.c_str());
    // The earlier save must be in a real file, since an in-memory store could not be reopened
    // after the kill.
    ASSERT_TRUE(store()->openFile(path));
    own(1);
    setHorseInt(1, "_Food", 40);
    store()->setIntegerForKey("Enum_SaveID_Lv", 3);
    Player* p = player();
    // The player has already loaded its state, so moving the store to memory does not change it,
    // and this process no longer works on the file that is handed to killAtWrite.
    store()->openInMemory();
    p->setLv(4);
    p->setExp(9);
    p->getHorseData()->setPowerValue(90);
    // The kill comes at the fourth equipment slot, the last key of a save. Had the earlier writes
    // been committed one by one, the file would now show level 4, experience 9 and power 90.
    EXPECT_TRUE(engtest::killAtWrite(path, "Enum_SaveID_Horse1_Equip4", [p] { p->save(); }));
    ASSERT_TRUE(store()->openFile(path));
    EXPECT_EQ(store()->getIntegerForKey("Enum_SaveID_Lv"), 3);
    // The earlier save never had this key, so it must still be absent; a stored 0 would also be a
    // trace of the interrupted save.
    EXPECT_FALSE(store()->hasKey("Enum_SaveID_Exp"));
    EXPECT_EQ(horseInt(1, "_Food"), 40);
    // The store leaves the file before it is deleted.
    store()->openInMemory();
    std::remove(path.c_str());
}

}  // namespace
