// The sample tutorial played through with touches, from each save that leads into it: a player
// who taps every text board and every target the hand points at. Every target item of the
// sample config/Guide.json must be reached with its target registered by a screen; one no
// screen registers would hold the hub until the runner gives up.

#include "hub_fixture.h"

#include <algorithm>
#include <set>
#include <sstream>

#include "Entity/GuideItem.h"
#include "Entity/HorseData.h"
#include "Entity/ItemList.h"
#include "Entity/Player.h"
#include "GUI/BuySuccessForm.h"
#include "GUI/Home/GameLayer.h"
#include "GUI/Module/ModuleForm.h"
#include "GUI/UIGuideDialog.h"
#include "engine/base/UserDefault.h"

namespace hubtest {
namespace {

class TutorialWalkTest : public HubTest {
protected:
    struct Walk {
        std::string name;
        std::vector<int> items;  // in the order they came
        std::set<int> targeted;  // target items shown with a registered target
        std::string end;
    };

    static void setCare(int power, int cleaning, int health) {
        HorseData* horse = Player::getInstance()->getHorseData();
        horse->setPowerValue(power);
        horse->setCleaningValue1(cleaning);
        horse->setCleaningValue2(cleaning);
        horse->setCleaningValue3(cleaning);
        horse->setCleaningValue4(cleaning);
        horse->setHealthValue1(health);
        horse->setHealthValue2(health);
        horse->setHealthValue3(health);
        horse->setHealthValue4(health);
        Player::getInstance()->save();
    }
    static GameLayer* openHub(int module) {
        runScene(GameLayer::scene(module));
        return form<GameLayer>(WINDOW_ID_GAME_LAYER);
    }
    static bool tapAt(const eng::Vec2& p) { return eng::Director::getInstance()->getEventDispatcher()->tapAt(p); }

    // Plays the running tutorial until the runner is off or gone (the hub left) or an item
    // holds for 10 s.
    static Walk walk(const std::string& name) {
        Walk w{name, {}, {}, "time out"};
        const eng::Size win = eng::Director::getInstance()->getWinSize();
        int shownID = -1;
        int framesOnItem = 0;
        int pause = 0;  // frames to let a tap take effect before the next one
        for (int f = 0; f < 240 * 60; ++f) {
            auto* runner = form<UIGuideDialog>(WINDOW_ID_UI_GUIDE_DIALOG);
            if (!runner || !runner->isGuideEnable()) {
                w.end = runner ? "runner off" : "hub left";
                return w;
            }
            GuideItem* item = runner->getGuideStepItem();
            const int id = item ? item->getItemID() : 0;
            if (id != shownID) {
                shownID = id;
                framesOnItem = 0;
                if (id) w.items.push_back(id);
            }
            if (++framesOnItem > 10 * 60) {
                w.end = "held on item " + std::to_string(id);
                return w;
            }
            if (pause > 0) {
                --pause;
            } else if (item && !runner->isBusy()) {
                const eng::Rect& target = runner->getCurrentRect();
                switch (item->getGuideType()) {
                    case GUIDE_TYPE_TEXT:
                        if (!runner->isTextLocked()) {
                            tapAt(eng::Vec2(win.width / 2, win.height / 2));
                            pause = 30;
                        }
                        break;
                    case GUIDE_TYPE_HAND:
                        if (!target.equals(eng::Rect::ZERO)) {
                            w.targeted.insert(id);
                            tapAt(eng::Vec2(target.getMidX(), target.getMidY()));
                            pause = 30;
                        }
                        break;
                    default:
                        // Nothing points anywhere: a screen moves on by itself, a gift pop-up
                        // waits for its tap, or the player is to open a care module's menu.
                        if (form(WINDOW_ID_BUY_SUCCESS_FORM)) {
                            tapAt(eng::Vec2(win.width / 2, win.height / 2));
                            pause = 30;
                        } else if (framesOnItem > 2 * 60) {
                            tapFirstMenuButton();
                            pause = 120;
                        }
                        break;
                }
            }
            frames(1);
        }
        return w;
    }

    static void tapFirstMenuButton() {
        auto* hub = form<GameLayer>(WINDOW_ID_GAME_LAYER);
        auto* module = hub ? dynamic_cast<ModuleForm*>(hub->getCurrentModule()) : nullptr;
        if (module && !module->getClassButtons().empty()) tap(module->getClassButtons().front());
    }

    // The race page's map board, then its first map: with the horse below a cost, the warning
    // and its tutorial step.
    static void tapFirstMap(GameLayer* hub) {
        ASSERT_NE(hub, nullptr);
        ASSERT_TRUE(tap(find(hub->getCurrentModule(), "Panel_Map")));
        seconds(1.0f);
        Form* board = form(WINDOW_ID_MODULE_RACE_MAP_FORM);
        ASSERT_NE(board, nullptr);
        ASSERT_TRUE(tap(find(board, "Panel_Map_1")));
        seconds(0.1f);
    }

    static std::string describe(const std::vector<Walk>& walks) {
        std::ostringstream out;
        for (const Walk& w : walks) {
            out << "\n  " << w.name << ": " << w.end << "; items";
            for (int id : w.items) out << " " << id;
        }
        return out.str();
    }
};

TEST_F(TutorialWalkTest, EveryTargetItemIsRegisteredByTheScreenItPointsAt) {
    std::vector<Walk> walks;

    // Steps 1 to 4, each from the save that starts it on entering the hub; they chain on
    // until the first race starts.
    const std::initializer_list<int> finishedBefore[] = {{}, {1}, {1, 2}, {1, 2, 3}};
    for (size_t i = 0; i < 4; ++i) {
        freshSave(finishedBefore[i]);
        ASSERT_NE(openHub(-1), nullptr);
        walks.push_back(walk("hub entry, step " + std::to_string(i + 1)));
    }

    // Steps 8 and 11 on the race page after the first race.
    freshSave({1, 2, 3, 4});
    eng::UserDefault::getInstance()->setIntegerForKey("Enum_SaveID_PassTrack", 0);
    ASSERT_NE(openHub(MODULE_ID_RACE), nullptr);
    walks.push_back(walk("after the first race"));

    // Steps 5, 6 and 7: the race map's warnings about a tired, dirty or hurt horse.
    struct Warning {
        const char* name;
        int power, cleaning, health;
    };
    for (const Warning& c :
         {Warning{"tired horse", 0, 25, 25}, Warning{"dirty horse", 100, 0, 25}, Warning{"hurt horse", 100, 25, 0}}) {
        freshSave({1, 2, 3, 4, 8, 11});
        setCare(c.power, c.cleaning, c.health);
        tapFirstMap(openHub(MODULE_ID_RACE));
        walks.push_back(walk(c.name));
    }

    std::set<int> reached;
    for (const Walk& w : walks) reached.insert(w.targeted.begin(), w.targeted.end());
    std::vector<int> missing;
    for (GuideItem* item : GuideManager::getInstance()->getGuideItems()) {
        if (item->getGuideType() == GUIDE_TYPE_HAND && !reached.count(item->getItemID())) {
            missing.push_back(item->getItemID());
        }
    }
    ASSERT_FALSE(GuideManager::getInstance()->getGuideItems().empty());
    EXPECT_TRUE(missing.empty()) << "target items no screen registered:" << [&] {
        std::string s;
        for (int id : missing) s += " " + std::to_string(id);
        return s;
    }() << describe(walks);
    EXPECT_FALSE(log.contains("no screen registered")) << describe(walks);
}

}  // namespace
}  // namespace hubtest
