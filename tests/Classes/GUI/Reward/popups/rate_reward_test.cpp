// The rate dialog with its gift box, and the free-coins board.

#include <gtest/gtest.h>

#include <vector>

#include "Classes/GUI/Reward/popups/popups_fixture.h"
#include "Core/SoundList.h"
#include "GUI/BuySuccessForm.h"
#include "GUI/MiniGameLauncher.h"
#include "GUI/Reward/RateDialog.h"
#include "GUI/Reward/RewardForm.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/ui/Text.h"

namespace {

using popupstest::PopupsTest;

// Drives the rate dialog with its gift box, and the free-coins board, by touches, the back key and
// finished videos. The dialog answers through a callback once its closing animation is over, so
// answers are collected in a list and checked after a wait. The board pays coins at once but shows
// its pop-up and starts its button actions later, so checks often stand on both sides of a delay.
// The platform's answers and the mini-game launcher are set by the tests, which also count the
// calls made to the platform.
class RateDialogTest : public PopupsTest {
protected:
    RateDialog* open() {
        RateDialog* dialog = RateDialog::createRateDialog([this](AlertDialogButtonEnum a) { answers.push_back(a); });
        EXPECT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->getMsgID(), 9);
        EXPECT_EQ(dialog->getDialogMode(), 1);
        dialog->show();
        frames(1);
        return dialog;
    }
    // Counts the direct children of the panel that are skeletons; each match adds 1.
    static size_t skeletonsIn(eng::Node* panel) {
        size_t n = 0;
        for (eng::Node* child : panel->getChildren()) n += dynamic_cast<eng::SkeletonAnimation*>(child) != nullptr;
        return n;
    }
    // Holds every answer in order, so comparing the whole list also catches a second one.
    std::vector<int> answers;
};

TEST_F(RateDialogTest, CloseAnswersElevenOnceTheRateButtonWasTouchedEvenWhenSlidOff) {
    for (bool touchedRate : {false, true}) {
        SCOPED_TRACE(touchedRate);
        answers.clear();
        RateDialog* dialog = open();
        eng::RefPtr<RateDialog> keep(dialog);
        EXPECT_EQ(dialog->getParent(), scene);  // no hub: the running scene
        EXPECT_EQ(dialog->getLocalZOrder(), 10);
        // The touch goes down on the button but ends far away. That asks for no comment, yet it is
        // enough to change the later answer from 1 to 11.
        if (touchedRate) slideOff(widget(dialog->getRootWidget(), "Btn_RATE"));
        EXPECT_EQ(calls("comment"), 0u);
        backKey();  // does nothing on this id
        tapWidget(widget(dialog->getRootWidget(), "Btn_Close"));
        // A second tap during the closing must not give a second answer.
        tapWidget(widget(dialog->getRootWidget(), "Btn_Close"));
        EXPECT_TRUE(answers.empty());  // after the closing animation
        run(0.4f);
        EXPECT_EQ(answers, std::vector<int>{touchedRate ? 11 : 1});
        EXPECT_FALSE(inScene(dialog));
    }
}

TEST_F(RateDialogTest, RateOpensOneGiftBoxThatPaysOnceAndClosesWithEleven) {
    RateDialog* dialog = open();
    eng::RefPtr<RateDialog> keep(dialog);
    NotificationCounter refreshes("ENotify_Refresh");
    eng::ui::Widget* rate = widget(dialog->getRootWidget(), "Btn_RATE");
    eng::ui::Widget* spine = widget(dialog->getRootWidget(), "Panel_Spine");
    tapWidget(rate);
    EXPECT_EQ(calls("comment"), 1u);
    EXPECT_TRUE(spine->isVisible());
    frames(1);
    // The platform is asked for a comment again, but the panel still gets only one skeleton, which
    // is counted once the box has had time to appear.
    tapWidget(rate);  // before the box covers the dialog: no second box
    EXPECT_EQ(calls("comment"), 2u);
    run(0.2f);
    EXPECT_EQ(skeletonsIn(spine), 1u);

    tap({480, 320});  // opens the box
    // Two taps on the box must lead to one reward, seen as a single refresh.
    tap({480, 320});  // already open
    run(0.7f);
    EXPECT_EQ(refreshes.count, 1);
    EXPECT_TRUE(answers.empty());
    run(2.0f);  // the follow-up, 2 s after the reward, starts the closing
    EXPECT_FALSE(spine->isVisible());
    EXPECT_EQ(skeletonsIn(spine), 0u);
    run(0.4f);
    EXPECT_EQ(answers, std::vector<int>{11});
    EXPECT_FALSE(inScene(dialog));
    EXPECT_EQ(refreshes.count, 1);
}

class RewardFormTest : public PopupsTest {
protected:
    // The owner is set before show().
    RewardForm* open() {
        auto* board = new RewardForm();
        EXPECT_TRUE(board->init());
        board->autorelease();
        board->setOwnerForm(owner);
        board->show();
        run(1.0f);
        return board;
    }
    // Gives nullptr while the pop-up is not open, as the early checks expect.
    BuySuccessForm* popup() const {
        return dynamic_cast<BuySuccessForm*>(UIManager::getInstance()->findForm(WINDOW_ID_BUY_SUCCESS_FORM));
    }
};

