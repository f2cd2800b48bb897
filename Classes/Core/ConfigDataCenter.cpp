/*
 * Gives typed names to the game's JSON tables while holding no data itself: each accessor and each
 * purge passes one path constant to the shared JsonReader, which owns the parsed documents.
 * Control runs from a named method to the reader's cache and back as a reference. An accessor and
 * its purge have to use the same constant, or the purge would drop a different table from the one
 * that was read. References obtained here depend on the cache entry, so they should be let go
 * before that entry is purged.
 */
#include "Core/ConfigDataCenter.h"

#include "Core/JsonReader.h"

// Empties the whole reader cache, not just the tables named in this class, so documents that other
// code opened by path go too. The reader has to be usable at this point, which matters for the
// order in which singletons are torn down.
ConfigDataCenter::~ConfigDataCenter() { JsonReader::getInstance()->purgeAll(); }

// The const on the accessors covers this object alone: a first call can still make the reader
// parse the file and fill its cache. With the search path "res", item() can resolve to
// res/config/Item.json.
const rapidjson::Document& ConfigDataCenter::item() const { return JsonReader::getInstance()->open(kItemPath); }
const rapidjson::Document& ConfigDataCenter::horse() const { return JsonReader::getInstance()->open(kHorsePath); }
const rapidjson::Document& ConfigDataCenter::equip() const { return JsonReader::getInstance()->open(kEquipPath); }
const rapidjson::Document& ConfigDataCenter::food() const { return JsonReader::getInstance()->open(kFoodPath); }
const rapidjson::Document& ConfigDataCenter::map() const { return JsonReader::getInstance()->open(kMapPath); }
const rapidjson::Document& ConfigDataCenter::obstacle() const { return JsonReader::getInstance()->open(kObstaclePath); }
// The file is spelled RoleLV.json with a capital V; on a case-sensitive file system the constant
// has to match that exactly.
const rapidjson::Document& ConfigDataCenter::roleLv() const { return JsonReader::getInstance()->open(kRoleLvPath); }
const rapidjson::Document& ConfigDataCenter::dirtyConfig() const {
    return JsonReader::getInstance()->open(kDirtyConfigPath);
}
const rapidjson::Document& ConfigDataCenter::mapObjectConfig() const {
    return JsonReader::getInstance()->open(kMapObjectConfigPath);
}
// Guide.json and GuideStep.json are separate cache entries; purging one leaves the other loaded.
const rapidjson::Document& ConfigDataCenter::guide() const { return JsonReader::getInstance()->open(kGuidePath); }
const rapidjson::Document& ConfigDataCenter::mapTrack() const { return JsonReader::getInstance()->open(kMapTrackPath); }
const rapidjson::Document& ConfigDataCenter::loginReward() const {
    return JsonReader::getInstance()->open(kLoginRewardPath);
}
const rapidjson::Document& ConfigDataCenter::videoReward() const {
    return JsonReader::getInstance()->open(kVideoRewardPath);
}
const rapidjson::Document& ConfigDataCenter::guideStep() const {
    return JsonReader::getInstance()->open(kGuideStepPath);
}
const rapidjson::Document& ConfigDataCenter::message() const { return JsonReader::getInstance()->open(kMessagePath); }
const rapidjson::Document& ConfigDataCenter::sound() const { return JsonReader::getInstance()->open(kSoundPath); }
// Here the method and file names differ: the table is config/Ani.json.
const rapidjson::Document& ConfigDataCenter::animation() const {
    return JsonReader::getInstance()->open(kAnimationPath);
}
const rapidjson::Document& ConfigDataCenter::gather() const { return JsonReader::getInstance()->open(kGatherPath); }
// This file name starts with a lower-case letter, unlike the other tables.
const rapidjson::Document& ConfigDataCenter::messageBox() const {
    return JsonReader::getInstance()->open(kMessageBoxPath);
}
// Plural method, singular file: config/Role.json.
const rapidjson::Document& ConfigDataCenter::roles() const { return JsonReader::getInstance()->open(kRolesPath); }
const rapidjson::Document& ConfigDataCenter::module() const { return JsonReader::getInstance()->open(kModulePath); }
const rapidjson::Document& ConfigDataCenter::dailyTask() const {
    return JsonReader::getInstance()->open(kDailyTaskPath);
}
const rapidjson::Document& ConfigDataCenter::window() const { return JsonReader::getInstance()->open(kWindowPath); }
const rapidjson::Document& ConfigDataCenter::toy() const { return JsonReader::getInstance()->open(kToyPath); }
const rapidjson::Document& ConfigDataCenter::sceneDialog() const {
    return JsonReader::getInstance()->open(kSceneDialogPath);
}

