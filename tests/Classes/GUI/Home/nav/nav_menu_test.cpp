// The navigation bar's boards, tabs, redraw, red dots, tutorial targets, leave dialog and menu.

#include <string>
#include <vector>

#include "Classes/GUI/Home/nav/nav_fixture.h"
#include "Core/JorUtils.h"
#include "Core/NodeUserData.h"
#include "Core/TaskTips.h"
#include "GUI/AlertDialog.h"
#include "GUI/Home/GameLoadingScene.h"
#include "GUI/UIGuideDialog.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"

namespace navtest {
namespace {

// Authored places of the boards in "ui/UI_NavMenu.csb", in the player card (Panel_UserInfo).
const eng::Vec2 kPowerPlace(172, -2);
// The three places share x and lie 50 apart in y (-2, -52, -102), so a board moved up to the power
// board's place is told apart from one left in its own.
const eng::Vec2 kCleaningPlace(172, -52);
const eng::Vec2 kHealthPlace(172, -102);

// The helpers read widgets through the fixture's `bar`, which is null until makeHub() runs or the
// test sets it, so one of the two must come first.
class NavMenuTest : public NavTest {
protected:
    // A widget that is absent or of another type gives "<missing>", so the comparison fails with a
    // readable value instead of a null access.
    std::string text(const std::string& name) const {
        auto* t = dynamic_cast<eng::ui::Text*>(navWidget(name));
        return t ? t->getString() : "<missing>";
    }
    // The fallback of -1 lies outside 0 to 100, so an absent bar cannot pass for an empty one.
    float percent(const std::string& name) const {
        auto* b = dynamic_cast<eng::ui::LoadingBar*>(navWidget(name));
        return b ? b->getPercent() : -1.f;
    }
    // Paired with marked(x), a count of 1 proves that x is the sole marked tab. It looks up each
    // tag below kTabCount, so it needs the full layout; the two tabs of the sparse one are not
    // enough.
    int markedCount() const {
        int n = 0;
        for (int t = 0; t < NavMenuForm::kTabCount; ++t) n += marked(t) ? 1 : 0;
        return n;
    }
    // `obj` is the notification's payload; leaving it null also serves to test observers that
    // expect one.
    void post(const std::string& name, eng::Ref* obj = nullptr) {
        eng::NotificationCenter::getInstance()->postNotification(name, obj);
    }
};

TEST_F(NavMenuTest, NewBarMarksTabZeroWithLevelAndPowerBoards) {
    // This bar gets no parent, so the RefPtr is what keeps it alive; `bar` only borrows the
    // pointer for the helpers.
    eng::RefPtr<NavMenuForm> alone(NavMenuForm::create());
    bar = alone.get();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getWindowID(), WINDOW_ID_NAV_MENU_FORM);
    EXPECT_FALSE(bar->isBackKeyEnabled());
    EXPECT_TRUE(bar->isUnlockTipsEnabled());
    EXPECT_EQ(bar->getSelectedTag(), 0);
    // Fatal on purpose: the loop below looks up tags 0 to 5.
    ASSERT_EQ(bar->getNavTabs().size(), 6u);
    for (int t = 0; t < 6; ++t) {
        // Each tab's tag equals its key in getNavTabs(). The tests rely on this when they pass
        // module ids straight to tab().
        EXPECT_EQ(tab(t)->getTag(), t);
        EXPECT_TRUE(tab(t)->isTouchEnabled());
        EXPECT_EQ(marked(t), t == 0) << "tab " << t;
        EXPECT_FALSE(dotShown(t)) << "tab " << t;
    }
    EXPECT_TRUE(bar->getLevelBoard()->isVisible());
    EXPECT_TRUE(bar->getPowerBoard()->isVisible());
    EXPECT_FALSE(bar->getCleaningBoard()->isVisible());
    EXPECT_FALSE(bar->getHealthBoard()->isVisible());
    EXPECT_FALSE(navWidget("Panel_3")->isVisible());
    EXPECT_FALSE(bar->getVideoRewardButton()->isVisible());
    // Recorded places are the authored ones.
    EXPECT_EQ(NodeUserData::getText(bar->getCleaningBoard()), jor::JorUtils::pointToString(kCleaningPlace));
}

TEST_F(NavMenuTest, HubStartModuleShowsItsBoards) {
    // makeHub() finishes tutorial steps 1 to 4 before it creates the hub and then runs one frame,
    // so the start module is already applied when the checks begin.
    makeHub(MODULE_ID_CLEANING);
    EXPECT_EQ(bar->getSelectedTag(), MODULE_ID_CLEANING);
    EXPECT_EQ(bar->getOwnerForm(), hub);
    EXPECT_EQ(bar->getParent(), hub);
    EXPECT_EQ(bar->getLocalZOrder(), GameLayer::kNavMenuZOrder);
    EXPECT_TRUE(marked(MODULE_ID_CLEANING));
    EXPECT_EQ(markedCount(), 1);
    EXPECT_TRUE(bar->getLevelBoard()->isVisible());
    EXPECT_FALSE(bar->getPowerBoard()->isVisible());
    EXPECT_TRUE(bar->getCleaningBoard()->isVisible());
    // With the power board hidden, the cleaning board takes its place: y is -2 instead of the
    // authored -52.
    EXPECT_EQ(bar->getCleaningBoard()->getPosition(), kPowerPlace);
    EXPECT_FALSE(bar->getHealthBoard()->isVisible());
}

// A walk through the modules: each step's boards, including the race page after the cleaning
// and health boards were moved to the power board's place.
TEST_F(NavMenuTest, BoardsFollowTheSelectedModule) {
    makeHub(MODULE_ID_HORSE);
    // The positions are checked for hidden boards too, so a row depends on the rows before it and
    // the table cannot be reordered freely.
    struct Step {
        int module;
        bool power, cleaning, health;
        eng::Vec2 cleaningAt, healthAt;
    };
    // Traced for the cleaning board: the cleaning module lifts it from y -52 to -2, the health
    // module hides it but leaves it at -2, and the race module puts it back to -52. The later rows
    // do the same with the health board: lifted to -2, left there by the equip module, and
    // returned to -102 by the last race row.
    const Step steps[] = {
        {MODULE_ID_HORSE, true, false, false, kCleaningPlace, kHealthPlace},
        {MODULE_ID_CLEANING, false, true, false, kPowerPlace, kHealthPlace},
        {MODULE_ID_HEALTH, false, false, true, kPowerPlace, kPowerPlace},
        {MODULE_ID_RACE, true, true, true, kCleaningPlace, kHealthPlace},
        {MODULE_ID_FOODS, true, false, false, kCleaningPlace, kHealthPlace},
        {MODULE_ID_HEALTH, false, false, true, kCleaningPlace, kPowerPlace},
        {MODULE_ID_EQUIP, true, false, false, kCleaningPlace, kPowerPlace},
        {MODULE_ID_RACE, true, true, true, kCleaningPlace, kHealthPlace},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE("module " + std::to_string(s.module));
        bar->setSelectedModle(s.module);
        EXPECT_EQ(bar->getSelectedTag(), s.module);
        EXPECT_TRUE(marked(s.module));
        EXPECT_EQ(markedCount(), 1);
        EXPECT_TRUE(bar->getLevelBoard()->isVisible());
        EXPECT_EQ(bar->getPowerBoard()->isVisible(), s.power);
        EXPECT_EQ(bar->getCleaningBoard()->isVisible(), s.cleaning);
        EXPECT_EQ(bar->getHealthBoard()->isVisible(), s.health);
        EXPECT_EQ(bar->getCleaningBoard()->getPosition(), s.cleaningAt);
        EXPECT_EQ(bar->getHealthBoard()->getPosition(), s.healthAt);
        // The power board is the fixed point of the layout: it is shown or hidden but stays in
        // place through the whole walk.
        EXPECT_EQ(bar->getPowerBoard()->getPosition(), kPowerPlace);
    }
}

TEST_F(NavMenuTest, ReselectingKeepsMarksButReappliesBoards) {
    makeHub(MODULE_ID_HORSE);
    bar->setSelectedModle(MODULE_ID_RACE);
    // The state is disturbed by hand so that the second, identical call shows what it touches: a
    // surplus mark on tab 1, a hidden cleaning board and a misplaced health board.
    widget(tab(1), "Img_Seleced")->setVisible(true);
    bar->getCleaningBoard()->setVisible(false);
    bar->getHealthBoard()->setPosition(eng::Vec2(1, 1));

    bar->setSelectedModle(MODULE_ID_RACE);
    EXPECT_TRUE(marked(1)) << "marks are left alone when the selection does not change";
    EXPECT_TRUE(marked(MODULE_ID_RACE));
    EXPECT_TRUE(bar->getCleaningBoard()->isVisible());
    EXPECT_EQ(bar->getHealthBoard()->getPosition(), kHealthPlace);

    // An id no tab carries: every mark goes, the boards stay as they are.
    bar->setSelectedModle(7);
    // The id is stored as given, without clamping to 0 to 5, so getSelectedTag() is not always a
    // valid argument for tab().
    EXPECT_EQ(bar->getSelectedTag(), 7);
    EXPECT_EQ(markedCount(), 0);
    EXPECT_TRUE(bar->getCleaningBoard()->isVisible());
    EXPECT_TRUE(bar->getHealthBoard()->isVisible());
    // The plain setter touches no widget.
    bar->setSelectedTag(2);
    EXPECT_EQ(bar->getSelectedTag(), 2);
    EXPECT_EQ(markedCount(), 0);
}

TEST_F(NavMenuTest, RefreshWritesCoinsLevelExperienceAndCareValues) {
    makeHub(MODULE_ID_HORSE);
    Player* player = Player::getInstance();
    HorseData* horse = player->getHorseData();
    ASSERT_NE(horse, nullptr);

    struct Case {
        int lv, exp;
        float lvPercent;
        const char* lvText;
    };
    // Level 2 needs 20 and level 99 49975 in the shipped table; at level 99 the bar measures
    // against the level-99 row.
    const Case cases[] = {{1, 10, 50.f, "10/20"}, {1, 0, 0.f, "0/20"}, {99, 49975, 100.f, "49975/49975"}};
    // The bar shows experience divided by the need of the next level: 10 of 20 is 50 percent, 0 of
    // 20 is 0, and 49975 of 49975 is 100. The text carries the same two numbers.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lvText);
        player->setLv(c.lv);
        player->setExp(c.exp);
        horse->setPowerValue(0);
        // The care bars show the sum of four values: the loop gives cleaning 4 x 25 = 100, and the
        // health values below give 10 + 5 + 0 + 0 = 15.
        for (auto set : {&HorseData::setCleaningValue1, &HorseData::setCleaningValue2, &HorseData::setCleaningValue3,
                         &HorseData::setCleaningValue4}) {
            (horse->*set)(25);
        }
        horse->setHealthValue1(10);
        horse->setHealthValue2(5);
        horse->setHealthValue3(0);
        horse->setHealthValue4(0);
        SaveManage::getInstance()->setIntSave(SAVE_ID_INT_COIN, 1234);
        // Every value is set before the post, and no frame runs between it and the checks, so the
        // redraw must happen inside the call.
        post("ENotify_Refresh");

        EXPECT_EQ(text("Text_Coin"), "1234");
        EXPECT_EQ(text("Text_Lv"), std::to_string(c.lv));
        EXPECT_FLOAT_EQ(percent("LoadingBar_LV"), c.lvPercent);
        EXPECT_EQ(text("Text_Lv_Progress"), c.lvText);
        EXPECT_FLOAT_EQ(percent("LoadingBar_Power"), 0.f);
        EXPECT_EQ(text("Text_Power_Progress"), "0/100");
        EXPECT_FLOAT_EQ(percent("LoadingBar_Cleaning"), 100.f);
        EXPECT_EQ(text("Text_Cleaning_Progress"), "100/100");
        EXPECT_FLOAT_EQ(percent("LoadingBar_Health"), 15.f);
        EXPECT_EQ(text("Text_Health_Progress"), "15/100");
    }
}

