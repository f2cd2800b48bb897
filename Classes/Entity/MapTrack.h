#pragma once
// A race track: one object of config/MapTrack.json. ItemClass is the id of its map;
// ItemKey names its saved best distance ("<ItemKey>_Score") and its claimed-bonus flag.
// LockType, UnlockLevel and Price stay 0.

#include <vector>

#include "Entity/BaseItem.h"

class MapTrack : public BaseItem {
public:
    explicit MapTrack(const ConfigRecord& object);

    JOR_PROPERTY(int, Target)                  // distance that wins the race when LevelType is 0
    JOR_PROPERTY(int, LevelType)               // 0: distance race; otherwise every finished race counts as won
    JOR_PROPERTY(int, LevelTime)               // seconds
    JOR_PROPERTY(std::vector<int>, LevelData)  // "TrackData": segment kinds the race cycles through
    JOR_PROPERTY(int, Bonus)                   // coins of the track's one-time bonus
};
