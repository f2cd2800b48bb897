/*
 * Reads and sets boolean flags in the key-value store under the caller's key unchanged; no method
 * here writes false, so nothing here locks a key again.
 */
#include "Core/Permission.h"

#include <new>

#include "engine/base/UserDefault.h"

Permission* Permission::getInstance() {
    static Permission* instance = new (std::nothrow) Permission();
    return instance;
}

bool Permission::getItemPermission(const std::string& key) {
    return eng::UserDefault::getInstance()->getBoolForKey(key, false);
}

void Permission::unlockItemPermission(const std::string& key) {
    eng::UserDefault* store = eng::UserDefault::getInstance();
    store->setBoolForKey(key, true);
    store->flush();
}