TEST_F(RewardFormTest, ButtonsShowTheirCoins) {
    RewardForm* board = open();
    // Searches inside the named button, because each of the three has its own "Txt_Gold".
    auto gold = [&](const char* button) {
        return dynamic_cast<eng::ui::Text*>(widget(widget(board->getRootWidget(), button), "Txt_Gold"))->getString();
    };
    EXPECT_EQ(gold("Btn_Minigame"), "150");
    EXPECT_EQ(gold("Btn_Video"), "50");
    EXPECT_EQ(gold("Btn_FreeCoin"), "FREE COIN");
}

TEST_F(RewardFormTest, VideoPaysFiftyAtOnceAndThePopupASecondLaterUnlessTheBoardClosed) {
    for (bool closeEarly : {false, true}) {
        SCOPED_TRACE(closeEarly);
        SaveManage::getInstance()->setIntSave(SAVE_ID_INT_COIN, 10);
        RewardForm* board = open();
        eng::RefPtr<RewardForm> keep(board);
        // A finished video of another name pays nothing, so the coins stay at 10.
        board->finishVideoWatch("Revive_Video");
        EXPECT_EQ(coins(), 10);
        board->finishVideoWatch("Video_Reward");
        // 10 + 50, paid within the call and before any frame runs.
        EXPECT_EQ(coins(), 60);
        if (closeEarly) backKey();
        // This wait and the next one stand on both sides of the one second: no pop-up after 0.9 s,
        // and one after 1.1 s if the board is still open.
        run(0.9f);
        EXPECT_EQ(popup(), nullptr);
        run(0.2f);
        if (closeEarly) {
            EXPECT_FALSE(inScene(board));
            EXPECT_EQ(popup(), nullptr);
            EXPECT_EQ(coins(), 60);
            // The closed board has already left the scene, so there is nothing to take down.
            continue;
        }
        BuySuccessForm* shown = popup();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->getParent(), board);
        EXPECT_EQ(shown->getLocalZOrder(), 10);
        // This pop-up carries no amount, unlike the one of the login board.
        EXPECT_EQ(shown->getCountLabel(), nullptr);
        NotificationCounter refreshes("ENotify_Refresh");
        tap({480, 320});
        EXPECT_EQ(refreshes.count, 1);
        EXPECT_TRUE(inScene(board));  // the board stays open
        board->removeFromParent();
        frames(1);
    }
}

TEST_F(RewardFormTest, CancelledVideoTouchStillAsksAndAFinishedVideoPays) {
    videoAvailable(true);
    RewardForm* board = open();
    eng::ui::Widget* video = widget(board->getRootWidget(), "Btn_Video");
    // Sliding off still counts as a press here: the button locks and the video is asked for after
    // the delay.
    slideOff(video);
    EXPECT_FALSE(video->isTouchEnabled());
    run(0.25f);
    EXPECT_EQ(calls("playRewardVideo"), 1u);
    eng::NotificationCenter::getInstance()->postNotification("ENotify_Finish_WatchVideo");
    EXPECT_EQ(coins(), RewardForm::kVideoCoins);
    run(0.3f);
    EXPECT_TRUE(video->isTouchEnabled());

    videoAvailable(false);
    tapWidget(video);
    run(0.25f);
    // The count stays at 1: with no video available the tap opens a message box and asks for
    // nothing.
    EXPECT_EQ(calls("playRewardVideo"), 1u);
    auto* box = dynamic_cast<AlertDialog*>(UIManager::getInstance()->findForm(WINDOW_ID_ALERT_DIALOG));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getMsgID(), 5);
}

TEST_F(RewardFormTest, FreeCoinOnlyPressesAndMiniGameLaunchesWithTheRightMusicAfter) {
    RewardForm* board = open();
    eng::ui::Widget* free = widget(board->getRootWidget(), "Btn_FreeCoin");
    slideOff(free);
    EXPECT_FALSE(free->isTouchEnabled());
    run(0.55f);
    EXPECT_TRUE(free->isTouchEnabled());
    // The button only locks for about half a second; it pays no coins and plays no video.
    EXPECT_EQ(coins(), 0);
    EXPECT_EQ(calls("playRewardVideo"), 0u);

    for (bool playing : {true, false}) {
        SCOPED_TRACE(playing);
        board->setIsGamePlaying(playing);
        std::function<void(int)> result;
        // This launcher starts no game and keeps the result handler, so the test can end the game
        // itself. The handler is stored in a variable of this round, and the next round sets a new
        // launcher before it taps.
        setMiniGameLauncher([&](const MiniGameHooks& hooks) { result = hooks.onResult; });
        tapWidget(widget(board->getRootWidget(), "Btn_Minigame"));
        run(0.15f);
        // Nothing is launched 0.15 s after the tap; the launch has happened by 0.25 s.
        EXPECT_FALSE(result);
        run(0.1f);
        ASSERT_TRUE(result);
        // Clears the history, so that only music started after the game's result is looked at.
        eng::AudioEngine::getInstance()->reset();
        result(MINI_GAME_RESULT_PLAYED);
        run(0.2f);
        // The music depends on where the board was opened: hub music during a game, home music
        // otherwise.
        const int music = playing ? RES_SOUND_ID_MUSIC_HUB : RES_SOUND_ID_MUSIC_HOME;
        bool played = false;
        for (const auto& e : eng::AudioEngine::getInstance()->history()) {
            // Each playMusic entry overwrites the result, so the last music started decides.
            if (e.what == "playMusic") played = e.file == SoundList::getInstance()->getSoundByID(music)->soundFile();
        }
        EXPECT_TRUE(played);
        run(0.5f);
    }
}

}  // namespace
