// The race's object pool and the obstacle node.

#include <gtest/gtest.h>

#include "Classes/GUI/Race/core/race_fixture.h"
#include "Core/NodeUserData.h"
#include "engine/layout/Timeline.h"

namespace {

using racetest::RaceTest;
using Pool = RaceTest;

// Each case goes through createObject, which hands out a new node, and is read back with typeOf,
// idOf and the tag, where 1 marks a live object.
TEST_F(Pool, BuildsEachTypeWithItsDataAndLiveTag) {
    ObjectCache* pool = ObjectCache::getInstance();
    struct Case {
        ObjectType type;
        // Coins and road boards store id 0 whatever id was asked for (5 and 3 here), while
        // obstacles and items keep theirs. A free coin can therefore serve a request for any coin.
        int askedId, storedId;
    } cases[] = {{OBJECT_TYPE_COIN, 5, 0},
                 {OBJECT_TYPE_OBSTACLE, 2, 2},
                 {OBJECT_TYPE_ROAD_BOARD, 3, 0},
                 {OBJECT_TYPE_ITEM, 1, 1},
                 {OBJECT_TYPE_ITEM, 2, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        eng::Node* node = pool->createObject(c.type, c.askedId);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(ObjectCache::typeOf(node), c.type);
        EXPECT_EQ(ObjectCache::idOf(node), c.storedId);
        EXPECT_EQ(node->getTag(), 1);
    }
    eng::Node* board = pool->createObject(OBJECT_TYPE_ROAD_BOARD, 0);
    eng::Node* text = board->getChildByName("RoadBoardName");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(textOf(text), "1000");
    EXPECT_EQ(text->getTag(), 1000);
    EXPECT_EQ(text->getLocalZOrder(), 99);
    // A type value outside the handled ones gives null, so callers of createObject have to be
    // ready for null.
    EXPECT_EQ(pool->createObject(static_cast<ObjectType>(4), 0), nullptr);
    EXPECT_EQ(pool->createObject(OBJECT_TYPE_OBSTACLE, 99), nullptr);  // no such record
}

TEST_F(Pool, ReusesOnlyTheSameTypeAndId) {
    ObjectCache* pool = ObjectCache::getInstance();
    pool->initCache(OBJECT_TYPE_OBSTACLE, 2, 1);
    pool->initCache(OBJECT_TYPE_COIN, 0, 0);  // nothing below 1
    ASSERT_EQ(pool->getFreeObjects().size(), 1u);
    eng::Node* free2 = pool->getFreeObjects().front();

    // The one free obstacle has id 2, so a request for id 3 has to build a new node and must leave
    // the free list as it was.
    eng::Node* three = pool->getObject(OBJECT_TYPE_OBSTACLE, 3);
    EXPECT_NE(three, free2);
    EXPECT_EQ(ObjectCache::idOf(three), 3);
    EXPECT_EQ(pool->getFreeObjects().size(), 1u);  // the id-2 obstacle stays free

    // These two lines put the free node in the state of a used one, tag 0 and hidden. getObject
    // has to undo both, or a reused obstacle would come back invisible and counted as taken.
    free2->setTag(0);
    free2->setVisible(false);
    eng::Node* two = pool->getObject(OBJECT_TYPE_OBSTACLE, 2);
    EXPECT_EQ(two, free2);
    EXPECT_EQ(two->getTag(), 1);
    EXPECT_TRUE(two->isVisible());
    EXPECT_TRUE(pool->getFreeObjects().empty());
    EXPECT_EQ(pool->getLiveObjects().back(), two);

    // Closing a node that is not live changes nothing; closing a live one frees it once.
    eng::Node* stranger = eng::Node::create();
    pool->closeObject(stranger);
    // Obstacles 3 and 2 are live at this point. The first close moves 2 to the free list and the
    // second finds it no longer live, which leaves one free and one live. Freed twice, the same
    // node could be handed out to two places.
    pool->closeObject(two);
    pool->closeObject(two);
    EXPECT_EQ(pool->getFreeObjects().size(), 1u);
    EXPECT_EQ(pool->getLiveObjects().size(), 1u);
}

TEST_F(Pool, PurgeGivesAnEmptyPoolAndReleasesItsNodes) {
    ObjectCache* pool = ObjectCache::getInstance();
    pool->initCache(OBJECT_TYPE_COIN, 0, 3);
    // The extra reference keeps the coin alive through the purge, so its count can still be read
    // afterwards. The coin is live while the other two stay free, so the drop of exactly one shows
    // that live nodes are released too.
    eng::RefPtr<eng::Node> held(pool->getObject(OBJECT_TYPE_COIN, 0));
    const unsigned before = held->getReferenceCount();
    ObjectCache::purgeObjectCache();
    EXPECT_EQ(held->getReferenceCount(), before - 1);
    // The instance is fetched again because the purge ends the use of the old pointer.
    ObjectCache* fresh = ObjectCache::getInstance();
    EXPECT_TRUE(fresh->getFreeObjects().empty());
    EXPECT_TRUE(fresh->getLiveObjects().empty());
}

TEST_F(Pool, ObstacleHurtThenStandsAgainWhenReused) {
    Obstacle* obstacle = Obstacle::create(1);
    ASSERT_NE(obstacle, nullptr);
    // The obstacle must be in the running scene, or the frames below would not advance its
    // animation.
    scene->addChild(obstacle);
    eng::Node* image = eng::ui::findNodeByName(obstacle->getContentNode(), "Img_Obstacle");
    ASSERT_NE(image, nullptr);
    ASSERT_NE(obstacle->getCollisionBlock(), nullptr);
    EXPECT_EQ(obstacle->get0(), OBSTACLE_STANDING);

    obstacle->playHurtAnimation();
    EXPECT_EQ(obstacle->get0(), OBSTACLE_HURT_PLAYING);
    frames(40);
    EXPECT_EQ(obstacle->get0(), OBSTACLE_HURT_DONE);
    // The hurt pose stays on the image after the animation has ended, so playStandAnimation has to
    // reset rotation and opacity before the obstacle is used again.
    EXPECT_GT(image->getRotation(), 10.f);

    obstacle->playStandAnimation();
    frames(2);
    EXPECT_EQ(obstacle->get0(), OBSTACLE_STANDING);
    EXPECT_FLOAT_EQ(image->getRotation(), 0.f);
    EXPECT_EQ(image->getOpacity(), 255);
}

TEST_F(Pool, ObstacleWithoutHitAreaAndUnknownRecords) {
    // The file is changed before create, which builds the node from the record.
    ItemList::getInstance()->getObstacleByID(3)->setFile("ui/Effect_Splash.csb");
    Obstacle* noBlock = Obstacle::create(3);
    ASSERT_NE(noBlock, nullptr);
    EXPECT_EQ(noBlock->getCollisionBlock(), nullptr);
    noBlock->playHurtAnimation();  // no "ani_Hurt": over at once
    EXPECT_EQ(noBlock->get0(), OBSTACLE_HURT_DONE);

    EXPECT_EQ(Obstacle::create(42), nullptr);
    ItemList::getInstance()->getObstacleByID(4)->setFile("ui/No_Such_Obstacle.csb");
    // Record 4 exists but its file cannot be loaded, and that ends in null just as the missing
    // record 42 does.
    EXPECT_EQ(Obstacle::create(4), nullptr);
}

}  // namespace
