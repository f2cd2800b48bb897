#pragma once
// Set-up of the race page tests: the care-hub screen fixture (fresh director, in-memory store,
// first-run save, the repo's assets, a fixed clock, a recording log) with a seeded rand(),
// helpers that set the race progress and the selected horse, and a hub to own the pages.

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "AppDelegate.h"
#include "Classes/GUI/Home/hub/hub_fixture.h"
#include "Core/GuideManager.h"
#include "Core/SaveManage.h"
#include "Entity/HorseData.h"
#include "Entity/ItemList.h"
#include "Entity/Player.h"
#include "GUI/AlertDialog.h"
#include "GUI/BuySuccessForm.h"
#include "GUI/Home/GameLayer.h"
#include "GUI/Home/GameLoadingScene.h"
#include "engine/base/UserDefault.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "support/KillAtWrite.h"

namespace racepages {

class RacePagesTest : public hubtest::HubTest {
protected:
    void SetUp() override {
        HubTest::SetUp();
        srand(7);
    }

    // The hub (tutorial steps 1..4 done, horses shown) as the running scene.
    GameLayer* buildHub() {
        for (int step = 1; step <= 4; ++step) GuideManager::getInstance()->finishGuideStep(step);
        runScene(GameLayer::scene(0));
        return form<GameLayer>(WINDOW_ID_GAME_LAYER);
    }
    // A bare running scene to put a pop-up in.
    eng::Scene* bareScene() {
        eng::Scene* scene = eng::Scene::create();
        runScene(scene);
        return scene;
    }

    static ItemList* items() { return ItemList::getInstance(); }
    // Sets the saved last passed track (passMapTrack only raises it).
    static void setLastPass(int track) {
        eng::UserDefault::getInstance()->setIntegerForKey("Enum_SaveID_PassTrack", track);
    }
    static HorseData* horse() { return Player::getInstance()->getHorseData(); }
    static void setCare(int power, int cleaningEach, int healthEach) {
        HorseData* h = horse();
        h->setPowerValue(power);
        h->setCleaningValue1(cleaningEach);
        h->setCleaningValue2(cleaningEach);
        h->setCleaningValue3(cleaningEach);
        h->setCleaningValue4(cleaningEach);
        h->setHealthValue1(healthEach);
        h->setHealthValue2(healthEach);
        h->setHealthValue3(healthEach);
        h->setHealthValue4(healthEach);
    }
    static int coins() { return SaveManage::getInstance()->getIntSave(SAVE_ID_INT_COIN, 0); }
    static void setCoins(int c) { SaveManage::getInstance()->setIntSave(SAVE_ID_INT_COIN, c); }

    static std::string textOf(eng::Node* root, const std::string& name) {
        auto* text = dynamic_cast<eng::ui::Text*>(find(root, name));
        return text ? text->getString() : "<none>";
    }
    // Children of `parent` that are forms of window `id`.
    static int countForms(eng::Node* parent, WINDOW_ID id) {
        int n = 0;
        if (!parent) return 0;
        for (eng::Node* child : parent->getChildren()) {
            auto* f = dynamic_cast<Form*>(child);
            if (f && f->getWindowID() == id) ++n;
        }
        return n;
    }
    // The first item-received pop-up below `parent`, or null.
    static BuySuccessForm* popupIn(eng::Node* parent) {
        if (!parent) return nullptr;
        for (eng::Node* child : parent->getChildren()) {
            if (auto* p = dynamic_cast<BuySuccessForm*>(child)) return p;
        }
        return nullptr;
    }
    static bool tapPopup(BuySuccessForm* popup) {
        return popup && popup->getTouchLayer() && tap(popup->getTouchLayer());
    }
    // Whether the loading screen (scene switch) is the running scene's form.
    static bool switchedToLoading() { return form(WINDOW_ID_GAME_LOADING_SCENE) != nullptr; }

    // ---- kills in the middle of a grant ----
    using SavedRows = std::map<std::string, std::string>;
    // Every key of the save file at `path` with its value as SQL text.
    static SavedRows savedRows(const std::string& path) {
        SavedRows rows;
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_exec(
                db, "SELECT key, quote(value) FROM store",
                [](void* out, int, char** values, char**) {
                    (*static_cast<SavedRows*>(out))[values[0]] = values[1] ? values[1] : "";
                    return 0;
                },
                &rows, nullptr);
        }
        sqlite3_close(db);
        return rows;
    }
    // A grant is one save. `setUp` builds the start on a fresh first-run save, with the store open
    // on a file, and returns the call that grants. Run whole, the grant must change every key of
    // `granted`; then, for each key it changes, it runs again from the same start and is killed at
    // that key's write, which must leave the save as it was before the grant.
    void expectGrantAllOrNone(const std::function<std::function<void()>()>& setUp,
                              const std::vector<std::string>& granted) {
        const std::string path = testing::TempDir() + "race_grant_" + std::to_string(::getpid()) + ".db";
        eng::UserDefault* store = eng::UserDefault::getInstance();
        auto removeSave = [&path] {
            for (const char* end : {"", "-wal", "-shm"}) std::remove((path + end).c_str());
        };
        auto start = [&] {
            eng::Director::getInstance()->reset();
            setDesign(960, 640);
            store->openInMemory();
            hubtest::dropScreenSingletons();  // nothing cached from the last start's grant
            removeSave();
            EXPECT_TRUE(store->openFile(path));
            GameApplication::writeFirstRunDefaults();
            std::function<void()> grant = setUp();
            store->openInMemory();  // the grant runs in a child that opens the file itself
            return grant;
        };
        std::function<void()> grant = start();
        const SavedRows before = savedRows(path);
        EXPECT_FALSE(engtest::killAtWrite(path, "no key of the game", grant));
        const SavedRows after = savedRows(path);
        std::vector<std::string> changed;
        for (const auto& [key, value] : after) {
            auto old = before.find(key);
            if (old == before.end() || old->second != value) changed.push_back(key);
        }
        for (const auto& [key, value] : before) {
            if (!after.count(key)) changed.push_back(key);
        }
        for (const std::string& key : granted) {
            EXPECT_NE(std::find(changed.begin(), changed.end(), key), changed.end()) << key << " is not granted";
        }
        for (const std::string& key : changed) {
            grant = start();
            EXPECT_EQ(savedRows(path), before) << "the start differs before the kill at " << key;
            EXPECT_TRUE(engtest::killAtWrite(path, key, grant)) << "no write of " << key;
            EXPECT_EQ(savedRows(path), before) << "a kill at the write of " << key << " keeps part of the grant";
        }
        store->openInMemory();
        removeSave();
    }
};

}  // namespace racepages
