#pragma once
// Unlock and claim flags by item key: one saved bool under the item key itself (absent: false).
// The game keeps a race track's bonus-claimed mark here. Game thread only; the instance is
// created on first use and never destroyed.

#include <string>

class Permission {
public:
    static Permission* getInstance();

    // The saved bool under the key; false when absent.
    bool getItemPermission(const std::string& key);
    // Stores true under the key and flushes.
    void unlockItemPermission(const std::string& key);

private:
    Permission() = default;
};
