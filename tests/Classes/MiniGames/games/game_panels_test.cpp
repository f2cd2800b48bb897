// The three games on the shared panels: the pause button, restart into a fresh game, the
// game-over title of a lost play, and quitting with the target reached.

#include <functional>
#include <string>
#include <vector>

#include "MiniGames/Box.h"
#include "MiniGames/MiniFindCatScene.h"
#include "MiniGames/MiniFishingScene.h"
#include "MiniGames/MiniHitMouseScene.h"
#include "engine/ui/Text.h"
#include "mggames_fixture.h"

namespace mggames {
namespace {

class GamePanelsTest : public GamesTest {
protected:
    template <class T>
    void pauseButtonOpensThePanelOnly() {
        T* game = startGame<T>();
        ASSERT_NE(game, nullptr);
        run(3.0f);  // past the countdown: the game takes taps now
        const int state = game->getGameState();
        const size_t buttonSounds = miniPlays(12);
        ASSERT_TRUE(tapWidget("Button_Pause"));
        EXPECT_EQ(miniPlays(12), buttonSounds + 1);
        EXPECT_TRUE(game->isPaused());
        EXPECT_NE(game->getPausePanel(), nullptr);
        EXPECT_EQ(game->getGameState(), state);  // the tap did not reach the game
        run(1.0f);
        ASSERT_TRUE(tapWidget("Button_Close"));
        EXPECT_FALSE(game->isPaused());
    }
    template <class T>
    void retryStartsAFreshGame() {
        T* game = startGame<T>();
        ASSERT_NE(game, nullptr);
        run(3.0f);
        game->showGameOverPanel();
        run(1.5f);  // the buttons have popped in
        ASSERT_TRUE(tapWidget("Button_Retry"));
        frames(2);
        T* fresh = layerOf<T>();
        ASSERT_NE(fresh, nullptr);
        EXPECT_NE(static_cast<MiniBaseLayer*>(fresh), static_cast<MiniBaseLayer*>(game));
        EXPECT_EQ(fresh->getCoins(), 0);
        EXPECT_EQ(fresh->getPanelState(), MINI_PANEL_NONE);
        EXPECT_NE(fresh->getGameState(), kMiniGameStateOver);
    }

    // A play of T that its clock ends, one second before the end.
    template <class T>
    void loseByTheClock() {
        T* game = startGame<T>();
        ASSERT_NE(game, nullptr);
        run(3.0f);
        game->setTime(1);
        ASSERT_TRUE(runUntil([&] { return game->getGameOverPanel() != nullptr; }, 130));
    }
    // A find-the-cat play ended by tapping an empty box.
    void loseByAWrongBox() {
        MiniFindCatScene* game = startGame<MiniFindCatScene>();
        ASSERT_NE(game, nullptr);
        ASSERT_TRUE(runUntil([&] { return game->getGameState() == FINDCAT_STATE_TAPS; }, 600));
        for (eng::Node* n : game->getActors()) {
            auto* box = static_cast<Box*>(n);
            if (box->getState() != BOXSTATE_EMPTY) continue;
            tap(box->getParent()->convertToWorldSpace(box->getPosition()));
            break;
        }
        ASSERT_TRUE(runUntil([&] { return game->getGameOverPanel() != nullptr; }, 200));
    }
    // The words the fail title shows: its visible texts (none while it is hidden).
    static std::vector<std::string> failTitleWords() {
        std::vector<std::string> words;
        eng::ui::Widget* title = find("Img_Fail_Title");
        if (!title || !title->isVisible()) return words;
        for (eng::Node* child : title->getChildren()) {
            auto* text = dynamic_cast<eng::ui::Text*>(child);
            if (text && text->isVisible()) words.push_back(text->getString());
        }
        return words;
    }
};

TEST_F(GamePanelsTest, PauseButtonOpensThePanelWithoutPlaying) {
    pauseButtonOpensThePanelOnly<MiniHitMouseScene>();
    pauseButtonOpensThePanelOnly<MiniFindCatScene>();
    pauseButtonOpensThePanelOnly<MiniFishingScene>();
}

TEST_F(GamePanelsTest, RetryOnTheGameOverPanelStartsAFreshGame) {
    retryStartsAFreshGame<MiniHitMouseScene>();
    retryStartsAFreshGame<MiniFindCatScene>();
    retryStartsAFreshGame<MiniFishingScene>();
}

// Each game's lost play says how it was lost: the clock in the two timed games, the wrong box
// in find the cat, which has no clock.
TEST_F(GamePanelsTest, ALostPlaySaysHowItWasLost) {
    struct Case {
        const char* game;
        std::function<void()> lose;
        std::vector<std::string> words;
    };
    const Case cases[] = {
        {"hit the mouse", [this] { loseByTheClock<MiniHitMouseScene>(); }, {"Time's up!"}},
        {"find the cat", [this] { loseByAWrongBox(); }, {"Wrong box!"}},
        {"fishing", [this] { loseByTheClock<MiniFishingScene>(); }, {"Time's up!"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        c.lose();
        run(0.6f);  // the title has popped in
        EXPECT_FALSE(find("Img_Success_Title")->isVisible());
        EXPECT_FLOAT_EQ(find("Img_Fail_Title")->getScale(), 1.0f);
        EXPECT_EQ(failTitleWords(), c.words);
    }
}

// A find-the-cat play that reaches 20 coins and is quit ends the visit with result 1.
TEST_F(GamePanelsTest, QuittingFindTheCatAtTheTargetReportsResultOne) {
    int result = -1;
    tools()->SetResultCallback([&](int r) { result = r; });
    eng::Director::getInstance()->pushScene(eng::Scene::create());
    frames(1);
    MiniFindCatScene* game = startGame<MiniFindCatScene>();
    while (game->getCoins() < 20) {
        ASSERT_TRUE(runUntil([&] { return game->getGameState() == FINDCAT_STATE_TAPS; }, 1200));
        for (eng::Node* n : game->getActors()) {
            auto* box = static_cast<Box*>(n);
            if (box->getState() == BOXSTATE_CAT) tap(box->getParent()->convertToWorldSpace(box->getPosition()));
        }
        run(1.7f);
    }
    ASSERT_TRUE(backKey());  // pause panel
    run(1.0f);
    ASSERT_TRUE(tapWidget("Button_Quit"));
    frames(2);
    EXPECT_EQ(result, MINI_RESULT_TARGET);
}

}  // namespace
}  // namespace mggames
