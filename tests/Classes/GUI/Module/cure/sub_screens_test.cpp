// The hoof and nose sub-screens on their own (over the hub, which holds the pointer overlay):
// nails and blows, the slide hint, monsters and their cycle, and the one report of success.

#include "cure_fixture.h"

#include <algorithm>
#include <set>

#include "Core/NodeUserData.h"
#include "GUI/UIGuideForm.h"

namespace curetest {
namespace {

// Opens the hoof and nose screens above a real hub, drives them with simulated touches and counted
// frames, and reads the result from the widgets: the tag as blows or lives left, plus scale,
// opacity and sound counts. Every test starts with open(), which wires the screen's callback into
// `reports`. The tests then check that list right before and right after a deadline, and again
// much later to catch a second report. Waits add up over a test, so changing one shifts all the
// checks after it.
class SubScreenTest : public CureTest {
protected:
    template <class T>
    T* open() {
        openHub(MODULE_ID_HEALTH);
        auto* screen = new T();
        EXPECT_TRUE(screen->init());
        // autorelease() gives up the creating reference, so the hub must take the screen as its
        // child before any frame runs.
        screen->autorelease();
        // Every call is appended rather than kept as a flag, so a screen that reports twice shows
        // up as a list of two.
        screen->setSubWindowCallback([this](bool done) { reports.push_back(done); });
        hub->addChild(screen, 99);
        frames(1);
        return screen;
    }
    eng::Node* hand() { return hub->getGuideForm()->getHand(); }
    // The closest the hint hand comes to `target` over the next `s` seconds, or -1 when hidden.
    float handApproach(eng::Node* target, float s) {
        float best = -1.f;
        // The target's place is read once, before the frames run, so the result is only meaningful
        // for a target that stays still.
        const eng::Vec2 at = worldOf(target);
        // Seconds become frames at 60 per second: 0.1 s runs 6 frames, 3 s runs 180.
        for (int f = 0; f < static_cast<int>(s * 60); ++f) {
            frames(1);
            if (!shown(hand())) continue;
            const float d = worldOf(hand()).distance(at);
            // A negative `best` means no visible frame has been seen yet, so the first distance
            // replaces it instead of being compared with -1.
            best = best < 0 ? d : std::min(best, d);
        }
        return best;
    }
    std::vector<bool> reports;
};

TEST_F(SubScreenTest, NailsTakeTwoBlowsAndTheScreenReportsOnce2sAfterTheLast) {
    auto* hoof = open<ModuleHealthFootForm>();
    ASSERT_EQ(hoof->getNailTargets().size(), 2u);
    eng::ui::Widget* first = hoof->getNailTargets()[0];
    eng::ui::Widget* second = hoof->getNailTargets()[1];
    EXPECT_FALSE(shown(hoof->getPliersTool()->getPlaceholder())) << "the pliers appear after 1 s";
    EXPECT_FLOAT_EQ(first->getScale(), 0.7f);
    EXPECT_EQ(first->getTag(), 2);

    seconds(1.1f);
    EXPECT_TRUE(shown(hoof->getPliersTool()->getPlaceholder()));
    drag(hoof->getPliersTool(), worldOf(first));
    seconds(0.7f);
    // The sound counter is cumulative, so the blow is measured against the count taken just before
    // it.
    const int blows = timesPlayed(202);
    blow();
    EXPECT_EQ(first->getTag(), 1);
    EXPECT_FLOAT_EQ(first->getScale(), 1.0f) << "the first blow only loosens it";
    EXPECT_EQ(first->getOpacity(), 255);
    EXPECT_EQ(timesPlayed(202), blows + 1) << "each blow sounds once";
    // Taken before the second blow, because that blow sends the nail away from this spot.
    const eng::Vec2 nailAt = first->getPosition();
    tapAt(blowPoint());
    seconds(1.2f);  // the hit animation, then the 1 s jump
    EXPECT_EQ(first->getTag(), 0);
    EXPECT_EQ(first->getOpacity(), 0);
    EXPECT_NEAR(first->getPositionY(), nailAt.y - 100.f, 1.f) << "it jumps off";
    EXPECT_TRUE(reports.empty());

    // Only the second nail is left to pull; the 2 s until the report count from its end, checked
    // at 1.5 s and at 2.0 s.
    pullNails(hoof);
    EXPECT_EQ(second->getTag(), 0);
    seconds(1.5f);
    EXPECT_TRUE(reports.empty()) << "not before 2 s";
    seconds(0.5f);
    ASSERT_EQ(reports, std::vector<bool>{true});
    seconds(5.0f);
    EXPECT_EQ(reports.size(), 1u) << "once";
    EXPECT_EQ(hoof->getParent(), hub) << "the screen does not remove itself";
    EXPECT_FALSE(shown(hoof->getPliersTool()->getPlaceholder())) << "the pliers vanish at home";
}

TEST_F(SubScreenTest, HintPointsAtALiveNailAndFollowsThePliers) {
    auto* hoof = open<ModuleHealthFootForm>();
    ItemWidget* pliers = hoof->getPliersTool();
    eng::ui::Widget* first = hoof->getNailTargets()[0];
    eng::ui::Widget* second = hoof->getNailTargets()[1];
    const float toFirst = handApproach(first, 0.1f);
    // A negative result means the hand stayed hidden in all six frames, not that it was close.
    EXPECT_LT(toFirst, 0.f) << "no hint before 1 s";
    seconds(1.0f);
    ASSERT_TRUE(shown(hand()));

    // Taking the pliers removes the hint; letting go brings it back 1.5 s later.
    input()->dispatchTouchBeganAt(0, worldOf(pliers->getPlaceholder()));
    frames(2);
    EXPECT_FALSE(shown(hand()));
    input()->dispatchTouchEndedAt(0, worldOf(pliers->getPlaceholder()));
    // 1.4 s and then 0.2 s more put one check on each side of the 1.5 s delay.
    seconds(1.4f);
    EXPECT_FALSE(shown(hand()));
    seconds(0.2f);
    EXPECT_TRUE(shown(hand()));

    // With the first nail out the hint can only point at the second.
    drag(pliers, worldOf(first));
    seconds(0.7f);
    blow();
    blow();
    seconds(0.9f);
    EXPECT_LT(handApproach(second, 3.0f), 5.f);
    // A hidden hand would give -1 and fail this bound, so the check also proves that the hint is
    // showing, and far from the pulled nail.
    EXPECT_GT(handApproach(first, 3.0f), 50.f);
}

TEST_F(SubScreenTest, MonstersDieOnTouchDownAndOnlyTheSixthEndsTheScreen) {
    auto* nose = open<ModuleHealthNoseForm>();
    ASSERT_EQ(nose->getMonsters().size(), 6u);
    std::vector<eng::ui::Widget*> monsters = nose->getMonsters();

    // At scale 0 (not shown yet) a monster cannot be hit.
    eng::ui::Widget* hidden = nullptr;
    for (eng::ui::Widget* mo : monsters) {
        if (mo->getScale() == 0.f) hidden = mo;
    }
    ASSERT_NE(hidden, nullptr);
    // The hidden monster gets a full press and release, and its tag must still be 1, which means
    // alive.
    input()->dispatchTouchBeganAt(4, worldOf(hidden));
    input()->dispatchTouchEndedAt(4, worldOf(hidden));
    EXPECT_EQ(hidden->getTag(), 1);

    // Touch down kills, before any release.
    eng::ui::Widget* victim = nullptr;
    // Waits at most 120 frames, or 2 s, for a monster to grow to nearly full size, and stops at
    // the first frame that has one.
    for (int f = 0; f < 120 && !victim; ++f) {
        frames(1);
        for (eng::ui::Widget* mo : monsters) {
            if (mo->getScale() >= 0.9f) victim = mo;
        }
    }
    ASSERT_NE(victim, nullptr);
    input()->dispatchTouchBeganAt(4, worldOf(victim));
    EXPECT_EQ(victim->getTag(), 0);
    input()->dispatchTouchEndedAt(4, worldOf(victim));
    const int kills = timesPlayed(203);
    EXPECT_GE(kills, 1);

    // The victim above and these four make five kills, so the screen must still be waiting for the
    // last monster.
    EXPECT_EQ(killMonsters(nose, 4), 4);
    seconds(4.0f);
    EXPECT_TRUE(reports.empty()) << "five dead, one left";
    // A dead monster never comes back.
    EXPECT_EQ(victim->getOpacity(), 0) << "faded where it died";
    EXPECT_EQ(std::count(nose->getCycleMonsters().begin(), nose->getCycleMonsters().end(), victim), 0);

    EXPECT_EQ(killMonsters(nose, 1), 1);
    // 0.9 s and then 0.2 s more bracket the 1 s between the sixth kill and the report.
    seconds(0.9f);
    EXPECT_TRUE(reports.empty()) << "1 s after the last kill";
    seconds(0.2f);
    ASSERT_EQ(reports, std::vector<bool>{true});
    seconds(7.0f);
    EXPECT_EQ(reports.size(), 1u) << "once; the cycle goes on and finds nothing";
}

TEST_F(SubScreenTest, ACycleUsesSixDifferentSpotsAndOneAppearanceSound) {
    auto* nose = open<ModuleHealthNoseForm>();
    frames(1);
    std::set<std::pair<int, int>> spots;
    for (eng::ui::Widget* spot : nose->getSpots()) {
        // Positions are cut to whole numbers so that spots and monsters can be compared exactly as
        // set keys.
        spots.insert({static_cast<int>(spot->getPositionX()), static_cast<int>(spot->getPositionY())});
    }
    ASSERT_EQ(spots.size(), 8u);
    auto countSounds = [this] {
        int n = 0;
        // A cycle may play any one of these three sounds, so their counts are added up.
        for (int id : {400, 401, 402}) n += timesPlayed(id);
        return n;
    };
    const int appear = timesPlayed(51);
    const int first = countSounds();
    for (int cycle = 0; cycle < 3; ++cycle) {
        std::set<std::pair<int, int>> used;
        for (eng::ui::Widget* mo : nose->getCycleMonsters()) {
            const std::pair<int, int> at{static_cast<int>(mo->getPositionX()), static_cast<int>(mo->getPositionY())};
            EXPECT_EQ(spots.count(at), 1u) << "at a spot";
            // The set drops duplicates: two monsters sharing a spot would leave five entries
            // instead of six.
            used.insert(at);
        }
        EXPECT_EQ(nose->getCycleMonsters().size(), 6u);
        EXPECT_EQ(used.size(), 6u) << "cycle " << cycle << ": six different spots";
        // One pass lasts one 3 s cycle, so after the third pass both counters stand 3 above their
        // starting values.
        seconds(3.0f);
        EXPECT_EQ(timesPlayed(51) - appear, cycle + 1) << "one appearance sound per cycle";
        EXPECT_EQ(countSounds() - first, cycle + 1);
    }
}

}  // namespace
}  // namespace curetest
