// The health module in the hub: swellings and wound dirt chosen from the care values, the ice
// pack's delayed gain, the two-blow wound tool, and the hoof and nose sub-screens with what
// their success saves.

#include "cure_fixture.h"

#include "Core/NodeUserData.h"
#include "GUI/Home/RoleArmature.h"
#include "GUI/Module/CareTools.h"
#include "GUI/Module/ModuleHealthForm.h"
#include "GUI/UIGuideDialog.h"

namespace curetest {
namespace {

// Tests set and save the care values before calling build(), because the spots are chosen from
// them while the module is being built. The spot() helper reads m, so it works only after build().
class HealthTest : public CureTest {
protected:
    ModuleHealthForm* build() {
        m = addModule<ModuleHealthForm>(MODULE_ID_HEALTH);
        seconds(1.0f);
        return m;
    }
    eng::ui::Widget* spot(const std::string& name) { return find(m->getOverlayNode(), name); }
    // Gives null when the target has no child with the hint's tag, which is why the build test
    // asserts the result before using it.
    static eng::Node* circleOf(eng::ui::Widget* target) {
        return target->getChildByTag(ModuleHealthForm::kCircleHintTag);
    }
    ModuleHealthForm* m = nullptr;
};

// A spot shows when the value is at or below its limit. Health 1 at 10 meets both 20 and 10, so
// both swellings show; health 2 at 13 meets 20 but not 12 or 5, so only the first wound does.
TEST_F(HealthTest, SpotsHoovesAndNoseAtBuildTime) {
    horse()->setHealthValue1(10);  // swelling limits 20, 10
    horse()->setHealthValue2(13);  // wound limits 20, 12, 5
    player()->save();
    build();
    EXPECT_TRUE(spot("Img_IceLump_1")->isVisible());
    EXPECT_TRUE(spot("Img_IceLump_2")->isVisible()) << "equal to the limit";
    EXPECT_EQ(spot("Img_IceLump_2")->getTag(), 1);
    EXPECT_TRUE(spot("Img_Wound_1")->isVisible());
    // A wound starts with tag 2 where a swelling starts with 1, in line with the two strokes it
    // takes to clear.
    EXPECT_EQ(spot("Img_Wound_1")->getTag(), 2);
    EXPECT_FALSE(spot("Img_Wound_2")->isVisible());
    EXPECT_FALSE(spot("Img_Wound_3")->isVisible());
    // Hidden wounds are left out of the tool's targets, so it can act only on the one that shows.
    EXPECT_EQ(m->getWoundTool()->_targetWidgets.size(), 1u);
    // Hooves and nose are always there, whatever their values, with a hidden circle hint.
    ASSERT_EQ(m->getFootTargets().size(), 2u);
    ASSERT_EQ(m->getNoseTargets().size(), 1u);
    for (eng::ui::Widget* t : {m->getFootTargets()[0], m->getFootTargets()[1], m->getNoseTargets()[0]}) {
        EXPECT_EQ(t->getTag(), 1);
        EXPECT_EQ(NodeUserData::getInt1(t), CARE_TARGET_HOOF_OR_NOSE);
        ASSERT_NE(circleOf(t), nullptr);
        EXPECT_EQ(circleOf(t)->getName(), "AniCircle");
        EXPECT_FALSE(circleOf(t)->isVisible());
    }
    EXPECT_FALSE(m->getRoleArmature()->getIsShowWound());
    eng::ui::Widget* back = find(m->getRootNode(), "Img_Back");
    EXPECT_FALSE(shown(back));
    // The hidden back button must not leave guide step 3011 without a target area of some width.
    EXPECT_GT(hub->getGuideDialog()->getStepRect(3011).targetRect.size.width, 0.f);
}

// The swelling disappears on contact, but the value rises from 5 to 10 only a little over three
// seconds later, together with the pack becoming usable again. The checks on either side of the
// last 0.3 s pin that moment down.
TEST_F(HealthTest, IcePackCoolsTheSwellingAndPaysWhenItFliesBack) {
    setCare(25, 5);
    build();
    eng::ui::Widget* swelling = spot("Img_IceLump_1");
    drag(m->getIcePackTool(), worldOf(swelling));
    EXPECT_FALSE(swelling->isVisible()) << "gone the moment the pack reaches it";
    EXPECT_FALSE(m->getIcePackTool()->isEnabled());
    seconds(1.0f);
    // This drag happens during the cooling time, so it must neither clear the second swelling nor
    // add a second gain to the 10 expected at the end.
    drag(m->getIcePackTool(), worldOf(spot("Img_IceLump_2")));
    EXPECT_TRUE(spot("Img_IceLump_2")->isVisible()) << "the pack cannot be taken while cooling";
    seconds(2.0f);
    EXPECT_EQ(horse()->getHealthValue1(), 5);
    seconds(0.3f);
    EXPECT_EQ(horse()->getHealthValue1(), 10);
    EXPECT_TRUE(m->getIcePackTool()->isEnabled());
}

// The first stroke only halves the opacity, 255 to 127, and saves no gain. The second brings it to
// 0 and pays the whole step of 7, from 5 to 12.
TEST_F(HealthTest, WoundDirtTakesTwoBlows) {
    setCare(25, 5);
    build();
    eng::ui::Widget* wound = spot("Img_Wound_1");
    drag(m->getWoundTool(), worldOf(wound));
    // Gives the tool time to settle on the wound, since the blows that follow land at a clear
    // point away from it and count only for a tool already waiting there.
    seconds(0.5f);
    tapAt(blowPoint());
    EXPECT_EQ(wound->getOpacity(), 255) << "the wound cleaner takes strokes, not taps";
    strokeAt(blowPoint());
    EXPECT_EQ(wound->getOpacity(), 127);
    EXPECT_EQ(horse()->getHealthValue2(), 5);
    strokeAt(blowPoint());
    EXPECT_EQ(wound->getOpacity(), 0);
    EXPECT_EQ(horse()->getHealthValue2(), 12);
    seconds(1.0f);
    EXPECT_TRUE(m->getWoundTool()->isEnabled());
}

// The same hoof is treated twice, so a finished hoof has to remain a valid target. Each success
// adds 13: 0 becomes 13, then 26 is held at the cap of 25.
TEST_F(HealthTest, HoofSubScreenRaisesHealth3AndHandsThePliersBack) {
    setCare(25, 0);
    build();
    eng::ui::Widget* hoof = m->getFootTargets()[0];
    ItemWidget* pliers = m->getPliersTool();

    // Holding the pliers shows the circle hints of the hooves; letting go hides them.
    input()->dispatchTouchBeganAt(0, worldOf(pliers->getPlaceholder()));
    frames(2);
    EXPECT_TRUE(circleOf(m->getFootTargets()[0])->isVisible());
    EXPECT_TRUE(circleOf(m->getFootTargets()[1])->isVisible());
    // The hints depend on the tool being held: the pliers light up the two hooves and leave the
    // nose dark.
    EXPECT_FALSE(circleOf(m->getNoseTargets()[0])->isVisible());
    input()->dispatchTouchEndedAt(0, worldOf(pliers->getPlaceholder()));
    frames(2);
    EXPECT_FALSE(circleOf(m->getFootTargets()[0])->isVisible());

    int before = 0;
    for (int expected : {13, 25}) {
        // On the second pass the pliers have just come back from the hoof, and a drag works only
        // once they can be taken again.
        seconds(1.0f);
        drag(pliers, worldOf(hoof));
        seconds(1.0f);
        auto* screen = form<ModuleHealthFootForm>(WINDOW_ID_MODULE_HEALTH_FOOT_FORM);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->getParent(), m);
        EXPECT_EQ(screen->getLocalZOrder(), ModuleHealthForm::kSubScreenZOrder);
        EXPECT_FALSE(shown(m->getMenuPanel())) << "no tool while a sub-screen is open";
        // Uses the pliers of the sub-screen, not the module's own, which are hidden with the menu
        // panel. After the success wait below, the sub-screen has been removed, so this pointer
        // must not be used past that point.
        pullNails(screen);
        seconds(1.0f);
        EXPECT_EQ(horse()->getHealthValue3(), before) << "not before 2 s";
        // Counted before the wait, so that only plays of sound 61 during the success itself
        // satisfy the comparison, and not those of the previous pass.
        const int stars = timesPlayed(61);
        seconds(1.5f);
        EXPECT_EQ(horse()->getHealthValue3(), expected);
        EXPECT_GT(timesPlayed(61), stars);
        EXPECT_EQ(form(WINDOW_ID_MODULE_HEALTH_FOOT_FORM), nullptr) << "the module removed the sub-screen";
        EXPECT_EQ(m->getSubScreen(), nullptr);
        EXPECT_TRUE(shown(m->getMenuPanel()));
        seconds(1.0f);
        EXPECT_TRUE(shown(pliers->getPlaceholder())) << "the pliers come back after flying onto the hoof";
        EXPECT_TRUE(pliers->isEnabled());
        before = expected;
    }
}

// Unlike the hoof, one success fills the value whatever it was, here from 3 straight to 25.
TEST_F(HealthTest, NoseSubScreenSetsHealth4To25) {
    setCare(25, 3);
    build();
    drag(m->getMagnifierTool(), worldOf(m->getNoseTargets()[0]));
    seconds(0.5f);
    auto* nose = form<ModuleHealthNoseForm>(WINDOW_ID_MODULE_HEALTH_NOSE_FORM);
    ASSERT_NE(nose, nullptr);
    EXPECT_EQ(nose->getParent(), m);
    // The helper gives up after 12 s of frames and returns the kills so far, so a monster that
    // never shows appears here as a number below 6 and not as an endless loop.
    EXPECT_EQ(killMonsters(nose, 6), 6);
    // The gain and the removal of the sub-screen come shortly after the sixth kill, and from then
    // on the nose pointer is no longer used.
    seconds(1.1f);
    EXPECT_EQ(horse()->getHealthValue4(), 25);
    EXPECT_EQ(form(WINDOW_ID_MODULE_HEALTH_NOSE_FORM), nullptr);
    EXPECT_TRUE(shown(m->getMenuPanel()));
    seconds(1.0f);
    EXPECT_TRUE(shown(m->getMagnifierTool()->getPlaceholder()));
    EXPECT_TRUE(m->getMagnifierTool()->isEnabled());
}

}  // namespace
}  // namespace curetest
