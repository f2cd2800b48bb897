// The start-up loading screen and the scene switch: what each shows, when it hands over, and
// to which screen.

#include "hub_fixture.h"

#include "Core/SaveManage.h"
#include "Entity/ItemList.h"
#include "GUI/Home/GameLayer.h"
#include "GUI/Home/GameLoadingScene.h"
#include "GUI/Home/HomeForm.h"
#include "GUI/Home/LoadingForm.h"
#include "GUI/Home/NeighbourSeams.h"
#include "GUI/Race/RaceGameLayer.h"

namespace hubtest {
namespace {

using LoadingTest = HubTest;

// Both frame sums below subtract this, so it can change without shifting their deadlines, but only
// up to 10: above that, 12 - 1 - kLookFrames - 1 goes negative.
constexpr int kLookFrames = 5;

// Whether both loading animations move: the centre piece pulses ("animation0") and the wheel
// turns ("aniLoading"). Runs kLookFrames frames.
bool animates(eng::Node* root) {
    eng::Node* centre = eng::ui::Helper::seekWidgetByName(root, "Img_Center");
    eng::Node* wheel = eng::ui::Helper::seekWidgetByName(root, "Img_Wheel");
    // A missing widget counts as not animating, so the caller's check fails instead of reading a
    // null node.
    if (!centre || !wheel) return false;
    float scale = centre->getScale();
    float rotation = wheel->getRotation();
    engtest::stepFrames(kLookFrames);
    // Exact comparison is enough, since any movement counts. An animation whose period is exactly
    // kLookFrames would end on its starting value and read as still.
    return centre->getScale() != scale && wheel->getRotation() != rotation;
}

// Runs the same hand-over for three saves. The timing and the target must come out alike for each,
// so the checks in the loop have no branch on the save.
TEST_F(LoadingTest, StartupScreenHandsOverToHomeAfterAFifthOfASecondWhateverTheSave) {
    struct Save {
        const char* what;
        std::function<void()> prepare;
    };
    // Each prepare() runs after the first-run defaults are written and changes them from there.
    // "never installed" opens the in-memory store once more, to start without those defaults.
    const Save saves[] = {
        {"first-run save", [] {}},
        {"never installed", [] { eng::UserDefault::getInstance()->openInMemory(); }},
        {"sound off, tutorial done, reward claimed",
         [] {
             SaveManage::getInstance()->setBoolSave(SAVE_ID_BOOL_IS_SOUND_ON, false);
             for (int step = 1; step <= 4; ++step) GuideManager::getInstance()->finishGuideStep(step);
             ItemList::getInstance()->saveLastLoginTime(1, static_cast<int>(kNow));
         }},
    };
    // The fixture's SetUp runs once per test, not once per pass, so the director, the design size,
    // the screen singletons and the save are set up again here.
    for (const Save& save : saves) {
        SCOPED_TRACE(save.what);
        eng::Director::getInstance()->reset();
        setDesign(960, 640);
        dropScreenSingletons();
        eng::UserDefault::getInstance()->openInMemory();
        GameApplication::writeFirstRunDefaults();
        save.prepare();

        runScene(LoadingForm::scene());
        auto* loading = form<LoadingForm>(WINDOW_ID_LOADING_FORM);
        ASSERT_NE(loading, nullptr);
        eng::Node* root = loading->getRootNode();
        ASSERT_NE(root, nullptr);
        EXPECT_TRUE(shown(find(root, "Img_Bg")));
        // Half of the 960 x 640 design size set above.
        EXPECT_EQ(find(root, "Img_Center")->getPosition(), eng::Vec2(480, 320));
        EXPECT_TRUE(animates(root));

        // 12 frames are 0.2 s at 60 a second. The sum takes off one frame for the start, the five
        // that animates() has stepped and one as margin. That leaves 5 and stops at frame 11.
        frames(12 - 1 - kLookFrames - 1);
        EXPECT_NE(form(WINDOW_ID_LOADING_FORM), nullptr) << "not before 0.2 s";
        EXPECT_EQ(form(WINDOW_ID_HOME_FORM), nullptr);
        // Frame 11 + 3 = 14, two past the deadline, which leaves room for the scene replacement to
        // take effect.
        frames(3);
        EXPECT_EQ(form(WINDOW_ID_LOADING_FORM), nullptr) << "the loading screen is gone";
        auto* home = form<HomeForm>(WINDOW_ID_HOME_FORM);
        ASSERT_NE(home, nullptr);
        EXPECT_EQ(home->getParent(), eng::Director::getInstance()->getRunningScene());
    }
    // Checked once after the loop, so an error logged during an earlier save fails the test too.
    EXPECT_EQ(log.count(eng::LogLevel::Error), 0u);
}

TEST_F(LoadingTest, BackKeyExitsFromTheStartupScreenAndIsSwallowedByTheSwitch) {
    runScene(LoadingForm::scene());
    EXPECT_TRUE(backKey());
    EXPECT_EQ(activity.countCalls("ExitAD"), 1u);

    eng::Director::getInstance()->replaceScene(GameLoadingScene::scene(GameLoadingScene::TARGET_HOME, 0));
    frames(2);
    ASSERT_NE(form(WINDOW_ID_GAME_LOADING_SCENE), nullptr);
    // Drops the ExitAD recorded by the start-up screen above, which would otherwise make the zero
    // count below fail.
    activity.clearCalls();
    EXPECT_TRUE(backKey()) << "taken";
    EXPECT_EQ(activity.countCalls("ExitAD"), 0u) << "and ignored";
    // The switch makes this call when it hands over, as the next test counts, so zero here shows
    // that the key did not bring the hand-over forward.
    EXPECT_EQ(activity.countCalls("hideNativeAd"), 0u);
}

// The scene switch from a running home screen: the caller is gone while the loading layout
// shows, the target comes 3 s later and not before.
TEST_F(LoadingTest, SwitchReplacesTheCallerAtOnceAndBuildsItsTargetThreeSecondsLater) {
    // The meaning of param depends on kind: a module ID for the hub, with -1 for none asked, and a
    // track for the race. The home case passes 0.
    struct Case {
        const char* what;
        int kind, param;
        std::function<void()> prepare;
        std::function<void()> check;  // after the switch
    };
    const Case cases[] = {
        {"home", GameLoadingScene::TARGET_HOME, 0, [] {}, [] { EXPECT_NE(form(WINDOW_ID_HOME_FORM), nullptr); }},
        {"hub, no module asked, fresh tutorial", GameLoadingScene::TARGET_HUB, -1, [] {},
         [] {
             auto* hub = form<GameLayer>(WINDOW_ID_GAME_LAYER);
             // A failed ASSERT inside a lambda returns from the lambda only: the remaining cases
             // still run.
             ASSERT_NE(hub, nullptr);
             EXPECT_EQ(hub->getModuleID(), MODULE_ID_HORSE) << "guide step 1's module";
             EXPECT_EQ(hub->getStartedGuideStep(), 1);
         }},
        {"hub on the race page after a race, tutorial done", GameLoadingScene::TARGET_HUB, MODULE_ID_RACE,
         [] {
             // With steps 1 to 4 finished no guide step starts, so the hub keeps the module it was
             // asked for. In the case above, step 1 picks the module instead.
             for (int step = 1; step <= 4; ++step) GuideManager::getInstance()->finishGuideStep(step);
         },
         [] {
             auto* hub = form<GameLayer>(WINDOW_ID_GAME_LAYER);
             ASSERT_NE(hub, nullptr);
             EXPECT_EQ(hub->getModuleID(), MODULE_ID_RACE);
             EXPECT_NE(form(WINDOW_ID_MODULE_RACE_FORM), nullptr);
             EXPECT_EQ(hub->getStartedGuideStep(), 0);
         }},
        {"training race", GameLoadingScene::TARGET_RACE, 0, [] {},
         [] {
             auto* race = form<RaceGameLayer>(WINDOW_ID_RACE_GAME_LAYER);
             ASSERT_NE(race, nullptr);
             EXPECT_EQ(race->getTrackID(), 0) << "track 0";
         }},
        {"race on track 5", GameLoadingScene::TARGET_RACE, 5, [] {},
         [] {
             auto* race = form<RaceGameLayer>(WINDOW_ID_RACE_GAME_LAYER);
             ASSERT_NE(race, nullptr);
             EXPECT_EQ(race->getTrackID(), 5);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        eng::Director::getInstance()->reset();
        setDesign(960, 640);
        dropScreenSingletons();
        eng::UserDefault::getInstance()->openInMemory();
        GameApplication::writeFirstRunDefaults();
        c.prepare();
        // A real home screen has to be running first, or its absence after the switch would prove
        // nothing.
        runScene(HomeForm::scene());
        ASSERT_NE(form(WINDOW_ID_HOME_FORM), nullptr);
        // The ad calls are counted from the switch on, so whatever the home screen called while
        // opening must not be included.
        activity.clearCalls();

        eng::Director::getInstance()->replaceScene(GameLoadingScene::scene(c.kind, c.param));
        frames(1);
        auto* loading = form<GameLoadingScene>(WINDOW_ID_GAME_LOADING_SCENE);
        ASSERT_NE(loading, nullptr);
        EXPECT_EQ(loading->getTargetScene(), c.kind);
        EXPECT_EQ(loading->getParameter(), c.param);
        EXPECT_EQ(form(WINDOW_ID_HOME_FORM), nullptr) << "the caller is gone at once";
        EXPECT_TRUE(shown(find(loading->getRootNode(), "Img_Center")));
        EXPECT_EQ(activity.countCalls("hideBannerAD"), 1u);
        EXPECT_TRUE(animates(loading->getRootNode()));

        // 3 s are 180 frames. The one stepped after replaceScene, the five in animates() and these
        // 172 make 178, two short of the deadline. The four that follow reach 182.
        frames(180 - 1 - kLookFrames - 2);
        EXPECT_NE(form(WINDOW_ID_GAME_LOADING_SCENE), nullptr) << "not before 3 s";
        EXPECT_EQ(activity.countCalls("hideNativeAd"), 0u);
        frames(4);
        EXPECT_EQ(form(WINDOW_ID_GAME_LOADING_SCENE), nullptr) << "replaced by its target";
        EXPECT_EQ(activity.countCalls("hideNativeAd"), 1u);
        c.check();
    }
}

// 7 matches no target. Ten seconds is well past the 3 s delay, so the switch has had its chance to
// fire and must have stayed on screen, logging the target it could not build.
TEST_F(LoadingTest, UnknownTargetKeepsTheLoadingLayoutUp) {
    runScene(GameLoadingScene::scene(7, 0));
    seconds(10.f);
    auto* loading = form<GameLoadingScene>(WINDOW_ID_GAME_LOADING_SCENE);
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->getParent(), eng::Director::getInstance()->getRunningScene());
    EXPECT_TRUE(animates(loading->getRootNode())) << "still animating";
    EXPECT_TRUE(log.contains("no scene for target 7"));
}

TEST_F(LoadingTest, SwitchLeavingEarlyNeverFires) {
    // A switch replaced before its 3 s are over builds nothing.
    runScene(GameLoadingScene::scene(GameLoadingScene::TARGET_RACE, 0));
    seconds(1.f);
    // An empty scene brings no form of its own, so a race layer found later could only come from
    // the abandoned switch. 1 s + 5 s runs well past its 3 s.
    eng::Director::getInstance()->replaceScene(eng::Scene::create());
    seconds(5.f);
    EXPECT_EQ(form(WINDOW_ID_GAME_LOADING_SCENE), nullptr);
    EXPECT_EQ(form(WINDOW_ID_RACE_GAME_LAYER), nullptr);
}

TEST_F(LoadingTest, MissingLayoutStillHandsOver) {
    useAssets(datatest::fixtureRoot("registry"));  // no ui/ there
    GameApplication::writeFirstRunDefaults();
    runScene(LoadingForm::scene());
    auto* loading = form<LoadingForm>(WINDOW_ID_LOADING_FORM);
    ASSERT_NE(loading, nullptr);
    // The form exists without its layout, so code that uses the root node has to cope with null.
    EXPECT_EQ(loading->getRootNode(), nullptr);
    EXPECT_TRUE(log.contains("UI_Loading.csb"));
    // 0.3 s is 18 frames against the 12 of the delay: the hand-over must not depend on the layout
    // or its animations.
    seconds(0.3f);
    EXPECT_NE(form(WINDOW_ID_HOME_FORM), nullptr);
}

}  // namespace
}  // namespace hubtest
