// Collisions ten times a second: coins and the energy bar, super mode, pick-ups, the three
// obstacle outcomes and the speed ramps they start.

#include <gtest/gtest.h>

#include "Classes/GUI/Race/core/race_fixture.h"
#include "engine/2d/ParticleSystem.h"
#include "engine/base/Log.h"

namespace {

using racetest::RaceTest;

class Collisions : public RaceTest {
protected:
    void SetUp() override {
        RaceTest::SetUp();
        // Only the obstacles a test places: segments bring coins and pick-ups alone.
        ItemList::getInstance()->getMapByID(1)->setObstacle({});
    }
    // One collision pass: the next 0.1 s.
    void pass() { frames(6); }
    eng::Node* coinOnHorse() { return race->place(OBJECT_TYPE_COIN, 0, horseHitPoint()); }
    eng::Node* obstacleOnHorse(int id) {
        // A little ahead, so the pass finds it over the horse while the world moves.
        return race->placeObstacle(id, horseHitPoint() + eng::Vec2(race->getSpeed() * 3, 0));
    }
    // Runs until the speed reaches full speed.
    void reachFullSpeed() {
        for (int i = 0; i < 300 && race->getSpeed() < race->getFullSpeed(); ++i) frames(1);
    }
    float barPercent() { return race->getEnergyBar()->getPercentage(); }
};

TEST_F(Collisions, EnergyNeededByMaxSpeed) {
    const int table[][2] = {{0, 40}, {79, 40}, {80, 60}, {99, 60}, {100, 80}, {129, 80}, {130, 100}, {500, 100}};
    for (const auto& row : table) EXPECT_EQ(RaceGameLayer::energyMaxForSpeed(row[0]), row[1]) << row[0];
    ASSERT_NE(startRace(1), nullptr);
    setMaxSpeed(130);
    EXPECT_EQ(race->getEnergyMax(), 100);  // read afresh from the player
}

TEST_F(Collisions, FortyCoinsStartSuperModeOnceForTenSeconds) {
    setMaxSpeed(0);  // the world stands still
    ASSERT_NE(startRace(1), nullptr);
    clearSounds();
    eng::Node* coin = coinOnHorse();
    pass();
    EXPECT_EQ(coin->getTag(), 0);
    EXPECT_EQ(race->getCoinCount(), 1);
    EXPECT_EQ(race->getEnergy(), 1);
    EXPECT_FLOAT_EQ(barPercent(), 2.5f);
    EXPECT_EQ(timesPlayed(352), 1);
    for (int i = 2; i <= 39; ++i) {
        coinOnHorse();
        pass();
    }
    EXPECT_FALSE(race->isSuperMode());
    EXPECT_FLOAT_EQ(barPercent(), 97.5f);
    coinOnHorse();
    pass();
    EXPECT_TRUE(race->isSuperMode());
    EXPECT_TRUE(race->getHorse()->isSuperModeEnabeled());
    EXPECT_EQ(timesPlayed(350), 1);
    eng::Node* effect = eng::ui::findNodeByName(hud("Img_FocusEnergy"), "FileNode_Effect");
    ASSERT_NE(effect, nullptr);
    EXPECT_TRUE(effect->isVisible());

    // In super mode coins count but give no energy; the bar drains over 10 s.
    coinOnHorse();
    pass();
    EXPECT_EQ(race->getCoinCount(), 41);
    EXPECT_EQ(race->getEnergy(), 40);
    EXPECT_EQ(timesPlayed(350), 1);
    seconds(4.8f);
    EXPECT_NEAR(barPercent(), 50.f, 2.f);
    seconds(5.2f);
    EXPECT_FALSE(race->isSuperMode());
    EXPECT_EQ(race->getEnergy(), 0);
    EXPECT_FALSE(effect->isVisible());
    seconds(2.0f);  // the falling ramp back to full speed keeps "Img_Max" hidden
    EXPECT_FALSE(hud("Img_Max")->isVisible());
}

TEST_F(Collisions, ThresholdReachedWhileFallingWaitsForTheNextCoin) {
    setMaxSpeed(60);
    ASSERT_NE(startRace(1), nullptr);
    reachFullSpeed();
    race->_energy = 39;
    obstacleOnHorse(1);  // Effect 0: falls
    pass();
    ASSERT_TRUE(race->getHorse()->getIsFall());
    coinOnHorse();
    coinOnHorse();
    pass();
    EXPECT_EQ(race->getEnergy(), 41);
    EXPECT_FALSE(race->isSuperMode());
    EXPECT_FLOAT_EQ(barPercent(), 100.f);
    seconds(2.0f);
    ASSERT_FALSE(race->getHorse()->getIsFall());
    coinOnHorse();
    pass();
    EXPECT_TRUE(race->isSuperMode());
}

TEST_F(Collisions, FallRampsToZeroThenBackToFullSpeed) {
    setMaxSpeed(60);
    ASSERT_NE(startRace(1), nullptr);
    reachFullSpeed();
    clearSounds();
    auto* obstacle = static_cast<Obstacle*>(obstacleOnHorse(1));
    pass();
    EXPECT_EQ(obstacle->getTag(), 0);
    EXPECT_EQ(obstacle->get0(), OBSTACLE_HURT_PLAYING);
    EXPECT_EQ(timesPlayed(357), 1);
    EXPECT_TRUE(race->getHorse()->getIsFall());
    seconds(1.0f);
    EXPECT_FLOAT_EQ(race->getSpeed(), 0.f);
    seconds(1.1f);  // the horse runs again: 3 s back to full speed
    EXPECT_FALSE(race->getHorse()->getIsFall());
    EXPECT_GT(race->getSpeed(), 0.f);
    seconds(3.0f);
    EXPECT_FLOAT_EQ(race->getSpeed(), 6.f);
    // A hit obstacle is hit only once.
    EXPECT_EQ(timesPlayed(357), 1);
}

TEST_F(Collisions, ShieldOrSuperModeTakeTheHit) {
    setMaxSpeed(60);
    ASSERT_NE(startRace(1), nullptr);
    reachFullSpeed();
    RoleArmature* horse = race->getHorse();
    horse->enableShieldMode();
    clearSounds();
    auto* first = static_cast<Obstacle*>(obstacleOnHorse(1));
    pass();
    EXPECT_EQ(first->get0(), OBSTACLE_HURT_PLAYING);
    EXPECT_EQ(timesPlayed(357), 1);
    EXPECT_EQ(horse->getAttachMode(), ATTACH_MODE_NONE);
    EXPECT_FALSE(horse->getIsFall());
    EXPECT_FLOAT_EQ(race->getSpeed(), 6.f);

    horse->enabledSuperMode([](int) {});
    auto* second = static_cast<Obstacle*>(obstacleOnHorse(2));
    pass();
    EXPECT_EQ(second->getTag(), 0);
    EXPECT_EQ(timesPlayed(357), 2);
    EXPECT_EQ(timesPlayed(355), 0);
    EXPECT_FALSE(horse->getIsFall());
    EXPECT_FLOAT_EQ(race->getSpeed(), 6.f);
}

TEST_F(Collisions, HalfSpeedHitsAndTheirRecoveries) {
    setMaxSpeed(60);
    ASSERT_NE(startRace(1), nullptr);
    reachFullSpeed();
    clearSounds();
    obstacleOnHorse(2);  // Effect 1
    pass();
    EXPECT_EQ(timesPlayed(355), 1);
    seconds(0.5f);
    EXPECT_FLOAT_EQ(race->getSpeed(), 3.f);  // reached after half the ramp
    // A second hit within 2 s halves again from the current speed.
    obstacleOnHorse(2);
    pass();
    EXPECT_EQ(timesPlayed(355), 2);
    seconds(0.5f);
    EXPECT_FLOAT_EQ(race->getSpeed(), 1.5f);
    // The first hit's recovery comes 2 s after it: a rising ramp towards full speed.
    seconds(0.9f);
    EXPECT_GT(race->getSpeed(), 1.5f);
    seconds(4.0f);
    EXPECT_FLOAT_EQ(race->getSpeed(), 6.f);
}

TEST_F(Collisions, HalfSpeedHitWhileFallingOnlyPlaysItsSound) {
    setMaxSpeed(60);
    ASSERT_NE(startRace(1), nullptr);
    reachFullSpeed();
    obstacleOnHorse(1);
    pass();
    ASSERT_TRUE(race->getHorse()->getIsFall());
    frames(30);
    const float speed = race->getSpeed();
    clearSounds();
    obstacleOnHorse(2);
    pass();
    EXPECT_EQ(timesPlayed(355), 1);
    EXPECT_EQ(timesPlayed(357), 1);
    seconds(0.4f);
    // Still the fall's ramp to 0, not a half-speed ramp from `speed`.
    EXPECT_LT(race->getSpeed(), speed / 2);
}

TEST_F(Collisions, ObstacleWithoutHitAreaIsNeverHit) {
    ItemList::getInstance()->getObstacleByID(3)->setFile("ui/Effect_Splash.csb");
    setMaxSpeed(0);
    ASSERT_NE(startRace(1), nullptr);
    eng::Node* obstacle = race->place(OBJECT_TYPE_OBSTACLE, 3, horseHitPoint());
    pass();
    pass();
    EXPECT_EQ(obstacle->getTag(), 1);
    EXPECT_FALSE(race->getHorse()->getIsFall());
}

TEST_F(Collisions, MagnetPullsNearbyCoinsIn) {
    setMaxSpeed(0);
    ASSERT_NE(startRace(1), nullptr);
    clearSounds();
    eng::Node* magnet = race->place(OBJECT_TYPE_ITEM, 2, horseHitPoint());
    pass();
    EXPECT_EQ(magnet->getTag(), 0);
    EXPECT_FALSE(magnet->isVisible());
    EXPECT_EQ(race->getHorse()->getAttachMode(), ATTACH_MODE_MAGNET);
    EXPECT_EQ(timesPlayed(353), 1);
    // Coins closer than 500 to the horse's position + (100, 100) fly to that point.
    const eng::Vec2 target = GTools::getInstance()->toWorldPoint(race->getHorse()) + eng::Vec2(100, 100);
    eng::Node* near = race->place(OBJECT_TYPE_COIN, 0, target + eng::Vec2(499, 0));
    eng::Node* far = race->place(OBJECT_TYPE_COIN, 0, target + eng::Vec2(0, 501));
    const int coins = race->getCoinCount();
    pass();
    EXPECT_GT(near->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(far->getNumberOfRunningActions(), 0u);
    frames(2);
    const eng::Vec2 on = GTools::getInstance()->toWorldPoint(near);
    EXPECT_LT(on.x, target.x + 499);
    EXPECT_NEAR(on.y, target.y, 0.01f) << "straight at the point, not at the middle of the horse";
    for (int i = 0; i < 10 && near->getTag() != 0; ++i) pass();
    EXPECT_EQ(near->getTag(), 0);
    EXPECT_EQ(race->getCoinCount(), coins + 1) << "the pulled coin is counted";
    EXPECT_EQ(near->getNumberOfRunningActions(), 0u);  // taking it ends the pull
    EXPECT_EQ(far->getTag(), 1);

    eng::Node* shield = race->place(OBJECT_TYPE_ITEM, 1, horseHitPoint());
    pass();
    EXPECT_EQ(shield->getTag(), 0);
    EXPECT_EQ(race->getHorse()->getAttachMode(), ATTACH_MODE_SHIELD);
    EXPECT_EQ(timesPlayed(354), 1);
}

TEST_F(Collisions, TheMagnetPointLiesInTheHorsesBlocksRunningAndJumping) {
    ASSERT_NE(startRace(1), nullptr);
    RoleArmature* horse = race->getHorse();
    for (int mode : {0, 1}) {
        horse->setCollideMode(mode);
        const eng::Vec2 target = GTools::getInstance()->toWorldPoint(horse) + eng::Vec2(100, 100);
        EXPECT_TRUE(horse->checkContainsPoints(target)) << "collide mode " << mode;
    }
    // In a real jump the horse rises with its blocks raised, and the point rises with it.
    horse->setCollideMode(0);
    ASSERT_TRUE(tapScreen());
    frames(12);
    ASSERT_EQ(horse->getStatus(), ROLE_STATUS_JUMP);
    EXPECT_GT(GTools::getInstance()->toWorldPoint(horse).y, 200.f);
    EXPECT_TRUE(horse->checkContainsPoints(GTools::getInstance()->toWorldPoint(horse) + eng::Vec2(100, 100)));
}

TEST_F(Collisions, CoinSparkleEachTimeOrAMissingFileLoggedOnce) {
    setMaxSpeed(0);
    for (bool present : {true, false}) {
        SCOPED_TRACE(present ? "effect file present" : "effect file missing");
        ASSERT_NE(startRace(1), nullptr);
        // From here on the effect is looked up in a fixture tree, with or without the file.
        engtest::useAssets(STABLEMATE_FIXTURES_DIR, {present ? "race" : "particles"});
        eng::ScopedLogCapture logs;
        auto linesNamingTheFile = [&logs] {
            size_t n = 0;
            for (const auto& line : logs.sink().lines()) n += line.text.find("effect_jinbi_2") != std::string::npos;
            return n;
        };
        auto sparkles = [this] {
            int n = 0;
            for (eng::Node* child : race->getObjectLayer()->getChildren()) {
                n += dynamic_cast<eng::ParticleSystem*>(child) && child->getLocalZOrder() == 99;
            }
            return n;
        };
        for (int round = 1; round <= 3; ++round) {
            for (int i = 0; i < 3; ++i) coinOnHorse();
            pass();
            EXPECT_EQ(race->getCoinCount(), 3 * round);
            EXPECT_EQ(sparkles(), present ? 3 : 0) << round;  // each round's burst is gone by the next
            if (present) {
                EXPECT_EQ(linesNamingTheFile(), 0u);
            } else {
                EXPECT_GE(linesNamingTheFile(), 1u);
                EXPECT_LE(linesNamingTheFile(), 2u) << "logged once, not per coin";
            }
            seconds(0.5f);
        }
        race->removeFromParent();
        frames(1);
        engtest::useAssets(STABLEMATE_ASSETS_DIR, {"res/Minigames", "res"});  // as the fixture has it
    }
}

}  // namespace
