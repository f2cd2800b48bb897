// The navigation bar's experience fly-in, level-up chain, user-info panel, gift panel with its
// alternating bubble, mini-game button and video buttons.

#include <string>
#include <vector>

#include "Classes/GUI/Home/nav/nav_fixture.h"
#include "GUI/BuySuccessForm.h"
#include "GUI/MiniGameLauncher.h"
#include "GUI/Reward/LevelUpForm.h"
#include "GUI/Reward/LevelUpUnlockItemsForm.h"
#include "GUI/Reward/UserInfoForm.h"
#include "GUI/Reward/VideoRewardForm.h"
#include "GUI/UIGuideDialog.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/Texture2D.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"

namespace navtest {
namespace {

class NavRewardsTest : public NavTest {
protected:
    // The fly-in's blocking layers on the hub.
    std::vector<eng::ui::Layout*> flyInLayers() const {
        std::vector<eng::ui::Layout*> layers;
        for (eng::Node* child : hub->getChildren()) {
            auto* layer = dynamic_cast<eng::ui::Layout*>(child);
            if (layer && child->getLocalZOrder() == NavMenuForm::kFlyInZOrder) layers.push_back(layer);
        }
        return layers;
    }
    eng::ui::Label* flyInText() const {
        for (eng::Node* child : bar->getChildren()) {
            if (auto* label = dynamic_cast<eng::ui::Label*>(child)) return label;
        }
        return nullptr;
    }
    eng::SkeletonAnimation* bubble() const {
        return dynamic_cast<eng::SkeletonAnimation*>(bar->getAdBlock()->getChildByTag(NavMenuForm::kBubbleTag));
    }
    std::string bubbleAnimation() const {
        eng::SkeletonAnimation* b = bubble();
        eng::TrackEntry* entry = b ? b->getCurrent(0) : nullptr;
        return entry ? entry->getAnimationName() : "";
    }
    static RewardPopupStandIn* standIn(WINDOW_ID id) { return form<RewardPopupStandIn>(id); }
    // Taps `button` of the real pop-up `popup` once its buttons have shown, then lets its
    // answer and closing animation run.
    static void tapPopupButton(Form* popup, const std::string& button) {
        ASSERT_NE(popup, nullptr);
        run(0.7f);
        eng::ui::Widget* w = widget(popup, button);
        ASSERT_NE(w, nullptr) << button;
        ASSERT_TRUE(tapNode(w)) << button;
        run(1.5f);
    }
    static std::string hubMusic() {
        Sound* sound = SoundList::getInstance()->getSoundByID(RES_SOUND_ID_MUSIC_HUB);
        return sound ? sound->soundFile() : "?";
    }
};

// Feeding that earns 12 without a level-up: the two icons jump apart, the green text rises with
// sound 59 at 1.5 s, and at 2 s the bars redraw, the layer goes and the callback runs.
TEST_F(NavRewardsTest, FlyInTimeline) {
    makeHub(MODULE_ID_FOODS);
    servicestest::ServicesTest::NotificationCounter refreshes("ENotify_Refresh");
    int done = 0;
    bar->addGameExps(12, false, MODULE_ID_FOODS, [&done] { ++done; });

    std::vector<eng::ui::Layout*> layers = flyInLayers();
    ASSERT_EQ(layers.size(), 1u);
    eng::ui::Layout* layer = layers[0];
    EXPECT_TRUE(layer->isTouchEnabled());
    EXPECT_EQ(layer->getContentSize(), eng::Size(960, 640));
    ASSERT_EQ(layer->getChildrenCount(), 2u);
    eng::Node* expIcon = layer->getChildren()[0];
    eng::Node* powerIcon = layer->getChildren()[1];
    EXPECT_NE(dynamic_cast<eng::Sprite*>(expIcon)->getTexture()->getPath().find("ui_jingyan_01.png"),
              std::string::npos);
    EXPECT_EQ(expIcon->getPosition(), eng::Vec2(480, 200));

    run(0.52f);
    EXPECT_NEAR(expIcon->getPositionX(), 580, 0.01);
    EXPECT_NEAR(powerIcon->getPositionX(), 380, 0.01);
    EXPECT_NEAR(expIcon->getPositionY(), 200, 0.01);

    // Touches on the hub are blocked meanwhile.
    ASSERT_TRUE(tapNode(tab(MODULE_ID_EQUIP)));
    run(0.3f);
    EXPECT_EQ(hub->getModuleID(), MODULE_ID_FOODS);

    run(0.6f);  // 1.42 s
    EXPECT_EQ(flyInText(), nullptr);
    EXPECT_EQ(effectPlays(RES_SOUND_ID_EXP_FLY), 0u);
    run(0.1f);  // 1.52 s
    eng::ui::Label* label = flyInText();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "Exps +12");
    EXPECT_EQ(label->getTextColor(), eng::Color4B(42, 255, 14, 255));
    EXPECT_EQ(label->getOutlineSize(), 1);
    EXPECT_EQ(label->getFontSize(), 30);
    EXPECT_EQ(label->getLocalZOrder(), NavMenuForm::kFlyInZOrder);
    EXPECT_EQ(effectPlays(RES_SOUND_ID_EXP_FLY), 1u);

