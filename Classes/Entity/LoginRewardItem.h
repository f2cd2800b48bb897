#pragma once
// The reward of one day of the seven-day login reward: one object of config/LoginReward.json.
// ItemID is the day number 1..7.

#include "Entity/BaseItem.h"

class LoginRewardItem : public BaseItem {
public:
    explicit LoginRewardItem(const ConfigRecord& object);

    JOR_PROPERTY(int, BonusType)     // 0: coins; 1: a food
    JOR_PROPERTY(int, BonusID)       // the food's ItemID for a food reward
    JOR_PROPERTY(int, BonusNumber)   // "Number": how many coins or foods
    JOR_PROPERTY(std::string, Desc)  // filled by no key: always empty
};
