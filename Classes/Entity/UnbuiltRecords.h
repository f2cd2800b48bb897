#pragma once
// Record classes whose files the configuration centre names but that no list loads: the
// registry keeps empty containers of them, so every lookup over them finds nothing.
// Plain records with public fields named after their keys.

#include <string>
#include <vector>

#include "Core/ConfigRecord.h"

// config/Module.json
class Module {
public:
    explicit Module(const ConfigRecord& object);

    int ID = 0;
    std::string Name, MoudleName, Key, UnlockKey;
    bool IsUnlock = false;
    int Price = 0;
    int WindowID = 0;
    std::vector<int> SubWindowID, EnterRoomSoundID, FinishJobSoundID;
    std::string Icon;
    int BonusMin = 0, BonusMax = 0;
    std::vector<std::string> GirlAction;
    std::vector<int> Sound1;
    int Sound2 = 0;
};

// config/Window.json
class Window {
public:
    explicit Window(const ConfigRecord& object);

    int WindowID = 0;
    std::string Name, Key, Json, Atlas, BadStatusAnimation, FixedStatusAnimation;
    std::string ClickAnimation;  // "null": empty
};

// config/DailyTask.json
class DailyTask {
public:
    explicit DailyTask(const ConfigRecord& object);

    int ID = 0;
    std::string Name;
    bool IsControl = false;
    std::vector<int> Tasks;
    int NewUnlockID = 0;
};

// config/Toy.json
class Toy {
public:
    explicit Toy(const ConfigRecord& object);

    int ID = 0;
    std::string Name;
    int Type = 0;
    std::string Key;
    int Chips = 0;
    std::string Icon, UI_Name, Node_Name, RepiareMask;
    int PartCount = 0;
    int Extra = 0;  // filled by no key
};

// config/SceneDialog.json
class ScneeDialog {
public:
    explicit ScneeDialog(const ConfigRecord& object);

    int ID = 0, Index = 0, Actor = 0;
    std::string Message;
};
