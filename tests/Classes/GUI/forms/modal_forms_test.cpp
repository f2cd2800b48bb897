// Modal forms take every touch of the window: on windows wider (and taller) than the 960 x 640
// points their layouts are drawn for, taps at the corners, the edges and the middle reach
// nothing beneath an open pop-up, panel or overlay. Forms that are not modal stay open to touch.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "Classes/GUI/Home/hub/hub_fixture.h"
#include "Classes/MiniGames/frame/mgframe_fixture.h"
#include "Core/GuideManager.h"
#include "Entity/ItemList.h"
#include "Entity/MapItem.h"
#include "Entity/Player.h"
#include "GUI/AlertDialog.h"
#include "GUI/BuySuccessForm.h"
#include "GUI/Home/GameLayer.h"
#include "GUI/Home/ModuleID.h"
#include "GUI/Home/NavMenuForm.h"
#include "GUI/Race/ModuleRaceMapForm.h"
#include "GUI/Race/RaceGameLayer.h"
#include "GUI/Race/RaceGameOverForm.h"
#include "GUI/Race/RaceLevelRewardForm.h"
#include "GUI/Race/RaceSelectMapForm.h"
#include "GUI/Reward/LevelUpForm.h"
#include "GUI/Reward/LevelUpUnlockItemsForm.h"
#include "GUI/Reward/LoginRewardForm.h"
#include "GUI/Reward/RateDialog.h"
#include "GUI/Reward/RewardForm.h"
#include "GUI/Reward/UnlockItemForm.h"
#include "GUI/Reward/UnlockItemWarningForm.h"
#include "GUI/Reward/UserInfoForm.h"
#include "GUI/Reward/VideoGetGiftForm.h"
#include "GUI/Reward/VideoRewardForm.h"
#include "GUI/Reward/WelldoneForm.h"
#include "GUI/UIGuideDialog.h"
#include "MiniGames/MiniGTools.h"
#include "engine/ui/Layout.h"

namespace {

// The race with its clock open, so a test can run it out.
class ClockRace : public RaceGameLayer {
public:
    // Building takes two steps: init may refuse the track, and then nothing else owns the object
    // yet, so it is deleted here and the caller gets null. On success the autorelease pool takes
    // over the creating reference, so a caller that wants to keep the race must add it to a scene.
    static ClockRace* create(int track) {
        auto* race = new ClockRace();
        if (!race->init(track)) {
            delete race;
            return nullptr;
        }
        race->autorelease();
        return race;
    }
    using RaceGameLayer::_timeLeft;
};

// A window size in points, handed to setDesign. The name ends up in the generated test name, so it
// may hold only letters, digits and underscores and must differ from the other names in the table.
struct Design {
    const char* name;
    float width;
    float height;
};
// 2160 x 1080, 2400 x 1080 and 1024 x 768 frames.
const Design kDesigns[] = {{"1280x640", 1280, 640}, {"1422x640", 1422.2f, 640}, {"960x720", 960, 720}};

// Adds to the hub fixture the stages that forms are opened on (a bare owner, a running race, a
// mini game) and the probe that notices touches a form lets through.
class ModalFormsTest : public hubtest::HubTest {
protected:
    void SetUp() override {
        HubTest::SetUp();
        MiniGTools::purgeInstance();
        // Every test of this class sees an activity that says a video can be played.
        activity.setAnswer("canPlayVideo", JavaValue::ofBool(true));
    }
    void TearDown() override {
        // The director is reset first, so the running scene is given up while the mini-game tools
        // and the base fixture's services still exist.
        eng::Director::getInstance()->reset();
        MiniGTools::purgeInstance();
        HubTest::TearDown();
    }

