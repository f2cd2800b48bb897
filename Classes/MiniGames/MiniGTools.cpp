/*
 * Holds the sound and game tables and one shared instance that turns module requests into host
 * hook calls, audio engine calls and scene clean-up. Requests to the host pass through wrappers
 * that test the hook first, so an unset hook costs nothing. Sound ids index the sound table and
 * are range-checked before a file is started. Two delayed steps, the second pop-up and the texture
 * clean-up, are scheduled on the instance itself, so they depend on its lifetime and not on a
 * scene's. A visit ends in returnGameMainScene, which silences the audio, frees cached art,
 * reports the result and pops the scene.
 */
#include "MiniGames/MiniGTools.h"

#include <new>

#include "GUI/WidgetTools.h"
#include "engine/2d/Animation.h"
#include "engine/2d/Node.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/2d/TextureCache.h"
#include "engine/actions/Actions.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/base/Scheduler.h"
#include "engine/ui/Widget.h"

namespace {
const char* const kLogTag = "MiniGTools";

// Relies on joining adjacent string literals, so base must be a literal and not a variable:
// "coin1" gives "Minigames/Sound/coin1.ogg".
#define MINI_SOUND(base, music) \
    { "Minigames/Sound/" base ".mp3", "Minigames/Sound/" base ".ogg", music }

// EFFECT_MUSIC names no enumerators and is int-based, so a cast can bring in any int; this test
// keeps such a value from indexing past musicDatas.
bool validMusic(int id) {
    if (id >= 0 && id < kMiniMusicCount) return true;
    ENG_LOGE_AT(kLogTag, "sound id %d out of range", id);
    return false;
}
}  // namespace

// A row's position is its sound id: "catmiaomiao" is 0, "rope" is 11 and "gameover" is 21.
// Inserting or reordering rows changes what existing ids play, and a missing row would still
// compile, leaving null paths at the end.
const _MusicEffect musicDatas[kMiniMusicCount] = {
    MINI_SOUND("catmiaomiao", false),  MINI_SOUND("coin1", false),        MINI_SOUND("coin2", false),
    MINI_SOUND("decreasetime", false), MINI_SOUND("increasetime", false), MINI_SOUND("escape", false),
    MINI_SOUND("hit1", false),         MINI_SOUND("hit2", false),         MINI_SOUND("hit3", false),
    MINI_SOUND("hit4", false),         MINI_SOUND("hitmouse", false),     MINI_SOUND("rope", true),
    MINI_SOUND("button", false),       MINI_SOUND("321", false),          MINI_SOUND("go", false),
    MINI_SOUND("damage", false),       MINI_SOUND("junk", false),         MINI_SOUND("catbg", true),
    MINI_SOUND("fishbg", true),        MINI_SOUND("mousebg", true),       MINI_SOUND("gamewin", true),
    MINI_SOUND("gameover", true),
};

// Row order is the game index, so it must stay in step with the indexes callers pass to
// getMiniGameInfo.
const MiniGameInfo miniGameInfos[kMiniGameCount] = {
    {"HitMouse", "Minigames/HitMouse/mini_game_hitmouse.png", "", "Minigames/HitMouse/ui_name_hitmouse.png",
     "Minigames/HitMouse/mini_preview_hitmouse.png", 40},
    {"FindCat", "Minigames/FindCat/mini_game_findcat.png", "", "Minigames/FindCat/ui_name_findcat.png",
     "Minigames/FindCat/mini_preview_findcat.png", 20},
    {"Fishing", "Minigames/Fishing/mini_game_fishingt.png", "", "Minigames/Fishing/ui_name_fishing.png",
     "Minigames/Fishing/mini_preview_fishing.png", 35},
};

// The pointer refers to the static table: callers must not free it, and it stays valid for the
// whole run. Test it for null before use.
const MiniGameInfo* getMiniGameInfo(int gameIndex) {
    if (gameIndex >= 0 && gameIndex < kMiniGameCount) return &miniGameInfos[gameIndex];
    ENG_LOGE_AT(kLogTag, "game index %d out of range", gameIndex);
    return nullptr;
}

// The two keys differ only in letter case, yet they must stay distinct because both entries are
// scheduled on the same target.
const char* const kMiniScheduleClear = "SCHEDULE_CLEAR";
const char* const kMiniScheduleTexClean = "schedule_clear";

MiniGTools* MiniGTools::s_instance = nullptr;

// Creation uses nothrow new, so a failed allocation yields null and the next call tries again.
// There is no lock, in keeping with the game-thread rule.
MiniGTools* MiniGTools::getInstance() {
    if (!s_instance) s_instance = new (std::nothrow) MiniGTools();
    return s_instance;
}

// Clearing the pointer lets a later getInstance build a new instance, whose hooks all start empty.
void MiniGTools::purgeInstance() {
    delete s_instance;
    s_instance = nullptr;
}

MiniGTools::~MiniGTools() {
    // Pending steps capture nothing but this instance; they must not outlive it.
    eng::Director::getInstance()->getScheduler()->unscheduleAllForTarget(this);
}

