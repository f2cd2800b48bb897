// The level warning: the icon and unlock level per kind, and that closing changes nothing and
// reports nothing.

#include <gtest/gtest.h>

#include "Classes/GUI/Reward/progression/progression_fixture.h"
#include "GUI/Reward/UnlockItemWarningForm.h"

namespace {

using rewardtest::ProgressionTest;

// Opens the level warning for a kind and an id, and checks the icon and the unlock level it shows,
// then that OK only closes it. The callback is set as for the purchase pop-up, so the empty answer
// list means the form stayed silent and not that nobody was listening.
class UnlockWarningTest : public ProgressionTest {
protected:
    UnlockItemWarningForm* open(int kind, int id) {
        return openItemForm<UnlockItemWarningForm>(kind, id, reports.callback());
    }
    bool isOpen() const { return UIManager::getInstance()->findForm(WINDOW_ID_UNLOCK_ITEM_WARNING_FORM) != nullptr; }

    Reports reports;
};

TEST_F(UnlockWarningTest, ShowsTheIconAndUnlockLevelByKind) {
    struct Case {
        int kind, id;
        const char *icon, *level;
    };
    // The levels match the unlock list's tables, such as horse 2 at level 3 and food 3 at level 5.
    // Ids that are not found leave the icon empty and the level at "0".
    for (const Case& c : {Case{0, 2, "imgs/Horse/head_2.png", "3"}, Case{1, 3, "imgs/Food/f3.png", "5"},
                          Case{2, 2, "imgs/Equip/e2.png", "4"}, Case{3, 3, "imgs/Map/m3.png", "5"},
                          Case{7, 1, "", "0"},      // unknown kind: the layout's own
                          Case{3, 42, "", "0"}}) {  // unknown map: logged, the layout's own
        SCOPED_TRACE(std::to_string(c.kind) + "/" + std::to_string(c.id));
        UnlockItemWarningForm* form = open(c.kind, c.id);
        EXPECT_EQ(image(form, "Img_Item_Icon"), c.icon);
        EXPECT_EQ(text(form, "Text_Lv"), c.level);
        form->removeFromParent();
    }
}

TEST_F(UnlockWarningTest, OkClosesWithoutReportOrSavedChange) {
    SaveManage::getInstance()->setIntSave(SAVE_ID_INT_COIN, 12);
    UnlockItemWarningForm* form = open(3, 2);
    run(1.f);
    // The form has to stay open after this, so only the button can dismiss it.
    backKey();  // does nothing here
    run(0.5f);
    EXPECT_TRUE(isOpen());
    tapWidget(form, "Btn_Ok");
    tapWidget(form, "Btn_Ok");
    EXPECT_EQ(effectPlays(RES_SOUND_ID_BUTTON), 2u);  // not made untouchable
    run(1.f);
    EXPECT_FALSE(isOpen());
    EXPECT_TRUE(owner->getChildren().empty());
    EXPECT_EQ(coins(), 12);
    EXPECT_TRUE(reports.answers.empty());
    // Looking at a locked map does not mark it as new; its tip comes from the unlock list.
    EXPECT_FALSE(TaskTips::getInstance()->hasTaskTips("Map_2"));
}

}  // namespace