    // A bare running scene with an opener standing in for the hub.
    Form* bareOwner() {
        eng::Scene* scene = eng::Scene::create();
        runScene(scene);
        // Both switches are off, so the owner takes no part in back key or unlock tips, and its
        // overrides of closeForm and refresh merely count. A pop-up that calls back to its owner
        // therefore changes nothing else on the stage.
        auto* owner = new formstest::ProbeForm(WINDOW_ID_GAME_LOADING_SCENE, false, false);
        owner->init();
        owner->autorelease();
        scene->addChild(owner);
        return owner;
    }
    template <class T>
    T* made(T* form) {
        // Expects an object fresh from new whose init has not run yet; running it here keeps a
        // failed set-up visible as a test failure. Forms whose own create() already does this are
        // not passed through here.
        EXPECT_TRUE(form && form->init());
        form->autorelease();
        return form;
    }
    // A race past its start, in a scene of its own.
    ClockRace* runningRace() {
        // The map item belongs to the shared ItemList, so it is emptied of obstacles before the
        // race is created.
        ItemList::getInstance()->getMapByID(1)->setObstacle({});
        ClockRace* race = ClockRace::create(1);
        EXPECT_NE(race, nullptr);
        eng::Scene* scene = eng::Scene::create();
        scene->addChild(race);
        runScene(scene);
        // The start overlays are gathered first and removed afterwards, because removeFromParent
        // changes the very child list that the loop walks through. An overlay is recognised by the
        // "Img_StartGame" widget somewhere inside it, not by its type.
        std::vector<eng::Node*> overlays;
        for (eng::Node* c : race->getChildren()) {
            if (find(c, "Img_StartGame")) overlays.push_back(c);
        }
        for (eng::Node* c : overlays) c->removeFromParent();
        // With the start overlay gone nothing on screen will start the race, so it is started by
        // hand, and two frames let it take effect.
        race->startGame();
        frames(2);
        return race;
    }
    mgtest::ProbeGame* miniGame() {
        mgtest::ProbeGame* game = mgtest::ProbeGame::create(0);
        eng::Scene* scene = eng::Scene::create();
        scene->addChild(game);
        runScene(scene);
        return game;
    }

