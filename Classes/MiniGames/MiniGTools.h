#pragma once
// The mini-game module's one link to its host: the hooks the host fills before a visit, the
// result callback, the module's own sound table and game table, and small shared helpers.
//
// The module knows nothing of the game that hosts it: everything it asks of the host goes
// through a hook here. Every hook may be empty: a bool hook then answers false, a void hook
// does nothing. Game thread only.

#include <functional>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace eng {
class Node;
namespace ui {
class Widget;
}
}  // namespace eng

// Index into musicDatas, 0 to 21 (see the table in MiniGTools.cpp). Values outside that range
// are not allowed: playEffect / playBgMusic refuse them (logged) and play nothing.
enum EFFECT_MUSIC : int {};
constexpr int kMiniMusicCount = 22;

// One sound of the module's table. Only androidFile (.ogg) is ever loaded or played.
struct _MusicEffect {
    const char* iosFile;
    const char* androidFile;
    bool isMusic;  // preload as background music rather than as an effect
};
extern const _MusicEffect musicDatas[kMiniMusicCount];

// One game of the module, by game index (0 hit the mouse, 1 find the cat, 2 fishing).
struct MiniGameInfo {
    const char* gameName;
    const char* listImage;
    const char* infoText;
    const char* titleImage;
    const char* previewImage;
    int targetCoins;  // coins to win in one play for the visit to end with result 1
};
constexpr int kMiniGameCount = 3;
extern const MiniGameInfo miniGameInfos[kMiniGameCount];
// The row for a game index, or null (logged) when the index is out of range.
const MiniGameInfo* getMiniGameInfo(int gameIndex);

// Result codes handed to the result callback when a visit ends.
enum MINI_GAME_RESULT : int {
    MINI_RESULT_STARTED = 0,  // left from the list after at least one game was started
    MINI_RESULT_TARGET = 1,   // a game was quit with its target reached
    MINI_RESULT_NONE = 2,     // left from the list, no game started
};

// Scheduler keys used by the module on the MiniGTools instance.
extern const char* const kMiniScheduleClear;     // "SCHEDULE_CLEAR": the second pop-up step
extern const char* const kMiniScheduleTexClean;  // "schedule_clear": texture clean-up after exit

class MiniGTools {
public:
    // Created on first use, kept for the run (until purgeInstance).
    static MiniGTools* getInstance();
    // Destroys the instance (pending scheduler entries on it are dropped). Tests only.
    static void purgeInstance();

    // ---- hooks, filled by the host before every visit ----
    std::function<bool()> isSoundEnabledHook;
    std::function<bool()> isNativeAdLoadedHook;
    std::function<bool()> isShowAdLeaveGameHook;
    std::function<void(eng::Rect worldRect)> showNativeAdHook;
    std::function<void()> hideNativeAdHook;
    std::function<void()> showLoadingNativeAdHook;
    std::function<void()> showPop1Hook;
    std::function<void()> showPop2Hook;
    std::function<void()> confirmPop2Hook;
    std::function<void()> showNormalPopAdHook;
    std::function<void()> hidePopAdHook;
    std::function<void()> showBannerAdHook;
    std::function<void()> hideBannerAdHook;
    std::function<bool()> isRejectPopAndNativeHook;
    std::function<bool()> isShowRandomPopAvailableHook;
    // Called once by returnGameMainScene with a MINI_GAME_RESULT, then emptied.
    std::function<void(int result)> resultCallback;

    // ---- hook wrappers (empty hook: false / nothing) ----
    bool isSoundEnabled();
    bool isNativeAdLoaded();
    bool isShowAdLeaveGame();
    // Passes the node's bounding box, origin in world space, to showNativeAdHook.
    void showNativeAd(eng::Node* node);
    void hideNativeAd();
    void showLoadingNativeAd();
    void showPop1();
    void showPop2();
    void showPop2AndConfirm();
    // showPop1 now and showPop2 `delay` seconds later (nothing at all without showPop1Hook).
    void showPopAd(float delay);
    void showNormalPopAd();
    void hidePopAd();
    void showBannerAd();
    void hideBannerAd();
    bool isRejectPopAndNative();
    bool isShowRandomPopAvailable();
    bool isPopAdLoaded() { return true; }
    int getCoin() { return 0; }
    void setCoin(int) {}

    // Replaces the result callback with a copy of `cb`.
    void SetResultCallback(const std::function<void(int)>& cb);
    // Ends the visit: stops the module's sound, frees its frames and armatures, schedules the
    // texture clean-up (0.02 s), reports `result` once through the result callback (if set,
    // then empties it) and pops the running scene.
    void returnGameMainScene(int result);

    // ---- sound (only when isSoundEnabledHook answers true) ----
    // The engine's effect handle, 0 when nothing was started.
    unsigned playEffect(EFFECT_MUSIC id, bool loop);
    void stopEffect(int handle);
    void playBgMusic(EFFECT_MUSIC id, bool loop);
    void stopBgMusic(bool release);
    // Every row of the table, as music or effect by its isMusic flag; whatever the sound hook.
    void preloadAllEffect();
    void unloadAllEffect();
    // Every effect, then the music (kept loaded).
    void stopAllSound();

    // ---- helpers ----
    // "m:ss"; hours are dropped (3600 gives "0:00"). Negative input gives "0:00".
    std::string intToTime(int seconds);
    // Collects cached sprite frames "<prefix>01.png", "<prefix>02.png"... for i < count,
    // stopping at the first missing one, and stores them (0.1 s each, once) in the animation
    // cache under `name`. True when at least one frame was stored.
    bool addAnimation(const std::string& prefix, const std::string& name, int count);
    void removeAnimation(std::string name);
    // Position converted to world space by the parent (the position itself without a parent).
    eng::Vec2 toWorldPoint(eng::Node* node);
    // Bounding box with its origin in world space, size unchanged.
    eng::Rect toWorldRect(eng::Node* node);
    // Disables the widget now and enables it again 0.5 s later (an action on the widget).
    void delayEnableWidget(eng::ui::Widget* widget);
    // Pause / resume the node and, recursively, every child that has children of its own.
    void pauseNode(eng::Node* node);
    void resumeNode(eng::Node* node);

private:
    MiniGTools() = default;
    ~MiniGTools();
    MiniGTools(const MiniGTools&) = delete;
    MiniGTools& operator=(const MiniGTools&) = delete;

    static MiniGTools* s_instance;
};