TEST_F(NavMenuTest, HeadIconFollowsTheSelectedHorseAndIsNotReloaded) {
    makeHub(MODULE_ID_HORSE);
    auto* head = dynamic_cast<eng::ui::ImageView*>(widget(tab(0), "Img_HeadIcon"));
    ASSERT_NE(head, nullptr);
    // The icon's tag holds the id of the horse it shows, the same number as in the file name. It
    // changes together with the image.
    EXPECT_EQ(head->getTag(), 1);
    EXPECT_EQ(head->getRenderFile(), "imgs/Nav/ui_nav_head_1.png");

    Player::getInstance()->selectHorse(2);
    bar->refresh(nullptr);
    EXPECT_EQ(head->getTag(), 2);
    EXPECT_EQ(head->getRenderFile(), "imgs/Nav/ui_nav_head_2.png");

    // Same horse again: the image is not loaded again (a marker image stays).
    head->loadTexture("imgs/Nav/marker.png");
    bar->refresh(nullptr);
    EXPECT_EQ(head->getRenderFile(), "imgs/Nav/marker.png");

    // A horse without a record leaves the icon as it was.
    Player::getInstance()->setHorseID(99);
    bar->refresh(nullptr);
    // Id 99 differs from the tag 2, so this is not the same-horse case above: with no record to
    // draw from, both tag and image are kept.
    EXPECT_EQ(head->getTag(), 2);
    EXPECT_EQ(head->getRenderFile(), "imgs/Nav/marker.png");
}

