// The unlock list: which blocks show which icons for a level, the sound by the first item's
// kind, every unlocked key becoming a new-item tip, and OK reporting true once.

#include <gtest/gtest.h>

#include "Classes/GUI/Reward/progression/progression_fixture.h"
#include "GUI/Reward/LevelUpUnlockItemsForm.h"

namespace {

using rewardtest::ProgressionTest;

// Opens the unlock list for a player level and compares its icon blocks, sounds, stored tips and
// answer with the small fixture tables. The form gets no ids and works from the player's level, so
// setLevel has to come before open. Icons are read block by block, and the answers to the opener
// collect in a list that shows whether OK reported more than once.
class UnlockListTest : public ProgressionTest {
protected:
    LevelUpUnlockItemsForm* open() {
        auto* form = new LevelUpUnlockItemsForm();
        EXPECT_TRUE(form->init());
        form->autorelease();
        form->setSubWindowCallback(reports.callback());
        form->show(owner);
        return form;
    }
    // Gives three kinds of result: "<missing>" when the block or its icon is not in the layout, an
    // empty string when the icon is hidden, and otherwise the picture's path.
    static std::string blockIcon(eng::Node* form, int k) {
        eng::Node* block = widget(form, "Img_Block_" + std::to_string(k));
        // Searched within its own block, because the blocks all use the same icon name.
        eng::ui::Widget* icon = widget(block, "Img_Icon");
        if (!icon) return "<missing>";
        return icon->isVisible() ? image(block, "Img_Icon") : "";
    }

    Reports reports;
};

TEST_F(UnlockListTest, BlocksSoundAndTipsFollowTheLevelsList) {
    // Fixture unlocks: level 2 food 2; level 3 horse 2 and map 2; level 4 equipment 2;
    // level 5 foods 3, 4, 5, map 3 and equipment 3.
    struct Case {
        int level;
        std::vector<std::string> icons;  // blocks 1..4, "" hidden
        int sound;                       // 0: none
        std::vector<std::string> tips;
    };
    // Level 5 unlocks five items for four blocks: Equip_3 gets no icon but still becomes a tip.
    // The first item decides the sound, so level 3 plays the horse and map sound, and level 4,
    // which starts with equipment, plays none.
    const std::vector<Case> cases = {
        {2, {"imgs/Food/f2.png", "", "", ""}, RES_SOUND_ID_UNLOCK_FOOD, {"Food_2"}},
        {3, {"imgs/Horse/head_2.png", "imgs/Map/m2.png", "", ""}, RES_SOUND_ID_UNLOCK_HORSE_MAP, {"Horse_2", "Map_2"}},
        {4, {"imgs/Equip/e2.png", "", "", ""}, 0, {"Equip_2"}},
        {5,
         {"imgs/Food/f3.png", "imgs/Food/f4.png", "imgs/Food/f5.png", "imgs/Map/m3.png"},
         RES_SOUND_ID_UNLOCK_FOOD,
         {"Food_3", "Food_4", "Food_5", "Map_3", "Equip_3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // Store and sound log start afresh for each level, so the plays counted below belong to
        // this level alone.
        eng::UserDefault::getInstance()->openInMemory();
        eng::AudioEngine::getInstance()->reset();
        NotificationCounter tipsPosted("ENotify_RefreshTips");
        setLevel(c.level);
        LevelUpUnlockItemsForm* form = open();
        EXPECT_EQ(form->getLocalZOrder(), 100);
        // Counts the whole list, including items beyond the fourth that have no block.
        EXPECT_EQ(form->getRewards().size(), c.tips.size());
        for (int k = 1; k <= 4; ++k) EXPECT_EQ(blockIcon(form, k), c.icons[k - 1]) << "block " << k;
        for (int sound : {RES_SOUND_ID_UNLOCK_HORSE_MAP, RES_SOUND_ID_UNLOCK_FOOD, RES_SOUND_ID_UNLOCK_EQUIP}) {
            EXPECT_EQ(effectPlays(sound), sound == c.sound ? 1u : 0u) << "sound " << sound;
        }
        for (const std::string& key : c.tips) EXPECT_TRUE(TaskTips::getInstance()->hasTaskTips(key)) << key;
        EXPECT_FALSE(TaskTips::getInstance()->hasTaskTips("Food_1"));
        EXPECT_GE(tipsPosted.count, 1);
        form->removeFromParent();
    }
}

TEST_F(UnlockListTest, OkReportsTrueOnceAndCloses) {
    setLevel(2);
    LevelUpUnlockItemsForm* form = open();
    run(1.f);
    tapWidget(form, "Btn_Ok");
    EXPECT_EQ(effectPlays(RES_SOUND_ID_BUTTON), 1u);
    // The button's sound was checked before this tap, so what matters here is that the tap adds no
    // second answer.
    tapWidget(form, "Btn_Ok");  // locked for 0.5 s
    run(0.25f);
    EXPECT_EQ(reports.answers, std::vector<bool>{true});
    backKey();  // does nothing here
    run(0.5f);
    EXPECT_EQ(UIManager::getInstance()->findForm(WINDOW_ID_LEVEL_UP_UNLOCK_ITEMS_FORM), nullptr);
    EXPECT_TRUE(owner->getChildren().empty());
    EXPECT_EQ(reports.answers.size(), 1u);
    // The list goes away by itself without closing the opener.
    EXPECT_EQ(owner->closes, 0);
}

TEST_F(UnlockListTest, ALevelThatUnlocksNothingStillOpensAndConfirms) {
    // The fixture tables unlock nothing at level 40, so the blocks must be there with their icons
    // hidden, not be missing.
    setLevel(40);
    LevelUpUnlockItemsForm* form = open();
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(blockIcon(form, k), "");
    run(1.f);
    tapWidget(form, "Btn_Ok");
    run(0.3f);
    EXPECT_EQ(reports.answers, std::vector<bool>{true});
}

}  // namespace
