#pragma once
// Set-up of the cleaning, health, hoof and nose screen tests: the care hub (tutorial steps 1
// to 4 finished) with a care screen of ours added the way the hub adds its modules, the
// repo's assets, a fixed random seed, and helpers that drag tools and tap like a player.

#include <cstdlib>
#include <string>
#include <vector>

#include "Classes/GUI/Home/hub/hub_fixture.h"
#include "Entity/HorseData.h"
#include "Entity/Player.h"
#include "GUI/Home/GameLayer.h"
#include "GUI/Item/ItemWidget.h"
#include "GUI/Module/ModuleHealthFootForm.h"
#include "GUI/Module/ModuleHealthNoseForm.h"
#include "engine/base/NotificationCenter.h"
#include "engine/input/EventDispatcher.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/ImageView.h"

namespace curetest {

using hubtest::HubTest;

class CureTest : public HubTest {
protected:
    void SetUp() override {
        HubTest::SetUp();
        eng::LayoutReader::purgeCache();
        std::srand(11);
        for (int step : {1, 2, 3, 4}) GuideManager::getInstance()->finishGuideStep(step);
        // Every care value full unless a test says otherwise.
        setCare(25, 25);
    }

    static HorseData* horse() { return Player::getInstance()->getHorseData(); }
    static Player* player() { return Player::getInstance(); }
    // Sets all four cleaning and all four health values and saves.
    static void setCare(int cleaning, int health) {
        HorseData* h = horse();
        h->setCleaningValue1(cleaning);
        h->setCleaningValue2(cleaning);
        h->setCleaningValue3(cleaning);
        h->setCleaningValue4(cleaning);
        h->setHealthValue1(health);
        h->setHealthValue2(health);
        h->setHealthValue3(health);
        h->setHealthValue4(health);
        player()->save();
    }
    // The hub, opened on `module` (its stand-in module stays underneath and takes no touch).
    GameLayer* openHub(int module) {
        runScene(GameLayer::scene(module));
        hub = form<GameLayer>(WINDOW_ID_GAME_LAYER);
        return hub;
    }
    // Builds `T` as the hub builds a module: constructor, init, owner, z 1.
    template <class T>
    T* addModule(int module) {
        openHub(module);
        auto* m = new T();
        EXPECT_TRUE(m->init());
        m->autorelease();
        m->setOwnerForm(hub);
        hub->addChild(m, GameLayer::kModuleZOrder);
        frames(1);
        return m;
    }

    // ---- input ----
    static eng::EventDispatcher* input() { return eng::Director::getInstance()->getEventDispatcher(); }
    static eng::Vec2 worldOf(eng::Node* node) { return GTools::getInstance()->toWorldPoint(node); }
    // Takes the tool's handle, nudges it, then moves it straight onto `to` in one move (so it
    // passes over nothing on the way) and lets go (unless `keepHeld`).
    static void drag(ItemWidget* tool, const eng::Vec2& to, bool keepHeld = false) {
        ASSERT_NE(tool, nullptr);
        const eng::Vec2 from = worldOf(tool->getPlaceholder());
        input()->dispatchTouchBeganAt(0, from);
        frames(1);
        input()->dispatchTouchMovedAt(0, from + eng::Vec2(-4, 0));
        frames(1);
        input()->dispatchTouchMovedAt(0, to);
        frames(1);
        if (!keepHeld) {
            input()->dispatchTouchEndedAt(0, to);
            frames(1);
        }
    }
    // Rubs back and forth over `to` `passes` more times while held, then lets go.
    static void rub(const eng::Vec2& to, int passes) {
        for (int i = 0; i < passes; ++i) {
            input()->dispatchTouchMovedAt(0, to + eng::Vec2(i % 2 ? 6.f : -6.f, 0));
            frames(1);
        }
        input()->dispatchTouchEndedAt(0, to);
        frames(1);
    }
    static void tapAt(const eng::Vec2& p, int touchId = 3) {
        input()->dispatchTouchBeganAt(touchId, p);
        frames(2);
        input()->dispatchTouchEndedAt(touchId, p);
        frames(1);
    }
    // A stroke drawn for 0.3 s from `p`, for the tools that take drawn paths as blows.
    static void strokeAt(const eng::Vec2& p, int touchId = 3) {
        input()->dispatchTouchBeganAt(touchId, p);
        for (int i = 1; i <= 18; ++i) {
            frames(1);
            input()->dispatchTouchMovedAt(touchId, p + eng::Vec2(0, -6.f * i));
        }
        input()->dispatchTouchEndedAt(touchId, p + eng::Vec2(0, -108.f));
        frames(1);
    }
    // ---- sub-screens ----
    // A clear spot for the taps a waiting tool counts as blows.
    static eng::Vec2 blowPoint() { return eng::Vec2(600, 100); }
    // A blow of the pliers: a tap, then the time their hit animation takes.
    static void blow() {
        tapAt(blowPoint());
        seconds(0.3f);
    }
    // Pulls the nails still in place: waits until the pliers are usable, drags them onto the
    // nail and gives two blows; then waits for the nail to come out.
    static void pullNails(ModuleHealthFootForm* hoof) {
        for (eng::ui::Widget* nail : hoof->getNailTargets()) {
            if (nail->getTag() < 1) continue;
            seconds(1.1f);
            drag(hoof->getPliersTool(), worldOf(nail));
            seconds(0.7f);  // the fly onto the nail and the arrival animation
            blow();
            blow();
        }
    }
    // Taps every live monster while it shows, for up to `maxSeconds`; returns the kills.
    static int killMonsters(ModuleHealthNoseForm* nose, int wanted, float maxSeconds = 12.f) {
        int kills = 0;
        for (int f = 0; f < static_cast<int>(maxSeconds * 60) && kills < wanted; ++f) {
            for (eng::ui::Widget* monster : std::vector<eng::ui::Widget*>(nose->getMonsters())) {
                if (kills >= wanted) break;
                if (monster->getTag() < 1 || monster->getScale() < 0.9f) continue;
                input()->dispatchTouchBeganAt(4, worldOf(monster));
                input()->dispatchTouchEndedAt(4, worldOf(monster));
                if (monster->getTag() == 0) ++kills;
            }
            frames(1);
        }
        return kills;
    }

    // Counts "ENotify_Refresh" posts.
    struct RefreshCounter : servicestest::ServicesTest::NotificationCounter {
        RefreshCounter() : NotificationCounter("ENotify_Refresh") {}
    };

    GameLayer* hub = nullptr;
};

}  // namespace curetest
