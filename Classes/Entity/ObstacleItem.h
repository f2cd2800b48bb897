#pragma once
// A race obstacle: one object of config/Obstacle.json.

#include "Entity/BaseItem.h"

class ObstacleItem : public BaseItem {
public:
    explicit ObstacleItem(const ConfigRecord& object);

    JOR_PROPERTY(std::string, File)  // layout file (".csb") of the obstacle's node and timeline
    JOR_PROPERTY(int, Effect)        // 0: the horse falls; 1: the horse is slowed down
};
