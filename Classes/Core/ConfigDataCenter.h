#pragma once
// The table of configuration files: one accessor and one purge per file.
//
// Each accessor returns JsonReader::open of its file (parsed once, cached for the run; an
// empty array when the file is missing or broken). Each purge drops that file's cached
// document. The path constants are the file names as the game opens them, relative to the
// asset search paths; record readers name them in their log lines.
// Game thread only.

#include <rapidjson/document.h>

#include "Core/Singleton.h"

class ConfigDataCenter : public jor::Singleton<ConfigDataCenter, jor::SingletonBase> {
public:
    static constexpr const char* kItemPath = "config/Item.json";
    static constexpr const char* kHorsePath = "config/Horse.json";
    static constexpr const char* kEquipPath = "config/Equip.json";
    static constexpr const char* kFoodPath = "config/Food.json";
    static constexpr const char* kMapPath = "config/Map.json";
    static constexpr const char* kObstaclePath = "config/Obstacle.json";
    static constexpr const char* kRoleLvPath = "config/RoleLV.json";
    static constexpr const char* kDirtyConfigPath = "config/DirtyConfig.json";
    static constexpr const char* kMapObjectConfigPath = "config/MapObjectConfig.json";
    static constexpr const char* kGuidePath = "config/Guide.json";
    static constexpr const char* kMapTrackPath = "config/MapTrack.json";
    static constexpr const char* kLoginRewardPath = "config/LoginReward.json";
    static constexpr const char* kVideoRewardPath = "config/VideoReward.json";
    static constexpr const char* kGuideStepPath = "config/GuideStep.json";
    static constexpr const char* kMessagePath = "config/Message.json";
    static constexpr const char* kSoundPath = "config/Sound.json";
    static constexpr const char* kAnimationPath = "config/Ani.json";
    static constexpr const char* kGatherPath = "config/Gather.json";
    static constexpr const char* kMessageBoxPath = "config/messageBox.json";
    static constexpr const char* kRolesPath = "config/Role.json";
    static constexpr const char* kModulePath = "config/Module.json";
    static constexpr const char* kDailyTaskPath = "config/DailyTask.json";
    static constexpr const char* kWindowPath = "config/Window.json";
    static constexpr const char* kToyPath = "config/Toy.json";
    static constexpr const char* kSceneDialogPath = "config/SceneDialog.json";

    // Drops every cached document.
    ~ConfigDataCenter() override;

    const rapidjson::Document& item() const;
    const rapidjson::Document& horse() const;
    const rapidjson::Document& equip() const;
    const rapidjson::Document& food() const;
    const rapidjson::Document& map() const;
    const rapidjson::Document& obstacle() const;
    const rapidjson::Document& roleLv() const;
    const rapidjson::Document& dirtyConfig() const;
    const rapidjson::Document& mapObjectConfig() const;
    const rapidjson::Document& guide() const;
    const rapidjson::Document& mapTrack() const;
    const rapidjson::Document& loginReward() const;
    const rapidjson::Document& videoReward() const;
    const rapidjson::Document& guideStep() const;
    const rapidjson::Document& message() const;
    const rapidjson::Document& sound() const;
    const rapidjson::Document& animation() const;
    const rapidjson::Document& gather() const;
    // Files that no list reads.
    const rapidjson::Document& messageBox() const;
    const rapidjson::Document& roles() const;
    const rapidjson::Document& module() const;
    const rapidjson::Document& dailyTask() const;
    const rapidjson::Document& window() const;
    const rapidjson::Document& toy() const;
    const rapidjson::Document& sceneDialog() const;

    void purgeItem();
    void purgeHorse();
    void purgeEquip();
    void purgeFood();
    void purgeMap();
    void purgeObstacle();
    void purgeRoleLv();
    void purgeDirtyConfig();
    void purgeMapObjectConfig();
    void purgeGuide();
    void purgeMapTrack();
    void purgeLoginReward();
    void purgeVideoReward();
    void purgeGuideStep();
    void purgeMessage();
    void purgeSound();
    void purgeAnimation();
    void purgeGather();
    void purgeMessageBox();
    void purgeRoles();
    void purgeModule();
    void purgeDailyTask();
    void purgeWindow();
    void purgeToyPatch();
    void purgeSceneDialog();

private:
    friend class jor::Singleton<ConfigDataCenter, jor::SingletonBase>;
    ConfigDataCenter() = default;
};
