#pragma once
// Set-up of the race page tests: the care-hub screen fixture (fresh director, in-memory store,
// first-run save, the repo's assets, a fixed clock, a recording log) with a seeded rand(),
// helpers that set the race progress and the selected horse, and a hub to own the pages.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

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
#include "support/AllOrNone.h"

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

    // A save file for a kill test: removed, then opened as the store with the first-run save.
    static std::string openSaveFile(const char* name) {
        const std::string path = testing::TempDir() + name + std::to_string(::getpid()) + ".db";
        for (const char* end : {"", "-wal", "-shm"}) std::remove((path + end).c_str());
        EXPECT_TRUE(eng::UserDefault::getInstance()->openFile(path));
        GameApplication::writeFirstRunDefaults();
        return path;
    }
};

}  // namespace racepages
