// The cleaning module in the hub: spots chosen from the care values, the four tools driven by
// drags, what each finished spot saves, and the demand bubble.

#include "cure_fixture.h"

#include "Core/NodeUserData.h"
#include "GUI/Home/RoleArmature.h"
#include "GUI/Module/CareTools.h"
#include "GUI/Module/ModuleCleaningForm.h"
#include "GUI/UIGuideDialog.h"
#include "engine/base/UserDefault.h"

namespace curetest {
namespace {

class CleaningTest : public CureTest {
protected:
    ModuleCleaningForm* build() {
        m = addModule<ModuleCleaningForm>(MODULE_ID_CLEANING);
        seconds(1.0f);  // the tool buttons slide in
        return m;
    }
    eng::ui::Widget* spot(const std::string& name) { return find(m->getOverlayNode(), name); }
    static int savedCleaning1() {
        // Player keeps the selected horse's values in the store: re-read them through a fresh load.
        return Player::getInstance()->getHorseDataByID(Player::getInstance()->getHorseID())->getCleaningValue1();
    }
    ModuleCleaningForm* m = nullptr;
};

TEST_F(CleaningTest, SpotsFollowTheCareValuesAtBuildTime) {
    // Dirt limits 20, 14, 8; mud 20, 12; hair 20, 10: a value equal to a limit is still dirty.
    horse()->setCleaningValue2(14);
    horse()->setCleaningValue3(21);
    horse()->setCleaningValue4(10);
    player()->save();
    build();

    struct Case {
        const char* name;
        bool shown;
        int tag;
        int kind;
    } cases[] = {
        {"Img_Dirty_1", true, 1, CARE_TARGET_DIRT},  {"Img_Dirty_2", true, 1, CARE_TARGET_DIRT},
        {"Img_Dirty_3", false, 0, CARE_TARGET_DIRT}, {"Img_Mud_1", false, 0, CARE_TARGET_MUD},
        {"Img_Mud_2", false, 0, CARE_TARGET_MUD},    {"Img_Hair_1", true, 3, CARE_TARGET_HAIR},
        {"Img_Hair_2", true, 3, CARE_TARGET_HAIR},
    };
    for (const Case& c : cases) {
        eng::ui::Widget* w = spot(c.name);
        ASSERT_NE(w, nullptr) << c.name;
        EXPECT_EQ(w->isVisible(), c.shown) << c.name;
        EXPECT_EQ(w->getTag(), c.tag) << c.name;
        EXPECT_EQ(NodeUserData::getInt1(w), c.kind) << c.name;
    }
    EXPECT_EQ(NodeUserData::getInt3(spot("Img_Dirty_2")), 1) << "dirt keeps its file index";
    EXPECT_EQ(m->getDirtyTargets().size(), 2u);
    EXPECT_TRUE(m->getMudTargets().empty());
    EXPECT_TRUE(m->getBrushTool()->_targetWidgets.empty()) << "no mud: the brush has nothing to do";
    EXPECT_EQ(m->getHairTool()->_targetWidgets.size(), 2u);
    for (eng::ui::Widget* b : m->getBubbleTargets()) {
        EXPECT_EQ(b->getOpacity(), 0) << "bubbles start clean";
        EXPECT_EQ(b->getTag(), 1);
    }
    EXPECT_EQ(m->getBubbleTargets().size(), 4u);

    // The horse's own dirt pictures are off; the back button is hidden yet serves guide 3007.
    ASSERT_NE(m->getRoleArmature(), nullptr);
    EXPECT_FALSE(m->getRoleArmature()->getIsShowDirty());
    EXPECT_FALSE(m->getRoleArmature()->getIsSkinEnabled());
    eng::ui::Widget* back = find(m->getRootNode(), "Img_Back");
    ASSERT_NE(back, nullptr);
    EXPECT_FALSE(shown(back));
    EXPECT_FALSE(tap(back)) << "a hidden back button takes no touch";
    EXPECT_EQ(horse()->getCleaningValue2(), 14);
    GameGuideStruct rect = hub->getGuideDialog()->getStepRect(3007);
    EXPECT_GT(rect.targetRect.size.width, 0.f);

    // Raising a value does not bring spots back or take them away until the module is rebuilt.
    horse()->setCleaningValue2(25);
    eng::NotificationCenter::getInstance()->postNotification("ENotify_Refresh");
    EXPECT_TRUE(spot("Img_Dirty_1")->isVisible());
}

TEST_F(CleaningTest, ASpotTheLayoutLacksIsLoggedAndSkipped) {
    // A DirtyConfig whose second dirt names a widget the overlay does not have.
    useFixtureInFront("module/cure");
    datatest::dropDataSingletons();
    setCare(5, 25);
    build();
    ASSERT_EQ(m->getDirtyTargets().size(), 2u);
    EXPECT_EQ(m->getDirtyTargets()[0]->getName(), "Img_Dirty_1");
    EXPECT_EQ(m->getDirtyTargets()[1]->getName(), "Img_Dirty_3");
    EXPECT_EQ(NodeUserData::getInt3(m->getDirtyTargets()[1]), 2) << "the index still counts the file's rows";
    EXPECT_TRUE(log.contains("Img_Dirty_Gone"));
    drag(m->getWashTool(), worldOf(spot("Img_Dirty_3")));
    seconds(2.0f);
    EXPECT_EQ(horse()->getCleaningValue2(), 8);
}

TEST_F(CleaningTest, SpongeLathersCleanBubblesOnceAndTheWashToolRinsesThem) {
    setCare(20, 25);
    build();
    eng::ui::Widget* bubble = m->getBubbleTargets()[0];
    const int exps = player()->getExp();
    RefreshCounter refreshes;

    // Lather: +1 and 1 experience at level 1; the foam shows.
    drag(m->getSpongeTool(), worldOf(bubble), true);
    rub(worldOf(bubble), 4);  // more passes over a lathered bubble change nothing
    seconds(1.0f);
    EXPECT_EQ(horse()->getCleaningValue1(), 21);
    EXPECT_EQ(savedCleaning1(), 21) << "saved at once";
    EXPECT_EQ(player()->getExp(), exps + 1);
    EXPECT_EQ(refreshes.count, 1);
    EXPECT_EQ(bubble->getOpacity(), 255);

    // Taken again: the lathered bubble is not a sponge target any more.
    drag(m->getSpongeTool(), worldOf(bubble));
    seconds(1.0f);
    EXPECT_EQ(horse()->getCleaningValue1(), 21);
    EXPECT_EQ(m->getSpongeTool()->_targetWidgets.size(), 3u);

    // Rinse: the foam goes, no value, no experience.
    drag(m->getWashTool(), worldOf(bubble));
    seconds(1.0f);
    EXPECT_EQ(bubble->getOpacity(), 0);
    EXPECT_EQ(horse()->getCleaningValue1(), 21);
    EXPECT_EQ(player()->getExp(), exps + 1);
    EXPECT_EQ(refreshes.count, 1);

    // Clean again: the sponge takes it next time.
    drag(m->getSpongeTool(), worldOf(bubble));
    seconds(1.0f);
    EXPECT_EQ(horse()->getCleaningValue1(), 22);
}

TEST_F(CleaningTest, EachSpotToolRaisesItsOwnValue) {
    setCare(5, 25);
    build();
    const int exps = player()->getExp();

    // Wash tool on dirt: +3, the spot fades for good.
    eng::ui::Widget* dirt = spot("Img_Dirty_1");
    drag(m->getWashTool(), worldOf(dirt));
    seconds(2.0f);
    EXPECT_EQ(horse()->getCleaningValue2(), 8);
    EXPECT_EQ(dirt->getOpacity(), 0);

    // Brush on mud: three passes for +5.
    eng::ui::Widget* mud = spot("Img_Mud_1");
    drag(m->getBrushTool(), worldOf(mud), true);
    EXPECT_EQ(horse()->getCleaningValue3(), 5) << "one pass is not enough";
    rub(worldOf(mud), 3);
    seconds(1.0f);
    EXPECT_EQ(horse()->getCleaningValue3(), 10);
    EXPECT_EQ(mud->getOpacity(), 0);

    // Hair tool: +4 and sound 154; the hair drops and fades.
    eng::ui::Widget* hair = spot("Img_Hair_1");
    const float hairY = hair->getPositionY();
    const int hairSounds = timesPlayed(154);
    drag(m->getHairTool(), worldOf(hair));
    seconds(2.0f);
    EXPECT_EQ(horse()->getCleaningValue4(), 9);
    EXPECT_GT(timesPlayed(154), hairSounds);
    EXPECT_NEAR(hair->getPositionY(), hairY - 100.f, 0.5f);
    EXPECT_EQ(hair->getOpacity(), 0);
    EXPECT_EQ(player()->getExp(), exps + 3);

    // The flying hair tool is back, visible and usable; the finished hair gives nothing more.
    ItemWidget* tool = m->getHairTool();
    EXPECT_TRUE(shown(tool->getPlaceholder()));
    EXPECT_TRUE(tool->isEnabled());
    drag(tool, worldOf(hair));
    seconds(2.0f);
    EXPECT_EQ(horse()->getCleaningValue4(), 9);
    drag(tool, worldOf(spot("Img_Hair_2")));
    seconds(2.0f);
    EXPECT_EQ(horse()->getCleaningValue4(), 13);
}

TEST_F(CleaningTest, FullValuesStillAnimateButGainNothing) {
    setCare(20, 25);
    horse()->setCleaningValue3(25);
    player()->save();
    build();
    // Mud limit 20 hides every mud spot at 25; show one by lowering the value and rebuilding.
    horse()->setCleaningValue3(20);
    player()->save();
    build();
    horse()->setCleaningValue3(25);
    const int exps = player()->getExp();
    RefreshCounter refreshes;
    eng::ui::Widget* mud = spot("Img_Mud_1");
    drag(m->getBrushTool(), worldOf(mud), true);
    rub(worldOf(mud), 3);
    seconds(1.0f);
    EXPECT_EQ(mud->getOpacity(), 0) << "the spot still goes";
    EXPECT_EQ(horse()->getCleaningValue3(), 25);
    EXPECT_EQ(player()->getExp(), exps);
    EXPECT_EQ(refreshes.count, 0);
}

TEST_F(CleaningTest, DemandBubbleRoutesToTheModuleThatServesIt) {
    setCare(5, 25);  // a dirty horse asks for cleaning
    build();
    seconds(2.5f);
    RoleArmature* body = m->getRoleArmature();
    ASSERT_NE(body, nullptr);
    ASSERT_TRUE(shown(body->getDemandBubble())) << "the bubble comes up 2 s after building";
    EXPECT_EQ(body->getDemandBubble()->getTag(), 4);
    eng::Vec2 bubble = centreOf(body->getDemandBubble());
    tapAt(bubble);
    frames(2);
    EXPECT_EQ(hub->getModuleID(), MODULE_ID_CLEANING) << "a cleaning demand inside cleaning changes nothing";
    EXPECT_EQ(form(WINDOW_ID_MODULE_CLEANING_FORM), m);

    horse()->setPowerValue(10);  // a hungry one for food
    player()->save();
    body->hideDialog();
    body->delayShowDemandDialog(0.1f);
    seconds(1.0f);
    ASSERT_EQ(body->getDemandBubble()->getTag(), 1);
    tapAt(centreOf(body->getDemandBubble()));
    frames(2);
    EXPECT_EQ(hub->getModuleID(), MODULE_ID_FOODS);
}

}  // namespace
}  // namespace curetest
