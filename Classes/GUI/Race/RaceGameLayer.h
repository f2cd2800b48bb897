#pragma once
// The runner race (WINDOW_ID 43): one track of one map in a scene of its own. The horse stands
// at (300, 200); sky, mountains, road, road mask and the object layer scroll right to left; a
// tap anywhere makes the horse jump. Every 1920 pixels a segment of coins, obstacles and
// pick-ups is laid out beyond the right edge; coins fill the energy bar towards super mode; the
// clock counts the track's LevelTime down, with one revive offer per race; at 0 the race ends
// and one second later the result pop-up (RaceGameOverForm) takes over. Track 0 is the
// training run, with its lesson guide on top.
//
// Units: the world moves by `speed` pixels per frame, not scaled by dt; the distance is in
// whole pixels, 22 pixels to the metre; ramps and the clock count seconds. Full speed is
// Player::getMaxSpeed() / 10.
// Schedules: tick every frame, check every 0.1 s, cutDownTick every 1 s, all on the layer
// itself, so pausing the layer (pause overlay, revive offer) stops them and its delayed actions.
// Ownership: scene() / create() return autoreleased objects. The layer holds the segment-layout
// root and one reference on every live pooled object in its lists; the shared ObjectCache lives
// from the layer's construction to its destruction. Game thread only.

#include <set>
#include <string>
#include <vector>

#include "GUI/Form.h"

class MapItem;
class MapTrack;
class MapObjectItem;
class RoleArmature;

namespace eng {
class Scene;
class ProgressTimer;
namespace ui {
class ImageView;
class Layout;
class Widget;
}  // namespace ui
}  // namespace eng

class RaceGameLayer : public Form {
public:
    // Pixels per metre; pixels between segment spawns.
    static constexpr int kPixelsPerMetre = 22;
    static constexpr int kSegmentSpacing = 1920;
    static constexpr const char* kReviveVideoName = "Video_Reward";
    // A magnet pulls the coins closer than kMagnetRange to the horse's world position plus
    // kMagnetOffset, towards that point.
    static constexpr float kMagnetRange = 500.f;
    static inline const eng::Vec2 kMagnetOffset{100.f, 100.f};
    // Action tag of a coin's magnet pull step.
    static constexpr int kPullActionTag = 1000;
    // Action tag of the pause button's delayed open, on the layer.
    static constexpr int kPendingPauseTag = 1001;

    // What the race hands to its result pop-up.
    struct Result {
        int trackID = 0;
        int distance = 0;  // metres
        int reward = 0;    // coins
        int exps = 0;
        bool isSuccess = false;
    };

    // A scene holding one race on the track. A track, map or horse that cannot be built is
    // logged and the scene switch back to the race page is returned instead.
    static eng::Scene* scene(int trackId);
    // Initialised and autoreleased, or null when init fails.
    static RaceGameLayer* create(int trackId);

    RaceGameLayer();
    ~RaceGameLayer() override;
    // "Video_Reward": 30 s back on the clock and the race resumes.
    void finishVideoWatch(std::string name) override;
    // False when the layer, the track, its map or the horse cannot be built (logged).
    virtual bool init(int trackId);

    void createUI();
    // Rewrites the HUD texts.
    void refresh();
    // The countdown animation, then startGame().
    void finishGameGuide();
    void startGame();
    void tick(float dt);
    void check(float dt);
    void cutDownTick(float dt);

    void increaseSpeed(int kind, float seconds);
    void decreaseSpeed(int kind, float seconds);
    void pauseGame();
    void resumeGame();
    // Pause overlay; only while the race runs and is not over. Also the
    // "ENotify_Finish_GoBackMenu" observer.
    void showPauseLayer(eng::Ref* obj);
    // Would spend a saved wing to revive; nothing calls it.
    void useReviveProp();
    // Moves the training guide to its next lesson.
    void delayShowGameGuide();
    void prepareGameOver();
    void showGameOver();
    // Coins needed for super mode, from the player's max speed.
    int getEnergyMax();
    static int energyMaxForSpeed(int maxSpeed);
    // The result of the race as it stands.
    Result computeResult() const;

    // Lays out segment `id` 100 pixels beyond the right edge (step 4 of spawning); false
    // (logged) when the id has no record or layout.
    bool spawnSegment(int segmentId);
    // The segment id the next spawn would use; advances the spawn count and LevelData position.
    int nextSegmentId();

    // ---- state, for the result screen and tests ----
    int getTrackID() const { return _trackID; }
    MapTrack* getTrack() const { return _track; }
    MapItem* getMap() const { return _map; }
    int getGameState() const { return _gameState; }
    bool isTraining() const { return _isTraining; }
    bool isGameOver() const { return _isGameOver; }
    bool isSuperMode() const { return _isSuperMode; }
    float getSpeed() const { return _speed; }
    float getFullSpeed() const;
    int getDistance() const { return _distance; }
    int getMetres() const { return _distance / kPixelsPerMetre; }
    int getCoinCount() const { return _coinCount; }
    int getEnergy() const { return _energy; }
    int getTimeLeft() const { return _timeLeft; }
    int getReviveCount() const { return _reviveCount; }
    int getReviveSeconds() const { return _reviveSeconds; }
    int getGuideStep() const { return _guideStep; }
    int getJumpCount() const { return _jumpCount; }
    int getPassedCount() const { return _passedCount; }
    int getMagnetCount() const { return _magnetCount; }
    int getSpawnCount() const { return _spawnCount; }
    int getLastBoardKm() const { return _lastBoardKm; }
    RoleArmature* getHorse() const { return _horse; }
    eng::Node* getObjectLayer() const { return _objectLayer; }
    eng::Node* getHud() const { return _hud; }
    eng::ui::Widget* getTapArea() const { return _tapArea; }
    eng::ProgressTimer* getEnergyBar() const { return _energyBar; }
    eng::Node* getPauseLayer() const { return _pauseLayer; }
    const std::vector<eng::Node*>& getObstacleList() const { return _obstacleList; }
    const std::vector<eng::Node*>& getCoinList() const { return _coinList; }
    // The moving backgrounds: mountains, roads, road masks (two each).
    eng::Node* getMountain(int i) const { return _mountains[i]; }
    eng::Node* getRoad(int i) const { return _roads[i]; }
    eng::Node* getRoadMask(int i) const { return _roadMasks[i]; }

protected:
    // The steps of createUI, in its order; createHorse is false when the horse cannot be built.
    void loadSegmentLayouts();
    void createTapArea();
    void createSky();
    void createScrollingLayers();
    bool createHorse();
    void createHud();
    void bindPauseButton();
    void createReviveOffer();
    void createTrainingGuide();
    void createEnergyBar();
    void createStartOverlay();

