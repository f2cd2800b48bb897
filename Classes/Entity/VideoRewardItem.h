#pragma once
// One possible prize of the video gift boxes: one object of config/VideoReward.json.
// ItemID 0 means coins, otherwise the food's ItemID. ItemKey stays empty.

#include "Entity/BaseItem.h"

class VideoRewardItem : public BaseItem {
public:
    explicit VideoRewardItem(const ConfigRecord& object);

    JOR_PROPERTY(int, Lv)        // reward tier (0, 1, 2), not a player level
    JOR_PROPERTY(int, MinCount)  // smallest amount
    JOR_PROPERTY(int, AddCount)  // largest extra: amount = MinCount + 0..AddCount
};
