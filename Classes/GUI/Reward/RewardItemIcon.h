#pragma once
// The icon of an item by its kind, as the unlock list and the level warning show it:
// 0 horse (HeadIcon), 1 food (UIIcon), 2 equipment (UIIcon), 3 race map (Icon).

#include <string>

class BaseItem;

// The record of `kind` with ItemID `id` from ItemList; null for an unknown kind or id.
BaseItem* findRewardItem(int kind, int id);
// Its icon path (a local file); empty when the record is missing or has no icon.
std::string rewardItemIcon(int kind, int id);
