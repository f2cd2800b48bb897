#pragma once
// A care tool the player drags onto the horse: one object of config/Item.json.
// A plain record with public fields named after their keys; read directly, never written
// after construction. Not a BaseItem.

#include <string>
#include <vector>

#include "Core/ConfigRecord.h"

class Item {
public:
    explicit Item(const ConfigRecord& object);

    int ID = 0;
    int Scene = 0;
    std::string Name;
    bool IsUnlock = false;  // integer above 0
    std::string ItemKey;
    std::string Image;      // "null": empty (the screen's own image is shown)
    std::string BlockName;  // "null": empty (hit-test the whole node)
    int AniType = 0;        // 0: image tool; otherwise an animation node
    int CollisionType = 0;  // 0: rectangles meet; otherwise the point lies inside
    int TriggerAnimation = 0;
    float StandScale = 0.f;    // hundredths in the table
    float TouchScale = 0.f;    // hundredths in the table
    int TriggerType = 0;       // 0 fly in and vanish, 1 rub, 2 fly in and wait for gestures
    int ArmatureID = 0;        // animation-table id of an animation tool
    int TipsArmatureID = 0;    // animation-table id of the gesture hint, 0 none
    int GestureID = 0;         // trigger type 2: 0 taps, 1 or 2 drawn paths
    std::vector<int> SoundID;  // pick-up, trigger/hit, release, arrival
    int SoundTriggerType = 0;  // 1: the trigger sound loops while held
};