// ---- hook wrappers ----

bool MiniGTools::isSoundEnabled() { return isSoundEnabledHook ? isSoundEnabledHook() : false; }
// Calling an empty std::function throws std::bad_function_call, hence the test in each of these
// wrappers.
bool MiniGTools::isNativeAdLoaded() { return isNativeAdLoadedHook ? isNativeAdLoadedHook() : false; }
bool MiniGTools::isShowAdLeaveGame() { return isShowAdLeaveGameHook ? isShowAdLeaveGameHook() : false; }
bool MiniGTools::isRejectPopAndNative() { return isRejectPopAndNativeHook ? isRejectPopAndNativeHook() : false; }
bool MiniGTools::isShowRandomPopAvailable() {
    return isShowRandomPopAvailableHook ? isShowRandomPopAvailableHook() : false;
}

void MiniGTools::showNativeAd(eng::Node* node) {
    if (!showNativeAdHook || !node) return;
    showNativeAdHook(toWorldRect(node));
}

void MiniGTools::hideNativeAd() {
    if (hideNativeAdHook) hideNativeAdHook();
}
void MiniGTools::showLoadingNativeAd() {
    if (showLoadingNativeAdHook) showLoadingNativeAdHook();
}
void MiniGTools::showPop1() {
    if (showPop1Hook) showPop1Hook();
}
void MiniGTools::showPop2() {
    if (showPop2Hook) showPop2Hook();
}
// The hooks are tested separately, so the confirm step runs even when showPop2Hook is empty.
void MiniGTools::showPop2AndConfirm() {
    if (showPop2Hook) showPop2Hook();
    if (confirmPop2Hook) confirmPop2Hook();
}
void MiniGTools::showNormalPopAd() {
    if (showNormalPopAdHook) showNormalPopAdHook();
}
void MiniGTools::hidePopAd() {
    if (hidePopAdHook) hidePopAdHook();
}
void MiniGTools::showBannerAd() {
    if (showBannerAdHook) showBannerAdHook();
}
void MiniGTools::hideBannerAd() {
    if (hideBannerAdHook) hideBannerAdHook();
}

void MiniGTools::showPopAd(float delay) {
    if (!showPop1Hook) return;
    showPop1Hook();
    // Interval 0 with repeat 0 runs the step once after the delay. It goes through showPop2, which
    // tests the hook when it fires, so a hook emptied in the meantime is simply skipped.
    eng::Director::getInstance()->getScheduler()->schedule([this](float) { showPop2(); }, this, 0.f, 0, delay, false,
                                                           kMiniScheduleClear);
}

void MiniGTools::SetResultCallback(const std::function<void(int)>& cb) { resultCallback = cb; }

// Art of all three games is dropped, whichever was played. The callback runs before popScene is
// called, and the pop happens even when no callback is set.
void MiniGTools::returnGameMainScene(int result) {
    stopAllSound();

    eng::SpriteFrameCache* frames = eng::SpriteFrameCache::getInstance();
    eng::ArmatureDataManager* armatures = eng::ArmatureDataManager::getInstance();
    frames->removeSpriteFramesFromFile("Minigames/FindCat/FindCatAni.plist");
    armatures->removeArmatureFileInfo("Minigames/FindCat/FindCatAni.json");
    frames->removeSpriteFramesFromFile("Minigames/Fishing/Fishing.plist");
    frames->removeSpriteFramesFromFile("Minigames/HitMouse/hitmouse.plist");
    armatures->removeArmatureFileInfo("Minigames/HitMouse/HitMouseAni.json");

    // Textures still shown by the module's scene are only free once the host scene is back.
    eng::Director::getInstance()->getScheduler()->schedule(
        [](float) { eng::TextureCache::getInstance()->removeUnusedTextures(); }, this, 0.f, 0, 0.02f, false,
        kMiniScheduleTexClean);

    if (resultCallback) {
        // Emptied before the call: a callback that launches again installs a fresh one.
        std::function<void(int)> cb = std::move(resultCallback);
        // A moved-from std::function has an unspecified state, so only this assignment guarantees
        // that it is empty.
        resultCallback = nullptr;
        cb(result);
    }
    eng::Director::getInstance()->popScene();
}

// ---- sound ----

unsigned MiniGTools::playEffect(EFFECT_MUSIC id, bool loop) {
    // The sound setting is tested first, so a bad id is logged only while sound is on.
    if (!isSoundEnabled() || !validMusic(id)) return 0;
    unsigned handle = eng::AudioEngine::getInstance()->playEffect(musicDatas[id].androidFile, loop, 1.0f, 0.0f, 1.0f);
    ENG_LOGD(kLogTag, "GTools::playEffect SoundId=%d  , key=%d", (int)handle, (int)id);
    return handle;
}

void MiniGTools::stopEffect(int handle) { eng::AudioEngine::getInstance()->stopEffect((unsigned)handle); }

