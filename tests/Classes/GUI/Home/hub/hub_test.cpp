// The care hub: which module and tutorial step it opens on, its layers, and switching modules.

#include "hub_fixture.h"

#include <initializer_list>
#include <map>

#include "Entity/GuideItem.h"
#include "GUI/Home/GameLayer.h"
#include "GUI/Home/NavMenuForm.h"
#include "GUI/Home/NeighbourSeams.h"
#include "GUI/UIGuideDialog.h"
#include "GUI/UIGuideForm.h"
#include "engine/actions/Actions.h"
#include "engine/ui/Layout.h"

namespace hubtest {
namespace {

// Opens the care hub on a prepared save and checks which module it shows, how its layers are
// stacked and what a module switch keeps or drops. A save is prepared first, then buildHub runs
// the scene and returns the hub, and expectShowing compares the hub's own view with the form
// registry and the navigation bar. The order matters, because an unfinished tutorial step
// overrules the module asked for. Several tests hold a pointer to a module that has been switched
// away; it stays usable only until the current frame is over.
class GameLayerTest : public HubTest {
protected:
    // May return null; expectShowing reports that, or the caller asserts it.
    GameLayer* buildHub(int start) {
        runScene(GameLayer::scene(start));
        return form<GameLayer>(WINDOW_ID_GAME_LAYER);
    }
    // A hub whose tutorial steps 1 to 4 are done, opened on `start`.
    GameLayer* hubAfterTutorial(int start) {
        // Finishing the four steps first leaves no tutorial to overrule `start`. This also resets
        // the director, so hubs from earlier calls are gone.
        freshSave({1, 2, 3, 4});
        return buildHub(start);
    }
    static void expectShowing(GameLayer* hub, int module) {
        // A failed ASSERT leaves only this helper, not the test that called it, so callers that go
        // on using the hub check it for null themselves.
        ASSERT_NE(hub, nullptr);
        EXPECT_EQ(hub->getModuleID(), module);
        Form* current = hub->getCurrentModule();
        ASSERT_NE(current, nullptr);
        EXPECT_EQ(current->getWindowID(), moduleWindowID(module));
        // The hub's pointer and the form registry must name the same object; a leftover form of an
        // earlier switch would show up here.
        EXPECT_EQ(form(moduleWindowID(module)), current);
        EXPECT_EQ(current->getParent(), hub);
        EXPECT_EQ(current->getLocalZOrder(), GameLayer::kModuleZOrder);
        EXPECT_EQ(current->getOwnerForm(), hub);
        ASSERT_NE(hub->getNavMenu(), nullptr);
        EXPECT_EQ(hub->getNavMenu()->getSelectedTag(), module) << "the tab follows";
    }
};

TEST_F(GameLayerTest, OpensOnTheFirstUnfinishedTutorialStepElseOnTheAskedModule) {
    // Shipped steps: 1 horses, 2 foods, 3 foods, 4 race page.
    struct Case {
        const char* what;
        std::initializer_list<int> finished;
        int start;
        int module;
        int step;  // 0: no tutorial
    };
    // The lowest unfinished step decides, not the number of finished ones. With 1, 3 and 4 done,
    // step 2 is next and opens the foods module even though the race page was asked for.
    const Case cases[] = {
        {"fresh installation, race result asked for the race page", {}, MODULE_ID_RACE, MODULE_ID_HORSE, 1},
        {"steps 1 and 2 done: step 3, step 4 not looked at", {1, 2}, -1, MODULE_ID_FOODS, 3},
        {"step 2 left out", {1, 3, 4}, MODULE_ID_RACE, MODULE_ID_FOODS, 2},
        {"only step 4 left", {1, 2, 3}, -1, MODULE_ID_RACE, 4},
        {"tutorial done, from the home screen", {1, 2, 3, 4}, -1, MODULE_ID_HORSE, 0},
        {"tutorial done, after a race", {1, 2, 3, 4}, MODULE_ID_RACE, MODULE_ID_RACE, 0},
        {"tutorial done, health", {1, 2, 3, 4}, MODULE_ID_HEALTH, MODULE_ID_HEALTH, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        freshSave(c.finished);
        GameLayer* hub = buildHub(c.start);
        expectShowing(hub, c.module);
        // The failure is already recorded by expectShowing; this only avoids using a null hub and
        // lets the other cases run.
        if (!hub) continue;
        EXPECT_EQ(hub->getStartedGuideStep(), c.step);
        UIGuideDialog* runner = hub->getGuideDialog();
        ASSERT_NE(runner, nullptr);
        // The runner exists in every case and is merely disabled when there is no tutorial to
        // play.
        EXPECT_EQ(runner->isGuideEnable(), c.step > 0);
        if (c.step > 0) {
            ASSERT_FALSE(runner->getGuideItems().empty());
            EXPECT_EQ(runner->getGuideItems().front()->getItemClass(), c.step) << "that step's items run";
        }
    }
}

TEST_F(GameLayerTest, StepWithoutAUsableModuleOpensHorsesWithoutTutorial) {
    for (const char* area : {"hub/guide_negative", "hub/guide_bad_module"}) {
        SCOPED_TRACE(area);
        // The empty save leaves step 1 open, so the hub does try the tutorial. Dropping the
        // singletons before the fixture is put in front lets the step data be read from there.
        freshSave({});
        useFixtureInFront(area);
        GameLayer* hub = buildHub(MODULE_ID_RACE);
        // The race page was asked for, yet horses open: a step that cannot be used does not fall
        // back to the requested module.
        expectShowing(hub, MODULE_ID_HORSE);
        if (!hub) continue;
        EXPECT_EQ(hub->getStartedGuideStep(), 0);
        EXPECT_FALSE(hub->getGuideDialog()->isGuideEnable());
    }
}

TEST_F(GameLayerTest, HubStacksModuleOverlayBarAndRunner) {
    GameLayer* hub = hubAfterTutorial(MODULE_ID_FOODS);
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(hub->getParent(), eng::Director::getInstance()->getRunningScene());
    EXPECT_EQ(musicPlaying(), soundFile(RES_SOUND_ID_MUSIC_HUB));

    UIGuideForm* overlay = hub->getGuideForm();
    ASSERT_NE(overlay, nullptr);
    // The layer the hub hands out must be the one other code finds under its window id. The bar
    // and the runner are checked the same way.
    EXPECT_EQ(overlay, form(WINDOW_ID_UI_GUIDE_FORM));
    EXPECT_EQ(overlay->getParent(), hub);
    EXPECT_EQ(overlay->getLocalZOrder(), 2);

    NavMenuForm* nav = hub->getNavMenu();
    ASSERT_NE(nav, nullptr);
    EXPECT_EQ(nav, form(WINDOW_ID_NAV_MENU_FORM));
    EXPECT_EQ(nav->getParent(), hub);
    EXPECT_EQ(nav->getLocalZOrder(), 3);
    EXPECT_EQ(nav->getOwnerForm(), hub);

    UIGuideDialog* runner = hub->getGuideDialog();
    ASSERT_NE(runner, nullptr);
    EXPECT_EQ(runner, form(WINDOW_ID_UI_GUIDE_DIALOG));
    EXPECT_EQ(runner->getParent(), hub);
    // Far above the overlay at 2 and the bar at 3, and also above the pop-up layers at 10.
    EXPECT_EQ(runner->getLocalZOrder(), 100);

    // The module takes the back key before the hub: it asks to go back to the menu.
    NotificationCounter goBack("ENotify_Finish_GoBackMenu");
    EXPECT_TRUE(backKey());
    EXPECT_EQ(goBack.count, 1);
    // A count of zero shows that the key stopped at the module and did not go on to the hub.
    EXPECT_EQ(activity.countCalls("ExitAD"), 0u);
}

TEST_F(GameLayerTest, ShowingTheShownModuleLeavesItAlone) {
    GameLayer* hub = hubAfterTutorial(MODULE_ID_FOODS);
    ASSERT_NE(hub, nullptr);
    Form* feeding = hub->getCurrentModule();
    // An odd position and a running move serve as marks: a rebuilt form would lose both, and one
    // that was removed and added again could lose its animation.
    feeding->setPosition(7, 7);
    feeding->runAction(eng::MoveBy::create(1.f, eng::Vec2(100, 0)));
    SoundManage::getInstance()->playSound(RES_SOUND_ID_HAIR_TOOL, true, true);
    frames(10);
    const eng::Vec2 before = feeding->getPosition();

    // Both ways of showing a module are tried, since each has to notice that the module is already
    // there.
    hub->showModule(MODULE_ID_FOODS);
    hub->showMainModule(MODULE_ID_FOODS);
    EXPECT_EQ(hub->getCurrentModule(), feeding);
    EXPECT_EQ(feeding->getParent(), hub);
    // No frame has run since the position was taken, so it must match exactly. The check after ten
    // more frames then proves that the move is still running.
    EXPECT_EQ(feeding->getPosition(), before);
    EXPECT_NE(SoundManage::getInstance()->getRememberedHandle(), 0u) << "its sound goes on";
    EXPECT_FALSE(eng::AudioEngine::getInstance()->playingEffects().empty());
    frames(10);
    EXPECT_GT(feeding->getPositionX(), before.x) << "its animation goes on";
}

TEST_F(GameLayerTest, SwitchingBuildsTheNewModuleAndDropsTheOld) {
    GameLayer* hub = hubAfterTutorial(MODULE_ID_FOODS);
    ASSERT_NE(hub, nullptr);
    Form* feeding = hub->getCurrentModule();
    NavMenuForm* nav = hub->getNavMenu();
    UIGuideForm* overlay = hub->getGuideForm();
    SoundManage::getInstance()->playSound(RES_SOUND_ID_HAIR_TOOL, true, true);  // a looping tool sound
    ASSERT_FALSE(eng::AudioEngine::getInstance()->playingEffects().empty());
    // All three pointers are brought up first, so that finding them hidden after the switch means
    // the switch hid them.
    overlay->showClick(eng::Vec2(100, 100));
    overlay->showIndicator(eng::Vec2(200, 100));
    overlay->showSlideGuide(eng::Vec2(100, 100), eng::Vec2(300, 100));

    hub->showModule(MODULE_ID_CLEANING);
    expectShowing(hub, MODULE_ID_CLEANING);
    EXPECT_NE(hub->getCurrentModule(), feeding);
    // Reading the old form here relies on its destruction being put off to the end of the frame.
    // After the frames(1) below the pointer must not be used any more.
    EXPECT_EQ(feeding->getParent(), nullptr) << "the feeding module left the hub";
    EXPECT_TRUE(eng::AudioEngine::getInstance()->playingEffects().empty()) << "its looping sound stopped";
    EXPECT_EQ(SoundManage::getInstance()->getRememberedHandle(), 0u) << "and is forgotten";
    for (eng::Node* pointer : {overlay->getClick(), overlay->getIndicator(), overlay->getHand()}) {
        ASSERT_NE(pointer, nullptr);
        EXPECT_FALSE(pointer->isVisible());
    }
    frames(1);
    EXPECT_EQ(form(WINDOW_ID_MODULE_FOODS_FORM), nullptr) << "destroyed, its slot empty";

    // Race page, cleaning and health put the gift panel back at its place.
    for (int module : {MODULE_ID_HORSE, MODULE_ID_RACE, MODULE_ID_EQUIP, MODULE_ID_HEALTH}) {
        SCOPED_TRACE("module " + std::to_string(module));
        // Moves the gift panel out of mode 0 before each switch, so a later 0 can only come from
        // the switch itself.
        nav->showAdPanelWith(1);
        hub->showModule(module);
        expectShowing(hub, module);
        // Depends on the numeric order of the module ids; renumbering them would change which
        // modules are checked for the panel.
        if (module >= MODULE_ID_RACE) {
            EXPECT_EQ(nav->getAdPanelMode(), 0);
            ASSERT_NE(nav->getAdPanel(), nullptr);
            EXPECT_TRUE(shown(nav->getAdPanel()));
        }
    }

    // Away and back builds a fresh form.
    Form* health = hub->getCurrentModule();
    // No frame runs between the two switches, so the old health form is still in memory and the
    // new one cannot be given the same address. That makes the pointer comparison reliable.
    hub->showModule(MODULE_ID_FOODS);
    hub->showModule(MODULE_ID_HEALTH);
    EXPECT_NE(hub->getCurrentModule(), health);
}

TEST_F(GameLayerTest, ModuleMaySwitchAwayFromInsideItsOwnTouchHandler) {
    GameLayer* hub = hubAfterTutorial(MODULE_ID_FOODS);
    ASSERT_NE(hub, nullptr);
    Form* feeding = hub->getCurrentModule();
    // A button of the module that switches to another module, then goes on using the module,
    // as a demand shortcut does.
    auto* button = eng::ui::Layout::create();
    button->setContentSize(eng::Size(80, 80));
    button->setPosition(eng::Vec2(440, 280));
    button->setTouchEnabled(true);
    bool ran = false;
    button->addTouchEventListener([feeding, &ran](eng::Ref*, eng::ui::Widget::TouchEventType type) {
        // Reacts to the release only; the other touch events of the same tap must not switch as
        // well.
        if (type != eng::ui::Widget::TouchEventType::ENDED) return;
        // The switch takes the module off the hub while the touch on its own button is still being
        // handled. Deleting the form right here would pull the button and this handler from under
        // the running call.
        static_cast<GameLayer*>(feeding->getOwnerForm())->showMainModule(MODULE_ID_HEALTH);
        // Touches the module after the switch on purpose: it must still know its window id but
        // have no parent. The flag also proves that the handler ran to its end.
        ran = feeding->getWindowID() == WINDOW_ID_MODULE_FOODS_FORM && feeding->getParent() == nullptr;
    });
    feeding->addChild(button);
    EXPECT_TRUE(tap(button));
    EXPECT_TRUE(ran);
    expectShowing(hub, MODULE_ID_HEALTH);
    frames(1);
    EXPECT_EQ(form(WINDOW_ID_MODULE_FOODS_FORM), nullptr) << "gone once the frame is over";
}

TEST_F(GameLayerTest, UnknownModuleIdsAreIgnored) {
    GameLayer* hub = hubAfterTutorial(MODULE_ID_EQUIP);
    ASSERT_NE(hub, nullptr);
    Form* equip = hub->getCurrentModule();
    for (int id : {-1, 6, 42}) {
        // An unknown id must leave the form, its place in the hub and the selected tab as they
        // were. Here -1 is just another unknown id, although it is accepted as a start value when
        // the hub is opened.
        hub->showModule(id);
        EXPECT_EQ(hub->getCurrentModule(), equip);
        expectShowing(hub, MODULE_ID_EQUIP);
    }
    // With no main module stored to go back to, the call must change nothing.
    hub->returnMainModule();  // nothing remembered
    expectShowing(hub, MODULE_ID_EQUIP);
    EXPECT_TRUE(log.contains("no module 6"));
}

TEST_F(GameLayerTest, PopLayersBelongToTheHub) {
    GameLayer* hub = hubAfterTutorial(MODULE_ID_HORSE);
    ASSERT_NE(hub, nullptr);
    PlaceholderForm* popup = PlaceholderForm::create(WINDOW_ID_USER_INFO_FORM, "UserInfoForm");
    hub->addPopLayer(popup, GameLayer::kPopLayerZOrder);
    EXPECT_EQ(popup->getParent(), hub);
    EXPECT_EQ(popup->getLocalZOrder(), 10);
    EXPECT_EQ(popup->getOwnerForm(), hub);
    // There is nothing to compare afterwards; the line passes by not crashing.
    hub->addPopLayer(nullptr, 10);  // ignored
}

// The bar on the widest phone design the start-up makes (a 2160 x 1080 screen is 1280 x 640):
// what hugs the left edge keeps its margin, what hugs the right edge keeps its margin, the tabs
// stay centred, and nothing leaves the screen or covers the tabs. The race page shows every
// board.
TEST_F(GameLayerTest, NavigationBarFitsTheWideDesign) {
    // A 2:1 screen keeps the design height of 640, which gives 2 x 640 = 1280 in width.
    const eng::Size wide = GameApplication::designSizeFor(eng::Size(2160, 1080));
    ASSERT_FLOAT_EQ(wide.width, 1280);
    const char* const leftSide[] = {"Panel_UserInfo",   "Img_Lv_Board", "Img_Power_Board", "Img_Cleaning_Board",
                                    "Img_Health_Board", "Img_Home",     "Panel_AdLayout"};
    const char* const rightSide[] = {"Img_Coin_Board", "Img_VideoAd"};
    // Filled by the 960 pass and read by the wide one, so the narrow design has to stay first in
    // the loop.
    std::map<std::string, eng::Rect> authored;
    for (const eng::Size& design : {eng::Size(960, 640), wide}) {
        SCOPED_TRACE(testing::Message() << design.width << "x" << design.height);
        freshSave({1, 2, 3, 4});
        // Has to come after freshSave, which sets the design back to 960 x 640.
        setDesign(design.width, design.height);
        GameLayer* hub = buildHub(MODULE_ID_RACE);
        ASSERT_NE(hub, nullptr);
        eng::Node* bar = hub->getNavMenu()->getRootWidget();
        auto rectOf = [bar](const char* name) {
            eng::ui::Widget* w = find(bar, name);
            // A missing widget fails here and then yields an empty rectangle, so the remaining
            // names are still checked.
            EXPECT_TRUE(shown(w)) << name;
            return w ? GTools::getInstance()->toWorldRect(w) : eng::Rect();
        };
        const eng::Rect screen(0, 0, design.width, design.height);
        const eng::Rect tabs = rectOf("Panel_Nav");
        EXPECT_NEAR(tabs.getMidX(), design.width / 2, 0.5f) << "tabs centred";
        for (const char* name : leftSide) {
            const eng::Rect r = rectOf(name);
            // For an upright rectangle two opposite corners on screen mean that all of it is.
            EXPECT_TRUE(screen.containsPoint(r.origin) && screen.containsPoint(eng::Vec2(r.getMaxX(), r.getMaxY())))
                << name << " on screen";
            EXPECT_FALSE(r.intersectsRect(tabs)) << name << " clear of the tabs";
            if (design.width > 960) {
                // The left margin is compared before the entry is overwritten below, while it
                // still holds the 960 layout.
                EXPECT_NEAR(r.getMinX(), authored[name].getMinX(), 0.5f) << name << " left margin";
            }
            authored[name] = r;
        }
        for (const char* name : rightSide) {
            const eng::Rect r = rectOf(name);
            EXPECT_TRUE(screen.containsPoint(r.origin) && screen.containsPoint(eng::Vec2(r.getMaxX(), r.getMaxY())))
                << name << " on screen";
            EXPECT_FALSE(r.intersectsRect(tabs)) << name << " clear of the tabs";
            if (design.width > 960) {
                // Compares distances from the right edge: a board ending at 940 in the 960 design
                // has a margin of 20 and must end at 1260 in the wide one.
                EXPECT_NEAR(design.width - r.getMaxX(), 960 - authored[name].getMaxX(), 0.5f)
                    << name << " right margin";
            }
            authored[name] = r;
        }
    }
}

}  // namespace
}  // namespace hubtest
