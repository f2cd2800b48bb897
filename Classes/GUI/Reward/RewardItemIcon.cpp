/*
 * Maps a kind number and an id to an item record, and from there to the icon path that kind uses.
 */
#include "GUI/Reward/RewardItemIcon.h"

#include "Entity/EquipItem.h"
#include "Entity/FoodItem.h"
#include "Entity/HorseItem.h"
#include "Entity/ItemList.h"
#include "Entity/MapItem.h"

BaseItem* findRewardItem(int kind, int id) {
    ItemList* items = ItemList::getInstance();
    switch (kind) {
        case 0: return items->getHorseByID(id);
        case 1: return items->getFoodByID(id);
        case 2: return items->getEquipByID(id);
        case 3: return items->getMapByID(id);
        default: return nullptr;
    }
}

std::string rewardItemIcon(int kind, int id) {
    BaseItem* record = findRewardItem(kind, id);
    // Past this check the kind is 0 to 3 and the record is not null. The casts below hold because
    // findRewardItem() chose the type by the same kind.
    if (!record) return std::string();
    switch (kind) {
        case 0: return static_cast<HorseItem*>(record)->getHeadIcon();
        case 1: return static_cast<FoodItem*>(record)->getUIIcon();
        case 2: return static_cast<EquipItem*>(record)->getUIIcon();
        case 3: return static_cast<MapItem*>(record)->getIcon();
        default: return std::string();
    }
}
