// Fishing driven by frames and taps: clock and waves, casts and pull-backs, catches and their
// rewards, pausing, and the end of the game.

#include <cmath>
#include <vector>

#include "MiniGames/Fish.h"
#include "MiniGames/MiniFishingScene.h"
#include "engine/2d/Scale9Sprite.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrame.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/base/Director.h"
#include "mggames_fixture.h"

namespace mggames {
namespace {

// Drives the fishing scene with frames and taps and follows a cast from the swinging rope to the
// reward. Most tests begin with startQuiet, which stops the waves and empties the water so that
// only fish placed by the test can meet the hook. The rope holds the swing angle and the hook's x
// the length paid out, while the game state and the tagged actions on the hook tell whether it is
// ready, going out or being reeled in. A reward comes some time after the fish lands, so tests
// wait for the ready state first and then run on before reading coins or clock.
class FishingTest : public GamesTest {
protected:
    MiniFishingScene* startQuiet() {
        MiniFishingScene* game = startGame<MiniFishingScene>();
        // The first wave comes out before the countdown ends, so 2.5 s is past both. The clock has
        // been running meanwhile and is not reset here.
        run(2.5f);  // countdown over, first wave out
        game->unschedule(MiniFishingScene::kWaveKey);
        clearFish(game);
        return game;
    }
    static void clearFish(MiniFishingScene* game) {
        // The list is copied because removing a fish changes the scene's own list, which must not
        // happen while looping over it.
        const std::vector<eng::Node*> fish = game->getActors();
        for (eng::Node* f : fish) game->removePoolFish(f);
    }
    // A still fish of row `id` at a world point, added as the waves add theirs.
    static Fish* putFish(MiniFishingScene* game, int id, const eng::Vec2& at) {
        Fish* fish = Fish::create(fishLevelDatas[id].frameName, id);
        EXPECT_NE(fish, nullptr);
        eng::Node* root = eng::ui::Helper::seekWidgetByName(game, "Panel_Game");
        root->addChild(fish, 11);
        // Callers pass world points such as the hook's tip, but a child's position is relative to
        // its panel, so the point is converted first.
        fish->setPosition(root->convertToNodeSpace(at));
        game->addActor(fish);
        return fish;
    }
    static bool ropeSoundPlaying() {
        // The sound must also be looping to count; a single play of the same file does not mean
        // that the hook is being reeled.
        for (const auto& e : audio()->playingEffectDetails())
            if (e.file == musicDatas[11].androidFile && e.loop) return true;
        return false;
    }
    // Casts, lets the hook run out for 1 s, and puts a fish of row `id` on its tip; the catch
    // happens in the next frame.
    Fish* castOnto(MiniFishingScene* game, int id) {
        // Needs the ready state, because a tap is refused while the hook is out or coming back.
        EXPECT_TRUE(tap(eng::Vec2(480, 300)));
        run(1.0f);
        // The tip is read after the run, so the fish lies right on it and one frame is enough for
        // the catch. Nothing here stops the caller if the catch fails; the fish is returned either
        // way.
        Fish* fish = putFish(game, id, game->hookTip());
        frames(1);
        EXPECT_EQ(game->getHookedFish(), fish);
        return fish;
    }
};

TEST_F(FishingTest, RollPicksTheFishByShare) {
    struct Case {
        int roll, id;
    };
    // The rolls sit at the steps between rows: 10 and 29 are the ends of row 1, which gives it 20
    // of 100 rolls, while 95 to 99 leave row 8 with 5.
    const Case cases[] = {{0, 0},  {9, 0},  {10, 1}, {29, 1}, {30, 2}, {39, 2}, {40, 3}, {50, 4},
                          {54, 4}, {55, 5}, {69, 5}, {70, 6}, {80, 7}, {94, 7}, {95, 8}, {99, 8}};
    for (const Case& c : cases) EXPECT_EQ(fishIdForRoll(c.roll), c.id) << "roll " << c.roll;
    // Later tests count on these rows: 8 for its slow reel, 4 as the fish that takes time away and
    // 6 as the one that adds 10 s.
    EXPECT_EQ(fishLevelDatas[8].reelFactor, 2.0f);
    EXPECT_EQ(fishLevelDatas[4].kind, FISH_KIND_PENALTY);
    EXPECT_EQ(fishLevelDatas[6].value, 10);
}

TEST_F(FishingTest, ClockAndFishRunDuringTheCountdownWhileTapsWait) {
    MiniFishingScene* game = startGame<MiniFishingScene>();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(labelText("Label_Time"), "2:00");
    EXPECT_EQ(labelText("Label_Target"), "35");
    // Refused because the countdown is still running, although the clock already ticks.
    EXPECT_FALSE(tap(eng::Vec2(480, 300)));
    run(1.05f);
    EXPECT_EQ(game->getTime(), 119);
    EXPECT_EQ(labelText("Label_Time"), "1:59");
    EXPECT_TRUE(musicIs(18));
    run(1.0f);
    EXPECT_EQ(game->getWaveCount(), 1);
    EXPECT_EQ(game->getActors().size(), 1u);
    EXPECT_FALSE(tap(eng::Vec2(480, 300)));
    EXPECT_EQ(game->getGameState(), FISHING_STATE_COUNTDOWN);
    // 2.45 s in total: the clock has ticked twice, 120 to 118, and the countdown has just given
    // way to the ready state.
    run(0.4f);
    EXPECT_EQ(game->getGameState(), FISHING_STATE_READY);
    EXPECT_EQ(game->getTime(), 118);
}

TEST_F(FishingTest, CastStopsTheSwingAndAnEmptyHookIsPulledBackAtTheEdge) {
    MiniFishingScene* game = startQuiet();
    eng::Scale9Sprite* rope = game->getRope();
    EXPECT_TRUE(tap(eng::Vec2(100, 100)));
    EXPECT_EQ(game->getGameState(), FISHING_STATE_HOOK_OUT);
    // Read after the tap, since the cast freezes the swing at whatever angle the rope had at that
    // moment.
    const float angle = rope->getRotation();
    EXPECT_FALSE(tap(eng::Vec2(100, 100)));  // the hook is out
    run(0.5f);
    EXPECT_EQ(rope->getRotation(), angle);
    EXPECT_GT(rope->getContentSize().width, 100.0f);
    // The rope is stretched to the hook's x, so its width and the hook's position must stay equal
    // during the cast.
    EXPECT_NEAR(rope->getContentSize().width, game->getHook()->getPositionX(), 0.01f);

    // The reel action on the hook marks the start of the pull-back; the game state is not used for
    // it here.
    ASSERT_TRUE(runUntil([&] { return game->getHook()->getActionByTag(MiniFishingScene::kReelTag) != nullptr; }, 200));
    const eng::Vec2 tip = game->hookTip();
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    // The angle of the cast is not fixed, so the hook may leave by the left, bottom or right edge.
    EXPECT_TRUE(tip.x <= 0 || tip.y < 0 || tip.x >= win.width);
    // The cast must be gone once the reel runs, or two moves would work on the hook together.
    EXPECT_EQ(game->getHook()->getActionByTag(MiniFishingScene::kCastTag), nullptr);
    EXPECT_TRUE(ropeSoundPlaying());
    EXPECT_FALSE(tap(eng::Vec2(100, 100)));  // reeling

    ASSERT_TRUE(runUntil([&] { return game->getGameState() == FISHING_STATE_READY; }, 400));
    EXPECT_FALSE(ropeSoundPlaying());
    EXPECT_EQ(game->getRopeSoundId(), -1);
    // 100 is the hook's resting x, the length from which the next cast starts.
    EXPECT_NEAR(game->getHook()->getPositionX(), 100.0f, 0.01f);
    run(0.5f);
    EXPECT_NE(rope->getRotation(), angle);  // swinging again
}

TEST_F(FishingTest, CoinFishIsReeledInAndPaysItsStars) {
    MiniFishingScene* game = startQuiet();
    Fish* other = putFish(game, 1, eng::Vec2(50, 50));  // far away
    Fish* fish = castOnto(game, 0);
    // A caught fish becomes a child of the hook and so travels with it. It also leaves the actor
    // list, where just the distant fish remains.
    EXPECT_EQ(fish->getParent(), game->getHook());
    EXPECT_NE(game->getHook()->getActionByTag(MiniFishingScene::kReelTag), nullptr);
    EXPECT_TRUE(ropeSoundPlaying());
    EXPECT_EQ(game->getActors().size(), 1u);
    EXPECT_EQ(game->getActors()[0], other);
    EXPECT_FLOAT_EQ(fish->getRotation(), 90.0f);

    ASSERT_TRUE(runUntil([&] { return game->getGameState() == FISHING_STATE_READY; }, 300));
    EXPECT_EQ(game->getHookedFish(), nullptr);
    EXPECT_FALSE(ropeSoundPlaying());
    EXPECT_EQ(miniPlays(2), 1u);
    // Landing alone pays nothing: the state is ready again, but the 2 coins are added during the
    // next 1.35 s.
    EXPECT_EQ(game->getCoins(), 0);
    run(1.35f);
    EXPECT_EQ(game->getCoins(), fishLevelDatas[0].value);
    EXPECT_EQ(labelText("Label_Coin"), "2");
    // One play for each of the 2 coins.
    EXPECT_EQ(miniPlays(1), 2u);
}

TEST_F(FishingTest, TheHookTakesOneFishPerCast) {
    MiniFishingScene* game = startQuiet();
    EXPECT_TRUE(tap(eng::Vec2(480, 300)));
    run(1.0f);
    const eng::Vec2 tip = game->hookTip();
    // Both fish lie on the same point, so the order of the test decides which one is taken.
    Fish* first = putFish(game, 0, tip);
    Fish* second = putFish(game, 1, tip);
    frames(1);
    EXPECT_EQ(game->getHookedFish(), second);  // tested from the last to the first
    EXPECT_EQ(first->getParent()->getName(), "Panel_Game");
    // Placed on the tip of a hook that already carries a fish. It must stay in the panel, which
    // leaves two actors: the first fish and this one.
    Fish* third = putFish(game, 2, game->hookTip());
    run(0.3f);
    EXPECT_EQ(game->getHook()->getChildrenCount(), 1u);
    EXPECT_EQ(game->getActors().size(), 2u);
    EXPECT_EQ(third->getParent()->getName(), "Panel_Game");
}

TEST_F(FishingTest, PullBackStillCatchesAFishOnItsWayHome) {
    MiniFishingScene* game = startQuiet();
    EXPECT_TRUE(tap(eng::Vec2(480, 300)));
    ASSERT_TRUE(runUntil([&] { return game->getHook()->getActionByTag(MiniFishingScene::kReelTag) != nullptr; }, 200));
    // The empty hook is now on its way back; the fish goes on the tip where it is at this moment.
    run(0.3f);
    Fish* fish = putFish(game, 7, game->hookTip());
    frames(1);
    EXPECT_EQ(game->getHookedFish(), fish);
}

TEST_F(FishingTest, TimeFishMoveTheClockWithinItsBounds) {
    MiniFishingScene* game = startQuiet();
    castOnto(game, 6);  // +10 s
    ASSERT_TRUE(runUntil([&] { return game->getGameState() == FISHING_STATE_READY; }, 300));
    // Set between the landing and the reward, so the bonus meets a nearly full clock: 118 + 10
    // would be 128, but the clock stops at 120.
    game->setTime(118);
    run(1.35f);
    EXPECT_EQ(game->getTime(), 120);
    EXPECT_EQ(miniPlays(4), 1u);

    castOnto(game, 4);  // -10 s
    ASSERT_TRUE(runUntil([&] { return game->getGameState() == FISHING_STATE_READY; }, 300));
    EXPECT_EQ(miniPlays(15), 1u);
    // The other bound: 3 - 10 would be -7, but the clock stops at 0. Reaching 0 this way does not
    // open the panel; the following tick does.
    game->setTime(3);
    run(1.35f);
    EXPECT_EQ(game->getTime(), 0);
    EXPECT_EQ(game->getGameOverPanel(), nullptr);
    run(1.0f);  // the game ends at the next clock tick
    EXPECT_NE(game->getGameOverPanel(), nullptr);
    EXPECT_TRUE(game->isTimeOver());
    EXPECT_EQ(labelText("Label_Time"), "0:00");
}

// Once the game-over panel has judged the play, a hook that comes home does not reopen it: no
// further cast, and the reeled fish pays nothing behind the panel.
TEST_F(FishingTest, ReelLandingAfterTheEndKeepsTheGameOver) {
    MiniFishingScene* game = startQuiet();
    castOnto(game, 8);  // slow reel
    // One tick is left while the slow reel still has a way to go, so the game ends with the fish
    // on the hook.
    game->setTime(1);
    run(1.0f);
    ASSERT_EQ(game->getGameState(), kMiniGameStateOver);
    // Without a fish still on the hook here, the rest of the test would prove nothing.
    ASSERT_NE(game->getHookedFish(), nullptr);
    ASSERT_TRUE(runUntil([&] { return game->getHookedFish() == nullptr; }, 600));
    // Longer than the 1.35 s other tests allow for a reward, so a late coin would have shown up by
    // now.
    run(2.0f);
    EXPECT_EQ(game->getGameState(), kMiniGameStateOver);
    EXPECT_EQ(game->getCoins(), 0);
    tap(eng::Vec2(480, 300));
    EXPECT_EQ(game->getGameState(), kMiniGameStateOver);
    // The tap must not have started a cast, and no reel may be left running.
    EXPECT_EQ(game->getHook()->getNumberOfRunningActions(), 0u);
}

// Pausing while the hook waits and resuming must leave it able to cast again.
TEST_F(FishingTest, PauseAndResumeKeepHookAndSwingWorking) {
    MiniFishingScene* game = startQuiet();
    ASSERT_TRUE(backKey());
    ASSERT_TRUE(game->isPaused());
    const float angle = game->getRope()->getRotation();
    run(0.5f);
    EXPECT_EQ(game->getRope()->getRotation(), angle);
    ASSERT_TRUE(backKey());
    run(0.3f);
    EXPECT_NE(game->getRope()->getRotation(), angle);
    EXPECT_TRUE(tap(eng::Vec2(480, 300)));
    run(0.5f);
    // The hook rests at 100, so anything above 120 shows that the cast really moved it.
    EXPECT_GT(game->getHook()->getPositionX(), 120.0f);

    // Paused mid-cast: the hook stops, then goes on while the rope stays still.
    ASSERT_TRUE(backKey());
    const float x = game->getHook()->getPositionX();
    run(0.5f);
    EXPECT_EQ(game->getHook()->getPositionX(), x);
    ASSERT_TRUE(backKey());
    const float castAngle = game->getRope()->getRotation();
    run(0.2f);
    EXPECT_GT(game->getHook()->getPositionX(), x);
    EXPECT_EQ(game->getRope()->getRotation(), castAngle);
}

TEST_F(FishingTest, WavesReleaseOneFishAndEveryThirdTwoOrThreeApartInHeight) {
    MiniFishingScene* game = startGame<MiniFishingScene>();
    const float W = eng::Director::getInstance()->getWinSize().width;
    std::vector<eng::Node*> seen;
    // The height and half height of the last fish seen carry over from wave to wave, so the
    // spacing check also covers fish of neighbouring waves.
    float prevY = 0, prevHalf = 0;
    for (int wave = 0; wave < 16; ++wave) {
        ASSERT_TRUE(runUntil([&] { return game->getWaveCount() == wave + 1; }, 200));
        // Fish of this wave have not moved yet: they stand on the edges.
        std::vector<Fish*> fresh;
        for (eng::Node* n : game->getActors()) {
            auto* f = static_cast<Fish*>(n);
            const float half = f->getContentSize().width * 0.5f;
            // A new fish stands just outside the view, its centre half its width past the right or
            // the left edge.
            if (std::fabs(f->getPositionX() - (W + half)) < 1e-3f || std::fabs(f->getPositionX() + half) < 1e-3f)
                fresh.push_back(f);
        }
        // Waves count from 0 here: 3, 6, 9, 12 and 15 bring two or three fish. Wave 0 is left out
        // although 0 % 3 is 0.
        if (wave > 0 && wave % 3 == 0) {
            EXPECT_TRUE(fresh.size() == 2 || fresh.size() == 3) << "wave " << wave << ": " << fresh.size();
        } else {
            EXPECT_EQ(fresh.size(), 1u) << "wave " << wave;
        }
        for (Fish* f : fresh) {
            // After a fish at height 200 that is 60 tall, the next one must be at 170 or lower, or
            // at 230 or higher.
            EXPECT_GE(std::fabs(f->getPositionY() - prevY), prevHalf) << "wave " << wave;
            prevY = f->getPositionY();
            prevHalf = f->getContentSize().height * 0.5f;
            // A fish swimming right is mirrored; the others keep their art as it is.
            EXPECT_EQ(f->getScaleX(), f->getDirection() == FISH_DIRECTION_RIGHT ? -1.0f : 1.0f);
        }
        if (fresh.size() > 1) {
            frames(3);  // the first swims at once, the others wait 0.1 s or more
            const float half0 = fresh[0]->getContentSize().width * 0.5f;
            EXPECT_FALSE(std::fabs(fresh[0]->getPositionX() - (W + half0)) < 1e-3f ||
                         std::fabs(fresh[0]->getPositionX() + half0) < 1e-3f);
            const float half1 = fresh[1]->getContentSize().width * 0.5f;
            EXPECT_TRUE(std::fabs(fresh[1]->getPositionX() - (W + half1)) < 1e-3f ||
                        std::fabs(fresh[1]->getPositionX() + half1) < 1e-3f);
        }
        // Never cast: keep the hook away from the fish.
    }
}

TEST_F(FishingTest, FishThatSwamAcrossAreSweptAway) {
    MiniFishingScene* game = startQuiet();
    Fish* fish = putFish(game, 8, eng::Vec2(100, 200));
    // Called directly instead of waiting for a swim to end. The fish is hidden at once but leaves
    // the list in the next frame, so the pointer can still be read in between.
    game->onFishFinishAction(fish);
    EXPECT_FALSE(fish->isVisible());
    frames(1);
    EXPECT_TRUE(game->getActors().empty());
}

// Fish art as tall as the whole band leaves no room to draw a height in; the waves go on.
TEST_F(FishingTest, FishTallerThanTheBandStillSwimIn) {
    eng::SpriteFrameCache* cache = eng::SpriteFrameCache::getInstance();
    MiniFishingScene* game = startGame<MiniFishingScene>();  // loads the atlas
    // Holds references to the real frames, which the loop below replaces in the cache under the
    // same names.
    std::vector<eng::RefPtr<eng::SpriteFrame>> originals;
    for (const FishLevelData& row : fishLevelDatas) {
        originals.emplace_back(cache->getSpriteFrameByName(row.frameName));
        cache->addSpriteFrame(eng::SpriteFrame::createWithTexture(nullptr, eng::Rect(0, 0, 80, 300)), row.frameName);
    }
    run(12.0f);
    EXPECT_GE(game->getWaveCount(), 5);
    for (eng::Node* n : game->getActors()) {
        EXPECT_FLOAT_EQ(n->getContentSize().height, 300);
        // With no room for a random height, these fish share the one height of 250.
        EXPECT_FLOAT_EQ(n->getPositionY(), 250);
    }
    // The cache is shared by the whole process, so the real frames go back for the tests that
    // follow.
    for (size_t i = 0; i < originals.size(); ++i)
        cache->addSpriteFrame(originals[i].get(), fishLevelDatas[i].frameName);
}

}  // namespace
}  // namespace mggames
