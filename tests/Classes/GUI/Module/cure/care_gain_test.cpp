// The care gain rule: steps capped at 25, experience growing with the level, what is saved and
// posted, and the level-up pop-up after a rise.

#include "cure_fixture.h"

#include "GUI/Module/CareTools.h"
#include "GUI/UIManager.h"

namespace curetest {
namespace {

using CareGainTest = CureTest;

// The products are integer divisions, so the floor of 1 matters for large divisors: at level 99,
// 119 / 160 is 0 and still pays 1, while 119 / 40 gives 2 and 119 / 4 gives 29.
TEST_F(CareGainTest, ExperienceGrowsWithTheLevel) {
    // (lv + 20) / divisor, at least 1, for the eight divisors at levels 1, 20, 50, 99.
    struct Case {
        int divisor;
        int exps[4];
    } cases[] = {
        {160, {1, 1, 1, 1}}, {40, {1, 1, 1, 2}}, {20, {1, 2, 3, 5}},   {32, {1, 1, 2, 3}},
        {16, {1, 2, 4, 7}},  {8, {2, 5, 8, 14}}, {4, {5, 10, 17, 29}},
    };
    const int levels[4] = {1, 20, 50, 99};
    for (const Case& c : cases) {
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(careGainExps(levels[i], c.divisor), c.exps[i]) << "divisor " << c.divisor << " lv " << levels[i];
        }
    }
}

// Each row is one gain: a care value, where it starts, the step, the divisor and the value
// expected afterwards. At level 50 the row that goes from 24 to 25 pays 70 / 20 = 3 experience,
// although only one point of its step of 5 fits under the cap. A value already at 25 must leave
// experience alone and post no refresh.
TEST_F(CareGainTest, ValueRisesByItsStepUpTo25AndIsSaved) {
    openHub(MODULE_ID_CLEANING);
    struct Case {
        const char* what;
        CareValue value;
        int before, step, divisor, after;
        bool gains;
    } cases[] = {
        {"sponge", CARE_VALUE_CLEANING_1, 0, 1, 160, 1, true},
        {"24 + 5 stops at 25", CARE_VALUE_HEALTH_1, 24, 5, 20, 25, true},
        {"nose from anything", CARE_VALUE_HEALTH_4, 3, 25, 4, 25, true},
        {"hoof", CARE_VALUE_HEALTH_3, 13, 13, 8, 25, true},
        {"full: nothing", CARE_VALUE_CLEANING_3, 25, 5, 20, 25, false},
    };
    for (const Case& c : cases) {
        // Level and experience are reset for each row, so the experience read afterwards is
        // exactly this gain and not a running total.
        player()->setLv(50);
        player()->setExp(0);
        setCareValue(horse(), c.value, c.before);
        player()->save();
        RefreshCounter refreshes;
        applyCareGain(c.value, c.step, c.divisor);
        EXPECT_EQ(getCareValue(horse(), c.value), c.after) << c.what;
        // Read back through the player by horse ID, so a gain that changed the horse in use but
        // was not saved would fail here.
        HorseData* saved = player()->getHorseDataByID(player()->getHorseID());
        EXPECT_EQ(getCareValue(saved, c.value), c.after) << c.what << ": saved";
        EXPECT_EQ(player()->getExp(), c.gains ? careGainExps(50, c.divisor) : 0) << c.what;
        EXPECT_EQ(refreshes.count, c.gains ? 1 : 0) << c.what;
    }
}

// Level 1 with divisor 160 pays the minimum of 1 experience, which takes 19 to the 20 that level 2
// needs.
TEST_F(CareGainTest, LevelRiseOpensTheLevelUpPopUpOnceAfterTheRefresh) {
    openHub(MODULE_ID_CLEANING);
    player()->setLv(1);
    player()->setExp(19);  // level 2 needs 20
    horse()->setCleaningValue1(0);
    player()->save();
    int refreshes = 0;
    bool popUpBeforeRefresh = false;
    struct Observer : eng::Ref {};
    Observer observer;
    eng::NotificationCenter::getInstance()->addObserver(&observer, "ENotify_Refresh", [&](eng::Ref*) {
        ++refreshes;
        // Once true the flag stays true, so a later refresh cannot hide an earlier one that found
        // the pop-up already open.
        popUpBeforeRefresh = popUpBeforeRefresh || form(WINDOW_ID_LEVEL_UP_FORM) != nullptr;
    });
    applyCareGain(CARE_VALUE_CLEANING_1, 1, 160);
    // The callback refers to locals of this test, so it is removed before frames run again and
    // before those locals go away.
    eng::NotificationCenter::getInstance()->removeAllObservers(&observer);
    frames(2);
    EXPECT_EQ(player()->getLv(), 2);
    EXPECT_EQ(refreshes, 1);
    EXPECT_FALSE(popUpBeforeRefresh);
    Form* popUp = form(WINDOW_ID_LEVEL_UP_FORM);
    ASSERT_NE(popUp, nullptr);
    int count = 0;
    // Finding the form by its ID would not reveal a second copy, so the hub's direct children are
    // counted.
    for (eng::Node* child : hub->getChildren())
        count += dynamic_cast<Form*>(child) && static_cast<Form*>(child)->getWindowID() == WINDOW_ID_LEVEL_UP_FORM;
    EXPECT_EQ(count, 1);
}

}  // namespace
}  // namespace curetest