// A purge affects one path. The next accessor call for it has to load the file again, so purging a
// table that is read often costs a new parse each time. ConfigRecord views built on the dropped
// document must be gone by then, as they refer into it.
void ConfigDataCenter::purgeItem() { JsonReader::getInstance()->purge(kItemPath); }
void ConfigDataCenter::purgeHorse() { JsonReader::getInstance()->purge(kHorsePath); }
void ConfigDataCenter::purgeEquip() { JsonReader::getInstance()->purge(kEquipPath); }
void ConfigDataCenter::purgeFood() { JsonReader::getInstance()->purge(kFoodPath); }
void ConfigDataCenter::purgeMap() { JsonReader::getInstance()->purge(kMapPath); }
void ConfigDataCenter::purgeObstacle() { JsonReader::getInstance()->purge(kObstaclePath); }
void ConfigDataCenter::purgeRoleLv() { JsonReader::getInstance()->purge(kRoleLvPath); }
void ConfigDataCenter::purgeDirtyConfig() { JsonReader::getInstance()->purge(kDirtyConfigPath); }
void ConfigDataCenter::purgeMapObjectConfig() { JsonReader::getInstance()->purge(kMapObjectConfigPath); }
void ConfigDataCenter::purgeGuide() { JsonReader::getInstance()->purge(kGuidePath); }
// The three map tables have their own entries, so dropping all map data takes purgeMap,
// purgeMapTrack and purgeMapObjectConfig together.
void ConfigDataCenter::purgeMapTrack() { JsonReader::getInstance()->purge(kMapTrackPath); }
void ConfigDataCenter::purgeLoginReward() { JsonReader::getInstance()->purge(kLoginRewardPath); }
void ConfigDataCenter::purgeVideoReward() { JsonReader::getInstance()->purge(kVideoRewardPath); }
void ConfigDataCenter::purgeGuideStep() { JsonReader::getInstance()->purge(kGuideStepPath); }
void ConfigDataCenter::purgeMessage() { JsonReader::getInstance()->purge(kMessagePath); }
void ConfigDataCenter::purgeSound() { JsonReader::getInstance()->purge(kSoundPath); }
void ConfigDataCenter::purgeAnimation() { JsonReader::getInstance()->purge(kAnimationPath); }
void ConfigDataCenter::purgeGather() { JsonReader::getInstance()->purge(kGatherPath); }
void ConfigDataCenter::purgeMessageBox() { JsonReader::getInstance()->purge(kMessageBoxPath); }
void ConfigDataCenter::purgeRoles() { JsonReader::getInstance()->purge(kRolesPath); }
void ConfigDataCenter::purgeModule() { JsonReader::getInstance()->purge(kModulePath); }
void ConfigDataCenter::purgeDailyTask() { JsonReader::getInstance()->purge(kDailyTaskPath); }
void ConfigDataCenter::purgeWindow() { JsonReader::getInstance()->purge(kWindowPath); }
// Named differently from its accessor: this drops the document that toy() opens.
void ConfigDataCenter::purgeToyPatch() { JsonReader::getInstance()->purge(kToyPath); }
void ConfigDataCenter::purgeSceneDialog() { JsonReader::getInstance()->purge(kSceneDialogPath); }
