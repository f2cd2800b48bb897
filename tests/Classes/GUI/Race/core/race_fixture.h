#pragma once
// Shared set-up of the race tests: the horse-body fixture (running scene, sample assets,
// first-run save) plus a recording activity, a seeded rand(), and a probe race layer that lets
// a test set the race's state and place pooled objects where it wants them.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "Classes/GUI/Home/horse/horse_fixture.h"
#include "Core/JavaActivity.h"
#include "Entity/HorseItem.h"
#include "Entity/MapItem.h"
#include "Entity/MapTrack.h"
#include "Entity/ObstacleItem.h"
#include "GUI/Race/ObjectCache.h"
#include "GUI/Race/Obstacle.h"
#include "GUI/Race/RaceGameLayer.h"
#include "GUI/Race/RaceGameOverForm.h"
#include "engine/2d/ProgressTimer.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/TextBMFont.h"

namespace racetest {

// The race with its state open to the tests.
class RaceProbe : public RaceGameLayer {
public:
    static RaceProbe* create(int trackId) {
        auto* layer = new RaceProbe();
        if (!layer->init(trackId)) {
            delete layer;
            return nullptr;
        }
        layer->autorelease();
        return layer;
    }
    using RaceGameLayer::_coinCount;
    using RaceGameLayer::_distance;
    using RaceGameLayer::_energy;
    using RaceGameLayer::_guideStep;
    using RaceGameLayer::_levelDataIndex;
    using RaceGameLayer::_passedCount;
    using RaceGameLayer::_segmentLayouts;
    using RaceGameLayer::_segmentsByClass;
    using RaceGameLayer::_spawnCount;
    using RaceGameLayer::_speed;
    using RaceGameLayer::_timeLeft;

    // A pooled object of the type and id live on the object layer, placed so that its world
    // position is `world`.
    eng::Node* place(ObjectType type, int id, const eng::Vec2& world) {
        eng::Node* node = ObjectCache::getInstance()->getObject(type, id);
        const eng::Vec2 local = _objectLayer->convertToNodeSpace(world);
        addLive(type == OBJECT_TYPE_COIN ? _coinList : _obstacleList, node, local, type == OBJECT_TYPE_COIN ? 1 : 0);
        if (auto* o = dynamic_cast<Obstacle*>(node)) o->playStandAnimation();
        return node;
    }
    // Places an obstacle so that its hit area's centre lies at `world`.
    eng::Node* placeObstacle(int id, const eng::Vec2& world) {
        auto* o = static_cast<Obstacle*>(place(OBJECT_TYPE_OBSTACLE, id, world));
        eng::Node* block = o->getCollisionBlock();
        if (block) {
            eng::Rect r = GTools::getInstance()->toWorldRect(block);
            o->setPosition(o->getPosition() + (world - eng::Vec2(r.getMidX(), r.getMidY())));
        }
        return o;
    }
};

class RaceTest : public horsetest::HorseTest {
protected:
    void SetUp() override {
        HorseTest::SetUp();
        JavaActivity::install(&activity);
        activity.setAnswer("canPlayVideo", JavaValue::ofBool(false));
        srand(7);
    }
    void TearDown() override {
        race = nullptr;
        JavaActivity::install(nullptr);
        HorseTest::TearDown();
        ObjectCache::purgeObjectCache();
    }

    // The selected horse's max speed (nothing is fitted after the first run).
    void setMaxSpeed(int speed) { Player::getInstance()->getHorseData()->getHorseItem()->setSpeed(speed); }

    // A race on the track added to the running scene (not started).
    RaceProbe* addRace(int trackId) {
        race = RaceProbe::create(trackId);
        if (race) scene->addChild(race);
        frames(1);
        return race;
    }
    // A race past its start overlay and countdown, running from this frame on.
    RaceProbe* startRace(int trackId) {
        if (!addRace(trackId)) return nullptr;
        // As the start button would: the overlay goes, then the race starts (the countdown
        // is skipped).
        std::vector<eng::Node*> overlays;
        for (eng::Node* c : race->getChildren()) {
            if (eng::ui::Helper::seekWidgetByName(c, "Img_StartGame")) overlays.push_back(c);
        }
        for (eng::Node* c : overlays) c->removeFromParent();
        race->startGame();
        return race;
    }
    // Where the horse's collider blocks are, in world space.
    eng::Vec2 horseHitPoint() const {
        eng::Rect r = GTools::getInstance()->toWorldRect(race->getHorse()->getColliderBlocks().front());
        return eng::Vec2(r.getMidX(), r.getMidY());
    }
    eng::ui::Widget* hud(const std::string& name) const {
        return eng::ui::Helper::seekWidgetByName(race->getHud(), name);
    }
    static std::string textOf(eng::Node* node) {
        if (auto* t = dynamic_cast<eng::ui::Text*>(node)) return t->getString();
        if (auto* b = dynamic_cast<eng::ui::TextBMFont*>(node)) return b->getString();
        if (auto* a = dynamic_cast<eng::ui::TextAtlas*>(node)) return a->getString();
        return "<no text>";
    }
    RaceGameOverForm* resultForm() const {
        for (eng::Node* child : race->getChildren()) {
            if (auto* f = dynamic_cast<RaceGameOverForm*>(child)) return f;
        }
        return nullptr;
    }
    int resultForms() const {
        int n = 0;
        for (eng::Node* child : race->getChildren()) n += dynamic_cast<RaceGameOverForm*>(child) ? 1 : 0;
        return n;
    }
    bool tapScreen() { return engtest::director()->getEventDispatcher()->tapAt(eng::Vec2(600, 400)); }

    RecordingActivity activity;
    RaceProbe* race = nullptr;
};

}  // namespace racetest
