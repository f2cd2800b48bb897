#pragma once
// Gift boxes: the one reward roll of config/VideoReward.json, and the animated single box that
// the level-up pop-up, the race result and the rate dialog play in their "Panel_Spine".
//
// The roll draws with the C library's rand() (callers and tests seed it). Game thread only.

#include <functional>

class Form;

namespace eng {
class Node;
}

// How the amount of a rolled row is drawn.
enum class GiftBoxAmountRule {
    // amount = MinCount + rand() % (AddCount + 1): always a second rand().
    AlwaysDraw,
    // The same, but a row whose AddCount is below 1 gives MinCount without a second rand()
    // (the video gift boxes).
    DrawWhenNeeded,
};

struct GiftBoxReward {
    int itemId = 0;  // 0 coins, otherwise the ItemID of a FoodItem
    int amount = 0;  // coins or food portions; 0 when nothing could be rolled
};

// Reward tier of a player level: up to 5 -> 0, 6..10 -> 1, from 11 -> 2.
int giftBoxTierForLevel(int level);

// Rolls one row of the tier of Player::getLv() (rows[rand() % n]) and its amount by `rule`.
// With `grant` the reward is added (coins: SAVE_ID 3; food: FoodItem::addFoodNumber) and
// "ENotify_Refresh" is posted (no object).
// Bad configuration never crashes: an empty tier logs and returns {0, 0} without granting or
// posting; a negative AddCount counts as 0; a row naming an unknown food is logged and grants
// nothing (no post) but is still returned.
GiftBoxReward rollGiftBoxReward(GiftBoxAmountRule rule, bool grant);

// The single gift box. "Panel_Spine" is looked up below `layoutRoot` (the form's layout);
// every delay is an action on `form`, so nothing outlives the form. The box's skeleton and the
// reward float are children of the panel.
// Shows the panel (tag 0); 0.1 s later adds the looping box ("skeleton/giftbox/baohe",
// "baohe04"); the first tap (touch ended) sets the tag to 1, plays sound 55 and "baohe03"; the
// skeleton's event rolls (AlwaysDraw), grants and shows the reward float; 2 s later `followUp`
// runs (may be empty). Only the first event pays, so the follow-up runs once even when the
// animation carries several events; an opening without any event pays when it ends. Without
// the skeleton files an empty box stands in and pays on the first tap, so a broken asset
// cannot strand the player. A missing panel is logged, nothing is scheduled and false is
// returned (the caller then ends its pop-up its own way).
bool playSingleGiftBox(Form* form, eng::Node* layoutRoot, std::function<void()> followUp);

// The follow-up that LevelUpForm and RaceGameOverForm share: hides "Panel_Spine" below
// `layoutRoot` and removes its children, calls the form's sub-window callback with true when
// one is set, then form->closeForm(nullptr).
void finishGiftBoxAndClose(Form* form, eng::Node* layoutRoot);
