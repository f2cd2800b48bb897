// The module's hooks, sound and game tables, ending a visit, and the shared helpers.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/MiniGames/frame/mgframe_fixture.h"
#include "engine/2d/Animation.h"
#include "engine/2d/SpriteFrame.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/Log.h"

namespace {

using mgtest::MiniFrameTest;

// Drives the MiniGTools singleton through the fixture's tools() and checks its effects on the
// audio record, the scheduler, the frame, animation and armature caches, and the scene stack. The
// module reaches its host through hooks, so the tests assign lambdas to them or leave them empty
// and watch which calls arrive. Delays and scene changes advance only when frames() steps the
// clock at 60 frames a second, so timed checks stand just before and just after the due frame. The
// engine caches are singletons shared with other tests, so a test that fills them also empties
// them.
class MiniGToolsTest : public MiniFrameTest {};

// Sound ids are plain indexes into musicDatas, so inserting or reordering a row shifts the sound
// behind each later id. The rows picked here pin both file columns and the music flag.
TEST_F(MiniGToolsTest, TablesNameTheModulesFilesAndTargets) {
    struct Row {
        int id;
        const char* ogg;
        const char* mp3;
        bool music;
    };
    const Row rows[] = {
        {0, "Minigames/Sound/catmiaomiao.ogg", "Minigames/Sound/catmiaomiao.mp3", false},
        {11, "Minigames/Sound/rope.ogg", "Minigames/Sound/rope.mp3", true},
        {12, "Minigames/Sound/button.ogg", "Minigames/Sound/button.mp3", false},
        {13, "Minigames/Sound/321.ogg", "Minigames/Sound/321.mp3", false},
        {17, "Minigames/Sound/catbg.ogg", "Minigames/Sound/catbg.mp3", true},
        {20, "Minigames/Sound/gamewin.ogg", "Minigames/Sound/gamewin.mp3", true},
        {21, "Minigames/Sound/gameover.ogg", "Minigames/Sound/gameover.mp3", true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.id);
        EXPECT_STREQ(musicDatas[r.id].androidFile, r.ogg);
        EXPECT_STREQ(musicDatas[r.id].iosFile, r.mp3);
        EXPECT_EQ(musicDatas[r.id].isMusic, r.music);
    }
    int musicRows = 0;
    for (const _MusicEffect& m : musicDatas) musicRows += m.isMusic ? 1 : 0;
    EXPECT_EQ(musicRows, 6);  // rope and the five music rows

    EXPECT_EQ(miniGameInfos[0].targetCoins, 40);
    EXPECT_EQ(miniGameInfos[1].targetCoins, 20);
    EXPECT_EQ(miniGameInfos[2].targetCoins, 35);
    EXPECT_STREQ(miniGameInfos[2].listImage, "Minigames/Fishing/mini_game_fishingt.png");
    EXPECT_STREQ(miniGameInfos[1].previewImage, "Minigames/FindCat/mini_preview_findcat.png");
    // The table ends at index 2, and a lookup on either side of it gives null, so callers must
    // test the pointer before reading a row.
    EXPECT_EQ(getMiniGameInfo(3), nullptr);
    EXPECT_EQ(getMiniGameInfo(-1), nullptr);
}

// An empty hook counts as sound off, the same as one that answers false. Handle 0 is the answer
// when nothing was played.
TEST_F(MiniGToolsTest, NoSoundAtAllUnlessTheSoundHookAnswersTrue) {
    struct Case {
        const char* what;
        std::function<bool()> hook;
        bool plays;
    };
    const Case cases[] = {
        {"empty", nullptr, false},
        {"false", [] { return false; }, false},
        {"true", [] { return true; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the previous case played, so the size and current music below belong to this
        // case alone.
        audio()->reset();
        tools()->isSoundEnabledHook = c.hook;
        unsigned handle = tools()->playEffect((EFFECT_MUSIC)12, false);
        tools()->playBgMusic((EFFECT_MUSIC)18, true);
        EXPECT_EQ(handle != 0, c.plays);
        EXPECT_EQ(audio()->playingEffects().size(), c.plays ? 1u : 0u);
        EXPECT_EQ(audio()->currentMusic(), c.plays ? "Minigames/Sound/fishbg.ogg" : "");
        if (c.plays) {
            EXPECT_TRUE(audio()->isMusicLooping());
            const auto& fx = audio()->playingEffectDetails().front();
            EXPECT_EQ(fx.handle, handle);
            EXPECT_FALSE(fx.loop);
            EXPECT_FLOAT_EQ(fx.pitch, 1.f);
            EXPECT_FLOAT_EQ(fx.gain, 1.f);
        }
    }
}

// Ids 22 and -1 sit directly outside the 22 rows, 0 to 21, and 99 lies far beyond them. The log
// check matters because a switched-off sound would also give handle 0; the message shows that the
// id was the reason.
TEST_F(MiniGToolsTest, SoundIdsOutsideTheTableAreRefused) {
    eng::ScopedLogCapture logs;
    EXPECT_EQ(tools()->playEffect((EFFECT_MUSIC)22, false), 0u);
    EXPECT_EQ(tools()->playEffect((EFFECT_MUSIC)-1, false), 0u);
    tools()->playBgMusic((EFFECT_MUSIC)99, false);
    EXPECT_TRUE(audio()->playingEffects().empty());
    EXPECT_EQ(audio()->currentMusic(), "");
    EXPECT_TRUE(logs.contains("out of range"));
}

// Preloading does not ask the sound hook, so the files are ready if sound is switched on later.
// The 6 music and 16 effect calls add up to the 22 rows, which shows that no row is skipped or
// loaded twice.
TEST_F(MiniGToolsTest, PreloadTakesEveryRowByItsKindWhateverTheSoundHook) {
    tools()->isSoundEnabledHook = nullptr;
    tools()->preloadAllEffect();
    size_t musicPreloads = 0, effectPreloads = 0;
    for (const auto& e : audio()->history()) {
        if (e.what == "preloadMusic") ++musicPreloads;
        if (e.what == "preloadEffect") ++effectPreloads;
    }
    EXPECT_EQ(musicPreloads, 6u);
    EXPECT_EQ(effectPreloads, 16u);
    for (const _MusicEffect& m : musicDatas) EXPECT_TRUE(audio()->isPreloaded(m.androidFile)) << m.androidFile;

    // Only effect rows are released: row 12 is an effect and goes, row 17 is music and remains.
    tools()->unloadAllEffect();
    EXPECT_FALSE(audio()->isPreloaded(musicDatas[12].androidFile));
    EXPECT_TRUE(audio()->isPreloaded(musicDatas[17].androidFile));  // music stays
}

// Minutes wrap at 60 and seconds are padded to two digits. 3665 s is 1 h 1 min 5 s and reads
// "1:05", the same as 65 s; a negative time reads as zero.
TEST_F(MiniGToolsTest, TimeTextDropsHours) {
    const std::pair<int, const char*> cases[] = {
        {0, "0:00"},     {9, "0:09"},    {10, "0:10"},   {65, "1:05"}, {120, "2:00"},
        {3599, "59:59"}, {3600, "0:00"}, {3665, "1:05"}, {-5, "0:00"},
    };
    for (const auto& c : cases) EXPECT_EQ(tools()->intToTime(c.first), c.second) << c.first;
}

TEST_F(MiniGToolsTest, FrameAnimationCollectsFramesFromOneUntilTheFirstGap) {
    eng::SpriteFrameCache* cache = eng::SpriteFrameCache::getInstance();
    // Remembers the names added to the shared frame cache, so the end of the test can take out
    // exactly these.
    std::vector<std::string> names;
    for (int i = 0; i <= 14; ++i) {
        if (i == 13) continue;  // the gap
        char name[32];
        snprintf(name, sizeof name, "fish_swim%02d.png", i);
        cache->addSpriteFrame(eng::SpriteFrame::create("Minigames/UI/ui_dot.png", eng::Rect(0, 0, 2, 2)), name);
        names.push_back(name);
    }
    eng::AnimationCache* animations = eng::AnimationCache::getInstance();

    // The third argument is an exclusive upper bound and counting starts at 1, so limits 1 and 0
    // leave no frame to collect. The call then returns false and registers nothing, rather than
    // storing an empty animation.
    EXPECT_FALSE(tools()->addAnimation("fish_swim", "swim_none", 1));
    EXPECT_FALSE(tools()->addAnimation("fish_swim", "swim_none", 0));
    EXPECT_EQ(animations->getAnimation("swim_none"), nullptr);
    // With an unknown prefix frame 01 is already the gap, which ends the same way as an empty
    // range.
    EXPECT_FALSE(tools()->addAnimation("no_such_", "swim_missing", 99));
    EXPECT_EQ(animations->getAnimation("swim_missing"), nullptr);

    {
        eng::ScopedLogCapture logs;  // the gap ends the animation; it is no failed lookup
        ASSERT_TRUE(tools()->addAnimation("fish_swim", "swim", 99));
        EXPECT_FALSE(logs.contains("fish_swim13")) << "the gap was logged";
    }
    eng::Animation* swim = animations->getAnimation("swim");
    ASSERT_NE(swim, nullptr);
    EXPECT_EQ(swim->getFrames().size(), 12u);  // 01..12: frame 00 unused, stops at 13
    // At 0.1 s a frame, the twelve frames make a pass of 1.2 s.
    EXPECT_FLOAT_EQ(swim->getDelayPerUnit(), 0.1f);

    // Limit 4 takes frames 01, 02 and 03: the bound stops the collection here, before the gap can.
    ASSERT_TRUE(tools()->addAnimation("fish_swim", "swim_short", 4));
    EXPECT_EQ(animations->getAnimation("swim_short")->getFrames().size(), 3u);

    tools()->removeAnimation("swim");
    tools()->removeAnimation("swim_absent");  // quietly nothing
    EXPECT_EQ(animations->getAnimation("swim"), nullptr);
    // The animation cache outlives the test, so the short animation is removed as well.
    animations->removeAnimation("swim_short");
    for (const std::string& n : names) cache->removeSpriteFrameByName(n);
}

TEST_F(MiniGToolsTest, EmptyHooksAnswerFalseAndDoNothing) {
    MiniGTools::purgeInstance();
    // Fetched after the purge, so t is the new instance with no hook set, not the one the fixture
    // prepared.
    MiniGTools* t = tools();
    EXPECT_FALSE(t->isSoundEnabled());
    EXPECT_FALSE(t->isNativeAdLoaded());
    EXPECT_FALSE(t->isShowAdLeaveGame());
    EXPECT_FALSE(t->isRejectPopAndNative());
    EXPECT_FALSE(t->isShowRandomPopAvailable());
    t->showNativeAd(scene);
    t->hideNativeAd();
    t->showLoadingNativeAd();
    t->showPop1();
    t->showPop2();
    t->showPop2AndConfirm();
    t->showPopAd(0.5f);
    t->showNormalPopAd();
    t->hidePopAd();
    t->showBannerAd();
    t->hideBannerAd();
    // Sixty frames are one second, longer than the 0.5 s given to showPopAd, so its delayed second
    // step also runs against an empty hook.
    frames(60);
    // This answer is true even with no hook set, so it does not prove that an ad is ready.
    EXPECT_TRUE(t->isPopAdLoaded());
    EXPECT_EQ(t->getCoin(), 0);
}

TEST_F(MiniGToolsTest, AdStepsReachTheirHooks) {
    std::vector<std::string> calls;
    // These lambdas hold references to the test's locals, so the hooks must not be called once the
    // test body has ended.
    tools()->showPop1Hook = [&] { calls.push_back("pop1"); };
    tools()->showPop2Hook = [&] { calls.push_back("pop2"); };
    tools()->confirmPop2Hook = [&] { calls.push_back("confirm"); };
    eng::Rect got;
    tools()->showNativeAdHook = [&](eng::Rect r) { got = r; };

    tools()->showPop2AndConfirm();
    EXPECT_EQ(calls, (std::vector<std::string>{"pop2", "confirm"}));

    calls.clear();
    tools()->showPopAd(0.5f);
    EXPECT_EQ(calls, (std::vector<std::string>{"pop1"}));
    // 0.5 s is 30 frames. After 29 the second step is still waiting and after 31 it has run; the
    // frame of slack absorbs rounding in the summed frame times.
    frames(29);
    EXPECT_EQ(calls.size(), 1u);
    frames(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"pop1", "pop2"}));

    // The box keeps its size; its origin goes to world space through the parent.
    eng::Node* parent = eng::Node::create();
    parent->setPosition(100, 50);
    eng::Node* node = eng::Node::create();
    node->setContentSize(eng::Size(40, 20));
    node->setPosition(10, 5);
    parent->addChild(node);
    scene->addChild(parent);
    // The node sits at (10, 5) inside a parent at (100, 50), which puts the box's origin at (110,
    // 55).
    tools()->showNativeAd(node);
    EXPECT_FLOAT_EQ(got.origin.x, 110);
    EXPECT_FLOAT_EQ(got.origin.y, 55);
    EXPECT_FLOAT_EQ(got.size.width, 40);
    EXPECT_FLOAT_EQ(got.size.height, 20);
    EXPECT_EQ(tools()->toWorldPoint(node), eng::Vec2(110, 55));
}

// Ending a visit does some work at once and some later: caches, sound and the report are settled
// when the call returns, while the scene changes on the next frame.
TEST_F(MiniGToolsTest, EndingAVisitReportsOnceStopsSoundAndPopsTheModuleScene) {
    int reports = 0, last = -1;
    tools()->SetResultCallback([&](int r) {
        ++reports;
        last = r;
    });
    eng::Director::getInstance()->pushScene(eng::Scene::create());
    frames(1);
    // Without a second scene on top, the pop at the end would take the fixture's own scene.
    ASSERT_NE(running(), scene);
    // Both sounds loop and would never finish by themselves, so the silence checked later must
    // come from the ending.
    tools()->playEffect((EFFECT_MUSIC)1, true);
    tools()->playBgMusic((EFFECT_MUSIC)19, true);
    // What the three games load.
    eng::SpriteFrameCache* frameCache = eng::SpriteFrameCache::getInstance();
    eng::ArmatureDataManager* armatures = eng::ArmatureDataManager::getInstance();
    const char* const atlases[] = {"Minigames/FindCat/FindCatAni.plist", "Minigames/Fishing/Fishing.plist",
                                   "Minigames/HitMouse/hitmouse.plist"};
    const char* const armatureFiles[] = {"Minigames/FindCat/FindCatAni.json", "Minigames/HitMouse/HitMouseAni.json"};
    // These loads have to succeed, or the later checks that the files are gone would pass without
    // proving anything.
    for (const char* file : atlases) ASSERT_TRUE(frameCache->addSpriteFramesWithFile(file)) << file;
    for (const char* file : armatureFiles) ASSERT_TRUE(armatures->addArmatureFileInfo(file)) << file;

    tools()->returnGameMainScene(MINI_RESULT_TARGET);
    for (const char* file : atlases) EXPECT_FALSE(frameCache->isSpriteFramesWithFileLoaded(file)) << file;
    for (const char* file : armatureFiles) EXPECT_FALSE(armatures->isFileAdded(file)) << file;
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(last, 1);
    // The callback is dropped after its first use, and this is what limits a launch to one report.
    EXPECT_FALSE(tools()->resultCallback);
    EXPECT_TRUE(audio()->playingEffects().empty());
    EXPECT_EQ(audio()->currentMusic(), "");
    EXPECT_TRUE(audio()->isPreloaded("Minigames/Sound/mousebg.ogg"));  // stopped, not released
    frames(1);
    EXPECT_EQ(running(), scene);
    EXPECT_TRUE(scene->isRunning());
    // The texture clean-up waits under its own key with tools() as target. It is still pending one
    // frame after the end and gone two frames later, so it does not repeat.
    EXPECT_TRUE(eng::Director::getInstance()->getScheduler()->isScheduled(kMiniScheduleTexClean, tools()));
    frames(2);
    EXPECT_FALSE(eng::Director::getInstance()->getScheduler()->isScheduled(kMiniScheduleTexClean, tools()));

    // A second end in the same launch reports nothing.
    eng::Director::getInstance()->pushScene(eng::Scene::create());
    frames(1);
    // With the callback already empty, the call skips the report but still pops the scene.
    tools()->returnGameMainScene(MINI_RESULT_NONE);
    EXPECT_EQ(reports, 1);
    frames(1);
    EXPECT_EQ(running(), scene);
}

// The lock is 30 frames long: still on after 29, off after 31. A null widget is accepted and
// ignored.
TEST_F(MiniGToolsTest, ButtonLockLastsHalfASecond) {
    eng::ui::Widget* button = eng::ui::Widget::create();
    scene->addChild(button);
    tools()->delayEnableWidget(button);
    EXPECT_FALSE(button->isEnabled());
    frames(29);
    EXPECT_FALSE(button->isEnabled());
    frames(2);
    EXPECT_TRUE(button->isEnabled());
    tools()->delayEnableWidget(nullptr);
}

// The walk handles a child only if that child has children itself, and pausing a node does not
// reach its descendants. A timer on a leaf therefore keeps running while its parent is paused.
TEST_F(MiniGToolsTest, RecursivePauseSkipsLeafChildren) {
    // root -> branch -> leafOfBranch ; root -> leaf
    eng::Node* root = eng::Node::create();
    eng::Node* branch = eng::Node::create();
    eng::Node* leafOfBranch = eng::Node::create();
    eng::Node* leaf = eng::Node::create();
    branch->addChild(leafOfBranch);
    root->addChild(branch);
    root->addChild(leaf);
    scene->addChild(root);
    // Gives each node a timer, so the scheduler has a target to pause or leave running for every
    // one of the four.
    for (eng::Node* n : {root, branch, leafOfBranch, leaf}) n->schedule([](float) {}, 1.f, "probe");
    eng::Scheduler* s = eng::Director::getInstance()->getScheduler();

    tools()->pauseNode(root);
    EXPECT_TRUE(s->isTargetPaused(root));
    EXPECT_TRUE(s->isTargetPaused(branch));
    EXPECT_FALSE(s->isTargetPaused(leaf));
    EXPECT_FALSE(s->isTargetPaused(leafOfBranch));
    tools()->resumeNode(root);
    EXPECT_FALSE(s->isTargetPaused(root));
    EXPECT_FALSE(s->isTargetPaused(branch));
}

}  // namespace
