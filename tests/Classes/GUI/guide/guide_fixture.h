#pragma once
// Set-up of the tutorial tests: the foundation-service fixture (fresh director with a 960 x 640
// window, in-memory store, empty notification centre, audio stand-in, recording activity) with
// the guide tables of tests/fixtures/gui/guide/res in front of the repo's assets, so the sample
// layouts under assets/res/ui are the ones loaded. A running scene holds a stand-in hub layer.

#include <filesystem>
#include <string>
#include <vector>

#include "Classes/Core/services_fixture.h"
#include "Classes/Entity/DataTestSupport.h"
#include "Core/GuideManager.h"
#include "Core/SoundList.h"
#include "Core/SoundManage.h"
#include "Entity/AniList.h"
#include "engine/2d/Layer.h"
#include "engine/2d/Scene.h"
#include "engine/input/EventDispatcher.h"
#include "engine/ui/Layout.h"

namespace guidetest {

inline void dropGuideSingletons() {
    datatest::dropDataSingletons();
    GuideManager::destroyInstance();
    AniList::destroyInstance();
    SoundManage::destroyInstance();
    SoundList::destroyInstance();
    eng::AutoreleasePool::getInstance()->clear();
}

// Records the ids that "ENotify_Guide_Event" carries.
struct GuideEvents : eng::Ref {
    GuideEvents() {
        eng::NotificationCenter::getInstance()->addObserver(this, "ENotify_Guide_Event", [this](eng::Ref* obj) {
            auto* value = dynamic_cast<eng::Integer*>(obj);
            ids.push_back(value ? value->getValue() : -1);
        });
    }
    ~GuideEvents() override { eng::NotificationCenter::getInstance()->removeAllObservers(this); }
    std::vector<int> ids;
};

class GuideTest : public servicestest::ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        dropGuideSingletons();
        const std::string repo =
            std::filesystem::weakly_canonical(std::filesystem::path(STABLEMATE_FIXTURES_DIR) / ".." / "..").string();
        auto* files = eng::FileUtils::getInstance();
        files->reset();
        files->setAssetRoot(repo);
        files->setSearchPaths({"tests/fixtures/gui/guide/res", "assets/res"});

        scene = eng::Scene::create();
        hub = eng::Layer::create();
        scene->addChild(hub);
        eng::Director::getInstance()->runWithScene(scene);
        frames(1);
    }
    void TearDown() override {
        ServicesTest::TearDown();
        dropGuideSingletons();
    }

    // A touchable panel on the hub, below any overlay, counting the touches it takes.
    eng::ui::Layout* addTarget(const eng::Rect& rect, int* taken) {
        eng::ui::Layout* w = eng::ui::Layout::create();
        w->setAnchorPoint(eng::Vec2(0, 0));
        w->setContentSize(rect.size);
        w->setPosition(rect.origin);
        w->setTouchEnabled(true);
        w->addTouchEventListener([taken](eng::Ref*, eng::ui::Widget::TouchEventType type) {
            if (type == eng::ui::Widget::TouchEventType::BEGAN) ++*taken;
        });
        hub->addChild(w, 1);
        return w;
    }

    // Frames covering `seconds` of game time.
    static void run(float seconds) { frames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    static bool tap(const eng::Vec2& p) { return eng::Director::getInstance()->getEventDispatcher()->tapAt(p); }

    eng::Scene* scene = nullptr;
    eng::Layer* hub = nullptr;
};

}  // namespace guidetest
