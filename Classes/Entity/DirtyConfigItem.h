#pragma once
// A dirt spot (class 0) or wound (class 1) of the horse with the care target that treats it:
// one object of config/DirtyConfig.json. ItemName stays empty.

#include "Entity/BaseItem.h"

class DirtyConfigItem : public BaseItem {
public:
    explicit DirtyConfigItem(const ConfigRecord& object);

    JOR_PROPERTY(int, Category)            // care value / module group (1..3 cleaning, 4..5 health)
    JOR_PROPERTY(std::string, SlotName)    // "null": empty (no drawing on the horse)
    JOR_PROPERTY(std::string, AttachName)  // "AttachmentName"; "null": empty
    JOR_PROPERTY(int, Limit)               // "Limited": present while the care value <= Limit
    JOR_PROPERTY(std::string, PanelName)   // read by nothing
    JOR_PROPERTY(std::string, WidgetName)  // the care-target widget in the module layout
};
