/*
 * Orders records for sorting; two nulls compare as equal, keeping the order strict.
 */
#include "Entity/BaseItem.h"

bool mySortByLeve(BaseItem* a, BaseItem* b) {
    if (!a || !b) return !a && b;
    return a->getUnlockLevel() < b->getUnlockLevel();
}
