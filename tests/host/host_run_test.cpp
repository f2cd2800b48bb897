// Runs the real start-up path of the host twice on one save file.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <string>

#include "Core/SaveManage.h"
#include "Host.h"
#include "engine/base/Director.h"
#include "engine/base/UserDefault.h"

namespace {

std::string tempSave() {
    char dir[] = "/tmp/stablemate-host-XXXXXX";
    const char* made = mkdtemp(dir);
    return std::string(made ? made : "/tmp") + "/save.db";
}

void runHost(const std::string& save) {
    host::HostOptions o;
    o.assetsDir = STABLEMATE_ASSETS_DIR;
    o.saveFile = save;
    o.frames = 12;
    o.logLevel = "warn";
    host::Host h;
    std::string err;
    ASSERT_TRUE(h.start(o, err)) << err;
    h.run();
    EXPECT_EQ(h.framesRun(), 12);
}

}  // namespace

TEST(HostRun, FirstRunDefaultsAreWrittenOnceAndNeverAgain) {
    const std::string save = tempSave();
    runHost(save);

    auto* store = eng::UserDefault::getInstance();
    const std::string installed = SaveMapping::getSaveKey(SAVE_ID_BOOL_IS_FIRST_INSTALL);
    const std::string coins = SaveMapping::getSaveKey(SAVE_ID_INT_COIN);
    EXPECT_TRUE(store->getBoolForKey(installed));
    EXPECT_EQ(store->getIntegerForKey(SaveMapping::getSaveKey(SAVE_ID_INT_GAME_DAYS)), 1);
    EXPECT_TRUE(store->hasKey(coins));
    EXPECT_EQ(store->getIntegerForKey(coins, -7), 0);
    EXPECT_EQ(store->getIntegerForKey("Enum_SaveID_HorseID"), 1);
    EXPECT_EQ(store->getIntegerForKey("Enum_SaveID_Lv"), 1);
    EXPECT_TRUE(store->getBoolForKey("Enum_SaveID_Own_Horse1"));
    EXPECT_EQ(store->getIntegerForKey("Enum_SaveID_Horse1_Food"), 100);
    for (int i = 1; i <= 4; ++i) {
        const std::string n = std::to_string(i);
        EXPECT_EQ(store->getIntegerForKey("Enum_SaveID_Horse1_Cleaning_" + n), 25);
        EXPECT_EQ(store->getIntegerForKey("Enum_SaveID_Horse1_Health_" + n), 25);
        EXPECT_EQ(store->getIntegerForKey("Enum_SaveID_Horse1_Equip" + n, -1), 0);
    }
    EXPECT_EQ(store->getIntegerForKey("Food_1_Number"), 3);
    EXPECT_EQ(store->getIntegerForKey("Enum_SaveID_PassTrack"), -1);
    EXPECT_FALSE(store->hasKey("Enum_SaveID_Exp"));

    // The player plays on; a second start must keep every value as it is now.
    store->setIntegerForKey(coins, 480);
    store->setIntegerForKey("Food_1_Number", 0);
    store->setIntegerForKey("Enum_SaveID_Horse1_Food", 12);
    eng::Director::getInstance()->reset();
    runHost(save);
    EXPECT_EQ(store->getFilePath(), save);
    EXPECT_EQ(store->getIntegerForKey(coins), 480);
    EXPECT_EQ(store->getIntegerForKey("Food_1_Number"), 0);
    EXPECT_EQ(store->getIntegerForKey("Enum_SaveID_Horse1_Food"), 12);
    eng::Director::getInstance()->reset();
}
