#pragma once
// Set-up of the reward pop-up tests: the form fixture (fresh director and store, the repo's
// assets, a running scene) with rand() seeded, an opener form standing in for the hub, and
// helpers to touch a widget where the player would see it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Classes/GUI/forms/forms_fixture.h"
#include "Core/GTools.h"
#include "Entity/FoodItem.h"
#include "Entity/ItemList.h"
#include "Entity/Player.h"
#include "engine/base/Clock.h"
#include "engine/layout/LayoutReader.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/Helper.h"
#include "engine/ui/Widget.h"

namespace popupstest {

using formstest::ProbeForm;

class PopupsTest : public formstest::FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        std::srand(7);
        owner = ProbeForm::create(WINDOW_ID_GAME_LOADING_SCENE, false);
        scene->addChild(owner);
    }

    static eng::ui::Widget* widget(eng::Node* root, const std::string& name) {
        eng::ui::Widget* w = eng::ui::Helper::seekWidgetByName(root, name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    static eng::Vec2 centre(eng::Node* node) {
        eng::Rect r = GTools::getInstance()->toWorldRect(node);
        return {r.getMidX(), r.getMidY()};
    }
    // A full tap on the widget's centre.
    static void tapWidget(eng::Node* node) { tap(centre(node)); }
    // Touch down on the widget, slide far off it and let go there.
    static void slideOff(eng::Node* node) {
        dispatcher()->dispatchTouchBeganAt(1, centre(node));
        dispatcher()->dispatchTouchMovedAt(1, {2, 2});
        dispatcher()->dispatchTouchEndedAt(1, {2, 2});
    }
    static bool inScene(eng::Node* node) { return node->getParent() != nullptr; }

    // Files of tests/fixtures/gui/reward/popups/`area` in front of the repo's assets.
    static void useFixtureInFront(const std::string& area) {
        auto* files = eng::FileUtils::getInstance();
        files->reset();
        files->setAssetRoot(
            std::filesystem::weakly_canonical(std::filesystem::path(STABLEMATE_FIXTURES_DIR) / ".." / "..").string());
        files->setSearchPaths({"tests/fixtures/gui/reward/popups/" + area, "assets/res/Minigames", "assets/res"});
        eng::LayoutReader::purgeCache();
    }
    // The coins and every food's count.
    struct Stock {
        int coins = 0;
        std::vector<int> foods;
    };
    static Stock stock() {
        Stock s;
        s.coins = coins();
        for (FoodItem* f : ItemList::getInstance()->getFoodList()) s.foods.push_back(f->getFoodItemCount());
        return s;
    }

    size_t calls(const char* method) const { return activity.countCalls(method); }
    void videoAvailable(bool yes) { activity.setAnswer("canPlayVideo", JavaValue::ofBool(yes)); }

    ProbeForm* owner = nullptr;
};

}  // namespace popupstest
