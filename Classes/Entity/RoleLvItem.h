#pragma once
// One player level: one object of config/RoleLV.json. No base property is read (ItemID 0).

#include "Entity/BaseItem.h"

class RoleLvItem : public BaseItem {
public:
    explicit RoleLvItem(const ConfigRecord& object);

    JOR_PROPERTY(int, RoleLv)    // "Lv"
    JOR_PROPERTY(int, RoleExps)  // "Exps": experience to rise from the level below to RoleLv
};
