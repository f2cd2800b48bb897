/*
 * Fills the records for player levels, dirt, login rewards and video rewards, each from one JSON
 * object. Player::addExps works from the level rows, while ItemList looks the rewards up by day or
 * tier.
 */
#include "Entity/DirtyConfigItem.h"
#include "Entity/LoginRewardItem.h"
#include "Entity/RoleLvItem.h"
#include "Entity/VideoRewardItem.h"

RoleLvItem::RoleLvItem(const ConfigRecord& object) {
    _RoleLv = object.getInt("Lv");
    // The need for this one step, not a running total: addExps subtracts it on a rise.
    _RoleExps = object.getInt("Exps");
}

DirtyConfigItem::DirtyConfigItem(const ConfigRecord& object) {
    _ItemID = object.getInt("DirtyID");
    _ItemClass = object.getInt("ClassID");
    _ItemIndex = object.getInt("Index");
    _ItemKey = object.getText("ItemKey");
    _Category = object.getInt("Category");
    // Both names go through the nullable getter, unlike the panel and widget names below.
    _SlotName = object.getNullableText("SlotName");
    _AttachName = object.getNullableText("AttachmentName");
    _Limit = object.getInt("Limited");
    _PanelName = object.getText("PanelName");
    _WidgetName = object.getText("WidgetName");
}

LoginRewardItem::LoginRewardItem(const ConfigRecord& object) {
    // The day number, which getLoginRewardByDay searches for.
    _ItemID = object.getInt("LoginRewardID");
    _ItemName = object.getText("Name");
    _ItemKey = object.getText("ItemKey");
    _BonusType = object.getInt("BonusType");
    _BonusID = object.getInt("BonusID");
    _BonusNumber = object.getInt("Number");
}

VideoRewardItem::VideoRewardItem(const ConfigRecord& object) {
    // The prize tier that getVideoRewardByLv filters by, not a player level.
    _Lv = object.getInt("Lv");
    _ItemID = object.getInt("ItemID");
    _ItemName = object.getText("ItemName");
    _MinCount = object.getInt("MinCount");
    _AddCount = object.getInt("AddCount");
}
