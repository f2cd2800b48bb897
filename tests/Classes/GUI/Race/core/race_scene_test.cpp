// The race screen frame by frame: the start sequence, speed ramps, the scrolling world, the
// HUD, segment choice and lay-out, road boards and despawning.

#include <gtest/gtest.h>

#include <map>

#include "Classes/GUI/Race/core/race_fixture.h"
#include "Entity/MapObjectItem.h"
#include "engine/2d/Scene.h"
#include "engine/ui/Layout.h"

namespace {

using racetest::RaceTest;
using RaceScene = RaceTest;

// Runs the real start path, which startRace in the fixture skips: tap, overlay removal, countdown,
// then state 1. The tick must not be scheduled before that, or the clock would run during the
// countdown.
TEST_F(RaceScene, StartButtonThenCountdownThenRace) {
    setMaxSpeed(60);
    ASSERT_NE(addRace(1), nullptr);
    EXPECT_EQ(race->getGameState(), 0);
    EXPECT_FALSE(race->isScheduled("tick"));
    eng::Node* guide = nullptr;
    for (eng::Node* c : race->getChildren()) {
        if (eng::ui::Helper::seekWidgetByName(c, "Img_StartGame")) guide = c;
    }
    ASSERT_NE(guide, nullptr);
    // Removing the overlay from the race drops the parent's reference, so this one keeps the node
    // valid for the getParent check.
    eng::RefPtr<eng::Node> keep(guide);
    clearSounds();
    ASSERT_TRUE(tap(eng::ui::Helper::seekWidgetByName(guide, "Img_StartGame")));
    frames(31);
    EXPECT_EQ(guide->getParent(), nullptr);  // overlay gone, countdown playing
    // 31 + 175 = 206 frames after the tap the race still waits, and by frame 216 it runs. A change
    // to the overlay's or the countdown's length shifts this window.
    frames(175);
    EXPECT_EQ(race->getGameState(), 0);
    frames(10);
    EXPECT_EQ(race->getGameState(), 1);
    EXPECT_EQ(timesPlayed(351), 3);
    EXPECT_EQ(animationOn(race->getHorse()), "run");
    EXPECT_EQ(race->getTimeLeft(), 60);
}

// Max speed 60 means 6 pixels per frame, a tenth of the horse's figure. The ramp takes 3 s at 60
// frames a second, or 180 frames, plus the first frame that keeps speed 0, hence about 181.
TEST_F(RaceScene, RampToFullSpeedThenWholeFramesOfScrolling) {
    setMaxSpeed(60);
    ASSERT_NE(startRace(1), nullptr);
    frames(1);  // the first frame of the ramp keeps the start speed
    EXPECT_FLOAT_EQ(race->getSpeed(), 0.f);
    EXPECT_EQ(race->getDistance(), 0);
    int reached = 0;
    for (int f = 2; f < 200 && !reached; ++f) {
        frames(1);
        // This is checked before the speed is read, so it also covers the frame that reaches 6.
        // The mark appears one frame later.
        EXPECT_FALSE(hud("Img_Max")->isVisible());
        if (race->getSpeed() >= 6.f) reached = f;
    }
    EXPECT_NEAR(reached, 181, 1);  // 3 s of ramp
    frames(1);
    EXPECT_FLOAT_EQ(race->getSpeed(), 6.f);
    EXPECT_TRUE(hud("Img_Max")->isVisible());
    EXPECT_EQ(textOf(hud("Text_Speed")), "60");

    const float road = race->getRoad(0)->getPositionX();
    const float mountain = race->getMountain(0)->getPositionX();
    const float mask = race->getRoadMask(0)->getPositionX();
    const float layer = race->getObjectLayer()->getPositionX();
    const int distance = race->getDistance();
    frames(1);
    // At speed 6 the road and the object layer move 6, the mountains a third of that and the road
    // mask double. Road and objects must move alike, or obstacles would slide over the ground.
    EXPECT_FLOAT_EQ(race->getRoad(0)->getPositionX(), road - 6.f);
    EXPECT_FLOAT_EQ(race->getMountain(0)->getPositionX(), mountain - 2.f);
    EXPECT_FLOAT_EQ(race->getRoadMask(0)->getPositionX(), mask - 12.f);
    EXPECT_FLOAT_EQ(race->getObjectLayer()->getPositionX(), layer - 6.f);
    EXPECT_EQ(race->getDistance(), distance + 6);
}

TEST_F(RaceScene, BackgroundPairsWrapBehindEachOther) {
    setMaxSpeed(60);
    ASSERT_NE(startRace(1), nullptr);
    eng::Node* first = race->getRoad(0);
    eng::Node* second = race->getRoad(1);
    // Narrow pieces make the wrap come after a few frames, since a piece wraps once it has moved
    // left by its own width.
    first->setContentSize(eng::Size(100, 50));
    second->setContentSize(eng::Size(100, 50));
    first->setPositionX(0);
    second->setPositionX(100);
    race->_speed = 6;
    race->decreaseSpeed(3, 1.f);  // hold at full speed
    frames(16);
    // 16 frames of 6 pixels give -96, still short of the width of 100.
    EXPECT_FLOAT_EQ(first->getPositionX(), -96.f);
    frames(1);  // -102: behind the second one
    EXPECT_FLOAT_EQ(second->getPositionX(), -2.f);
    // The wrapped piece is placed by its partner: -2 + 100 = 98. This keeps the overshoot of 2
    // pixels, so no gap opens between the two.
    EXPECT_FLOAT_EQ(first->getPositionX(), 98.f);
    frames(17);
    // After 17 more frames the first piece is at 98 - 102 = -4 and the second has passed -100, so
    // it goes to -4 + 100 = 96.
    EXPECT_FLOAT_EQ(second->getPositionX(), 96.f);
    EXPECT_FLOAT_EQ(first->getPositionX(), -4.f);
}

// Distance takes the whole part of the speed in each frame and does not carry the rest over. At
// 4.5, ten frames scroll 45 pixels but add 40, and at 0.5 they scroll 5 and add nothing.
TEST_F(RaceScene, FractionsOfSpeedScrollButAddNoDistance) {
    struct Case {
        int maxSpeed;
        float layerPerFrame;
        int distancePerFrame;
    } cases[] = {{45, 4.5f, 4}, {5, 0.5f, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maxSpeed);
        setMaxSpeed(c.maxSpeed);
        ASSERT_NE(startRace(1), nullptr);
        // 200 frames are enough to get past the ramp of about 181.
        frames(200);
        ASSERT_FLOAT_EQ(race->getSpeed(), c.layerPerFrame);
        const float layer = race->getObjectLayer()->getPositionX();
        const int distance = race->getDistance();
        frames(10);
        EXPECT_NEAR(race->getObjectLayer()->getPositionX(), layer - 10 * c.layerPerFrame, 1e-3);
        EXPECT_EQ(race->getDistance(), distance + 10 * c.distancePerFrame);
        // The race leaves the scene before the next case adds its own, so two races never run side
        // by side.
        race->removeFromParent();
        frames(1);
    }
}

TEST_F(RaceScene, TargetBoardsByLevelType) {
    ASSERT_NE(startRace(1), nullptr);  // a distance track, target 360
    // One metre is 22 pixels and part metres are dropped: 2727 / 22 is 123.95, shown as 123m.
    race->_distance = 22 * 123 + 21;
    // refresh rewrites the HUD from the fields without running a frame, so the values set by hand
    // are shown unchanged.
    race->refresh();
    EXPECT_FALSE(hud("Img_Target_Board_1")->isVisible());
    EXPECT_TRUE(hud("Img_Target_Board_2")->isVisible());
    EXPECT_EQ(textOf(hud("Text_Target_21")), "123m");
    EXPECT_EQ(textOf(hud("Text_Target_22")), "360m");
    // Seconds are padded to two digits: 65 is 1 minute and 5 seconds, written 1:05s.
    race->_timeLeft = 65;
    race->refresh();
    EXPECT_EQ(textOf(hud("Text_Time")), "1:05s");
    race->removeFromParent();
    frames(1);

    ASSERT_NE(startRace(5), nullptr);  // every finished race counts
    race->_distance = 22 * 50;
    race->refresh();
    EXPECT_TRUE(hud("Img_Target_Board_1")->isVisible());
    EXPECT_FALSE(hud("Img_Target_Board_2")->isVisible());
    EXPECT_EQ(textOf(hud("Text_Target_11")), "50m");
}

TEST_F(RaceScene, SpawnsEveryMoreThan1920PixelsAndBoardsEveryKilometre) {
    // A high speed, 30 pixels per frame at full ramp, keeps the number of frames to 44000 pixels
    // low.
    setMaxSpeed(300);
    ItemList::getInstance()->getMapByID(1)->setObstacle({});  // nothing to fall over
    ASSERT_NE(startRace(1), nullptr);
    std::vector<int> spawnAt;
    std::vector<std::pair<int, int>> boards;  // (km, distance)
    int spawns = 0, km = 0;
    // The second board is due at 2 * 22000 - 960 + 300 = 43340, so the loop ends after it and well
    // before a third.
    while (race->getDistance() < 2 * 22000) {
        frames(1);
        if (race->getSpawnCount() != spawns) {
            spawns = race->getSpawnCount();
            spawnAt.push_back(race->getDistance());
        }
        if (race->getLastBoardKm() != km) {
            km = race->getLastBoardKm();
            boards.push_back({km, race->getDistance()});
        }
    }
    ASSERT_GE(spawnAt.size(), 3u);
    EXPECT_GE(spawnAt[0], 1);
    // The ramp adds about 30 / 180 = 0.17 per frame, so the first frame with a whole pixel adds
    // exactly 1 and the first segment comes at once.
    EXPECT_LE(spawnAt[0], 1);  // the first frame that ran any distance at all
    for (size_t i = 1; i < spawnAt.size(); ++i) {
        // The gap is compared once per frame and must exceed 1920, so a spawn can be late by up to
        // one frame's distance but never early.
        EXPECT_GT(spawnAt[i] - spawnAt[i - 1], 1920);
        EXPECT_LE(spawnAt[i] - spawnAt[i - 1], 1920 + 45);  // one frame at up to super speed
    }
    ASSERT_EQ(boards.size(), 2u);
    for (const auto& b : boards) {
        const int due = b.first * 22 * 1000 - 960 + 300;
        EXPECT_GE(b.second, due);
        EXPECT_LE(b.second, due + 45);
    }
    bool found = false;
    for (eng::Node* n : race->getObstacleList()) {
        if (ObjectCache::typeOf(n) == OBJECT_TYPE_ROAD_BOARD) {
            // The first board was placed some 22000 pixels earlier and must have left the list by
            // now, so any board found reads 2KM.
            EXPECT_EQ(textOf(n->getChildByName("RoadBoardName")), "2KM");
            EXPECT_FLOAT_EQ(n->getPositionY(), 330.f);
            found = true;
        }
    }
    EXPECT_TRUE(found);
}

// A level value from 1 to 4 picks class value - 1, so 2 gives class 1 and 4 gives class 3. Other
// values give segment 1. A distance on a multiple of 22 * 960 = 21120 gives segment 10 whatever
// the data says, but distance 0 does not count as one.
TEST_F(RaceScene, SegmentChoiceByLevelData) {
    ASSERT_NE(startRace(1), nullptr);
    MapTrack* track = race->getTrack();
    struct Case {
        const char* what;
        std::vector<int> data;
        int distance;
        int expected;  // 0: any id of the class below
        int itemClass;
    } cases[] = {
        {"every 22 x 960 px", {2, 3}, 22 * 960, 10, 0},
        {"value outside 1..4", {5}, 0, 1, 0},
        {"value 0", {0}, 0, 1, 0},
        {"class 1", {2}, 100, 0, 1},
        {"class 3", {4}, 100, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        track->setLevelData(c.data);
        race->_levelDataIndex = 0;
        race->_distance = c.distance;
        const int id = race->nextSegmentId();
        if (c.expected) {
            EXPECT_EQ(id, c.expected);
        } else {
            MapObjectItem* item = ItemList::getInstance()->getMapObjectByID(id);
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(item->getItemClass(), c.itemClass);
        }
        EXPECT_EQ(race->_levelDataIndex, 1);  // also moves on past segment 10
    }
    // The list repeats from the start.
    track->setLevelData({5, 5});
    race->_distance = 0;
    // Index 2 is past the end of the two entries, so the choice starts over at entry 0 and leaves
    // the index at 1.
    race->_levelDataIndex = 2;
    EXPECT_EQ(race->nextSegmentId(), 1);
    EXPECT_EQ(race->_levelDataIndex, 1);
    // Empty data or an empty class gives segment 1 instead of a crash.
    track->setLevelData({});
    EXPECT_EQ(race->nextSegmentId(), 1);
    track->setLevelData({3});
    // Value 3 asks for class 2, which has just been emptied.
    race->_segmentsByClass[2].clear();
    EXPECT_EQ(race->nextSegmentId(), 1);
}

// Segment 10 is kept for its fixed distances, so a random draw of it is replaced by one of 1 to 9.
TEST_F(RaceScene, ClassZeroDrawOfSegmentTenIsAnyOfOneToNine) {
    ASSERT_NE(startRace(1), nullptr);
    race->getTrack()->setLevelData({1});
    // With segment 10 as the sole member of class 0, each call has to take the replacement path.
    race->_segmentsByClass[0] = {ItemList::getInstance()->getMapObjectByID(10)};
    race->_distance = 100;
    std::map<int, int> seen;
    for (int i = 0; i < 5000; ++i) ++seen[race->nextSegmentId()];
    // Nine different ids with 1 as the lowest and 9 as the highest can only be the full range 1 to
    // 9.
    EXPECT_EQ(seen.size(), 9u);
    EXPECT_EQ(seen.begin()->first, 1);
    EXPECT_EQ(seen.rbegin()->first, 9);
    // The replacement draws ten equally likely values, 500 each in 5000 calls. Segment 1 gets two
    // of them and so about 1000. The fixture seeds rand(), which keeps these counts repeatable.
    EXPECT_NEAR(seen[1], 1000, 150);  // 0 and 1 both give 1
    EXPECT_NEAR(seen[5], 500, 120);
}

TEST_F(RaceScene, LaysOutMarkersBeyondTheRightEdge) {
    ASSERT_NE(startRace(1), nullptr);
    frames(30);
    auto* layout = eng::ui::Layout::create();
    // Marker names decide what is spawned. The first contains both the coin and the obstacle name
    // and must become an obstacle, the number in Img_Item_2_b is read despite its suffix, and
    // Img_Tree spawns nothing.
    const struct {
        const char* name;
        float x, y;
    } markers[] = {{"Img_Coin_Img_Obstacle", 10, 5},
                   {"Img_Coin_7", 100, 20},
                   {"Img_Item_1", 200, 30},
                   {"Img_Item_2_b", 300, 40},
                   {"Img_Tree", 400, 0}};
    for (const auto& m : markers) {
        auto* w = eng::ui::Widget::create();
        w->setName(m.name);
        w->setPosition(eng::Vec2(m.x, m.y));
        layout->addChild(w);
    }
    eng::RefPtr<eng::ui::Widget> keep(layout);
    // Layouts are indexed by segment id minus 1.
    race->_segmentLayouts[0] = layout;  // segment 1's layout
    // The race has already run for 30 frames and may have spawned objects of its own, so the
    // checks count from these sizes and not from zero.
    const size_t obstaclesBefore = race->getObstacleList().size();
    const size_t coinsBefore = race->getCoinList().size();
    // Scrolling moves the layer to negative x, so the minus sign turns its position into the
    // scrolled distance. Adding 960 + 100 puts the segment ahead of the view in layer coordinates.
    const float baseX = -race->getObjectLayer()->getPositionX() + 960 + 100;
    ASSERT_TRUE(race->spawnSegment(1));
    const auto& obstacles = race->getObstacleList();
    // One obstacle and two items: items share the obstacle list, in marker order, and the coin
    // goes to a list of its own.
    ASSERT_EQ(obstacles.size(), obstaclesBefore + 3);
    ASSERT_EQ(race->getCoinList().size(), coinsBefore + 1);
    eng::Node* obstacle = obstacles[obstaclesBefore];
    EXPECT_EQ(ObjectCache::typeOf(obstacle), OBJECT_TYPE_OBSTACLE);
    // Heights are raised by a fixed amount per type: 5 + 220 = 225 for the obstacle, 20 + 230 =
    // 250 for the coin and 30 + 230 = 260 for the item.
    EXPECT_EQ(obstacle->getPosition(), eng::Vec2(baseX + 10, 225));
    EXPECT_EQ(obstacle->getLocalZOrder(), 0);
    eng::Node* coin = race->getCoinList().back();
    EXPECT_EQ(coin->getPosition(), eng::Vec2(baseX + 100, 250));
    EXPECT_EQ(coin->getLocalZOrder(), 1);
    EXPECT_EQ(ObjectCache::idOf(obstacles[obstaclesBefore + 1]), 1);
    EXPECT_EQ(obstacles[obstaclesBefore + 1]->getPosition(), eng::Vec2(baseX + 200, 260));
    EXPECT_EQ(ObjectCache::idOf(obstacles[obstaclesBefore + 2]), 2);
    EXPECT_EQ(obstacles[obstaclesBefore + 2]->getParent(), race->getObjectLayer());

    // A segment without a record or layout is skipped.
    race->_segmentLayouts[1] = nullptr;
    // Segment 2 has a record but no layout and 77 has no record. Both return false before anything
    // is placed.
    EXPECT_FALSE(race->spawnSegment(2));
    EXPECT_FALSE(race->spawnSegment(77));
}

TEST_F(RaceScene, ObjectsLeaveOnTheLeftAndGoBackToThePool) {
    ASSERT_NE(startRace(1), nullptr);
    race->unschedule("check");  // no collisions here
    // Obstacles may go further left than the zero line before they are taken back, and coins
    // further still. Both nodes start just inside their limits, near -200 and -500.
    eng::Node* oldObstacle = race->place(OBJECT_TYPE_OBSTACLE, 2, eng::Vec2(-199, 300));
    eng::Node* farCoin = race->place(OBJECT_TYPE_COIN, 0, eng::Vec2(-499, 300));
    eng::Node* takenCoin = race->place(OBJECT_TYPE_COIN, 0, eng::Vec2(800, 300));
    // Tag 0 marks the coin as taken, so it goes back to the pool in the next frame although it
    // stands at x 800.
    takenCoin->setTag(0);
    frames(1);
    auto has = [](const std::vector<eng::Node*>& list, eng::Node* n) {
        return std::find(list.begin(), list.end(), n) != list.end();
    };
    EXPECT_FALSE(has(race->getCoinList(), takenCoin));
    EXPECT_EQ(takenCoin->getParent(), nullptr);
    EXPECT_TRUE(has(ObjectCache::getInstance()->getFreeObjects(), takenCoin));
    EXPECT_TRUE(has(race->getObstacleList(), oldObstacle));
    EXPECT_TRUE(has(race->getCoinList(), farCoin));
    race->_speed = 5;
    race->decreaseSpeed(3, 1.f);
    // The speed is written again so that the frames below start from 5 whatever decreaseSpeed left
    // behind. Three frames then move both nodes about 15 pixels, to around -214 and -514, past
    // their limits.
    race->_speed = 5;
    frames(3);
    EXPECT_FALSE(has(race->getObstacleList(), oldObstacle));
    EXPECT_TRUE(has(ObjectCache::getInstance()->getFreeObjects(), oldObstacle));
    EXPECT_FALSE(has(race->getCoinList(), farCoin));
}

TEST_F(RaceScene, WholeRaceOnSampleDataReusesThePool) {
    setMaxSpeed(100);
    ASSERT_NE(startRace(21), nullptr);  // map 3, 70 s
    size_t most = 0;
    // The race lasts 70 s, so 72 s of frames at 60 a second is a bound that stops the loop if no
    // result form ever appears.
    for (int f = 0; f < 72 * 60 && !resultForm(); ++f) {
        if (f % 40 == 0) tapScreen();
        frames(1);
        const ObjectCache* pool = ObjectCache::getInstance();
        // Free plus live is the number of nodes the pool holds. If despawned objects were not
        // returned and reused, this peak would grow with each segment.
        most = std::max(most, pool->getFreeObjects().size() + pool->getLiveObjects().size());
    }
    ASSERT_NE(resultForm(), nullptr);
    EXPECT_GT(race->getCoinCount(), 0);
    EXPECT_GT(race->getSpawnCount(), 10);
    EXPECT_LT(most, 200u);  // taken back and handed out again, not made anew
    // The result is computed a second time after the race and must match the form, so
    // computeResult has to give the same values when called again.
    const RaceGameLayer::Result r = race->computeResult();
    EXPECT_EQ(resultForm()->getDistance(), r.distance);
    EXPECT_EQ(resultForm()->getReward(), r.reward);
    EXPECT_EQ(resultForm()->getExps(), r.exps);
    EXPECT_EQ(resultForm()->getIsSuccess(), r.isSuccess);
}

// create gives null for an unknown track, but scene must still return a scene with something in
// it, since the caller has to show it. The cast to null shows that its first child is not a race.
TEST_F(RaceScene, UnbuildableTrackGoesBackToTheRacePage) {
    EXPECT_EQ(RaceGameLayer::create(99), nullptr);
    eng::Scene* s = RaceGameLayer::scene(99);
    ASSERT_NE(s, nullptr);
    ASSERT_FALSE(s->getChildren().empty());
    EXPECT_EQ(dynamic_cast<RaceGameLayer*>(s->getChildren().front()), nullptr);
    eng::Scene* ok = RaceGameLayer::scene(1);
    ASSERT_EQ(ok->getChildren().size(), 1u);
    EXPECT_NE(dynamic_cast<RaceGameLayer*>(ok->getChildren().front()), nullptr);
}

}  // namespace
