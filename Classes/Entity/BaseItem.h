#pragma once
// The base of every configuration record of the item registry and the tutorial.
//
// A record is built once from one object of its table (see Core/ConfigRecord.h for the reading
// conventions), belongs to the list that built it and is never changed afterwards. Every
// property starts at 0 or the empty text; a subclass fills the ones its table carries.
// Not an engine object: not reference-counted.

#include <string>

#include "Core/ConfigRecord.h"
#include "Core/Property.h"

class BaseItem {
public:
    BaseItem() = default;
    virtual ~BaseItem() = default;

    JOR_PROPERTY(int, ItemID)
    JOR_PROPERTY(std::string, ItemName)
    JOR_PROPERTY(std::string, ItemKey)
    JOR_PROPERTY(int, ItemClass)
    JOR_PROPERTY(int, ItemIndex)
    JOR_PROPERTY(int, LockType)  // 0: available from the start; 1 or more: unlocked by UnlockLevel
    JOR_PROPERTY(int, UnlockLevel)
    JOR_PROPERTY(int, Price)  // coins
};

// Orders records by UnlockLevel: true exactly when a's is below b's (a strict weak order; use
// a stable sort to keep file order among equal levels). Null sorts first.
bool mySortByLeve(BaseItem* a, BaseItem* b);