TEST_F(NavMenuTest, RedDotsLightTheTabOfTheTippedList) {
    makeHub(MODULE_ID_HORSE);
    // The part of the key before the underscore decides the tab: "Food_2" lights tab 1, "Map_2"
    // tab 3.
    struct Case {
        const char* key;
        int tab;
    };
    const Case cases[] = {{"Horse_3", 0}, {"Food_2", 1}, {"Equip_4", 2}, {"Map_2", 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        TaskTips::getInstance()->addTaskTipsBatch({c.key});  // posts "ENotify_RefreshTips"
        for (int t = 0; t < 6; ++t) EXPECT_EQ(dotShown(t), t == c.tab) << "tab " << t;
        // Reading the tip puts the dot out at once. It also clears the state for the next case,
        // which expects a single lit dot.
        TaskTips::getInstance()->readTaskTips(c.key);
        for (int t = 0; t < 6; ++t) EXPECT_FALSE(dotShown(t)) << "tab " << t;
    }
    // Tips everywhere: the cleaning and health tabs still show none.
    TaskTips::getInstance()->addTaskTipsBatch({"Horse_3", "Food_2", "Equip_4", "Map_2"});
    for (int t = 0; t < 6; ++t) EXPECT_EQ(dotShown(t), t < 4) << "tab " << t;
}

TEST_F(NavMenuTest, BarRegistersTabTargetsForTheTutorial) {
    makeHub(MODULE_ID_HORSE);
    UIGuideDialog* runner = hub->getGuideDialog();
    ASSERT_NE(runner, nullptr);
    // Several guide items may share a tab: 3002 and 8005 both point at tab 2.
    struct Case {
        int guideItem, tab;
    };
    const Case cases[] = {{2002, 1}, {3002, 2}, {8005, 2}, {4002, 3}, {3005, 4}, {3008, 5}};
    for (const Case& c : cases) {
        GameGuideStruct target = runner->getStepRect(c.guideItem);
        EXPECT_EQ(target.guideItemID, c.guideItem);
        EXPECT_NE(target.guideItem, nullptr) << c.guideItem;
        // Both sides are world rectangles, so the target is compared where the tab really lies on
        // the screen, not within its parent.
        EXPECT_EQ(target.targetRect, GTools::getInstance()->toWorldRect(tab(c.tab))) << c.guideItem;
        EXPECT_EQ(target.slideToRect.size.width, 0.f);
    }
}

TEST_F(NavMenuTest, TabTapSwitchesModuleAfterAFifthOfASecond) {
    makeHub(MODULE_ID_HORSE);
    // Plays are compared with a count taken before the tap, so sounds played earlier do not
    // matter.
    const size_t clicks = effectPlays(RES_SOUND_ID_BUTTON);
    ASSERT_TRUE(tapNode(tab(MODULE_ID_EQUIP)));
    EXPECT_EQ(effectPlays(RES_SOUND_ID_BUTTON), clicks + 1);
    // The tapped tab is disabled at once, so a second tap on it cannot queue another switch while
    // the first is pending.
    EXPECT_FALSE(tab(MODULE_ID_EQUIP)->isTouchEnabled());
    // The two runs enclose the 0.2 s delay: at 0.15 s the old module is still open, at 0.25 s the
    // new one is.
    run(0.15f);
    EXPECT_EQ(hub->getModuleID(), MODULE_ID_HORSE);
    run(0.1f);
    EXPECT_EQ(hub->getModuleID(), MODULE_ID_EQUIP);
    EXPECT_NE(form(WINDOW_ID_MODULE_EQUIP_FORM), nullptr);
    EXPECT_TRUE(marked(MODULE_ID_EQUIP));
    run(0.3f);
    EXPECT_TRUE(tab(MODULE_ID_EQUIP)->isTouchEnabled());

    // The hub's demand shortcuts switch through the bar, so the tab follows.
    hub->showMainModule(MODULE_ID_HEALTH);
    // No time runs before this check: a switch by call takes effect at once, without the delay of
    // a tap.
    EXPECT_EQ(hub->getModuleID(), MODULE_ID_HEALTH);
    EXPECT_TRUE(marked(MODULE_ID_HEALTH));
    EXPECT_EQ(bar->getHealthBoard()->getPosition(), kPowerPlace);
}

// Step 2 of the tutorial points at the foods tab: the tap advances the tutorial at once and the
// module follows 0.2 s later; a tap on the horses tab (reachable while an event item waits)
// does not advance it.
TEST_F(NavMenuTest, FoodsTabAdvancesTheTutorialButTheHorsesTabDoesNot) {
    makeHub(MODULE_ID_HORSE);
    UIGuideDialog* runner = hub->getGuideDialog();
    // makeHub() has already marked step 2 as finished; starting it by hand runs it all the same.
    runner->startGameGuide(2);
    run(1.0f);
    ASSERT_EQ(runner->getGuideStepItem()->getItemID(), 2001);  // the text board
    // The middle of the 960 x 640 window; a tap there moves the tutorial past the text board.
    tap(eng::Vec2(480, 320));
    run(0.1f);
    ASSERT_EQ(runner->getGuideStepItem()->getItemID(), 2002);  // the hand on the foods tab

    ASSERT_TRUE(tapNode(tab(MODULE_ID_FOODS)));
    // Read before any time runs, this shows the order: the tutorial is already on the next item
    // while the module is still the old one.
    EXPECT_EQ(runner->getGuideStepItem()->getItemID(), 2003);
    EXPECT_EQ(hub->getModuleID(), MODULE_ID_HORSE);
    run(0.25f);
    EXPECT_EQ(hub->getModuleID(), MODULE_ID_FOODS);

    run(1.0f);  // the event item waits for its screen and lets touches through
    ASSERT_TRUE(tapNode(tab(MODULE_ID_HORSE)));
    run(0.25f);
    EXPECT_EQ(hub->getModuleID(), MODULE_ID_HORSE);
    EXPECT_EQ(runner->getGuideStepItem()->getItemID(), 2003);
    EXPECT_TRUE(runner->isGuideEnable());
}

TEST_F(NavMenuTest, HomeButtonAndBackKeyOpenTheLeaveDialogNoStays) {
    makeHub(MODULE_ID_FOODS);
    eng::Scene* hubScene = eng::Director::getInstance()->getRunningScene();

    // Home button: press effect and click on began, the dialog 0.2 s after ended.
    const size_t clicks = effectPlays(RES_SOUND_ID_BUTTON);
    // Began and ended are sent separately, so that what happens on the press can be checked apart
    // from what waits for the release.
    ASSERT_TRUE(dispatcher()->dispatchTouchBeganAt(0, centre(bar->getHomeButton())));
    EXPECT_EQ(effectPlays(RES_SOUND_ID_BUTTON), clicks + 1);
    EXPECT_GT(bar->getHomeButton()->getNumberOfRunningActions(), 0u);
    dispatcher()->dispatchTouchEndedAt(0, centre(bar->getHomeButton()));
    EXPECT_EQ(form(WINDOW_ID_ALERT_DIALOG), nullptr);
    run(0.25f);

    // Round 0 checks the dialog already opened by the home button; round 1 opens its own with the
    // back key. Round 0 must close its dialog, or round 1 could find the old one.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "home button" : "back key");
        if (round == 1) {
            EXPECT_TRUE(backKey());  // the module takes it and posts the go-back notification
            frames(1);
        }
        auto* box = form<AlertDialog>(WINDOW_ID_ALERT_DIALOG);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->getMsgID(), 10);
        // True for this yes/no question, false for the plain message opened by
        // "ENotify_Dialog_Tip".
        EXPECT_TRUE(box->getIsConfirmButton());
        EXPECT_EQ(box->getParent(), hub);
        frames(1);
        ASSERT_TRUE(tapNode(box->getNoButton()));
        run(0.5f);
        EXPECT_EQ(form(WINDOW_ID_ALERT_DIALOG), nullptr);
        EXPECT_EQ(eng::Director::getInstance()->getRunningScene(), hubScene);
        EXPECT_EQ(form(WINDOW_ID_GAME_LAYER), hub);
    }
}

