#pragma once
// A piece of equipment: one object of config/Equip.json. ItemClass 0..3 is the horse's slot
// it fills (class 0 the first slot). ItemName stays empty.

#include "Entity/BaseItem.h"

class EquipItem : public BaseItem {
public:
    explicit EquipItem(const ConfigRecord& object);

    JOR_PROPERTY(int, Property)  // speed bonus while worn
    JOR_PROPERTY(std::string, UIIcon)
    JOR_PROPERTY(std::string, AniIcon)
    JOR_PROPERTY(std::string, AniIcon2)  // "null" in the table: empty (one image only)
    JOR_PROPERTY(std::string, NickyName)
    JOR_PROPERTY(std::string, Description)
};
