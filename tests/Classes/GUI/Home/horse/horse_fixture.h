#pragma once
// Shared set-up of the horse-body tests: a running scene on a fresh 960 x 640 director, the
// game's sample assets behind its search paths, an in-memory store holding the first-run
// save (horse 1 owned, power 100, every care part 25, nothing fitted), fresh data and sound
// singletons, the audio stand-in reset, and helpers to build bodies and read what they show.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AppDelegate.h"
#include "Classes/Entity/DataTestSupport.h"
#include "Core/GTools.h"
#include "Core/SoundList.h"
#include "Core/SoundManage.h"
#include "Entity/HorseData.h"
#include "Entity/Player.h"
#include "GUI/Home/RoleArmature.h"
#include "engine/2d/Scene.h"
#include "engine/2d/TextureCache.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Director.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/UserDefault.h"
#include "engine/input/EventDispatcher.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"
#include "support/EngineTestSupport.h"

namespace horsetest {

using engtest::kStep;

class HorseTest : public ::testing::Test {
protected:
    void SetUp() override {
        engtest::director()->reset();
        engtest::useDesignWindow(960, 640);
        eng::UserDefault::getInstance()->openInMemory();
        eng::NotificationCenter::getInstance()->reset();
        eng::AudioEngine::getInstance()->reset();
        dropSingletons();
        engtest::useAssets(STABLEMATE_ASSETS_DIR, {"res/Minigames", "res"});
        GameApplication::writeFirstRunDefaults();
        scene = engtest::runNewScene();
    }
    void TearDown() override {
        engtest::director()->reset();
        eng::AutoreleasePool::getInstance()->clear();
        dropSingletons();
        eng::TextureCache::getInstance()->removeAllTextures();
        eng::NotificationCenter::getInstance()->reset();
        eng::FileUtils::getInstance()->reset();
        eng::UserDefault::getInstance()->openInMemory();
    }
    static void dropSingletons() {
        datatest::dropDataSingletons();
        SoundManage::destroyInstance();
        SoundList::destroyInstance();
    }

    void frames(int n) { engtest::stepFrames(n); }
    // Frames covering that many seconds (rounded to the nearest frame).
    void seconds(float s) { frames(static_cast<int>(s * 60.0f + 0.5f)); }

    // A body for the horse, added to the running scene at (300, 100).
    RoleArmature* addBody(int horseId = 1) {
        RoleArmature* body = RoleArmature::create(horseId);
        if (!body) return nullptr;
        body->setPosition(300, 100);
        scene->addChild(body);
        return body;
    }
    // The player's current horse state (horse 1 after the first-run save).
    HorseData* horse() { return Player::getInstance()->getHorseData(); }

    // ---- what a body shows ----
    static std::string animationOn(RoleArmature* body) {
        eng::TrackEntry* entry = body->getCurrent(0);
        return entry ? entry->getAnimationName() : "";
    }
    static bool loops(RoleArmature* body) {
        eng::TrackEntry* entry = body->getCurrent(0);
        return entry && entry->getLoop();
    }
    static float slotAlpha(RoleArmature* body, const std::string& slot) {
        eng::Slot* s = body->findSlot(slot);
        return s ? s->getColor().a : -1.0f;
    }
    static std::string slotAttachment(RoleArmature* body, const std::string& slot) {
        eng::Slot* s = body->findSlot(slot);
        return s ? s->getAttachmentName() : "<no slot>";
    }
    // The image file an attachment draws: its atlas page, or the image swapped in.
    static std::string attachmentImage(RoleArmature* body, const std::string& slot, const std::string& attachment) {
        eng::Attachment* a = body->getAttachment(slot, attachment);
        return a && a->region.page ? a->region.page->name : "";
    }
    static eng::ui::Widget* overlayWidget(RoleArmature* body, const std::string& name) {
        return eng::ui::Helper::seekWidgetByName(body->getOverlayRoot(), name);
    }

    // ---- sounds ----
    static std::string soundFile(int id) {
        Sound* sound = SoundList::getInstance()->getSoundByID(id);
        return sound ? sound->soundFile() : "";
    }
    // How often the effect of that sound id was started since the last clearSounds().
    static int timesPlayed(int id) {
        const std::string file = soundFile(id);
        int n = 0;
        for (const auto& e : eng::AudioEngine::getInstance()->history()) {
            if (e.what == "playEffect" && e.file == file) ++n;
        }
        return n;
    }
    static void clearSounds() { eng::AudioEngine::getInstance()->reset(); }

    // ---- touches ----
    static eng::Vec2 centreOf(eng::Node* node) {
        eng::Rect r = GTools::getInstance()->toWorldRect(node);
        return eng::Vec2(r.getMidX(), r.getMidY());
    }
    static bool tap(eng::Node* node) { return engtest::director()->getEventDispatcher()->tapAt(centreOf(node)); }

    eng::Scene* scene = nullptr;
};

}  // namespace horsetest