TEST_F(NavMenuTest, LeaveDialogYesGoesHomeThroughTheLoadingScreen) {
    makeHub(MODULE_ID_FOODS);
    // Posts the notification that the back key leads to, and the dialog exists as soon as the call
    // returns.
    eng::NotificationCenter::getInstance()->postNotification("ENotify_Finish_GoBackMenu");
    auto* box = form<AlertDialog>(WINDOW_ID_ALERT_DIALOG);
    ASSERT_NE(box, nullptr);
    frames(1);
    // Cleared just before the answer, so that the "hideNativeAd" counted below comes from leaving
    // and not from building the hub.
    activity.clearCalls();
    ASSERT_TRUE(tapNode(box->getYesButton()));
    run(0.5f);
    EXPECT_EQ(form(WINDOW_ID_GAME_LAYER), nullptr);
    EXPECT_NE(form(WINDOW_ID_GAME_LOADING_SCENE), nullptr);
    EXPECT_GE(activity.countCalls("hideNativeAd"), 1u);
    // The loading screen waits kSwitchDelay before it moves on; the extra 0.2 s is margin. The hub
    // and bar may be gone by now, so the checks use window ids and not the fixture's pointers.
    run(GameLoadingScene::kSwitchDelay + 0.2f);
    EXPECT_NE(form(WINDOW_ID_HOME_FORM), nullptr);
    EXPECT_EQ(form(WINDOW_ID_NAV_MENU_FORM), nullptr);
}

