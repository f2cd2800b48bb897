/*
 * Checks that the engine clock is a stored value which moves when told to, and stays accurate over
 * many small steps.
 */
#include <gtest/gtest.h>

#include "engine/base/Clock.h"

using namespace eng;

TEST(Clock, OnlySetNowAndAdvanceMoveIt) {
    Clock::setNow(1700000000.25);
    EXPECT_DOUBLE_EQ(Clock::nowSeconds(), 1700000000.25);
    EXPECT_DOUBLE_EQ(Clock::nowSeconds(), 1700000000.25);  // no real time creeps in
    EXPECT_EQ(Clock::nowMilliseconds(), 1700000000250);
    Clock::advance(0.5);
    EXPECT_EQ(Clock::nowMilliseconds(), 1700000000750);
    Clock::setNow(1.001);
    EXPECT_EQ(Clock::nowMilliseconds(), 1001);
}

TEST(Clock, AnHourOfFixedStepsLandsOnTheHour) {
    Clock::setNow(1700000000.0);
    // 216000 steps of 1/60 s add up to 3600 s; the accumulated rounding error must stay within a
    // microsecond.
    for (int i = 0; i < 60 * 60 * 60; ++i) Clock::advance(1.0 / 60.0);
    EXPECT_NEAR(Clock::nowSeconds(), 1700003600.0, 1e-6);
    EXPECT_EQ(Clock::nowMilliseconds(), 1700003600000);
}
