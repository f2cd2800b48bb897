/*
 * Fills the records a race is put together from: maps, their tracks, obstacles and scene objects.
 * A track points to its map through ClassID, and a map lists its obstacles by id. These links are
 * plain numbers resolved later through ItemList, so nothing here checks that the other record
 * exists.
 */
#include "Entity/MapItem.h"
#include "Entity/MapObjectItem.h"
#include "Entity/MapTrack.h"
#include "Entity/ObstacleItem.h"

MapItem::MapItem(const ConfigRecord& object) {
    _ItemID = object.getInt("MapID");
    _ItemName = object.getText("Name");
    _ItemKey = object.getText("ItemKey");
    _LockType = object.getInt("LockType");
    // Used with LockType by getLevelReward to announce the map at that level.
    _UnlockLevel = object.getInt("UnlockLv");
    _PowerCost = object.getInt("PowerCost");
    _HealthCost = object.getInt("HealthCost");
    _CleaningCost = object.getInt("CleaningCost");
    _Icon = object.getText("Icon");
    _Sky = object.getText("Sky");
    _MountainLayer = object.getText("Layer1");
    _RoadLayer = object.getText("Layer2");
    _RoadMaskLayer = object.getText("Layer3");
    _NickyName = object.getText("NickyName");
    _Obstacle = object.getIntList("Obstacle");
}

MapTrack::MapTrack(const ConfigRecord& object) {
    _ItemID = object.getInt("TrackID");
    // Holds a MapID: getTrackTrackByMap compares it with the map's id to collect the tracks.
    _ItemClass = object.getInt("ClassID");
    _ItemIndex = object.getInt("Index");
    _ItemName = object.getText("Name");
    // Part of the saved score key: a track with ItemKey T1 keeps its best distance under T1_Score,
    // so renaming it hides the old score.
    _ItemKey = object.getText("ItemKey");
    _Target = object.getInt("Target");
    _LevelType = object.getInt("LevelType");
    _LevelTime = object.getInt("LevelTime");
    _LevelData = object.getIntList("TrackData");
    _Bonus = object.getInt("Bonus");
}

ObstacleItem::ObstacleItem(const ConfigRecord& object) {
    _ItemID = object.getInt("ObstacleID");
    _ItemName = object.getText("Name");
    _ItemKey = object.getText("ItemKey");
    _File = object.getText("File");
    _Effect = object.getInt("Effect");
}

MapObjectItem::MapObjectItem(const ConfigRecord& object) {
    _ItemID = object.getInt("ConfigID");
    _ItemClass = object.getInt("ClassID");
    _ItemIndex = object.getInt("Index");
    _ItemName = object.getText("Name");
    _ItemKey = object.getText("ItemKey");
    _NodeName = object.getText("NodeName");
    _ObjIndex = object.getInt("ObjIndex");
}
