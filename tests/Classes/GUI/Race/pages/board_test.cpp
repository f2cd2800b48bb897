// The race page and the map board on the care hub: locks, the chain of checks of a map tap,
// the gift pulse, the red dots, the board growing out of the page and the tutorial hooks.

#include "race_pages_fixture.h"

#include "Core/Permission.h"
#include "Core/TaskTips.h"
#include "Entity/EquipItem.h"
#include "Entity/GuideItem.h"
#include "Entity/MapItem.h"
#include "GUI/Home/NavMenuForm.h"
#include "GUI/Home/RoleArmature.h"
#include "GUI/Race/ModuleRaceForm.h"
#include "GUI/Race/ModuleRaceMapForm.h"
#include "GUI/Race/RaceSelectMapForm.h"
#include "GUI/Reward/UnlockItemWarningForm.h"
#include "GUI/UIGuideDialog.h"
#include "engine/base/NotificationCenter.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/ImageView.h"

namespace racepages {
namespace {

// Drives the map board and the race page with taps, posted notifications and simulated time, then
// reads the windows, dialogs, tips and saved values that result. The base fixture adds the board
// straight to the hub; the derived one opens the race page and reaches the board by tapping the
// page's map panel. Both share one hub pointer, so a test has to build the hub before reading it,
// and build it again after a director reset. Effects that come with a delay or an animation are
// checked after the clock has been moved on.
class MapBoardTest : public RacePagesTest {
protected:
    // The cost boxes start tutorial steps 5 to 7 unless finished; their mask would take the taps.
    ModuleRaceMapForm* openBoard(bool tutorialDone = true) {
        if (tutorialDone) {
            for (int step : {5, 6, 7}) GuideManager::getInstance()->finishGuideStep(step);
        }
        hub = buildHub();
        ModuleRaceMapForm* board = ModuleRaceMapForm::create();
        // The owner is where the board's windows land: the tests below expect the track list, the
        // locked-map warning and the bonus list as children of the hub, not of the board.
        board->setOwnerForm(hub);
        // Where the race page holds it: at the module's level, under what it opens on the hub.
        hub->addChild(board, GameLayer::kModuleZOrder);
        frames(1);
        return board;
    }
    // Panels are numbered from 1 while getMapImages() is indexed from 0, so map 2 is panel(board,
    // 2) but getMapImages()[1].
    static eng::ui::Widget* panel(ModuleRaceMapForm* board, int k) {
        return find(board->getRootWidget(), "Panel_Map_" + std::to_string(k));
    }
    AlertDialog* dialog() { return form<AlertDialog>(WINDOW_ID_ALERT_DIALOG); }
    // Looks the box up afresh on every turn, so several boxes all go and having none is fine.
    // Clearing the pool drops the autoreleased references at once instead of leaving them for a
    // later frame.
    void dropDialogs() {
        while (AlertDialog* d = dialog()) {
            d->removeFromParent();
            eng::AutoreleasePool::getInstance()->clear();
        }
    }
    // Does not keep the hub alive. It is refilled by openBoard, openPage or the test itself, and
    // is stale between a director reset and the next build.
    GameLayer* hub = nullptr;
};

// Separates what is drawn from what is enforced. At level 1 all four maps look locked, but map 1
// has lock type 0 and its tap still goes through, while map 2 has lock type 1 and is refused.
TEST_F(MapBoardTest, LockShowsByLevelButOnlyALockTypeStopsTheTap) {
    items()->getMapByID(1)->setUnlockLevel(50);  // LockType 0
    ModuleRaceMapForm* board = openBoard();
    const std::vector<eng::ui::Widget*>& images = board->getMapImages();
    ASSERT_EQ(images.size(), 4u);
    for (int k = 0; k < 4; ++k) {
        EXPECT_TRUE(shown(find(images[k], "Img_Lock"))) << "map " << k + 1;
        EXPECT_EQ(images[k]->getColor(), eng::Color3B(77, 77, 77)) << "map " << k + 1;
    }
    // Four parts of 25 make 100 cleaning and 100 health, well above map 1's costs of 20, so no
    // cost check can hide the result of the lock check.
    setCare(100, 25, 25);
    ASSERT_TRUE(tap(panel(board, 1)));
    auto* list = form<RaceSelectMapForm>(WINDOW_ID_RACE_SELECT_MAP_FORM);
    ASSERT_NE(list, nullptr) << "map 1 is open by its lock type";
    EXPECT_EQ(list->getMapID(), 1);
    EXPECT_EQ(list->getParent(), hub);
    EXPECT_EQ(form(WINDOW_ID_UNLOCK_ITEM_WARNING_FORM), nullptr);

    // Map 2 (LockType 1, level 4): the warning 0.2 s later; a second tap within 0.5 s is dropped.
    list->removeFromParent();
    ASSERT_TRUE(tap(panel(board, 2)));
    // The return value is left unchecked because either answer is acceptable; the count of exactly
    // one warning below is the proof.
    tap(panel(board, 2));
    seconds(0.25f);
    auto* warning = form<UnlockItemWarningForm>(WINDOW_ID_UNLOCK_ITEM_WARNING_FORM);
    ASSERT_NE(warning, nullptr);
    // Module 3 is the race page, the same number that showModule(3) takes, and the item is the
    // tapped map.
    EXPECT_EQ(warning->getModuleID(), 3);
    EXPECT_EQ(warning->getItemID(), 2);
    EXPECT_EQ(countForms(hub, WINDOW_ID_UNLOCK_ITEM_WARNING_FORM), 1);
    // The list opened for map 1 was removed above, so one found here could only come from the
    // locked map.
    EXPECT_EQ(form(WINDOW_ID_RACE_SELECT_MAP_FORM), nullptr);
}

// Compares world rectangles, because the texts, the button and the picture may sit under different
// parents and their local positions would not be comparable.
TEST_F(MapBoardTest, TheLockedMapsNoticeShowsItsLevelBesideTheMapNotOverIt) {
    ModuleRaceMapForm* board = openBoard();  // level 1; map 2 opens at level 4
    ASSERT_TRUE(tap(panel(board, 2)));
    seconds(1.5f);  // the notice and its OK have popped in
    auto* warning = form<UnlockItemWarningForm>(WINDOW_ID_UNLOCK_ITEM_WARNING_FORM);
    ASSERT_NE(warning, nullptr);
    eng::Node* root = warning->getLayoutRoot();
    ASSERT_EQ(textOf(root, "Text_Lv"), "4");
    GTools* tools = GTools::getInstance();
    const eng::Rect dialog = tools->toWorldRect(find(root, "Img_Center"));
    const eng::Rect icon = tools->toWorldRect(find(root, "Img_Item_Icon"));
    // Guards the overlap checks that follow: a picture without width could let them pass without
    // proving anything.
    ASSERT_GT(icon.size.width, 0.f) << "the map's picture, with its name, is shown";
    for (const char* name : {"Text_Lv", "Btn_Ok"}) {
        const eng::Rect r = tools->toWorldRect(find(root, name));
        EXPECT_FALSE(r.intersectsRect(icon)) << name << " covers the map's picture";
    }
    for (const char* name : {"Img_Item_Icon", "Text_Lv", "Btn_Ok"}) {
        const eng::Rect r = tools->toWorldRect(find(root, name));
        // Both rectangles are upright, so having two opposite corners inside means the whole
        // element is inside.
        EXPECT_TRUE(dialog.containsPoint(r.origin) && dialog.containsPoint(eng::Vec2(r.getMaxX(), r.getMaxY())))
            << name << " leaves the notice";
    }
}

// The order shows where two values are short at once: with power 0 and cleaning 0 the message is
// 14, the same as for power alone, so power is checked before cleaning.
TEST_F(MapBoardTest, CostChecksRunInOrderAndEqualValuesPass) {
    // Map 1 costs 20 power, 20 cleaning, 20 health (sums of four parts).
    struct Case {
        const char* what;
        int power, cleaningEach, healthEach;
        int message;  // 0: the track list opens
        // Whether the map's panel still accepts touches one frame after the tap. Of these cases,
        // only the cleaning message leaves it disabled at that moment.
        bool panelLive;
    };
    // Parts of 5 add up to 20, which equals the cost and passes; parts of 4 add up to 16 and fail.
    // Power is a single value, so 19 is already one short.
    const Case cases[] = {
        {"all exactly at cost", 20, 5, 5, 0, true},       {"power one short", 19, 25, 25, 14, true},
        {"power and cleaning short", 0, 0, 25, 14, true}, {"cleaning short", 100, 4, 25, 13, false},
        {"health short", 100, 25, 4, 12, true},
    };
    ModuleRaceMapForm* board = openBoard();
    for (const Case& c : cases) {
        // The values change while the same board stays open, so the checks have to read the horse
        // at the tap and not when the board is built.
        setCare(c.power, c.cleaningEach, c.healthEach);
        ASSERT_TRUE(tap(panel(board, 1))) << c.what;
        frames(1);
        if (c.message == 0) {
            EXPECT_EQ(dialog(), nullptr) << c.what;
            EXPECT_NE(form(WINDOW_ID_RACE_SELECT_MAP_FORM), nullptr) << c.what;
        } else {
            ASSERT_NE(dialog(), nullptr) << c.what;
            EXPECT_EQ(dialog()->getMsgID(), c.message) << c.what;
            EXPECT_EQ(countForms(hub, WINDOW_ID_ALERT_DIALOG), 1) << c.what;
            EXPECT_EQ(form(WINDOW_ID_RACE_SELECT_MAP_FORM), nullptr) << c.what;
        }
        EXPECT_EQ(panel(board, 1)->isTouchEnabled(), c.panelLive) << c.what;
        dropDialogs();
        if (Form* list = form(WINDOW_ID_RACE_SELECT_MAP_FORM)) list->removeFromParent();
        // Outlasts the 0.5 s in which a repeated tap is dropped; without the wait the next case's
        // tap could be swallowed. The panel disabled by the cleaning case must also be live again
        // by then.
        seconds(0.6f);
    }
}

// Power 19 against a cost of 20 raises the hunger box. Its Yes button must change the hub's
// current module, not just close the box.
TEST_F(MapBoardTest, YesOnTheHungerBoxSwitchesTheHubToFeeding) {
    ModuleRaceMapForm* board = openBoard();
    setCare(19, 25, 25);
    ASSERT_TRUE(tap(panel(board, 1)));
    seconds(0.5f);
    ASSERT_NE(dialog(), nullptr);
    ASSERT_TRUE(tap(find(dialog()->getRootWidget(), "Btn_Yes")));
    seconds(1.0f);
    ASSERT_NE(hub->getCurrentModule(), nullptr);
    EXPECT_EQ(hub->getCurrentModule()->getWindowID(), WINDOW_ID_MODULE_FOODS_FORM);
}

// Passing false leaves steps 5 to 7 open, so the power box brings up the guide. The first queued
// guide item carries the step number in its item class, here 5 for the power check.
TEST_F(MapBoardTest, AFailedCheckStartsItsTutorialStepUnlessFinished) {
    ModuleRaceMapForm* board = openBoard(false);
    setCare(19, 25, 25);
    ASSERT_TRUE(tap(panel(board, 1)));
    auto* guide = form<UIGuideDialog>(WINDOW_ID_UI_GUIDE_DIALOG);
    ASSERT_NE(guide, nullptr);
    EXPECT_TRUE(guide->isGuideEnable());
    ASSERT_FALSE(guide->getGuideItems().empty());
    EXPECT_EQ(guide->getGuideItems().front()->getItemClass(), 5);
}

TEST_F(MapBoardTest, TappingAMapClearsItsNewTipEvenWhenLocked) {
    // Added before the board is built, so the dot is expected from the start and without any
    // refresh event.
    TaskTips::getInstance()->addTaskTipsBatch({"Map_2"});
    ModuleRaceMapForm* board = openBoard();
    eng::Node* dot = find(board->getMapImages()[1], "Img_RedDot");
    EXPECT_TRUE(shown(dot));
    // Map 1 has no tip, which shows that each dot follows its own map's key and not the mere
    // presence of tips.
    EXPECT_FALSE(shown(find(board->getMapImages()[0], "Img_RedDot")));
    // Map 2 opens at level 4 and is still locked here, so the tip must be cleared even though the
    // tap is refused.
    ASSERT_TRUE(tap(panel(board, 2)));
    frames(1);
    EXPECT_FALSE(TaskTips::getInstance()->hasTaskTips("Map_2"));
    EXPECT_FALSE(shown(dot));
}

// The pulse is recognised by running actions on the gift. When it ends, the scale must also be
// back at 1, or the gift would stay frozen at whatever size the pulse had reached.
TEST_F(MapBoardTest, GiftPulsesOnlyWhileAPassedBonusIsUnclaimed) {
    ModuleRaceMapForm* board = openBoard();
    eng::Node* gift = find(board->getRootWidget(), "Img_Gift");
    EXPECT_EQ(gift->getNumberOfRunningActions(), 0u) << "fresh game: nothing passed";
    EXPECT_FLOAT_EQ(gift->getScale(), 1.f);

    setLastPass(1);
    // setLastPass writes only the saved value, so the open board learns of the new progress
    // through this event.
    eng::NotificationCenter::getInstance()->postNotification("ENotify_Refresh");
    EXPECT_GT(gift->getNumberOfRunningActions(), 0u);
    // Lets the pulse move the scale away from 1, so that the last check proves a reset and not
    // just a stop.
    seconds(0.15f);

    // Holding the Track_1 permission is what marks the bonus of track 1 as claimed.
    Permission::getInstance()->unlockItemPermission("Track_1");
    eng::NotificationCenter::getInstance()->postNotification("ENotify_Refresh");
    EXPECT_EQ(gift->getNumberOfRunningActions(), 0u);
    EXPECT_FLOAT_EQ(gift->getScale(), 1.f);
}

// The list must hang on the hub at order 99, so that it does not depend on the board as its
// parent.
TEST_F(MapBoardTest, GiftButtonOpensTheBonusListOnTheHub) {
    ModuleRaceMapForm* board = openBoard();
    ASSERT_TRUE(tap(find(board->getRootWidget(), "Img_Gift")));
    seconds(0.25f);
    Form* list = form(WINDOW_ID_RACE_LEVEL_REWARD_FORM);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getParent(), hub);
    EXPECT_EQ(list->getLocalZOrder(), 99);
}

// Adds the race page to the board helpers. openPage attaches the page as a plain child; tests that
// need it as the hub's current module go through showModule(3) instead.
class RacePageTest : public MapBoardTest {
protected:
    ModuleRaceForm* openPage() {
        hub = buildHub();
        ModuleRaceForm* page = ModuleRaceForm::create();
        page->setOwnerForm(hub);
        hub->addChild(page, 1);
        frames(1);
        return page;
    }
    // Gives the number of the tutorial step on screen, or 0 when there is no guide window, the
    // guide is disabled or its queue is empty. Tests use 0 as "no step".
    static int guideStepRunning() {
        auto* guide = form<UIGuideDialog>(WINDOW_ID_UI_GUIDE_DIALOG);
        if (!guide || !guide->isGuideEnable() || guide->getGuideItems().empty()) return 0;
        return guide->getGuideItems().front()->getItemClass();
    }
};

// Each pair holds the last passed track and the step expected on opening the page: nothing passed
// starts none, track 0 starts step 8, track 1 none and track 2 step 10.
TEST_F(RacePageTest, StartsTheRaceTutorialStepsByProgress) {
    const std::pair<int, int> cases[] = {{-1, 0}, {0, 8}, {1, 0}, {2, 10}};
    for (const auto& c : cases) {
        eng::Director::getInstance()->reset();
        setLastPass(c.first);
        openPage();
        EXPECT_EQ(guideStepRunning(), c.second) << "last passed " << c.first;
    }
    eng::Director::getInstance()->reset();
    // The progress is the same as in the last pair, which started step 10, so the finished mark
    // alone accounts for the different outcome.
    GuideManager::getInstance()->finishGuideStep(10);
    setLastPass(2);
    openPage();
    EXPECT_EQ(guideStepRunning(), 0) << "a finished step does not start again";
}

TEST_F(RacePageTest, FirstEquipmentEventOwnsItShowsThePopupAndTipsOnClose) {
    openPage();
    EquipItem* equip = items()->getEquipByID(1);
    ASSERT_NE(equip, nullptr);
    const std::string key = equip->getItemKey();
    // The event number travels boxed as the notification's object, which is how the page tells one
    // guide event from another.
    auto post = [](int id) {
        eng::NotificationCenter::getInstance()->postNotification("ENotify_Guide_Event", eng::Integer::create(id));
    };
    // A different event number must leave the save and the screen untouched; only 1001 grants the
    // equipment.
    post(1002);
    EXPECT_FALSE(eng::UserDefault::getInstance()->getBoolForKey(key, false));
    EXPECT_EQ(popupIn(hub), nullptr);

    // The second round posts the event with the equipment already owned: the pop-up must still
    // come, and closing it must still work.
    for (int round = 0; round < 2; ++round) {
        post(1001);
        EXPECT_TRUE(eng::UserDefault::getInstance()->getBoolForKey(key, false)) << round;
        BuySuccessForm* popup = popupIn(hub);
        ASSERT_NE(popup, nullptr) << round;
        EXPECT_EQ(popup->getLocalZOrder(), 10);
        // In round 0 the tip is absent until the pop-up closes. In round 1 it is still there from
        // the first close, since nothing has cleared it.
        EXPECT_EQ(TaskTips::getInstance()->hasTaskTips(key), round > 0) << "the tip waits for the close";
        frames(2);
        ASSERT_TRUE(tapPopup(popup)) << round;
        frames(1);
        EXPECT_TRUE(TaskTips::getInstance()->hasTaskTips(key)) << round;
        EXPECT_EQ(popupIn(hub), nullptr) << round;
    }
}

TEST_F(RacePageTest, MapBoardGrowsOverThePageAndClosingBringsTheBarBack) {
    ModuleRaceForm* page = openPage();
    NavMenuForm* nav = hub->getNavMenu();
    ASSERT_NE(nav, nullptr);
    eng::Node* tabs = find(nav, "Panel_Nav");
    ASSERT_TRUE(shown(tabs));
    eng::ui::Widget* mapPanel = find(page->getRootWidget(), "Panel_Map");
    ASSERT_TRUE(tap(mapPanel));
    eng::Node* holder = page->getBoardHolder();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->getParent(), page);
    EXPECT_EQ(holder->getLocalZOrder(), 99);
    // Checked before any time passes: the bar's tabs go with the tap itself, not at the end of the
    // growing animation.
    EXPECT_FALSE(shown(tabs));
    auto* board = form<ModuleRaceMapForm>(WINDOW_ID_MODULE_RACE_MAP_FORM);
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->getOwnerForm(), hub);
    seconds(0.25f);
    // The centre of the 960 x 640 design window is (480, 320); the holder has to end exactly there
    // at scale 1 for the board to cover the page.
    expectNear(holder->getPosition(), eng::Vec2(480, 320), 0.5f, "the holder ends at the centre");
    EXPECT_FLOAT_EQ(holder->getScale(), 1.f);
    expectNear(centreOf(find(board->getRootWidget(), "Img_Bg")), eng::Vec2(480, 320), 0.5f,
               "the board fills the window");

    ASSERT_TRUE(tap(find(board->getRootWidget(), "Img_Close")));
    seconds(0.3f);
    EXPECT_EQ(page->getBoardHolder(), nullptr);
    EXPECT_EQ(form(WINDOW_ID_MODULE_RACE_MAP_FORM), nullptr);
    EXPECT_TRUE(shown(tabs));
    // Comparing pointers shows that the page under the board is still the same object after
    // closing.
    EXPECT_EQ(form(WINDOW_ID_MODULE_RACE_FORM), page) << "the page is not rebuilt";
}

