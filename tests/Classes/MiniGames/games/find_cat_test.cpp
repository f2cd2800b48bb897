// Find the cat driven by frames and taps: countdown, waves and swaps, right and wrong taps.

#include <set>

#include "MiniGames/Box.h"
#include "MiniGames/MiniFindCatScene.h"
#include "engine/2d/Layer.h"
#include "mggames_fixture.h"

namespace mggames {
namespace {

// Plays the find-the-cat scene through simulated frames and taps, and reads back its state,
// labels, sounds and coins at chosen moments. The helpers find a box by its state, turn its
// position into the world point that a tap needs, and tell whether the scene is taking taps. A
// play goes from the countdown to a wave of boxes, then the swaps, then the tap state, so tests
// wait for that state before tapping. After the tap they run on to the payout and next wave, or to
// the game-over panel. Run times add up within a test, so changing one moves the moment of every
// check after it.
class FindCatTest : public GamesTest {
protected:
    // A box's position is relative to the box layer, which is scaled. Converting through the
    // parent applies that scale, so the tap lands where the box is seen.
    static eng::Vec2 visibleCentre(Box* box) { return box->getParent()->convertToWorldSpace(box->getPosition()); }
    // Walks the actors and gives the first box in the cat state, or null when there is none, as
    // before the first wave is built. The cast is unchecked, so it relies on the scene's actors
    // being boxes.
    static Box* catBox(MiniFindCatScene* game) {
        for (eng::Node* n : game->getActors()) {
            auto* box = static_cast<Box*>(n);
            if (box->getState() == BOXSTATE_CAT) return box;
        }
        return nullptr;
    }
    // With several empty boxes the first in actor order is returned. Callers use the result
    // without a null check, so call it only while a wave is out.
    static Box* emptyBox(MiniFindCatScene* game) {
        for (eng::Node* n : game->getActors()) {
            auto* box = static_cast<Box*>(n);
            if (box->getState() == BOXSTATE_EMPTY) return box;
        }
        return nullptr;
    }
    static bool tapsAccepted(MiniFindCatScene* game) { return game->getGameState() == FINDCAT_STATE_TAPS; }
};

TEST_F(FindCatTest, LevelTableRowsAndWavesPastTheLast) {
    struct Case {
        int round, boxes, swaps;
        float time;
        int coins;
    };
    // The rounds sit mostly where values change, and rounds past the last row repeat it: 31 and
    // 500 both expect the 4 boxes, 8 swaps, 0.3 s and 5 coins of round 30.
    const Case cases[] = {{1, 2, 1, 0.75f, 1}, {4, 2, 3, 0.75f, 2}, {6, 3, 4, 0.5f, 2},
                          {14, 3, 6, 0.5f, 3}, {16, 4, 6, 0.3f, 4}, {26, 4, 8, 0.3f, 4},
                          {30, 4, 8, 0.3f, 5}, {31, 4, 8, 0.3f, 5}, {500, 4, 8, 0.3f, 5}};
    for (const Case& c : cases) {
        const CatLevelData& row = catLevelForRound(c.round);
        EXPECT_EQ(row.boxCount, c.boxes) << "round " << c.round;
        EXPECT_EQ(row.swapCount, c.swaps) << "round " << c.round;
        EXPECT_FLOAT_EQ(row.swapTime, c.time) << "round " << c.round;
        EXPECT_EQ(row.coins, c.coins) << "round " << c.round;
    }
    // Levels count from 1 while the array counts from 0, so row 0 must carry level 1.
    for (int i = 0; i < kCatLevelCount; ++i) EXPECT_EQ(catLevelDatas[i].level, i + 1);
}

TEST_F(FindCatTest, CountdownThenFirstWaveWithOneSwapOfTheCat) {
    MiniFindCatScene* game = startGame<MiniFindCatScene>();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->getGameState(), FINDCAT_STATE_BUSY);
    EXPECT_NE(game->getChildByTag(MiniFindCatScene::kCountdownLayerTag), nullptr);
    EXPECT_EQ(labelText("Label_Target"), "20");
    EXPECT_EQ(labelText("Label_Round"), "1");
    run(0.1f);
    EXPECT_TRUE(musicIs(17));
    EXPECT_TRUE(audio()->isMusicLooping());