    run(0.4f);  // 1.92 s
    EXPECT_EQ(refreshes.count, 0);
    EXPECT_EQ(done, 0);
    run(0.12f);  // 2.04 s
    EXPECT_EQ(refreshes.count, 1);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(flyInLayers().empty());
    EXPECT_EQ(form(WINDOW_ID_LEVEL_UP_FORM), nullptr);
    run(1.0f);
    EXPECT_EQ(flyInText(), nullptr);
    EXPECT_EQ(done, 1);

    // The hub takes touches again.
    ASSERT_TRUE(tapNode(tab(MODULE_ID_EQUIP)));
    run(0.3f);
    EXPECT_EQ(hub->getModuleID(), MODULE_ID_EQUIP);
}

TEST_F(NavRewardsTest, FlyInIconsByKind) {
    makeHub(MODULE_ID_HORSE);
    struct Case {
        int kind;
        const char* careIcon;  // null: the experience icon only
    };
    const Case cases[] = {{0, nullptr}, {1, "ui_xin.png"},           {2, nullptr},
                          {3, nullptr}, {4, "ui_cleaning_icon.png"}, {5, "ui_health_icon.png"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        bar->addGameExps(-3, false, c.kind, nullptr);
        std::vector<eng::ui::Layout*> layers = flyInLayers();
        ASSERT_EQ(layers.size(), 1u);
        ASSERT_EQ(layers[0]->getChildrenCount(), c.careIcon ? 2u : 1u);
        if (c.careIcon) {
            auto* icon = dynamic_cast<eng::Sprite*>(layers[0]->getChildren()[1]);
            EXPECT_NE(icon->getTexture()->getPath().find(c.careIcon), std::string::npos);
        }
        run(1.6f);
        ASSERT_NE(flyInText(), nullptr);
        EXPECT_EQ(flyInText()->getString(), "Exps +-3");
        EXPECT_EQ(flyInText()->getTextColor(), eng::Color4B(251, 70, 108, 255));
        run(1.5f);
        EXPECT_TRUE(flyInLayers().empty());
    }
}

// The level-up chain on the real pop-ups: the level-up pop-up, then (when the level unlocks
// items) the unlock list; the callback once, after the last one.
TEST_F(NavRewardsTest, LevelUpChain) {
    makeHub(MODULE_ID_HORSE);
    struct Case {
        int level;
        bool listShown;
    };
    // Level 2 unlocks foods and equipment; level 20 unlocks nothing in the shipped tables.
    const Case cases[] = {{2, true}, {20, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        Player::getInstance()->setLv(c.level);
        int done = 0;
        bar->showLevelUpForm([&done] { ++done; });
        auto* levelUp = form<LevelUpForm>(WINDOW_ID_LEVEL_UP_FORM);
        ASSERT_NE(levelUp, nullptr);
        EXPECT_EQ(levelUp->getParent(), hub);
        EXPECT_EQ(levelUp->getLocalZOrder(), 10);
        EXPECT_EQ(levelUp->getOwnerForm(), hub);
        tapPopupButton(levelUp, "Btn_Ok");
        EXPECT_EQ(form(WINDOW_ID_LEVEL_UP_FORM), nullptr);
        auto* list = form<LevelUpUnlockItemsForm>(WINDOW_ID_LEVEL_UP_UNLOCK_ITEMS_FORM);
        EXPECT_EQ(list != nullptr, c.listShown);
        if (list) {
            EXPECT_EQ(list->getParent(), hub);
            EXPECT_EQ(list->getLocalZOrder(), 100);
            EXPECT_EQ(list->getOwnerForm(), hub);
            EXPECT_EQ(done, 0);
            tapPopupButton(list, "Btn_Ok");
            EXPECT_EQ(form(WINDOW_ID_LEVEL_UP_UNLOCK_ITEMS_FORM), nullptr);
        }
        EXPECT_EQ(done, 1);
    }
}

// A level-up pop-up that reports false (the real one never does) ends the chain: no unlock
// list, no callback.
TEST_F(NavRewardsTest, LevelUpChainStopsOnFalse) {
    makeHub(MODULE_ID_HORSE);
    RewardPopupStandIn::install();
    Player::getInstance()->setLv(2);
    int done = 0;
    bar->showLevelUpForm([&done] { ++done; });
    RewardPopupStandIn* levelUp = standIn(WINDOW_ID_LEVEL_UP_FORM);
    ASSERT_NE(levelUp, nullptr);
    levelUp->answer(false);
    frames(1);
    EXPECT_EQ(standIn(WINDOW_ID_LEVEL_UP_FORM), nullptr);
    EXPECT_EQ(standIn(WINDOW_ID_LEVEL_UP_UNLOCK_ITEMS_FORM), nullptr);
    EXPECT_EQ(done, 0);
}

// "ENotify_PlayAddExpsAni" with "{amount,levelUp,kind}": a fly-in with the level-up chain after
// it; text that is not three numbers reads its missing numbers as 0.
TEST_F(NavRewardsTest, AddExpsNotificationRunsTheFlyIn) {
    makeHub(MODULE_ID_CLEANING);
    Player::getInstance()->setLv(20);
    eng::NotificationCenter::getInstance()->postNotification("ENotify_PlayAddExpsAni",
                                                             eng::String::create("{7.9,1,4}"));
    std::vector<eng::ui::Layout*> layers = flyInLayers();
    ASSERT_EQ(layers.size(), 1u);
    EXPECT_EQ(layers[0]->getChildrenCount(), 2u);  // cleaning icon too
    run(1.6f);
    EXPECT_EQ(flyInText()->getString(), "Exps +7");
    run(0.5f);
    ASSERT_NE(form<LevelUpForm>(WINDOW_ID_LEVEL_UP_FORM), nullptr);
    tapPopupButton(form<LevelUpForm>(WINDOW_ID_LEVEL_UP_FORM), "Btn_Ok");
    ASSERT_EQ(form(WINDOW_ID_LEVEL_UP_FORM), nullptr);

    eng::NotificationCenter::getInstance()->postNotification("ENotify_PlayAddExpsAni", eng::String::create("{5}"));
    run(1.6f);
    EXPECT_EQ(flyInText()->getString(), "Exps +5");
    run(0.5f);
    EXPECT_EQ(form(WINDOW_ID_LEVEL_UP_FORM), nullptr);
    eng::NotificationCenter::getInstance()->postNotification("ENotify_PlayAddExpsAni");  // no object: ignored
    EXPECT_TRUE(flyInLayers().empty());
}

TEST_F(NavRewardsTest, UserInfoPanelOpensThePlayerInfoOnTheHub) {
    makeHub(MODULE_ID_HORSE);
    const size_t clicks = effectPlays(RES_SOUND_ID_BUTTON);
    eng::ui::Widget* panel = navWidget("Panel_UserInfo");
    ASSERT_TRUE(tapNode(panel));
    EXPECT_EQ(effectPlays(RES_SOUND_ID_BUTTON), clicks + 1);
    EXPECT_FALSE(panel->isTouchEnabled());
    auto* info = form<UserInfoForm>(WINDOW_ID_USER_INFO_FORM);
    ASSERT_NE(info, nullptr);  // at once, no further delay
    EXPECT_EQ(info->getParent(), hub);
    EXPECT_EQ(info->getLocalZOrder(), 10);
    EXPECT_EQ(info->getOwnerForm(), hub);
    run(0.55f);
    EXPECT_TRUE(panel->isTouchEnabled());
    tapPopupButton(info, "Button_OK");
    EXPECT_EQ(form(WINDOW_ID_USER_INFO_FORM), nullptr);
}

// The first bubble is the video gift, 2 s after the panel starts; it takes taps only after its
// animation's "event"; about a minute later the mini-games bubble follows.
TEST_F(NavRewardsTest, GiftBubbleAlternatesEveryMinute) {
    makeHub(MODULE_ID_HORSE);
    eng::ui::Widget* block = bar->getAdBlock();
    EXPECT_FALSE(block->isVisible());
    run(1.9f);
    EXPECT_EQ(bubble(), nullptr);
    run(0.2f);
    ASSERT_NE(bubble(), nullptr);
    EXPECT_TRUE(block->isVisible());
    EXPECT_EQ(block->getTag(), 0);
    EXPECT_EQ(bubbleAnimation(), "liwuhe_chuxian");
    EXPECT_EQ(bar->getGiftKind(), 1);
    EXPECT_EQ(bar->getLastGiftTime(), static_cast<int64_t>(kStartTime) + 2);

    // Before the animation's event a tap does nothing.
    EXPECT_FALSE(block->isTouchEnabled());
    tapNode(block);
    run(0.3f);
    EXPECT_EQ(form(WINDOW_ID_VIDEO_REWARD_FORM), nullptr);
    run(0.4f);
    EXPECT_TRUE(block->isTouchEnabled());
    run(1.0f);
    EXPECT_EQ(bubbleAnimation(), "liwuhe_stand");

    run(57.0f);  // 61 s after the start: not yet a minute since the bubble
    EXPECT_EQ(block->getTag(), 0);
    EXPECT_EQ(bubbleAnimation(), "liwuhe_stand");
    run(1.4f);
    EXPECT_EQ(block->getTag(), 1);
    EXPECT_EQ(bubbleAnimation(), "xiaoyouxi_chuxian");
    EXPECT_FALSE(block->isTouchEnabled());
    EXPECT_EQ(bar->getGiftKind(), 0);
}

TEST_F(NavRewardsTest, NoBubbleWhileTheTutorialRuns) {
    makeHub(-1, false);  // fresh: step 1 runs
    ASSERT_EQ(hub->getStartedGuideStep(), 1);
    bar->showAdPanelWith(0);
    run(10.0f);
    EXPECT_EQ(bubble(), nullptr);
    EXPECT_FALSE(bar->getAdBlock()->isVisible());
    EXPECT_EQ(bar->getLastGiftTime(), 0);
}

TEST_F(NavRewardsTest, BubbleDoesNotChangeWhileTheTutorialRuns) {
    makeHub(MODULE_ID_HORSE);
    run(2.1f);
    ASSERT_EQ(bar->getAdBlock()->getTag(), 0);
    const int64_t shownAt = bar->getLastGiftTime();
    hub->getGuideDialog()->startGameGuide(1);  // its first item pauses until a screen moves on
    run(70.0f);
    ASSERT_TRUE(hub->getGuideDialog()->isGuideEnable());
    EXPECT_EQ(bar->getAdBlock()->getTag(), 0);
    EXPECT_EQ(bubbleAnimation(), "liwuhe_stand");
    EXPECT_EQ(bar->getLastGiftTime(), shownAt);
}

// Tapping the video gift opens the offer on the hub; closing it, watched or not, hides the
// bubble and restarts the check, and the next bubble waits for a minute after the last.
TEST_F(NavRewardsTest, VideoGiftBubbleOpensTheOfferAndRestartsTheCheck) {
    makeHub(MODULE_ID_HORSE);
    eng::ui::Widget* block = bar->getAdBlock();
    run(3.0f);
    ASSERT_TRUE(block->isTouchEnabled());
    const size_t clicks = effectPlays(RES_SOUND_ID_BUTTON);
    ASSERT_TRUE(tapNode(block));
    EXPECT_EQ(effectPlays(RES_SOUND_ID_BUTTON), clicks);  // no sound, no press effect
    run(0.25f);
    auto* offer = form<VideoRewardForm>(WINDOW_ID_VIDEO_REWARD_FORM);
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->getParent(), hub);
    EXPECT_EQ(offer->getLocalZOrder(), 10);
    EXPECT_EQ(offer->getOwnerForm(), hub);
    // The checks and the re-enabling are stopped: the area stays untouchable.
    EXPECT_EQ(block->getNumberOfRunningActions(), 0u);
    run(1.0f);
    EXPECT_FALSE(block->isTouchEnabled());
    EXPECT_TRUE(block->isVisible());

    ASSERT_TRUE(tapNode(widget(offer, "Btn_Close")));  // closed without a video
    run(0.25f);                                        // the button acts 0.2 s after the tap
    EXPECT_FALSE(block->isVisible());
    EXPECT_EQ(block->getNumberOfRunningActions(), 1u);
    run(1.5f);
    EXPECT_EQ(form(WINDOW_ID_VIDEO_REWARD_FORM), nullptr);
    run(8.5f);
    EXPECT_EQ(bubble(), nullptr);  // a minute after the last bubble, not before
    run(50.0f);
    ASSERT_NE(bubble(), nullptr);
    EXPECT_EQ(block->getTag(), 1);
}

// A module change 30 s after a bubble leaves the panel empty until a minute has passed.
TEST_F(NavRewardsTest, ModuleChangeHidesTheBubbleUntilItsMinuteIsUp) {
    // Every tutorial step done: the race page starts none, which would hold the bubble back.
    for (int step = 1; step <= 20; ++step) GuideManager::getInstance()->finishGuideStep(step);
    makeHub(MODULE_ID_HORSE);
    run(2.1f);
    ASSERT_NE(bubble(), nullptr);
    run(30.0f);
    hub->showModule(MODULE_ID_RACE);
    EXPECT_FALSE(bar->getAdBlock()->isVisible());
    EXPECT_EQ(bubble(), nullptr);
    run(27.0f);
    EXPECT_EQ(bubble(), nullptr);
    run(4.0f);
    ASSERT_NE(bubble(), nullptr);
    EXPECT_EQ(bar->getAdBlock()->getTag(), 1);
}

// The mini-games bubble and the mini-game button launch the module; the hub's music plays again
// when it returns, and a win adds 150 coins with the item-received pop-up on the bar.
TEST_F(NavRewardsTest, MiniGamesFromBubbleAndButton) {
    makeHub(MODULE_ID_HORSE);
    eng::ui::Widget* block = bar->getAdBlock();
    run(3.0f);
    ASSERT_TRUE(tapNode(block));  // video gift: the offer, closed at once
    run(0.4f);
    tapPopupButton(form(WINDOW_ID_VIDEO_REWARD_FORM), "Btn_Close");
    ASSERT_EQ(form(WINDOW_ID_VIDEO_REWARD_FORM), nullptr);
    run(60.0f);
    ASSERT_EQ(block->getTag(), 1);
    ASSERT_TRUE(block->isTouchEnabled());

    activity.clearCalls();
    ASSERT_TRUE(tapNode(block));
    run(0.21f);
    EXPECT_EQ(activity.countCalls("censusEventTimes"), 1u);  // "UMEVENT_MINIGAME"
    EXPECT_EQ(eng::AudioEngine::getInstance()->currentMusic(), "");
    EXPECT_FALSE(block->isVisible());  // the check restarted at once
    EXPECT_EQ(block->getNumberOfRunningActions(), 1u);
    run(0.2f);
    EXPECT_EQ(eng::AudioEngine::getInstance()->currentMusic(), hubMusic());
    EXPECT_EQ(coins(), 0);

    // A win through the mini-game button.
    setMiniGameLauncher([](const MiniGameHooks& hooks) { hooks.onResult(MINI_GAME_RESULT_WON); });
    const size_t clicks = effectPlays(RES_SOUND_ID_BUTTON);
    eng::ui::Widget* button = navWidget("Img_MiniGame");
    ASSERT_TRUE(tapNode(button));
    EXPECT_EQ(effectPlays(RES_SOUND_ID_BUTTON), clicks + 1);
    run(0.21f);
    EXPECT_EQ(coins(), 150);
    run(0.15f);
    EXPECT_EQ(eng::AudioEngine::getInstance()->currentMusic(), hubMusic());
    auto* popup = form<BuySuccessForm>(WINDOW_ID_BUY_SUCCESS_FORM);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getParent(), bar);
}

TEST_F(NavRewardsTest, MoreGameAndGiftBoxOnlyBounceAndClick) {
    makeHub(MODULE_ID_HORSE);
    for (const char* name : {"Img_MoreGame", "Img_Giftbox"}) {
        SCOPED_TRACE(name);
        eng::ui::Widget* button = navWidget(name);
        ASSERT_TRUE(button->isTouchEnabled());
        const size_t clicks = effectPlays(RES_SOUND_ID_BUTTON);
        activity.clearCalls();
        ASSERT_TRUE(dispatcher()->dispatchTouchBeganAt(0, centre(button)));
        EXPECT_EQ(effectPlays(RES_SOUND_ID_BUTTON), clicks + 1);
        frames(2);
        EXPECT_NE(button->getScaleX(), 1.f);  // the press effect
        dispatcher()->dispatchTouchEndedAt(0, centre(button));
        EXPECT_FALSE(button->isTouchEnabled());
        run(0.6f);
        EXPECT_TRUE(button->isTouchEnabled());
        EXPECT_FLOAT_EQ(button->getScaleX(), 1.f);
        EXPECT_TRUE(activity.calledMethods().empty());
        for (WINDOW_ID id : {WINDOW_ID_VIDEO_REWARD_FORM, WINDOW_ID_USER_INFO_FORM, WINDOW_ID_BUY_SUCCESS_FORM}) {
            EXPECT_EQ(form(id), nullptr);
        }
    }
    // The circling effect on the more-games button plays its loop.
    eng::Node* effect = navWidget("Img_MoreGame")->getChildByName("Effect_CircleParticle");
    ASSERT_NE(effect, nullptr);
    EXPECT_GT(effect->getNumberOfRunningActions(), 0u);
}

// The video button asks for a video and starts polling; once a video can be played the reward
// button shows; a watched offer hides it and polls again, a closed one leaves it. The offer is
// the stand-in: a real watched offer goes on to the gift boxes, which are not the bar's.
TEST_F(NavRewardsTest, VideoButtonsPollForVideos) {
    makeHub(MODULE_ID_HORSE);
    RewardPopupStandIn::install();
    eng::ui::Widget* videoAd = bar->getVideoAdButton();
    eng::ui::Widget* reward = bar->getVideoRewardButton();
    EXPECT_FALSE(reward->isVisible());
    EXPECT_GT(reward->getNumberOfRunningActions(), 0u);  // breathing

    ASSERT_TRUE(tapNode(videoAd));
    run(0.25f);
    EXPECT_EQ(activity.countCalls("playRewardVideo"), 1u);
    EXPECT_EQ(activity.countCalls("censusEventTimes"), 1u);  // "UMEVENT_GIFT"
    EXPECT_FALSE(videoAd->isTouchEnabled());
    EXPECT_FLOAT_EQ(videoAd->getScaleX(), 1.f);
    run(1.0f);
    EXPECT_FALSE(videoAd->isTouchEnabled()) << "nothing re-enables the video button";

    run(4.0f);
    EXPECT_FALSE(reward->isVisible());  // no video can be played
    activity.setAnswer("canPlayVideo", JavaValue::ofBool(true));
    run(2.1f);
    EXPECT_TRUE(reward->isVisible());
    EXPECT_EQ(videoAd->getNumberOfRunningActions(), 0u);  // polling stopped

    // A closed offer leaves the button; a watched one hides it and polls again.
    for (bool watched : {false, true}) {
        SCOPED_TRACE(watched ? "watched" : "closed");
        ASSERT_TRUE(tapNode(reward));
        run(0.25f);
        RewardPopupStandIn* offer = standIn(WINDOW_ID_VIDEO_REWARD_FORM);
        ASSERT_NE(offer, nullptr);
        EXPECT_EQ(offer->getParent(), hub);
        offer->answer(watched);
        EXPECT_EQ(reward->isVisible(), !watched);
        run(0.5f);
    }
    EXPECT_EQ(videoAd->getNumberOfRunningActions(), 1u);
    run(2.1f);
    EXPECT_TRUE(reward->isVisible());
    EXPECT_GT(reward->getNumberOfRunningActions(), 0u) << "still breathing after its presses";

    // A module change hides the reward button; the polling brings it back.
    hub->showModule(MODULE_ID_FOODS);
    EXPECT_FALSE(reward->isVisible());
    run(2.1f);
    EXPECT_TRUE(reward->isVisible());
}

TEST_F(NavRewardsTest, GiftPanelModes) {
    makeHub(MODULE_ID_HORSE);
    eng::ui::Widget* panel = bar->getAdPanel();
    const eng::Vec2 home = panel->getPosition();
    bar->showAdPanelWith(1);
    EXPECT_EQ(bar->getAdPanelMode(), 1);
    EXPECT_EQ(GTools::getInstance()->toWorldPoint(panel), GTools::getInstance()->toWorldPoint(navWidget("Img_AdPos2")));
    bar->showAdPanelWith(5);
    EXPECT_EQ(bar->getAdPanelMode(), 5);
    EXPECT_NE(panel->getPosition(), home);
    bar->hideMenu();
    bar->showAdPanelWith(0);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->getPosition(), home);
}

}  // namespace
}  // namespace navtest
