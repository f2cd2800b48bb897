#pragma once
// New-item tips: the item keys the player has been given or has unlocked and not yet looked at.
//
// The set mirrors the saved string "Enum_SaveID_UnlockTips" (members in byte order joined with
// ","): getInstance() reloads it on every call, and every change saves, flushes and posts
// "ENotify_RefreshTips" (no object) at once. Game thread only. The instance is created on the
// first call and never destroyed.
//
// A key holding "," would fall apart on the next reload, and an empty key cannot be told from
// an empty list; both are refused with a log line and never enter the set.

#include <set>
#include <string>
#include <vector>

class TaskTips {
public:
    static TaskTips* getInstance();

    bool hasTaskTips(const std::string& key) const;
    // Adds every acceptable key (present ones stay once), then saves and posts once.
    void addTaskTipsBatch(const std::vector<std::string>& keys);
    // When the key is present: removes it, saves and posts; otherwise nothing.
    void readTaskTips(const std::string& key);

    // Adds one key without saving or posting; false when the key is refused.
    bool addTaskTips(const std::string& key);
    // Reloads the set from the saved string / writes the set to it and flushes.
    void read();
    void flush();

    const std::set<std::string>& getTips() const { return _tips; }

private:
    TaskTips() = default;
    std::set<std::string> _tips;
};
