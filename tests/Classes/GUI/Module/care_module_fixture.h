#pragma once
// Set-up of the care module tests: the hub fixture (fresh services, first-run save, fixed
// clock), the hub's tutorial steps 1 to 4 finished so that no tutorial runs, and a real care hub
// in the running scene. A module under test is built as the hub builds it (constructor, init,
// the hub as owner, z order 1) next to the hub's own module.

#include <cstdlib>
#include <string>

#include "Classes/GUI/Home/hub/hub_fixture.h"
#include "Core/GuideManager.h"
#include "Entity/HorseData.h"
#include "Entity/ItemList.h"
#include "Entity/Player.h"
#include "GUI/Home/GameLayer.h"
#include "GUI/Home/RoleArmature.h"
#include "GUI/Module/ModuleForm.h"
#include "engine/base/UserDefault.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"

namespace moduletest {

class ModuleTest : public hubtest::HubTest {
protected:
    // The design width of the window; wider than 960 puts the right-pinned menus outside the
    // pop-ups' 960-wide panels.
    virtual float designWidth() const { return 960.f; }

    void SetUp() override {
        HubTest::SetUp();
        if (designWidth() != 960.f) setDesign(designWidth(), 640.f);
        std::srand(7);
        for (int step = GameLayer::kFirstGuideStep; step <= GameLayer::kLastGuideStep; ++step) {
            GuideManager::getInstance()->finishGuideStep(step);
        }
        // The hub's own module is the race page, which no test here opens itself.
        runScene(GameLayer::scene(3));
        hub = form<GameLayer>(WINDOW_ID_GAME_LAYER);
        ASSERT_NE(hub, nullptr);
    }

    template <class M>
    M* openModule() {
        auto* module = new M();
        EXPECT_TRUE(module->init());
        module->autorelease();
        module->setOwnerForm(hub);
        hub->addChild(module, GameLayer::kModuleZOrder);
        frames(1);
        return module;
    }

    // A new hub on the tables of `fixtureArea` (tests/fixtures/gui) in front of the assets. The
    // old hub's scene goes first: its horse bodies hold records of the tables being replaced.
    void restartHubWith(const std::string& fixtureArea) {
        eng::Director::getInstance()->replaceScene(eng::Scene::create());
        frames(1);
        hub = nullptr;
        useFixtureInFront(fixtureArea);
        datatest::dropDataSingletons();
        eng::Director::getInstance()->replaceScene(GameLayer::scene(3));
        frames(1);
        hub = form<GameLayer>(WINDOW_ID_GAME_LAYER);
        ASSERT_NE(hub, nullptr);
    }

    static eng::UserDefault* store() { return eng::UserDefault::getInstance(); }
    static HorseData* horse() { return Player::getInstance()->getHorseData(); }
    static void setPower(int power) {
        horse()->setPowerValue(power);
        Player::getInstance()->save();
    }
    // The horse's saved demand, shown on the bubble when it next asks.
    static void saveDemand(int type, int id) {
        char text[32];
        snprintf(text, sizeof(text), "{%d,%d}", type, id);
        store()->setStringForKey("Enum_SaveID_Horse1_Demand", text);
    }
    static std::string textOf(eng::Node* root, const std::string& name) {
        auto* text = dynamic_cast<eng::ui::Text*>(find(root, name));
        return text ? text->getString() : "<none>";
    }
    bool logged(const std::string& part) const { return log.contains(part); }
    // Touch down and up on `node`'s centre.
    static void press(eng::Node* node) {
        auto* d = eng::Director::getInstance()->getEventDispatcher();
        d->dispatchTouchBeganAt(0, centreOf(node));
        frames(1);
        d->dispatchTouchEndedAt(0, centreOf(node));
    }

    GameLayer* hub = nullptr;
};

}  // namespace moduletest