    // A window-sized widget right beneath `modal`, above everything else beneath it: whatever
    // touch the modal node lets through lands here first.
    struct Probe {
        eng::ui::Layout* layout = nullptr;
        // Counts BEGAN events only, so one tap adds one, however many further events the same
        // touch produces.
        int touches = 0;
    };
    // Returns nothing because ASSERT_NE can only be used in a void function; the result goes into
    // `probe`. The listener keeps a reference to that probe, so it must stay alive for as long as
    // taps can reach the layout.
    static void putBeneath(eng::Node* modal, Probe& probe) {
        eng::Node* parent = modal->getParent();
        ASSERT_NE(parent, nullptr);
        probe.layout = eng::ui::Layout::create();
        probe.layout->setContentSize(eng::Director::getInstance()->getWinSize());
        // The window's origin is converted into the parent's space, which cancels the parent's own
        // offset. Under an unscaled parent at (100, 40) the layout goes to (-100, -40) and still
        // starts at the window's lower left corner.
        probe.layout->setPosition(parent->convertToNodeSpace(eng::Vec2::ZERO));
        probe.layout->setTouchEnabled(true);
        probe.layout->addTouchEventListener([&probe](eng::Ref*, eng::ui::Widget::TouchEventType type) {
            if (type == eng::ui::Widget::TouchEventType::BEGAN) ++probe.touches;
        });
        // Nodes of equal z are stacked in order of arrival. With the modal at z 10 the layout also
        // enters at 10 and would lie above it; the reorder that follows makes the modal the latest
        // arrival, leaving the layout directly below.
        parent->addChild(probe.layout, modal->getLocalZOrder());
        parent->reorderChild(modal, modal->getLocalZOrder());  // back on top of its z peers
    }
    // The window's corners, the middles of its edges and its centre, half a point inside.
    static std::vector<eng::Vec2> windowPoints() {
        // For a 1280 x 640 window the points run from 0.5 to 1279.5 across and from 0.5 to 639.5
        // up, with the centre at (640, 320). The half point avoids depending on whether the exact
        // border counts as inside.
        const eng::Size win = eng::Director::getInstance()->getWinSize();
        const float l = 0.5f, r = win.width - 0.5f, b = 0.5f, t = win.height - 0.5f;
        const float mx = win.width / 2, my = win.height / 2;
        // The four corners must stay the first four entries: the hub test picks them by index.
        return {{l, b}, {r, b}, {l, t}, {r, t}, {mx, b}, {mx, t}, {l, my}, {r, my}, {mx, my}};
    }
};

// Declared ahead because ModalCase names the fixture in its opener's signature, while the fixture
// in turn declares a table of ModalCase.
class EveryModalForm;

// One modal form, panel or overlay: `open` shows it as the game does and returns its node.
struct ModalCase {
    const char* name;
    // May be called several times within one test, so each call has to set up a new scene and
    // return a new node that is already in it, with a parent for the probe to join.
    std::function<eng::Node*(EveryModalForm&)> open;
};

// The parameter is a pair of indices, first into cases(), then into kDesigns. The two
// using-declarations make bareOwner and made public for shownOnOwner, which is a free function;
// the openers inside cases() are written in a member and reach the protected helpers anyway.
class EveryModalForm : public ModalFormsTest, public ::testing::WithParamInterface<std::tuple<int, int>> {
public:
    static const std::vector<ModalCase>& cases();
    using ModalFormsTest::bareOwner;
    using ModalFormsTest::made;
};

// Gives the lowest level from 2 to 99 that has a reward list with something in it, or 0 if there
// is none.
int levelWithUnlocks() {
    for (int level = 2; level < 100; ++level) {
        if (!ItemList::getInstance()->getLevelReward(level).empty()) return level;
    }
    return 0;
}

// The pop-ups that the hub opens with setOwnerForm and show().
template <class T>
eng::Node* shownOnOwner(EveryModalForm& t) {
    // The owner comes first since bareOwner replaces the running scene. The pop-up must know its
    // owner before show(), which is given no argument here.
    Form* owner = t.bareOwner();
    auto* popup = t.made(new T());
    popup->setOwnerForm(owner);
    popup->show();
    return popup;
}

const std::vector<ModalCase>& EveryModalForm::cases() {
    // Built on the first call and shared from then on. The openers capture nothing and get the
    // fixture as an argument, so one table serves every test. The suite's range is taken from its
    // size, so a new entry is picked up without further changes.
    static const std::vector<ModalCase> table = {
        {"MessageBox",
         [](EveryModalForm& t) -> eng::Node* {
             // Called for the running scene it creates; the box is shown without being handed an
             // owner.
             t.bareOwner();
             AlertDialog* box = AlertDialog::createDialog(3, true, nullptr);
             box->show();
             return box;
         }},
        {"TutorialText",
         [](EveryModalForm& t) -> eng::Node* {
             t.bareOwner();
             UIGuideDialog* guide = UIGuideDialog::create();
             eng::Director::getInstance()->getRunningScene()->addChild(guide, GameLayer::kGuideDialogZOrder);
             guide->startGameGuide(2);  // opens with a text board
             // Game time for the guide to bring up its board before any tap is made.
             hubtest::HubTest::seconds(1.f);
             return guide;
         }},
        {"LoginReward",
         [](EveryModalForm& t) -> eng::Node* {
             Form* owner = t.bareOwner();
             auto* board = t.made(new LoginRewardForm());
             board->setIsGamePlaying(false);
             owner->addChild(board, 10);
             return board;
         }},
        {"LevelUp",
         [](EveryModalForm& t) -> eng::Node* {
             Form* owner = t.bareOwner();
             auto* popup = t.made(new LevelUpForm());
             popup->setOwnerForm(owner);
             popup->show(owner);
             return popup;
         }},
        {"UnlockList",
         [](EveryModalForm& t) -> eng::Node* {
             // The player's level is set before the form is created and initialised, and it is one
             // that has rewards to list.
             Player::getInstance()->setLv(levelWithUnlocks());
             Form* owner = t.bareOwner();
             auto* list = t.made(new LevelUpUnlockItemsForm());
             list->show(owner);
             return list;
         }},
        {"PlayerCard", shownOnOwner<UserInfoForm>},
        {"VideoOffer", shownOnOwner<VideoRewardForm>},
        {"VideoGift", shownOnOwner<VideoGetGiftForm>},
        {"GiftBox",
         [](EveryModalForm& t) -> eng::Node* {
             t.bareOwner();
             RateDialog* box = RateDialog::createRateDialog(nullptr);
             box->show();
             // This is the same dialog as in the RateDialog entry, driven one step further: it
             // settles, its rate button is tapped, and its second state gets time to appear. A
             // missed tap fails the test here, as the wrong state would be examined otherwise.
             hubtest::HubTest::seconds(0.5f);
             EXPECT_TRUE(hubtest::HubTest::tap(hubtest::HubTest::find(box, "Btn_RATE")));
             hubtest::HubTest::seconds(0.5f);  // the box is up in "Panel_Spine"
             return box;
         }},
        {"ItemReceived",
         [](EveryModalForm& t) -> eng::Node* {
             Form* owner = t.bareOwner();
             BuySuccessForm* popup =
                 BuySuccessForm::create("imgs/Common/ui_reward_0.png", eng::ui::TextureResType::LOCAL, 1.f, nullptr, 5);
             owner->addChild(popup, 10);
             return popup;
         }},
        {"RateDialog",
         [](EveryModalForm& t) -> eng::Node* {
             t.bareOwner();
             RateDialog* box = RateDialog::createRateDialog(nullptr);
             box->show();
             return box;
         }},
        {"RewardBoard", shownOnOwner<RewardForm>},
        {"WellDone",
         [](EveryModalForm& t) -> eng::Node* {
             Form* owner = t.bareOwner();
             WelldoneForm* board = WelldoneForm::create();
             owner->addChild(board, 10);
             return board;
         }},
        {"CoinPurchase",
         [](EveryModalForm& t) -> eng::Node* {
             Form* owner = t.bareOwner();
             auto* buy = t.made(new UnlockItemForm());
             buy->setModuleID(MODULE_ID_FOODS);
             buy->setItemID(1);
             owner->addChild(buy, 10);
             return buy;
         }},
        {"LevelWarning",
         [](EveryModalForm& t) -> eng::Node* {
             Form* owner = t.bareOwner();
             auto* warning = t.made(new UnlockItemWarningForm());
             warning->setModuleID(MODULE_ID_FOODS);
             warning->setItemID(2);
             owner->addChild(warning, 10);
             return warning;
         }},
        {"RacePause",
         [](EveryModalForm& t) -> eng::Node* {
             RaceGameLayer* race = t.runningRace();
             race->showPauseLayer(nullptr);
             // The pause layer is returned, not the race, so the probe becomes its sibling and
             // lies between it and whatever the race draws below.
             return race->getPauseLayer();
         }},
        {"RaceRevive",
         [](EveryModalForm& t) -> eng::Node* {
             ClockRace* race = t.runningRace();
             // Shortens the wait: one second is left on the clock, and the 1.6 seconds that follow
             // cover its end plus about 0.6 seconds for the panel's move.
             race->_timeLeft = 1;
             hubtest::HubTest::seconds(1.6f);  // the clock runs out and the offer moves in
             eng::Node* offer = hubtest::HubTest::find(race->getHud(), "Panel_Revive");
             // Finding the panel by name does not prove that it is showing, so its visibility is
             // checked too.
             EXPECT_TRUE(offer && offer->isVisible());
             return offer;
         }},
        {"RaceResult",
         [](EveryModalForm& t) -> eng::Node* {
             Form* owner = t.bareOwner();
             RaceGameOverForm* result = RaceGameOverForm::create();
             // Track, outcome and figures are filled in before the form joins the scene.
             result->setTrackID(1);
             result->setIsSuccess(true);
             result->setDistance(500);
             result->setReward(20);
             result->setExps(5);
             owner->addChild(result, 99);
             return result;
         }},
        {"MapBoard",
         [](EveryModalForm& t) -> eng::Node* {
             Form* owner = t.bareOwner();
             ModuleRaceMapForm* board = ModuleRaceMapForm::create();
             board->setOwnerForm(owner);
             owner->addChild(board, 10);
             return board;
         }},
        {"TrackList",
         [](EveryModalForm& t) -> eng::Node* {
             Form* owner = t.bareOwner();
             auto* list = t.made(new RaceSelectMapForm());
             list->setMapID(1);
             list->setOwnerForm(owner);
             owner->addChild(list, 99);
             return list;
         }},
        {"TrackBonusList",
         [](EveryModalForm& t) -> eng::Node* {
             Form* owner = t.bareOwner();
             auto* list = t.made(new RaceLevelRewardForm());
             list->setOwnerForm(owner);
             owner->addChild(list, 99);
             return list;
         }},
        {"MiniGamePause",
         [](EveryModalForm& t) -> eng::Node* {
             mgtest::ProbeGame* game = t.miniGame();
             game->showPausePanel();
             return game->getPausePanel();
         }},
        {"MiniGameOver",
         [](EveryModalForm& t) -> eng::Node* {
             mgtest::ProbeGame* game = t.miniGame();
             game->showGameOverPanel();
             return game->getGameOverPanel();
         }},
    };
    return table;
}

TEST_P(EveryModalForm, TapsAtTheWindowsCornersEdgesAndMiddleReachNothingBeneath) {
    const ModalCase& c = cases()[static_cast<size_t>(std::get<0>(GetParam()))];
    const Design& d = kDesigns[std::get<1>(GetParam())];
    // The base set-up has already made a window of another size. It is dropped and replaced before
    // the form is opened, so that the form is laid out for the size under test.
    eng::Director::getInstance()->reset();
    setDesign(d.width, d.height);

    eng::Node* modal = c.open(*this);
    ASSERT_NE(modal, nullptr);
    Probe probe;
    putBeneath(modal, probe);
    for (const eng::Vec2& p : windowPoints()) {
        SCOPED_TRACE(testing::Message() << "tap at " << p.x << "," << p.y);
        if (!modal->isRunning()) {  // the last tap closed it (a tap anywhere closes some)
            // Opening again builds a whole new scene, so the new node needs a probe layout of its
            // own; the counter in `probe` carries on.
            modal = c.open(*this);
            ASSERT_NE(modal, nullptr);
            putBeneath(modal, probe);
        }
        eng::Director::getInstance()->getEventDispatcher()->tapAt(p);
        EXPECT_EQ(probe.touches, 0);
        // Cleared after every tap, so a touch that gets through is reported for its own point and
        // not again for the points after it.
        probe.touches = 0;
    }
}

// The hub, each of its modules, the navigation bar and the tutorial forms (the tutorial not
// running) are not modal: taps on open ground, such as the window's corners, reach what is
// beneath them.
TEST_F(ModalFormsTest, TheHubItsModulesAndTheBarLeaveOpenGroundToWhatIsBeneath) {
    for (int module = MODULE_ID_HORSE; module <= MODULE_ID_HEALTH; ++module) {
        SCOPED_TRACE(testing::Message() << "module " << module);
        // Each module starts from a new save and a new scene, so nothing done in the previous
        // round carries over.
        freshSave({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
        setDesign(1422.2f, 640);
        runScene(GameLayer::scene(module));
        seconds(1.f);
        GameLayer* hub = form<GameLayer>(WINDOW_ID_GAME_LAYER);
        ASSERT_NE(hub, nullptr);
        for (Form* f : std::vector<Form*>{hub, hub->getNavMenu(), hub->getCurrentModule(),
                                          form(WINDOW_ID_UI_GUIDE_FORM), form(WINDOW_ID_UI_GUIDE_DIALOG)}) {
            ASSERT_NE(f, nullptr);
            EXPECT_FALSE(f->isModal()) << f->getWindowID();
        }
        Probe probe;
        // The probe lies below the whole hub, so a touch has to pass the hub and everything on it
        // to be counted.
        putBeneath(hub, probe);
        const std::vector<eng::Vec2> points = windowPoints();
        for (size_t corner = 0; corner < 4; ++corner) {
            eng::Director::getInstance()->getEventDispatcher()->tapAt(points[corner]);
            // Exactly one touch is expected: zero would mean that something above swallowed the
            // tap.
            EXPECT_EQ(probe.touches, 1) << "corner " << corner;
            probe.touches = 0;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(AtWideAndTallWindows, EveryModalForm,
                         ::testing::Combine(::testing::Range(0, static_cast<int>(EveryModalForm::cases().size())),
                                            ::testing::Range(0, static_cast<int>(std::size(kDesigns)))),
                         [](const ::testing::TestParamInfo<std::tuple<int, int>>& info) {
                             // Joins both names, giving for instance "MessageBox_1280x640", so a
                             // failure tells the form and the window at once.
                             return std::string(EveryModalForm::cases()[std::get<0>(info.param)].name) + "_" +
                                    kDesigns[std::get<1>(info.param)].name;
                         });

}  // namespace
