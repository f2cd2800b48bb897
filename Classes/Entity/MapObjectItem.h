#pragma once
// A race scene object (track segment): one object of config/MapObjectConfig.json.
// ItemClass 0..3 is the group that segment kinds 1..4 draw from.

#include "Entity/BaseItem.h"

class MapObjectItem : public BaseItem {
public:
    explicit MapObjectItem(const ConfigRecord& object);

    JOR_PROPERTY(int, ObjIndex)          // 1-based position among the collected panels
    JOR_PROPERTY(std::string, NodeName)  // the panel's name in the race layout
};