// Any current track is stopped before the new one starts, but only once sound and id have passed;
// a refused call leaves the playing track alone.
void MiniGTools::playBgMusic(EFFECT_MUSIC id, bool loop) {
    if (!isSoundEnabled() || !validMusic(id)) return;
    eng::AudioEngine* audio = eng::AudioEngine::getInstance();
    audio->stopBackgroundMusic(false);
    audio->preloadBackgroundMusic(musicDatas[id].androidFile);
    audio->playBackgroundMusic(musicDatas[id].androidFile, loop);
}

void MiniGTools::stopBgMusic(bool release) { eng::AudioEngine::getInstance()->stopBackgroundMusic(release); }

void MiniGTools::preloadAllEffect() {
    eng::AudioEngine* audio = eng::AudioEngine::getInstance();
    for (const _MusicEffect& row : musicDatas) {
        if (row.isMusic) {
            audio->preloadBackgroundMusic(row.androidFile);
        } else {
            audio->preloadEffect(row.androidFile);
        }
    }
}

// Rows marked as music are skipped, so they are not released here.
void MiniGTools::unloadAllEffect() {
    eng::AudioEngine* audio = eng::AudioEngine::getInstance();
    for (const _MusicEffect& row : musicDatas) {
        if (!row.isMusic) audio->unloadEffect(row.androidFile);
    }
}

// Unlike playing, stopping does not ask isSoundEnabled, so sounds begun before the setting was
// turned off still end.
void MiniGTools::stopAllSound() {
    eng::AudioEngine* audio = eng::AudioEngine::getInstance();
    audio->stopAllEffects();
    audio->stopBackgroundMusic(false);
}

// ---- helpers ----

std::string MiniGTools::intToTime(int seconds) {
    // A clock that ran past zero shows 0:00 rather than "-1:-5".
    if (seconds < 0) seconds = 0;
    // Takes whole hours out of the minutes: 3725 s gives 62 - 60 = 2 minutes and 5 seconds left
    // over, shown as "2:05".
    int minutes = seconds / 60 - (seconds / 3600) * 60;
    int rest = seconds % 60;
    std::string text = std::to_string(minutes) + ":";
    if (rest <= 9) text += "0";
    return text + std::to_string(rest);
}

bool MiniGTools::addAnimation(const std::string& prefix, const std::string& name, int count) {
    eng::SpriteFrameCache* cache = eng::SpriteFrameCache::getInstance();
    std::vector<eng::SpriteFrame*> frames;
    // count is an exclusive bound: with 4, the numbers tried are 01, 02 and 03.
    for (int i = 1; i < count; ++i) {
        const std::string frameName = gui::format("%s%02d.png", prefix.c_str(), i);
        // The first missing frame ends the animation: asked quietly, not as a failed lookup.
        if (!cache->hasSpriteFrame(frameName)) break;
        frames.push_back(cache->getSpriteFrameByName(frameName));
    }
    // Returning here leaves an animation already cached under this name untouched.
    if (frames.empty()) return false;
    eng::AnimationCache::getInstance()->addAnimation(eng::Animation::createWithSpriteFrames(frames, 0.1f, 1), name);
    return true;
}

void MiniGTools::removeAnimation(std::string name) {
    eng::AnimationCache* cache = eng::AnimationCache::getInstance();
    if (cache->getAnimation(name)) cache->removeAnimation(name);
}

// A node's position is expressed in its parent's space, so the parent does the conversion. A null
// node gives the zero point.
eng::Vec2 MiniGTools::toWorldPoint(eng::Node* node) {
    if (!node) return eng::Vec2();
    eng::Node* parent = node->getParent();
    return parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

eng::Rect MiniGTools::toWorldRect(eng::Node* node) {
    if (!node) return eng::Rect();
    eng::Rect box = node->getBoundingBox();
    if (eng::Node* parent = node->getParent()) box.origin = parent->convertToWorldSpace(box.origin);
    return box;
}

void MiniGTools::delayEnableWidget(eng::ui::Widget* widget) {
    if (!widget) return;
    widget->setEnabled(false);
    // The callback receives the node running the action, which is the widget itself, so nothing is
    // captured and the cast holds.
    widget->runAction(eng::Sequence::create(eng::DelayTime::create(0.5f), eng::CallFuncN::create([](eng::Node* n) {
                                                static_cast<eng::ui::Widget*>(n)->setEnabled(true);
                                            })));
}

// The node passed in is paused even if it has no children; the child count is tested only for
// those below it.
void MiniGTools::pauseNode(eng::Node* node) {
    if (!node) return;
    node->pause();
    for (eng::Node* child : node->getChildren()) {
        if (child->getChildrenCount() > 0) pauseNode(child);
    }
}

// Picks children by the same test as pauseNode, so a pause and resume pair reaches the same nodes
// as long as the tree has not changed in between.
void MiniGTools::resumeNode(eng::Node* node) {
    if (!node) return;
    node->resume();
    for (eng::Node* child : node->getChildren()) {
        if (child->getChildrenCount() > 0) resumeNode(child);
    }
}
