// Hit the mouse driven by frames and taps: lanes and the hammer, waves of mice, hits, escapes
// and the clock.

#include <algorithm>
#include <set>
#include <vector>

#include "MiniGames/MiniHitMouseScene.h"
#include "MiniGames/Mouse.h"
#include "engine/base/Ref.h"
#include "mggames_fixture.h"

namespace mggames {
namespace {

// Plays the hit-the-mouse scene by tapping lanes and checks the hammer, the waves of mice, the
// coins and the clock. Mice start at x -100 and run along one of four lanes towards a strike zone;
// a tap in a lane strikes there. A hit leads to coins and an escape takes seconds off the clock,
// both with a delay, so tests run on before reading the totals. The helpers turn a height into a
// lane, pick out mice that have not moved yet and add up the miss sounds. Mice that a test reads
// after the scene has dropped them are held in a RefPtr.
class HitMouseTest : public GamesTest {
protected:
    // Compares the height with the centre of the four lanes. A mouse between two lanes matches
    // none and gives -1, so callers must expect that during a lane change.
    static int laneOf(MiniHitMouseScene* game, float y) {
        for (int lane = 0; lane < 4; ++lane)
            if (std::fabs(game->getLaneCenter(lane) - y) < 1e-3f) return lane;
        return -1;
    }
    // Finds new mice by their exact start x of -100. Call it in the frame in which the wave came
    // out, since a mouse that has moved no longer matches.
    static std::vector<Mouse*> fresh(MiniHitMouseScene* game) {
        std::vector<Mouse*> out;
        for (eng::Node* n : game->getActors())
            if (n->getPositionX() == -100) out.push_back(static_cast<Mouse*>(n));
        return out;
    }
    // Lane n has its own miss sound, 6 + n; the sum counts misses whatever the lane.
    static size_t missPlays() { return miniPlays(6) + miniPlays(7) + miniPlays(8) + miniPlays(9); }
};

TEST_F(HitMouseTest, LanesFromTheBoardAndTapsOnTheirBoundaries) {
    MiniHitMouseScene* game = startGame<MiniHitMouseScene>();
    ASSERT_NE(game, nullptr);
    EXPECT_FLOAT_EQ(game->getFieldWidth(), 700);
    EXPECT_FLOAT_EQ(game->getLaneHeight(), 100);
    EXPECT_FLOAT_EQ(game->getLaneBottom(0), 120);
    // Lane 4 does not exist; its bottom is the top of the field: 120 + 4 * 100 = 520.
    EXPECT_FLOAT_EQ(game->getLaneBottom(4), 520);
    // The strike zone of lane 2 starts at 120 + 2 * 100 = 320 and covers x 650 to 750.
    EXPECT_EQ(game->getLaneRect(2), eng::Rect(650, 320, 100, 100));
    EXPECT_EQ(labelText("Label_Target"), "40");

    struct Case {
        float y;
        int lane;
    };
    // A shared boundary belongs to the upper lane, so 220 is lane 1 and not lane 0. The top edge,
    // 520, still counts as lane 3, while 119 and 521 are off the field.
    const Case cases[] = {{119, -1}, {120, 0}, {219.5f, 0}, {220, 1}, {320, 2}, {420, 3}, {520, 3}, {521, -1}};
    for (const Case& c : cases) {
        // Read before the tap, because a tap off the field must leave the lane and the hammer
        // where the previous case put them.
        const int before = game->getTouchLane();
        const float hammerY = game->getHammer()->getPositionY();
        EXPECT_TRUE(tap(eng::Vec2(300, c.y)));
        if (c.lane < 0) {
            EXPECT_EQ(game->getTouchLane(), before) << "y " << c.y;
            EXPECT_EQ(game->getHammer()->getPositionY(), hammerY) << "y " << c.y;
        } else {
            EXPECT_EQ(game->getTouchLane(), c.lane) << "y " << c.y;
            EXPECT_FLOAT_EQ(game->getHammer()->getPositionY(), game->getLaneCenter(c.lane)) << "y " << c.y;
            EXPECT_EQ(movementIndex(game->getHammer()), 0);  // the strike
        }
    }
    // During the countdown there is no mouse to find.
    EXPECT_EQ(game->getGameState(), HITMOUSE_STATE_COUNTDOWN);
    EXPECT_EQ(missPlays(), 0u);
    EXPECT_EQ(miniPlays(10), 0u);
}

TEST_F(HitMouseTest, CountdownThenClockAndAFirstSlowMouse) {
    MiniHitMouseScene* game = startGame<MiniHitMouseScene>();
    run(0.1f);
    EXPECT_TRUE(musicIs(19));
    // At 1.85 s play has begun, but there is no mouse yet and the clock has not ticked; the first
    // mouse follows within 0.6 s.
    run(1.75f);
    EXPECT_EQ(game->getGameState(), HITMOUSE_STATE_PLAYING);  // from the fourth step
    EXPECT_TRUE(game->getActors().empty());
    EXPECT_EQ(game->getTime(), 120);
    run(0.6f);
    ASSERT_EQ(game->getActors().size(), 1u);
    EXPECT_EQ(static_cast<Mouse*>(game->getActors()[0])->getMouse(), MOUSE_SLOW);
    EXPECT_EQ(movementIndex(static_cast<Mouse*>(game->getActors()[0])), 6);
    run(1.0f);
    EXPECT_EQ(game->getTime(), 119);
    EXPECT_EQ(labelText("Label_Time"), "1:59");
}

TEST_F(HitMouseTest, WavesBringSlowMiceFirstThenPairsInDifferentLanesAndLaneChangersStayOnTheField) {
    MiniHitMouseScene* game = startGame<MiniHitMouseScene>();
    // Lane changers are followed until they escape: the lane they end in is one off their own.
    struct Watch {
        // Keeps the mouse readable after the scene has removed it; a null parent is then the sign
        // that its run is over.
        eng::RefPtr<Mouse> mouse;
        int lane;
        // The last height seen while the mouse was still on the field; the final lane is judged by
        // this value.
        float lastY;
        bool done;
    };
    std::vector<Watch> changers;
    int checked = 0;
    auto step = [&] {
        frames(1);
        for (Watch& w : changers) {
            if (w.done) continue;
            if (w.mouse->getParent()) {
                w.lastY = w.mouse->getPositionY();
                continue;
            }
            w.done = true;
            ++checked;
            // By now the change must be finished, so the height matches a lane centre. The outer
            // lanes have one neighbour each: 0 can lead only to 1, and 3 only to 2.
            const int lane = laneOf(game, w.lastY);
            if (w.lane == 0) {
                EXPECT_EQ(lane, 1);
            } else if (w.lane == 3) {
                EXPECT_EQ(lane, 2);
            } else {
                EXPECT_TRUE(lane == w.lane - 1 || lane == w.lane + 1);
            }
        }
    };
    for (int wave = 0; wave < 40; ++wave) {
        // Waiting goes through step, not a plain run, so that lane changers are followed in every
        // frame. The limit of 400 keeps a missing wave from looping forever.
        for (int i = 0; i < 400 && game->getWaveCount() < wave + 1; ++i) step();
        ASSERT_EQ(game->getWaveCount(), wave + 1);
        const std::vector<Mouse*> mice = fresh(game);
        // Waves 4, 8, 12 and so on may bring a second mouse but need not, so both counts are
        // accepted.
        if (wave > 0 && wave % 4 == 0) EXPECT_TRUE(mice.size() == 1 || mice.size() == 2) << "wave " << wave;
        else EXPECT_EQ(mice.size(), 1u) << "wave " << wave;
        std::set<int> lanes;
        for (Mouse* m : mice) {
            const int lane = laneOf(game, m->getPositionY());
            ASSERT_GE(lane, 0);
            lanes.insert(lane);
            if (wave < 4) {
                EXPECT_EQ(m->getMouse(), MOUSE_SLOW) << "wave " << wave;
            }
            if (m->getMouse() == MOUSE_CHANGE) changers.push_back({m, lane, m->getPositionY(), false});
        }
        // The set drops repeated lanes, so it is smaller than the list when two new mice share
        // one.
        EXPECT_EQ(lanes.size(), mice.size()) << "two mice share a lane in wave " << wave;
        // The ticks and the escaping mice would use up the clock long before forty waves are out.
        if (game->getTime() < 20) game->setTime(100);  // keep playing
    }
    // Without this the test would also pass if no lane changer had been followed to its end.
    EXPECT_GT(checked, 0);
}

TEST_F(HitMouseTest, StrikeInTheZoneHitsAndPaysMissesSoundPerRunningMouse) {
    MiniHitMouseScene* game = startGame<MiniHitMouseScene>();
    run(2.5f);
    ASSERT_EQ(game->getActors().size(), 1u);
    // The mouse is removed from the scene after the hit, yet it is still read below.
    eng::RefPtr<Mouse> first(static_cast<Mouse*>(game->getActors()[0]));
    const int lane = laneOf(game, first->getPositionY());
    // A tap in the mouse's lane before it reaches the zone misses it.
    EXPECT_TRUE(tap(eng::Vec2(300, game->getLaneCenter(lane))));
    EXPECT_EQ(miniPlays(6 + lane), 1u);
    EXPECT_EQ(first->getState(), MOUSESTATE_RUN);

    run(5.0f);  // second wave out; the first mouse is about 5.1 s into its run
    ASSERT_EQ(game->getActors().size(), 2u);
    // Makes sure that the mouse really is in the zone; otherwise the checks on the hit would fail
    // for a matter of timing.
    ASSERT_TRUE(first->collisionRect().intersectsRect(game->getLaneRect(lane)));
    const size_t missesBefore = missPlays();
    EXPECT_TRUE(tap(eng::Vec2(300, game->getLaneCenter(lane))));
    EXPECT_EQ(first->getState(), MOUSESTATE_HIT);
    EXPECT_EQ(movementIndex(first.get()), 7);
    EXPECT_EQ(miniPlays(10), 1u);
    // One strike can do both: it hits the first mouse and sounds a miss for the second one, which
    // is still running.
    EXPECT_EQ(missPlays(), missesBefore + 1);  // the other running mouse
    const eng::Vec2 stopped = first->getPosition();
    run(0.3f);
    EXPECT_EQ(first->getPosition(), stopped);
    run(0.3f);
    EXPECT_EQ(first->getParent(), nullptr);  // gone when its hit animation completed
    EXPECT_EQ(game->getActors().size(), 1u);
    // 1.2 s after the strike the star has landed and the coin is counted.
    run(0.6f);
    EXPECT_EQ(game->getCoins(), 1);
    EXPECT_EQ(labelText("Label_Coin"), "1");
}

TEST_F(HitMouseTest, EachKindPaysItsCoinsWhenHitAndCostsItsSecondsWhenItEscapes) {
    struct Case {
        MOUSE kind;
        int coins;
        int seconds;
        int hitAnimation;
    };
    const Case cases[] = {{MOUSE_SLOW, 1, 2, 7}, {MOUSE_CHANGE, 2, 5, 3}, {MOUSE_FAST, 3, 10, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // During the countdown: no mouse of the game's own, the clock still.
        MiniHitMouseScene* game = startGame<MiniHitMouseScene>();
        ASSERT_NE(game, nullptr);
        Mouse* struck = Mouse::create("HitMouseAni", c.kind);
        Mouse* runaway = Mouse::create("HitMouseAni", c.kind);
        ASSERT_TRUE(struck && runaway);
        // x 700 is the middle of the zone, which spans 650 to 750.
        struck->setPosition(700, game->getLaneCenter(1));                          // in lane 1's strike zone
        runaway->setPosition(game->getFieldWidth() + 50, game->getLaneCenter(2));  // at the end of its run
        for (Mouse* m : {struck, runaway}) {
            game->addChild(m, 3);
            game->addActor(m);
        }
        EXPECT_TRUE(tap(eng::Vec2(300, game->getLaneCenter(1))));
        EXPECT_EQ(struck->getState(), MOUSESTATE_HIT);
        EXPECT_EQ(movementIndex(struck), c.hitAnimation);
        // Ends the run by hand, so exactly one escape is charged and the test need not wait for a
        // mouse to cross the field.
        game->onMouseFinishAction(runaway);
        run(1.2f);  // stars and the time icon have landed
        EXPECT_EQ(game->getCoins(), c.coins);
        // The countdown keeps the clock still, so the difference is the escape alone: a fast mouse
        // takes it from 120 to 110.
        EXPECT_EQ(game->getTime(), MiniHitMouseScene::kStartTime - c.seconds);
        EXPECT_EQ(miniPlays(1), static_cast<size_t>(c.coins));
        EXPECT_EQ(miniPlays(3), 1u);
        // Clears the counted sounds, so that the next kind starts from zero again.
        audio()->reset();
    }
}

TEST_F(HitMouseTest, EscapeCostsSecondsAndWithOneSecondLeftEndsAtTheNextTick) {
    MiniHitMouseScene* game = startGame<MiniHitMouseScene>();
    run(2.5f);
    eng::RefPtr<Mouse> first(static_cast<Mouse*>(game->getActors()[0]));
    ASSERT_TRUE(runUntil([&] { return first->getParent() == nullptr; }, 400));
    EXPECT_EQ(miniPlays(5), 1u);
    // The escaped mouse must leave the actor list as well as the scene.
    EXPECT_EQ(std::count(game->getActors().begin(), game->getActors().end(), first.get()), 0);
    const int time = game->getTime();
    game->setTime(1);
    run(0.5f);
    EXPECT_EQ(game->getGameOverPanel(), nullptr);
    // 1.15 s after the clock was set to 1 it reads 0; the panel may come up to one tick later.
    run(0.65f);
    EXPECT_EQ(game->getTime(), 0);
    // Shows that the clock still had time left after the escape, so it was the value set by hand
    // that ended the game.
    EXPECT_GT(time, 1);
    ASSERT_TRUE(runUntil([&] { return game->getGameOverPanel() != nullptr; }, 61));
    EXPECT_EQ(game->getGameState(), kMiniGameStateOver);
    EXPECT_EQ(labelText("Label_Time"), "0:00");
}

TEST_F(HitMouseTest, CoinsAndPenaltiesArrivingAfterTheEndAreIgnored) {
    MiniHitMouseScene* game = startGame<MiniHitMouseScene>();
    run(2.5f);
    eng::RefPtr<Mouse> first(static_cast<Mouse*>(game->getActors()[0]));
    const int lane = laneOf(game, first->getPositionY());
    run(5.0f);
    EXPECT_TRUE(tap(eng::Vec2(300, game->getLaneCenter(lane))));
    ASSERT_EQ(first->getState(), MOUSESTATE_HIT);
    game->showGameOverPanel();  // the star is still flying, the second mouse still running
    // Long enough for the star to land, which takes at most 1.2 s in the other tests.
    run(3.0f);
    EXPECT_EQ(game->getCoins(), 0);
    // The clock was far from empty when the panel was opened by hand, yet it reads 0 afterwards.
    EXPECT_EQ(game->getTime(), 0);
    EXPECT_EQ(miniPlays(3), 0u);
}

}  // namespace
}  // namespace mggames
