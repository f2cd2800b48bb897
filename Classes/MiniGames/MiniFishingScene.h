#pragma once
// Fishing (game 2, target 35 coins): a rope with a hook swings below a boat; a tap casts the
// hook along the rope, a hook that touches a fish takes it and reels it in, and the fish's
// kind pays coins, adds seconds or takes seconds away. 120-second clock.
//
// Layout "Minigames/Mini_Game_Fishing.json" (widgets Panel_Top, Img_Bar_Bg, Button_Pause,
// Image_Sea, Image_Sky, Img_Boat, Img_Boat_Dot1, Img_Boat_Dot2, Label_Time, Label_Coin,
// Label_Target); frames of "Minigames/Fishing/Fishing.plist".
// Ownership: create() returns an autoreleased layer that a scene holds. Game thread only.

#include <functional>

#include "MiniGames/Fish.h"
#include "MiniGames/MiniBaseLayer.h"

namespace eng {
class Scale9Sprite;
class Sprite;
class Touch;
class Event;
}  // namespace eng

enum FISH_KIND : int {
    FISH_KIND_COINS = 0,    // value: coins
    FISH_KIND_PENALTY = 1,  // value: seconds lost
    FISH_KIND_BONUS = 2,    // value: seconds won
};

struct FishLevelData {
    FISH_ID id;
    const char* frameName;
    float swimTime;  // seconds to cross the window
    int kind;        // FISH_KIND
    int value;
    float anchorX, anchorY;  // anchor while hanging on the hook
    float rotation;          // degrees while hanging on the hook
    float reelFactor;        // reel time multiplier
};
constexpr int kFishDataCount = 9;
extern const FishLevelData fishLevelDatas[kFishDataCount];
extern const int _fishDataCounts;
// The fish id a roll of rand() % 100 picks (0..99; out-of-range rolls are clamped).
FISH_ID fishIdForRoll(int roll);

// `_gameState` values of this game (6, over, comes from the base).
enum FISHING_STATE : int { FISHING_STATE_COUNTDOWN = 0, FISHING_STATE_READY = 1, FISHING_STATE_HOOK_OUT = 2 };

class MiniFishingScene : public MiniBaseLayer {
public:
    static MiniFishingScene* create();
    static eng::Scene* createScene();

    void pauseMiniGame() override;
    void resumeMiniGame() override;

    void preLoadResource();
    void unloadResource() {}
    void startGame();
    void tick(float dt);
    void createWaveFish(float dt);
    void cunDownTick(float dt);
    // Casts while the hook is ready (state 1); otherwise not taken.
    virtual bool onTouchBegan(eng::Touch* touch, eng::Event* event);

    void onFishFinishAction(eng::Node* fish);
    void removeFish(eng::Node* fish);
    void removePoolFish(eng::Node* fish);
    void onAddCoinCallback(eng::Node* sender);
    void onAddTimeCallback(eng::Node* sender, int seconds);
    void onSubTimeCallback(eng::Node* sender, int seconds);

    int getTime() const { return _time; }
    void setTime(int seconds) { _time = seconds; }
    int getWaveCount() const { return _waveCount; }
    // True once the clock itself ran out; a game-over panel opened any other way leaves the
    // clock running.
    bool isTimeOver() const override { return _isTimeOver; }
    int getRopeSoundId() const { return _ropeSoundId; }
    float getLastFishY() const { return _lastFishY; }
    eng::Scale9Sprite* getRope() const { return _rope; }
    eng::Sprite* getHook() const { return _hook; }
    // The fish hanging on the hook, or null.
    Fish* getHookedFish() const;
    const eng::Vec2& getRopeOrigin() const { return _ropeOrigin; }
    const eng::Vec2& getBasketPos() const { return _basketPos; }
    // Where the hook's tip is now, in world space.
    eng::Vec2 hookTip() const;

    static constexpr int kCastTag = 1000;
    static constexpr int kReelTag = 1001;
    static constexpr int kStartTime = 120;
    // Schedule keys on the layer: the wave release (2 s) and the clock (1 s).
    static constexpr const char* kWaveKey = "fishing_wave";
    static constexpr const char* kClockKey = "fishing_clock";

protected:
    MiniFishingScene();
    ~MiniFishingScene() override;
    bool init() override;
    MiniBaseLayer* newPlay() override { return create(); }

private:
    bool createUI();
    void startReel(float duration);
    void onReelLanded();
    void stopRopeSound();
    void playRopeSound();
    void catchFish(Fish* fish);
    void showTimeIcon(const eng::Vec2& at, const char* labelFrame, std::function<void()> landed);
    // Back to a ready hook, unless the game is already over.
    void hookHome();

    int _countdownStep = 0;
    eng::ui::Widget* _boat = nullptr;
    eng::Scale9Sprite* _rope = nullptr;
    eng::Sprite* _hook = nullptr;
    eng::Vec2 _ropeOrigin, _basketPos;
    int _waveCount = 0;
    int _ropeSoundId = -1;
    float _lastFishY = 0;
    float _lastFishHalfHeight = 0;
    bool _isTimeOver = false;
};