TEST_F(RacePageTest, NothingOfTheBoardLiesUnderTheNavigationBar) {
    // Wide, wider, widest and 4:3 screens (1920 x 1080, 2160 x 1080, 2400 x 1080, 1024 x 768 frames).
    const eng::Size designs[] = {{1137.8f, 640.f}, {1280.f, 640.f}, {1422.2f, 640.f}, {960.f, 720.f}};
    for (const eng::Size& design : designs) {
        eng::Director::getInstance()->reset();
        // Must come before the hub is built, because the forms are laid out for the window size in
        // force at that time.
        setDesign(design.width, design.height);
        for (int step : {5, 6, 7}) GuideManager::getInstance()->finishGuideStep(step);
        hub = buildHub();
        hub->showModule(3);
        frames(1);
        auto* page = dynamic_cast<ModuleRaceForm*>(hub->getCurrentModule());
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(tap(find(page->getRootWidget(), "Panel_Map")));
        seconds(0.3f);
        auto* board = form<ModuleRaceMapForm>(WINDOW_ID_MODULE_RACE_MAP_FORM);
        ASSERT_NE(board, nullptr);

        std::vector<std::pair<std::string, eng::Rect>> bar;
        for (const char* name : {"Img_Bg", "Panel_UserInfo", "Img_Lv_Board", "Img_Power_Board", "Img_Cleaning_Board",
                                 "Img_Health_Board", "Img_VideoAd", "Img_VideoReward"}) {
            eng::Node* node = find(hub->getNavMenu(), name);
            if (shown(node)) bar.emplace_back(name, GTools::getInstance()->toWorldRect(node));
        }
        // The two video buttons may be hidden, which leaves six of the eight names. Without this
        // minimum, an empty list would make the overlap checks below pass unseen.
        ASSERT_GE(bar.size(), 6u) << "the awning, the player card and the race page's four boards";
        const eng::Rect window(0, 0, design.width, design.height);
        // The gift keeps its distance to the top right corner, the background scales with the window,
        // the maps and the close button stay where they are laid out.
        eng::Node* laidOut = eng::LayoutReader::createNode(ModuleRaceMapForm::kLayoutFile);
        ASSERT_NE(laidOut, nullptr);
        // How much the window exceeds the 960 x 640 layout: (177.8, 0) for 1137.8 x 640 and (0,
        // 80) for 960 x 720. The gift must shift by exactly this much.
        const eng::Vec2 moved(design.width - 960.f, design.height - 640.f);
        auto placeOf = [](eng::Node* root, const char* name) { return find(root, name)->getPosition(); };
        expectNear(placeOf(board->getRootWidget(), "Img_Gift"), placeOf(laidOut, "Img_Gift") + moved, 0.01f,
                   "Img_Gift");
        for (const char* name : {"Img_Map", "Img_Close", "Img_Bg"})
            expectNear(placeOf(board->getRootWidget(), name), placeOf(laidOut, name), 0.01f, name);
        // The axes stretch separately: 1280 x 640 gives 1.333 across and 1 up, while 960 x 720
        // gives 1 across and 1.125 up.
        EXPECT_FLOAT_EQ(find(board->getRootWidget(), "Img_Bg")->getScaleX(), design.width / 960.f);
        EXPECT_FLOAT_EQ(find(board->getRootWidget(), "Img_Bg")->getScaleY(), design.height / 640.f);
        const eng::Rect background = GTools::getInstance()->toWorldRect(find(board->getRootWidget(), "Img_Bg"));
        EXPECT_TRUE(background.containsPoint(window.origin) &&
                    background.containsPoint(eng::Vec2(window.getMaxX(), window.getMaxY())))
            << "the background leaves part of the " << design.width << " x " << design.height << " window bare";
        for (const char* name : {"Panel_Map_1", "Panel_Map_2", "Panel_Map_3", "Panel_Map_4", "Img_Gift", "Img_Close"}) {
            eng::Node* node = find(board->getRootWidget(), name);
            ASSERT_TRUE(shown(node)) << name;
            const eng::Rect r = GTools::getInstance()->toWorldRect(node);
            EXPECT_TRUE(window.containsPoint(r.origin) && window.containsPoint(eng::Vec2(r.getMaxX(), r.getMaxY())))
                << name << " leaves the " << design.width << " x " << design.height << " window";
            for (const auto& [barName, barRect] : bar)
                EXPECT_FALSE(r.intersectsRect(barRect))
                    << name << " lies under " << barName << " at " << design.width << " x " << design.height;
        }
    }
}

