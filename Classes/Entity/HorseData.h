#pragma once
// One horse's care state: power, four cleaning and four health parts, four equipment slots and
// the owned flag. A reference-counted value object (an engine node that is never shown).
//
// Ranges by convention, not enforced here (the setters store what they get): power 0..100,
// each care part 0..25 (25 = clean / healthy), slots hold an EquipItem id or 0 for none.
// HorseItem points into the item registry (not owned; null for an unknown horse).

#include "Core/Property.h"
#include "engine/2d/Node.h"

class HorseItem;

class HorseData : public eng::Node {
public:
    // Autoreleased, with the defaults below.
    static HorseData* create();
    // Defaults: id 0, power 100, every care part 25, no equipment, not owned, no record.
    HorseData();

    JOR_PROPERTY(int, HorseID)
    JOR_PROPERTY(int, PowerValue)
    JOR_PROPERTY(int, CleaningValue1)
    JOR_PROPERTY(int, CleaningValue2)
    JOR_PROPERTY(int, CleaningValue3)
    JOR_PROPERTY(int, CleaningValue4)
    JOR_PROPERTY(int, HealthValue1)
    JOR_PROPERTY(int, HealthValue2)
    JOR_PROPERTY(int, HealthValue3)
    JOR_PROPERTY(int, HealthValue4)
    JOR_PROPERTY(int, Equip1)
    JOR_PROPERTY(int, Equip2)
    JOR_PROPERTY(int, Equip3)
    JOR_PROPERTY(int, Equip4)
    JOR_PROPERTY(int, IsOwned)  // 1 owned, 0 not
    JOR_PROPERTY(HorseItem*, HorseItem)

public:
    // Sums of the four parts (0..100 when the parts are in range).
    int getCleaningValue() const;
    int getHealthValue() const;
};
