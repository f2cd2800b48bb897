#include "Core/TaskTips.h"

#include <new>

#include "Core/JorUtils.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/UserDefault.h"

namespace {
const char* const kLogTag = "TaskTips";
const char* const kSaveKey = "Enum_SaveID_UnlockTips";
const char* const kNotify = "ENotify_RefreshTips";
}  // namespace

TaskTips* TaskTips::getInstance() {
    static TaskTips* instance = new (std::nothrow) TaskTips();
    instance->read();
    return instance;
}

bool TaskTips::hasTaskTips(const std::string& key) const { return _tips.count(key) > 0; }

bool TaskTips::addTaskTips(const std::string& key) {
    // The saved form joins keys with ","; such a key would come back as two keys, and an
    // empty one would vanish.
    if (key.empty() || key.find(',') != std::string::npos) {
        ENG_LOGW_AT(kLogTag, "refused tip key \"%s\" (empty or holding a comma)", key.c_str());
        return false;
    }
    _tips.insert(key);
    return true;
}

void TaskTips::addTaskTipsBatch(const std::vector<std::string>& keys) {
    for (const std::string& key : keys) addTaskTips(key);
    flush();
    eng::NotificationCenter::getInstance()->postNotification(kNotify);
}

void TaskTips::readTaskTips(const std::string& key) {
    if (_tips.erase(key) == 0) return;
    flush();
    eng::NotificationCenter::getInstance()->postNotification(kNotify);
}

void TaskTips::read() {
    _tips.clear();
    std::string saved = eng::UserDefault::getInstance()->getStringForKey(kSaveKey, "");
    if (saved.empty()) return;
    for (const std::string& key : jor::JorUtils::split(saved, ",")) {
        // Two commas in a row (a hand-edited save) leave an empty piece: not a key.
        if (!key.empty()) _tips.insert(key);
    }
}

void TaskTips::flush() {
    std::string joined;
    for (const std::string& key : _tips) {
        if (!joined.empty()) joined += ",";
        joined += key;
    }
    eng::UserDefault* store = eng::UserDefault::getInstance();
    store->setStringForKey(kSaveKey, joined);
    store->flush();
}