TEST_F(NavMenuTest, HideAndShowMenu) {
    makeHub(MODULE_ID_RACE);
    const char* menu[] = {"Panel_Nav", "Img_Coin_Board", "Img_Home", "Panel_AdLayout"};
    bar->hideMenu();
    for (const char* name : menu) EXPECT_FALSE(navWidget(name)->isVisible()) << name;
    EXPECT_TRUE(navWidget("Panel_UserInfo")->isVisible());
    EXPECT_TRUE(bar->getLevelBoard()->isVisible());

    // Moved away by hand, so that the return to (14, 150) must be the work of showMenu().
    bar->getAdPanel()->setPosition(eng::Vec2(3, 3));
    bar->showMenu();
    for (const char* name : menu) EXPECT_TRUE(navWidget(name)->isVisible()) << name;
    // The gift panel is back in its place and its bubble check restarted.
    EXPECT_EQ(bar->getAdPanel()->getPosition(), eng::Vec2(14, 150));
    EXPECT_FALSE(bar->getAdBlock()->isVisible());
    // Exactly one action: a restart that left the earlier check running would give two.
    EXPECT_EQ(bar->getAdBlock()->getNumberOfRunningActions(), 1u);
}

TEST_F(NavMenuTest, TipNotificationOpensAnOkMessage) {
    makeHub(MODULE_ID_HORSE);
    post("ENotify_Dialog_Tip");
    // The payload's type decides: null and the string "4" open nothing, while the integer 4 opens
    // message 4.
    EXPECT_EQ(form(WINDOW_ID_ALERT_DIALOG), nullptr);
    post("ENotify_Dialog_Tip", eng::String::create("4"));
    EXPECT_EQ(form(WINDOW_ID_ALERT_DIALOG), nullptr);
    post("ENotify_Dialog_Tip", eng::Integer::create(4));
    auto* box = form<AlertDialog>(WINDOW_ID_ALERT_DIALOG);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getMsgID(), 4);
    EXPECT_FALSE(box->getIsConfirmButton());
}