// The page stays alive beneath the board, so a touch that the board let through could open a
// second board or switch the module. Both are tried here.
TEST_F(RacePageTest, OpenBoardTakesTheTouchesMeantForThePageBeneath) {
    hub = buildHub();
    setCare(100, 0, 25);  // the bubble asks for cleaning: a tap on it would switch the module
    hub->showModule(3);   // the page as the hub's module, the way the player reaches it
    frames(1);
    auto* page = dynamic_cast<ModuleRaceForm*>(hub->getCurrentModule());
    ASSERT_NE(page, nullptr);
    eng::RefPtr<ModuleRaceForm> held(page);  // read below even if a tap got through and replaced it
    ASSERT_TRUE(tap(find(page->getRootWidget(), "Panel_Map")));
    seconds(2.5f);  // grown, and the horse's demand bubble is up
    eng::Node* holder = page->getBoardHolder();
    ASSERT_NE(holder, nullptr);
    eng::Node* bubble = page->getRoleArmature()->getDemandBubble();
    ASSERT_TRUE(shown(bubble));

    // Sends touches by screen position, so the dispatcher decides who receives them; naming a
    // widget would not show what lies on top.
    eng::EventDispatcher* touches = eng::Director::getInstance()->getEventDispatcher();
    touches->tapAt(eng::Vec2(560, 300));  // on the page's map panel, on no map of the board
    touches->tapAt(centreOf(bubble));
    seconds(0.5f);
    EXPECT_EQ(hub->getCurrentModule(), page);
    EXPECT_EQ(page->getBoardHolder(), holder);
    EXPECT_EQ(countForms(holder, WINDOW_ID_MODULE_RACE_MAP_FORM), 1);
    // Adds up the boards under every child of the page, so a second holder with its own board
    // would be noticed even if getBoardHolder() still returned the first.
    int boards = 0;
    for (eng::Node* child : page->getChildren()) boards += countForms(child, WINDOW_ID_MODULE_RACE_MAP_FORM);
    EXPECT_EQ(boards, 1);

    ASSERT_TRUE(tap(find(form(WINDOW_ID_MODULE_RACE_MAP_FORM), "Img_Close")));  // the board's own buttons work
    seconds(0.3f);
    EXPECT_EQ(page->getBoardHolder(), nullptr);
}

}  // namespace
}  // namespace racepages
