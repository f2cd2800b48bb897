#pragma once
// Set-up of the navigation-bar, photo-screen and hall-form tests: the form-test fixture (fresh
// director with a 960 x 640 window, in-memory store, empty notification centre, audio stand-in,
// the repo's assets, a recording activity, fresh game singletons, a running scene), a fixed
// clock, and a care hub built on demand with the tutorial finished or not. The bar opens the
// real reward pop-ups; a test that must pick a pop-up's answer installs the stand-in
// (nav_standin.h), and TearDown removes it.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Classes/GUI/Home/nav/nav_standin.h"
#include "Classes/GUI/forms/forms_fixture.h"
#include "Core/GTools.h"
#include "Core/GuideManager.h"
#include "Entity/AniList.h"
#include "Entity/HorseData.h"
#include "Entity/Player.h"
#include "GUI/Home/GameLayer.h"
#include "GUI/Home/NavMenuForm.h"
#include "GUI/Home/NavSeams.h"
#include "GUI/UIManager.h"
#include "engine/base/Clock.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/Helper.h"
#include "engine/ui/Widget.h"

namespace navtest {

// The clock at the start of every test, whole seconds since the epoch.
constexpr double kStartTime = 1700000000.0;

inline std::string repoRoot() {
    return std::filesystem::weakly_canonical(std::filesystem::path(STABLEMATE_FIXTURES_DIR) / ".." / "..").string();
}

class NavTest : public formstest::FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        AniList::destroyInstance();
        eng::LayoutReader::purgeCache();
        eng::Clock::setNow(kStartTime);
        RewardPopupStandIn::uninstall();
    }
    void TearDown() override {
        RewardPopupStandIn::uninstall();
        FormsTest::TearDown();
        AniList::destroyInstance();
        eng::LayoutReader::purgeCache();
    }

    // Files of tests/fixtures/gui/nav/<area> in front of the repo's assets.
    static void useFixtureArea(const std::string& area) {
        auto* files = eng::FileUtils::getInstance();
        files->reset();
        files->setAssetRoot(repoRoot());
        files->setSearchPaths({"tests/fixtures/gui/nav/" + area, "assets/res/Minigames", "assets/res"});
        eng::LayoutReader::purgeCache();
    }

    static void finishTutorial() {
        for (int step = 1; step <= 4; ++step) GuideManager::getInstance()->finishGuideStep(step);
    }

    // A hub on the running scene (entered), opened on `start`.
    GameLayer* makeHub(int start, bool tutorialDone = true) {
        if (tutorialDone) finishTutorial();
        GameLayer* made = GameLayer::create(start);
        EXPECT_NE(made, nullptr);
        scene->addChild(made);
        hub = made;
        bar = made->getNavMenu();
        EXPECT_NE(bar, nullptr);
        frames(1);
        return made;
    }

    static eng::ui::Widget* widget(eng::Node* root, const std::string& name) {
        return eng::ui::Helper::seekWidgetByName(root, name);
    }
    eng::ui::Widget* navWidget(const std::string& name) const { return widget(bar->getRootWidget(), name); }
    eng::ui::Widget* tab(int tag) const { return bar->getNavTabs().at(tag); }
    bool marked(int tag) const { return widget(tab(tag), "Img_Seleced")->isVisible(); }
    bool dotShown(int tag) const { return widget(tab(tag), "Img_RedDot")->isVisible(); }

    static eng::Vec2 centre(eng::Node* node) {
        eng::Rect r = GTools::getInstance()->toWorldRect(node);
        return eng::Vec2(r.getMidX(), r.getMidY());
    }
    static bool tapNode(eng::Node* node) { return tap(centre(node)); }

    // The window's form of `id`, as T.
    template <class T = Form>
    static T* form(WINDOW_ID id) {
        return UIManager::getInstance()->findFormAs<T>(id);
    }

    GameLayer* hub = nullptr;
    NavMenuForm* bar = nullptr;
};

}  // namespace navtest