// Observers live only while the bar is in the scene.
TEST_F(NavMenuTest, ObserversFollowTheScene) {
    makeHub(MODULE_ID_HORSE);
    eng::NotificationCenter* nc = eng::NotificationCenter::getInstance();
    for (const char* name : {"ENotify_Refresh", "ENotify_PlayAddExpsAni", "ENotify_Finish_GoBackMenu",
                             "ENotify_Dialog_Tip", "ENotify_RefreshTips"}) {
        EXPECT_TRUE(nc->hasObserver(bar, name)) << name;
    }
    // Removal may drop the last reference to the bar, and the checks below still use its address,
    // so the test holds one of its own.
    eng::RefPtr<NavMenuForm> keep(bar);
    bar->removeFromParent();
    for (const char* name : {"ENotify_Refresh", "ENotify_PlayAddExpsAni", "ENotify_Finish_GoBackMenu",
                             "ENotify_Dialog_Tip", "ENotify_RefreshTips"}) {
        EXPECT_FALSE(nc->hasObserver(bar, name)) << name;
    }
}

// A layout lacking most widgets and a level table with gaps: the bar builds, redraws and
// switches without touching what is not there.
TEST_F(NavMenuTest, SparseLayoutAndLevelTableGaps) {
    // This must precede create(): it sets the search paths and purges the layout cache, so the bar
    // is built from the sparse layout.
    useFixtureArea("sparse");
    eng::RefPtr<NavMenuForm> alone(NavMenuForm::create());
    bar = alone.get();
    ASSERT_NE(bar, nullptr);
    // The bar sits directly on the scene without a hub, so the calls below also run with no hub
    // around it.
    scene->addChild(bar);
    frames(1);
    EXPECT_EQ(bar->getNavTabs().size(), 2u);

    Player* player = Player::getInstance();
    player->setLv(1);
    player->setExp(150);
    bar->refresh(nullptr);
    // This area's table asks 300 for level 2, so 150 gives 50 percent.
    EXPECT_EQ(text("Text_Lv_Progress"), "150/300");
    EXPECT_FLOAT_EQ(percent("LoadingBar_LV"), 50.f);
    // No row for level 6: the experience is left as it was, the rest is still written.
    player->setLv(5);
    player->getHorseData()->setPowerValue(42);
    SaveManage::getInstance()->setIntSave(SAVE_ID_INT_COIN, 7);
    bar->refresh(nullptr);
    EXPECT_EQ(text("Text_Lv"), "5");
    // The old experience text stays beside the new level: "5" is shown with "150/300".
    EXPECT_EQ(text("Text_Lv_Progress"), "150/300");
    EXPECT_EQ(text("Text_Power_Progress"), "42/100");
    EXPECT_EQ(text("Text_Coin"), "7");

    // All six modules are selected although only two tabs exist. These calls have no checks of
    // their own; they pass by not failing.
    for (int m = 0; m < 6; ++m) bar->setSelectedModle(m);
    bar->hideMenu();
    bar->showMenu();
    bar->addGameExps(5, false, 4, nullptr);
    bar->playVideoAvailableCheck();
    bar->playVideoRewardAnimation();
    TaskTips::getInstance()->addTaskTipsBatch({"Food_2"});
    // Three seconds outlast the 2 s fly-in, so its end also runs, here with a null callback.
    run(3.0f);
    // The bar still answers notifications after all of this: the "Food" tip lights tab 1.
    EXPECT_TRUE(widget(tab(1), "Img_RedDot")->isVisible());
}

}  // namespace
}  // namespace navtest