    // 2.3 s into the game the countdown sounds have played but no box exists yet; the boxes appear
    // within the next 0.2 s.
    run(2.2f);
    EXPECT_TRUE(game->getActors().empty());
    EXPECT_EQ(miniPlays(13), 3u);
    EXPECT_EQ(miniPlays(14), 1u);
    run(0.2f);
    ASSERT_EQ(game->getActors().size(), 2u);
    EXPECT_EQ(game->getChildByTag(MiniFindCatScene::kCountdownLayerTag), nullptr);
    // The round moves on when a wave is built, so it already reads 2 while the first wave is on
    // the field.
    EXPECT_EQ(game->getRound(), 2);
    Box* cat = catBox(game);
    ASSERT_NE(cat, nullptr);
    EXPECT_EQ(cat->getTarget(), game->getCatIndex());
    EXPECT_EQ(movementIndex(cat), 0);
    EXPECT_EQ(movementIndex(emptyBox(game)), 1);

    // Taps in the 2 s before the swap and during it are ignored.
    const int catSlot = cat->getTarget();
    tap(visibleCentre(cat));
    EXPECT_FALSE(cat->getSelected());
    run(2.0f);
    // A swap is counted, and the boxes get their new slots, when it starts. The count is therefore
    // 1 although the box is still moving and taps are still refused.
    EXPECT_EQ(game->getSwapsDone(), 1);
    EXPECT_NE(cat->getTarget(), catSlot);  // the first swap always moves the cat's box
    tap(visibleCentre(cat));
    EXPECT_FALSE(cat->getSelected());
    // 0.8 s outlasts the 0.75 s swap of round 1.
    run(0.8f);
    EXPECT_TRUE(tapsAccepted(game));
    EXPECT_EQ(game->getSwapsDone(), 1);
    EXPECT_EQ(cat->getPosition(), game->getSlotPoint(cat->getTarget()));
    EXPECT_NEAR(game->getBoxLayer()->getScale(), 0.9f, 1e-4);
}

TEST_F(FindCatTest, RightTapPaysTheLevelCoinsAndBuildsTheNextWave) {
    MiniFindCatScene* game = startGame<MiniFindCatScene>();
    ASSERT_TRUE(runUntil([&] { return tapsAccepted(game); }, 600));
    Box* cat = catBox(game);
    // Counted before the tap, so that earlier plays of the same sound do not matter.
    const size_t catSounds = miniPlays(0);
    tap(visibleCentre(cat));
    EXPECT_TRUE(cat->getSelected());
    EXPECT_TRUE(game->isFindCat());
    EXPECT_EQ(game->getGameState(), FINDCAT_STATE_BUSY);
    EXPECT_EQ(movementIndex(cat), 4);
    EXPECT_EQ(miniPlays(0), catSounds + 1);
    EXPECT_EQ(movementIndex(emptyBox(game)), 1);  // the others stay closed

    run(1.5f);
    EXPECT_EQ(game->getCoins(), 0);
    // The coin arrives between 1.5 s and 1.65 s after the tap.
    run(0.15f);
    EXPECT_EQ(game->getCoins(), 1);
    EXPECT_EQ(labelText("Label_Coin"), "1");
    EXPECT_EQ(labelText("Label_Round"), "2");
    run(0.4f);
    EXPECT_EQ(game->getRound(), 3);  // wave 2 built 2 s after the tap
    EXPECT_EQ(game->getSwapCount(), 2);
    EXPECT_EQ(game->getGameOverPanel(), nullptr);
}

TEST_F(FindCatTest, WrongTapOpensEveryBoxAndEndsTheGame) {
    MiniFindCatScene* game = startGame<MiniFindCatScene>();
    ASSERT_TRUE(runUntil([&] { return tapsAccepted(game); }, 600));
    Box* wrong = emptyBox(game);
    Box* cat = catBox(game);
    tap(visibleCentre(wrong));
    EXPECT_EQ(movementIndex(wrong), 6);
    EXPECT_EQ(miniPlays(16), 1u);
    EXPECT_EQ(movementIndex(cat), 0);
    // The tapped box opens at once, the cat's box only after a delay of up to 0.55 s.
    run(0.55f);
    EXPECT_EQ(movementIndex(cat), 4);
    EXPECT_EQ(movementIndex(wrong), 6);
    run(1.3f);
    EXPECT_EQ(game->getGameOverPanel(), nullptr);
    // 0.55 + 1.3 + 0.2 = 2.05 s after the tap: the panel was still absent at 1.85 s.
    run(0.2f);
    EXPECT_NE(game->getGameOverPanel(), nullptr);
    EXPECT_EQ(game->getGameState(), kMiniGameStateOver);
    EXPECT_EQ(miniPlays(21), 1u);  // 0 coins: the target was missed
}

TEST_F(FindCatTest, TapOutsideTheBoxesChangesNothingAndOverlapGoesToTheLowestSlot) {
    MiniFindCatScene* game = startGame<MiniFindCatScene>();
    ASSERT_TRUE(runUntil([&] { return tapsAccepted(game); }, 600));
    // This point misses both boxes. The tap still reports true, but it must neither select a box
    // nor end the wait for a tap.
    EXPECT_TRUE(tap(eng::Vec2(480, 600)));
    EXPECT_TRUE(tapsAccepted(game));
    for (eng::Node* n : game->getActors()) EXPECT_FALSE(static_cast<Box*>(n)->getSelected());

    // Both boxes on one spot: the box of slot 0 is the one tapped.
    Box* slot0 = game->getBoxByIndex(0);
    Box* slot1 = game->getBoxByIndex(1);
    slot1->setPosition(slot0->getPosition());
    tap(visibleCentre(slot0));
    EXPECT_TRUE(slot0->getSelected());
    EXPECT_FALSE(slot1->getSelected());
}

// Plays 31 waves by always tapping the cat where it is seen: the scaled box layer of the 3 and
// 4 box waves must not shift the boxes' hit areas away from their pictures, and waves past 30
// keep row 30.
TEST_F(FindCatTest, ThirtyOneWavesPlayedByTappingWhereTheCatIsSeen) {
    MiniFindCatScene* game = startGame<MiniFindCatScene>();
    int expectedCoins = 0;
    for (int wave = 1; wave <= 31; ++wave) {
        ASSERT_TRUE(runUntil([&] { return tapsAccepted(game); }, 1200)) << "wave " << wave;
        const CatLevelData& row = catLevelForRound(wave);
        ASSERT_EQ(game->getActors().size(), static_cast<size_t>(row.boxCount)) << "wave " << wave;
        EXPECT_EQ(game->getSwapsDone(), row.swapCount) << "wave " << wave;
        EXPECT_FLOAT_EQ(game->getSwapTime(), row.swapTime);
        // A set drops duplicates, so a smaller size than the actor count means two boxes share a
        // slot after the swaps.
        std::set<int> slots;
        for (eng::Node* n : game->getActors()) slots.insert(static_cast<Box*>(n)->getTarget());
        EXPECT_EQ(slots.size(), game->getActors().size()) << "two boxes on one slot in wave " << wave;
        tap(visibleCentre(catBox(game)));
        ASSERT_TRUE(game->isFindCat()) << "the cat was not hit in wave " << wave;
        expectedCoins += row.coins;
        // Long enough for the coins, which land by 1.65 s, and short of the 2 s at which the next
        // wave is built.
        run(1.7f);
        EXPECT_EQ(game->getCoins(), expectedCoins);
    }
    EXPECT_EQ(game->getBoxCount(), 4);
    EXPECT_NEAR(game->getBoxLayer()->getScale(), 0.7f, 1e-4);
}

TEST_F(FindCatTest, PauseFreezesTheSwapsAndResumeGoesOn) {
    MiniFindCatScene* game = startGame<MiniFindCatScene>();
    run(2.4f + 2.0f + 0.3f);  // inside the first swap
    ASSERT_EQ(game->getSwapsDone(), 1);
    // With two boxes a swap moves both, so either one will show whether the pause holds.
    Box* moving = game->getBoxByIndex(0);
    const eng::Vec2 before = moving->getPosition();
    ASSERT_TRUE(backKey());
    EXPECT_TRUE(game->isPaused());
    run(2.0f);
    EXPECT_EQ(moving->getPosition(), before);
    EXPECT_FALSE(tapsAccepted(game));
    ASSERT_TRUE(backKey());
    EXPECT_FALSE(game->isPaused());
    // The pause came about 0.3 s into a 0.75 s swap, which leaves about 0.45 s to finish after
    // resuming.
    run(0.6f);
    EXPECT_TRUE(tapsAccepted(game));
}

}  // namespace
}  // namespace mggames
