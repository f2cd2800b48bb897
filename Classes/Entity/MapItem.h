#pragma once
// A race map: one object of config/Map.json. ItemClass, ItemIndex and Price stay 0.

#include <vector>

#include "Entity/BaseItem.h"

class MapItem : public BaseItem {
public:
    explicit MapItem(const ConfigRecord& object);

    JOR_PROPERTY(int, PowerCost)              // power a race on the map uses up
    JOR_PROPERTY(int, HealthCost)             // health used up, a quarter from each health value
    JOR_PROPERTY(int, CleaningCost)           // cleaning used up, a quarter from each cleaning value
    JOR_PROPERTY(std::vector<int>, Obstacle)  // obstacle ids the race picks from (repeats weigh)
    JOR_PROPERTY(std::string, Icon)
    JOR_PROPERTY(std::string, Sky)
    JOR_PROPERTY(std::string, MountainLayer)  // "Layer1"
    JOR_PROPERTY(std::string, RoadLayer)      // "Layer2"
    JOR_PROPERTY(std::string, RoadMaskLayer)  // "Layer3"
    JOR_PROPERTY(std::string, NickyName)
};