    void onTap(eng::Ref* sender, int type);
    void moveWorld();
    void updateSpeedRamp(float dt);
    void spawnAndDespawn();
    void placeMarker(eng::Node* marker, float baseX);
    void addLive(std::vector<eng::Node*>& list, eng::Node* node, const eng::Vec2& position, int z);
    void releaseAt(std::vector<eng::Node*>& list, size_t index);
    // Whether one of the horse's collider blocks, as of this collision pass (`_horseRects`),
    // overlaps `rect` (world space): RoleArmature::checkCollideWithRect without working the
    // blocks out again for every object.
    bool hitsHorse(const eng::Rect& rect) const;
    void takeCoin(eng::Node* coin);
    // A one-shot particle effect on the object layer; a file that cannot be loaded is logged
    // once, then skipped for the rest of the race.
    void addEffect(const std::string& file, const eng::Vec2& at, int z);
    void pullCoin(eng::Node* coin);
    // Where a magnet pulls coins to, in world space.
    eng::Vec2 magnetPoint() const;
    void startSuperMode();
    void onSuperModeEnd(int);
    void onFall(int phase);
    void hitObstacle(eng::Node* node);
    void showReviveOffer();
    // The pause overlay or the revive offer is open (the race is paused under it).
    bool overlayOpen() const;
    void onReviveTouch(eng::Ref* sender, int type);
    void updateCutDownDigits();
    void setGuideCounter(int count, int target);
    void startRisingRamp(float target, float seconds);
    void startFallingRamp(float target, float seconds);
    eng::ui::ImageView* makeScrollImage(const std::string& file, const eng::Vec2& position, int z);

    int _trackID = 1;
    MapTrack* _track = nullptr;
    MapItem* _map = nullptr;
    int _gameState = 0;
    bool _isTraining = false;
    bool _isGameOver = false;
    bool _isSuperMode = false;
    float _speed = 0;
    bool _isRising = true;
    float _rampFrom = 0;
    float _rampTo = 0;
    float _rampDuration = 0;
    float _rampElapsed = 0;
    float _slowFrom = 0;
    int _distance = 0;
    int _lastBoardKm = 0;
    float _lastSpawnDistance = 0;
    int _spawnCount = 0;
    int _levelDataIndex = 0;
    int _coinCount = 0;
    int _energy = 0;
    int _timeLeft = 0;
    int _reviveCount = 0;
    int _reviveSeconds = 0;
    int _guideStep = -1;
    int _jumpCount = 0;
    int _passedCount = 0;
    int _magnetCount = 0;

    eng::Node* _hud = nullptr;
    eng::Node* _segmentRoot = nullptr;  // retained, never in the scene
    eng::ui::Widget* _tapArea = nullptr;
    eng::Node* _sky = nullptr;
    eng::Node* _mountains[2] = {nullptr, nullptr};
    eng::Node* _roads[2] = {nullptr, nullptr};
    eng::Node* _roadMasks[2] = {nullptr, nullptr};
    eng::Node* _objectLayer = nullptr;
    RoleArmature* _horse = nullptr;
    eng::ui::ImageView* _horseShadow = nullptr;
    eng::Node* _pauseLayer = nullptr;

    eng::ui::Widget* _imgPause = nullptr;
    eng::ui::Widget* _imgMax = nullptr;
    eng::ui::Widget* _imgCoin = nullptr;
    eng::ui::Widget* _imgCutDown = nullptr;
    eng::ui::Widget* _imgFocusEnergy = nullptr;
    eng::ui::Widget* _panelRevive = nullptr;
    eng::ui::Widget* _imgRelive = nullptr;
    eng::ui::Widget* _textReliveCutDown = nullptr;
    eng::ui::Widget* _txtTrainGuide = nullptr;
    eng::ui::Widget* _txtTrainGuideTarget = nullptr;
    eng::Node* _clickHint = nullptr;
    eng::Node* _superEffect = nullptr;
    eng::ProgressTimer* _energyBar = nullptr;
    eng::ui::Widget* _textTarget11 = nullptr;
    eng::ui::Widget* _textTarget21 = nullptr;
    eng::ui::Widget* _textCoin = nullptr;
    eng::ui::Widget* _textTime = nullptr;
    eng::ui::Widget* _textSpeed = nullptr;

    std::vector<eng::Node*> _obstacleList;  // one reference each
    std::vector<eng::Node*> _coinList;      // one reference each
    std::vector<eng::ui::Widget*> _segmentLayouts;
    std::vector<MapObjectItem*> _segmentsByClass[4];
    std::set<std::string> _missingEffects;
    std::vector<eng::Rect> _horseRects;  // as of the running collision pass
};
