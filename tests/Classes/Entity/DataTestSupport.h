#pragma once
// Shared set-up of the data tests: fresh singletons, an empty in-memory store and the
// configuration tables of one asset root.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Core/ConfigDataCenter.h"
#include "Core/JsonReader.h"
#include "Entity/ItemList.h"
#include "Entity/Player.h"
#include "engine/base/Ref.h"
#include "engine/base/UserDefault.h"
#include "engine/platform/FileUtils.h"
#include "support/EngineTestSupport.h"

namespace datatest {

inline std::string fixtureRoot(const std::string& name) { return engtest::fixturePath("data/" + name); }

inline std::string assetsRoot() { return STABLEMATE_ASSETS_DIR; }

// Drops every data singleton so the next use reloads from the current asset root and store.
inline void dropDataSingletons() {
    Player::destroyInstance();
    ItemList::destroyInstance();
    ConfigDataCenter::destroyInstance();
    JsonReader::destroyInstance();
    eng::AutoreleasePool::getInstance()->clear();
}

inline void useAssetRoot(const std::string& root, const std::vector<std::string>& searchPaths = {}) {
    engtest::useAssets(root, searchPaths);
}

// Fixture base: tables from `root()`, an empty in-memory store, no singletons left over.
class DataTest : public ::testing::Test {
protected:
    virtual std::string root() const { return fixtureRoot("registry"); }
    virtual std::vector<std::string> searchPaths() const { return {}; }

    void SetUp() override {
        dropDataSingletons();
        eng::UserDefault::getInstance()->openInMemory();
        useAssetRoot(root(), searchPaths());
    }
    void TearDown() override {
        dropDataSingletons();
        eng::FileUtils::getInstance()->reset();
        eng::UserDefault::getInstance()->openInMemory();
    }

    eng::UserDefault* store() { return eng::UserDefault::getInstance(); }
    ItemList* items() { return ItemList::getInstance(); }
};

}  // namespace datatest
