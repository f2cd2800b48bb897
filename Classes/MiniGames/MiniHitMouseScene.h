#pragma once
// Hit the mouse (game 0, target 40 coins): mice run from the left along four lanes towards a
// hammer at the right end of the field; a tap on a lane moves the hammer there and strikes.
// A mouse in the lane's strike zone is hit and pays coins; one that runs its whole way escapes
// and costs seconds. 120-second clock.
//
// Layout "Minigames/Mini_Game_HitMouse.json" (widgets Panel_Top, Img_Bar_Bg, Button_Pause,
// Image_Bg, Image_House, Image_Line, Image_Line_Shadown, Image_Board, Label_Time, Label_Coin,
// Label_Target); armature "HitMouseAni" from "Minigames/HitMouse/HitMouseAni.json" with frames
// "Minigames/HitMouse/hitmouse.plist". The strike zones stand at design x 650 to 750.
// Ownership: create() returns an autoreleased layer that a scene holds. Game thread only.

#include <string>
#include <vector>

#include "MiniGames/MiniBaseLayer.h"
#include "MiniGames/Mouse.h"

namespace eng {
class Armature;
class ParticleBatchNode;
class Touch;
class Event;
enum class MovementEventType;
}  // namespace eng

// `_gameState` values of this game (6, over, comes from the base).
enum HITMOUSE_STATE : int { HITMOUSE_STATE_COUNTDOWN = 0, HITMOUSE_STATE_PLAYING = 2 };

class MiniHitMouseScene : public MiniBaseLayer {
public:
    static MiniHitMouseScene* create();
    static eng::Scene* createScene();

    void preLoadResource();
    void unloadResource() {}
    void startGame();
    void tick(float dt);
    void createMouseWave(float dt);
    void onMouseFinishAction(Mouse* mouse);
    // Always taken: a tap inside the lanes moves the hammer there and strikes.
    virtual bool onTouchBegan(eng::Touch* touch, eng::Event* event);
    void hitCheck();
    void removeMouse(Mouse* mouse);
    void movementCallback(eng::Armature* armature, eng::MovementEventType type, const std::string& name);

    int getTime() const { return _time; }
    void setTime(int seconds) { _time = seconds; }
    int getWaveCount() const { return _waveCount; }
    int getTouchLane() const { return _touchLane; }
    float getFieldWidth() const { return _fieldWidth; }
    float getLaneHeight() const { return _laneHeight; }
    float getLaneBottom(int i) const { return _laneBottoms[i]; }  // 0..4
    float getLaneCenter(int lane) const { return _laneCenters[lane]; }
    const eng::Rect& getLaneRect(int lane) const { return _laneRects[lane]; }
    eng::Armature* getHammer() const { return _hammer; }
    // Penalty seconds of an escape, coins of a hit.
    static int escapeSeconds(MOUSE kind);
    static int hitCoins(MOUSE kind);

    static constexpr int kStartTime = 120;
    // Schedule keys on the layer: the clock (1 s) and the mouse waves (4 s).
    static constexpr const char* kClockKey = "hitmouse_clock";
    static constexpr const char* kWaveKey = "hitmouse_wave";

protected:
    MiniHitMouseScene();
    ~MiniHitMouseScene() override;
    bool init() override;
    MiniBaseLayer* newPlay() override { return create(); }

private:
    bool createUI();
    void hitMouse(Mouse* mouse);

    float _fieldWidth = 0;
    float _laneHeight = 0;
    float _laneBottoms[5] = {0, 0, 0, 0, 0};
    float _laneCenters[4] = {0, 0, 0, 0};
    eng::Rect _laneRects[4];
    int _waveCount = 0;
    int _countdownStep = 0;
    int _touchLane = -1;
    std::vector<int> _waveLanes;
    eng::Armature* _hammer = nullptr;
    eng::ParticleBatchNode* _blastBatch = nullptr;
    eng::ParticleBatchNode* _starBatch = nullptr;
};
