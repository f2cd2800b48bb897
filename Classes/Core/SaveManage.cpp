/*
 * Maps small integer ids to stored key names and reads or writes typed values under them. Each
 * getter and setter first resolves its id through keyOrLog(), and an empty key ends the call
 * before the store is touched. The accessor's type is not checked against the id, so callers must
 * use one type per id throughout. addCoins() is a read, clamp and write built on the integer pair.
 */
#include "Core/SaveManage.h"

#include <climits>

#include "engine/base/Log.h"
#include "engine/base/UserDefault.h"

namespace {

const char* const kLogTag = "SaveManage";

// Indexed by SAVE_ID; entry 0 is unused.
const char* const em_save_mapping[] = {
    "",
    "IS_SOUND_ON",
    "SAVE_ID_BOOL_IS_FIRST_INSTALL",
    "SAVE_ID_INT_COIN",
    "SAVE_ID_INT_GAME_DAYS",
    "SAVE_ID_BOOL_IS_RATE_OK",
    "SAVE_ID_DAILY_TASK",
    "SAVE_ID_RATE_COUNT",
    "SAVE_ID_RATE_YES_COUNT",
};
// Derived from the table, so the bounds check follows its length: eight keys plus the unused entry
// give 9, and ids 1 to 8 pass. A new key must stand at the index equal to its enum value.
constexpr int kMappingSize = static_cast<int>(sizeof(em_save_mapping) / sizeof(em_save_mapping[0]));

// The key of a valid id; "" (logged) otherwise, so a stray cast never reads past the table
// nor writes under an empty key.
std::string keyOrLog(SAVE_ID id, const char* what) {
    std::string key = SaveMapping::getSaveKey(id);
    if (key.empty()) ENG_LOGE(kLogTag, "%s of unknown SAVE_ID %d ignored", what, static_cast<int>(id));
    return key;
}

}  // namespace

std::string SaveMapping::getSaveKey(SAVE_ID id) {
    int i = static_cast<int>(id);
    if (i < 1 || i >= kMappingSize) return std::string();
    return em_save_mapping[i];
}

int SaveManage::getIntSave(SAVE_ID id, int def) {
    std::string key = keyOrLog(id, "read");
    if (key.empty()) return def;
    return eng::UserDefault::getInstance()->getIntegerForKey(key, def);
}

void SaveManage::setIntSave(SAVE_ID id, int value) {
    std::string key = keyOrLog(id, "write");
    if (key.empty()) return;
    auto* store = eng::UserDefault::getInstance();
    store->setIntegerForKey(key, value);
    store->flush();
}

bool SaveManage::getBoolSave(SAVE_ID id, bool def) {
    std::string key = keyOrLog(id, "read");
    if (key.empty()) return def;
    return eng::UserDefault::getInstance()->getBoolForKey(key, def);
}

void SaveManage::setBoolSave(SAVE_ID id, bool value) {
    std::string key = keyOrLog(id, "write");
    if (key.empty()) return;
    auto* store = eng::UserDefault::getInstance();
    store->setBoolForKey(key, value);
    store->flush();
}

float SaveManage::getFloatSave(SAVE_ID id, float def) {
    std::string key = keyOrLog(id, "read");
    if (key.empty()) return def;
    return eng::UserDefault::getInstance()->getFloatForKey(key, def);
}

void SaveManage::setFloatSave(SAVE_ID id, float value) {
    std::string key = keyOrLog(id, "write");
    if (key.empty()) return;
    auto* store = eng::UserDefault::getInstance();
    store->setFloatForKey(key, value);
    store->flush();
}

int SaveManage::addCoins(int amount) {
    // The sum is formed in 64 bits before clamping: 2147483000 plus 1000 gives 2147484000 and is
    // stored as 2147483647. A balance of 50 with -80 gives -30 and is stored as 0, so an overspend
    // empties the balance and is not refused; callers must check the price beforehand.
    long long total = static_cast<long long>(getIntSave(SAVE_ID_INT_COIN, 0)) + amount;
    if (total > INT_MAX) total = INT_MAX;
    if (total < 0) total = 0;
    setIntSave(SAVE_ID_INT_COIN, static_cast<int>(total));
    return static_cast<int>(total);
}
