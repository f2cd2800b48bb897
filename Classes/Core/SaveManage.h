#pragma once
// Typed saved values addressed by SAVE_ID, over the engine's key-value store.
//
// The key text of every id stands in one table (SaveMapping::getSaveKey). Every setter writes
// and flushes at once. Values persist across runs; absent keys read as the given default.
// The other saved values of the game are kept by their owners under literal keys (the full
// catalogue: "Enum_SaveID_..." keys, per-horse keys, keys built from item keys).
// Game thread only.

#include <string>

#include "Core/Singleton.h"
#include "engine/base/Ref.h"

enum SAVE_ID {
    SAVE_ID_BOOL_IS_SOUND_ON = 1,       // "IS_SOUND_ON", bool, default read true
    SAVE_ID_BOOL_IS_FIRST_INSTALL = 2,  // bool: the first-run defaults have been written
    SAVE_ID_INT_COIN = 3,               // int: the player's coins
    SAVE_ID_INT_GAME_DAYS = 4,          // int: written 1 on the first run, read by nothing
    SAVE_ID_BOOL_IS_RATE_OK = 5,        // not used
    SAVE_ID_DAILY_TASK = 6,             // not used
    SAVE_ID_RATE_COUNT = 7,             // int: finished races
    SAVE_ID_RATE_YES_COUNT = 8,         // not used
};

class SaveMapping {
public:
    // The key text of the id; "" for a value outside 1..8 (never a read past the table).
    static std::string getSaveKey(SAVE_ID id);
};

class SaveManage : public jor::Singleton<SaveManage, eng::Ref> {
public:
    // An id outside the table reads the default and writes nothing (logged).
    int getIntSave(SAVE_ID id, int def);
    void setIntSave(SAVE_ID id, int value);
    bool getBoolSave(SAVE_ID id, bool def);
    void setBoolSave(SAVE_ID id, bool value);
    float getFloatSave(SAVE_ID id, float def);
    void setFloatSave(SAVE_ID id, float value);

    // Every coin grant goes through here: adds `amount` (negative spends) and keeps the total
    // within [0, INT_MAX], so a rich save never overflows. Returns the new total.
    int addCoins(int amount);

private:
    friend class jor::Singleton<SaveManage, eng::Ref>;
    SaveManage() = default;
};
