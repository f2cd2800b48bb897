#pragma once
// A horse the player can own: one object of config/Horse.json.
// Keys: "ID", "Name", "ItemKey", "LockType", "UnlockLv", "Price", "Speed" (ints and texts),
// then the image and skeleton texts below. ItemClass and ItemIndex stay 0.

#include "Entity/BaseItem.h"

class HorseItem : public BaseItem {
public:
    explicit HorseItem(const ConfigRecord& object);

    JOR_PROPERTY(int, Speed)  // base race speed; equipment adds to it
    JOR_PROPERTY(std::string, NavHeadIcon)
    JOR_PROPERTY(std::string, HeadIcon)
    JOR_PROPERTY(std::string, JsonFile)   // skeleton data of the horse body
    JOR_PROPERTY(std::string, AtlasFile)  // its atlas
    JOR_PROPERTY(std::string, HairFile1)
    JOR_PROPERTY(std::string, HairFile2)
    JOR_PROPERTY(std::string, CureDirty)
    JOR_PROPERTY(std::string, NickyName)
    JOR_PROPERTY(std::string, Description)
    JOR_PROPERTY(std::string, ShadowSlotName)
    JOR_PROPERTY(std::string, ShadowAttachName)
};
