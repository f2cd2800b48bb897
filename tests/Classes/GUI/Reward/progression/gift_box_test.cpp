// The gift-box roll: tier by level, how many random numbers each amount rule draws, granting
// coins or food, and configuration faults that must not crash or pay out wrongly.

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>

#include "Classes/GUI/Reward/progression/progression_fixture.h"
#include "Entity/VideoRewardItem.h"
#include "GUI/Reward/GiftBoxReward.h"

namespace {

using rewardtest::ProgressionTest;

class GiftBoxRollTest : public ProgressionTest {};

TEST_F(GiftBoxRollTest, LevelPicksTheTier) {
    // Fixture tiers: 0 -> 50 coins, 1 -> 3 portions of food 2, 2 -> 1000 coins (one row each).
    struct Case {
        int level, tier, itemId, amount;
    };
    for (const Case& c : {Case{1, 0, 0, 50}, Case{5, 0, 0, 50}, Case{6, 1, 2, 3}, Case{10, 1, 2, 3},
                          Case{11, 2, 0, 1000}, Case{99, 2, 0, 1000}}) {
        SCOPED_TRACE(c.level);
        setLevel(c.level);
        EXPECT_EQ(giftBoxTierForLevel(c.level), c.tier);
        GiftBoxReward reward = rollGiftBoxReward(GiftBoxAmountRule::AlwaysDraw, false);
        EXPECT_EQ(reward.itemId, c.itemId);
        EXPECT_EQ(reward.amount, c.amount);
    }
    EXPECT_EQ(coins(), 0);  // nothing granted without asking
}

TEST_F(GiftBoxRollTest, AlwaysDrawTakesASecondNumberEvenWithoutExtraDrawWhenNeededDoesNot) {
    setLevel(1);  // the tier-0 row has AddCount 0
    for (auto [rule, draws] :
         {std::pair{GiftBoxAmountRule::AlwaysDraw, 2}, std::pair{GiftBoxAmountRule::DrawWhenNeeded, 1}}) {
        srand(77);
        EXPECT_EQ(rollGiftBoxReward(rule, false).amount, 50);
        const int next = rand();
        srand(77);
        for (int i = 0; i < draws; ++i) rand();
        EXPECT_EQ(rand(), next) << "draws " << draws;
    }
}

TEST_F(GiftBoxRollTest, GrantAddsCoinsOrFoodAndPostsRefresh) {
    NotificationCounter refresh("ENotify_Refresh");
    SaveManage::getInstance()->setIntSave(SAVE_ID_INT_COIN, 7);
    setLevel(3);
    EXPECT_EQ(rollGiftBoxReward(GiftBoxAmountRule::AlwaysDraw, true).amount, 50);
    EXPECT_EQ(coins(), 57);
    EXPECT_EQ(refresh.count, 1);

    ItemList::getInstance()->getFoodByID(2)->addFoodNumber(4);
    setLevel(8);
    GiftBoxReward food = rollGiftBoxReward(GiftBoxAmountRule::DrawWhenNeeded, true);
    EXPECT_EQ(food.itemId, 2);
    EXPECT_EQ(foodCount(2), 7);
    EXPECT_EQ(coins(), 57);
    EXPECT_EQ(refresh.count, 2);
    EXPECT_EQ(refresh.last, nullptr);
}

// The shipped table: every roll is one of its tier's rows with an amount in its range, and
// every row comes up.
class ShippedGiftBoxTest : public ProgressionTest {
protected:
    std::vector<std::string> frontPaths() const override { return {}; }
};

TEST_F(ShippedGiftBoxTest, RollsStayInsideTheirRowsRangeAndReachEveryRow) {
    for (int tier = 0; tier <= 2; ++tier) {
        SCOPED_TRACE(tier);
        setLevel(tier == 0 ? 1 : tier == 1 ? 7 : 20);
        std::map<int, VideoRewardItem*> rows;
        for (VideoRewardItem* row : ItemList::getInstance()->getVideoRewardByLv(tier)) rows[row->getItemID()] = row;
        ASSERT_FALSE(rows.empty());
        std::set<int> seen;
        for (unsigned seed = 1; seed <= 200; ++seed) {
            srand(seed);
            GiftBoxReward reward = rollGiftBoxReward(GiftBoxAmountRule::AlwaysDraw, false);
            ASSERT_EQ(rows.count(reward.itemId), 1u);
            VideoRewardItem* row = rows[reward.itemId];
            EXPECT_GE(reward.amount, row->getMinCount());
            EXPECT_LE(reward.amount, row->getMinCount() + row->getAddCount());
            seen.insert(reward.itemId);
        }
        EXPECT_EQ(seen.size(), rows.size());
    }
}

// Tier 0 has AddCount -3, tier 1 names a food that does not exist, tier 2 has no row.
class BadGiftBoxConfigTest : public ProgressionTest {
protected:
    std::vector<std::string> frontPaths() const override {
        return {"tests/fixtures/gui/reward/progression/badconfig/res", "tests/fixtures/gui/reward/progression/res"};
    }
};

TEST_F(BadGiftBoxConfigTest, BrokenRowsNeitherCrashNorPayWrongly) {
    NotificationCounter refresh("ENotify_Refresh");
    for (auto rule : {GiftBoxAmountRule::AlwaysDraw, GiftBoxAmountRule::DrawWhenNeeded}) {
        setLevel(1);
        EXPECT_EQ(rollGiftBoxReward(rule, true).amount, 5);  // a negative AddCount counts as 0
    }
    EXPECT_EQ(coins(), 10);
    EXPECT_EQ(refresh.count, 2);

    setLevel(7);
    GiftBoxReward ghost = rollGiftBoxReward(GiftBoxAmountRule::AlwaysDraw, true);
    EXPECT_EQ(ghost.itemId, 999);
    setLevel(30);
    GiftBoxReward none = rollGiftBoxReward(GiftBoxAmountRule::AlwaysDraw, true);
    EXPECT_EQ(none.itemId, 0);
    EXPECT_EQ(none.amount, 0);
    EXPECT_EQ(coins(), 10);
    EXPECT_EQ(refresh.count, 2);  // nothing granted, nothing announced
}

}  // namespace
