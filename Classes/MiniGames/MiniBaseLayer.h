#pragma once
// The common base of the three mini-game layers: coins of the current play, the game index,
// the pause and game-over panels, muting while paused, the back key, and the restart / quit
// rules that decide whether a visit ends with the target reached (result 1) or goes back to
// the game list.
//
// A game derives from it, sets `_gameIndex` in its constructor, builds its screen (setting
// `_rootWidget`, `_pauseButtonPos` and its HUD labels), fills `_actors` with its moving
// nodes, gives newPlay (a new layer of the same game, for restarts), and optionally
// overrides refresh and pauseMiniGame / resumeMiniGame (call the base first).
// Each game class (MiniHitMouseScene, MiniFindCatScene, MiniFishingScene, in headers of the
// same names) provides `static T* create()`: a new, initialised, autoreleased layer, or null
// when init fails. The preview starts a game through it. A game's init must call
// MiniBaseLayer::init first.
//
// The panels are added to the running scene, not to the layer, so they keep animating while
// the layer is paused; they go away with the scene. Game thread only.

#include <vector>

#include "MiniGames/MiniBackKey.h"
#include "engine/2d/Layer.h"
#include "engine/base/Geometry.h"
#include "engine/input/EventListener.h"

namespace eng {
class Scene;
namespace ui {
class TextAtlas;
class Widget;
}  // namespace ui
}  // namespace eng

// Step time of delayShowNode: 0.05, 0.1, 0.15 s (0.1 s for any other value).
enum MINI_FORM_SHOW_SPEED : int { MINI_FORM_SHOW_FAST = 0, MINI_FORM_SHOW_NORMAL = 1, MINI_FORM_SHOW_SLOW = 2 };

// `_panelState` values.
enum MINI_PANEL_STATE : int { MINI_PANEL_NONE = 0, MINI_PANEL_PAUSE = 1, MINI_PANEL_GAMEOVER = 2 };

// `_gameState` value every game uses for "over".
constexpr int kMiniGameStateOver = 6;

class MiniBaseLayer : public eng::Layer {
public:
    // Opens the pause panel (pausing the layer and its actors, muting the sound).
    virtual void showPausePanel();
    // Opens the game-over panel; the game is not paused. Sets `_gameState` to 6.
    virtual void showGameOverPanel();
    // Closes the pause panel and resumes the play.
    virtual void resumeGame();
    // Restores the volumes if paused, hides the native ad, and replaces the running scene
    // with a new scene holding newPlay(); when that cannot be built (logged) the current play
    // stays, Quit still working.
    virtual void restartGame();
    // Ends the visit with result 1 when `_coins` reached the game's target, else goes back to
    // the loading screen and the list.
    virtual void quitGame();
    // Redraws the HUD: `_time` through MiniGTools::intToTime in `_timeLabel` (games with a
    // clock), as 0 for good once isTimeOver() or when below 0, and `_coins` in `_coinLabel`.
    // Called before the game-over panel is built.
    virtual void refresh();
    // Whether the clock has run out for good: here once the play is over.
    virtual bool isTimeOver() const { return _gameState == kMiniGameStateOver; }
    virtual void pauseMiniGame();
    virtual void resumeMiniGame();

    void onEnter() override;
    void onExit() override;
    virtual void onKeyReleased(eng::EventKeyboard::KeyCode code, eng::Event* event);

    // Pop-in: delay, then scale 0 -> 1.3 -> 0.9 -> 1.0 with the speed's step time.
    void delayShowNode(eng::Node* node, float delay, MINI_FORM_SHOW_SPEED speed);
    void showPopAd() {}

    int getCoins() const { return _coins; }
    int getGameIndex() const { return _gameIndex; }
    int getPanelState() const { return _panelState; }
    bool isPaused() const { return _isPaused; }
    int getGameState() const { return _gameState; }
    // The open panels (null when closed); children of the running scene.
    eng::ui::Widget* getPausePanel() const { return _pausePanel; }
    eng::ui::Widget* getGameOverPanel() const { return _gameOverPanel; }
    // The actors paused with the layer; the layer retains them.
    void addActor(eng::Node* node);
    const std::vector<eng::Node*>& getActors() const { return _actors; }

protected:
    MiniBaseLayer() = default;
    ~MiniBaseLayer() override;

    // A game's create(): `layer` (new, may be null) initialised and autoreleased; null, with
    // the layer deleted, when init fails.
    template <class T>
    static T* adopt(T* layer) {
        return initAndAutorelease(layer) ? layer : nullptr;
    }
    // A new scene holding `layer`; null for a null layer.
    static eng::Scene* sceneWith(MiniBaseLayer* layer);
    // A new play of the same game for restartGame: the game's create(), null when it fails.
    virtual MiniBaseLayer* newPlay() = 0;
    // The top bar every game's layout has under `root`: "Panel_Top" at the window's top,
    // "Img_Bar_Bg" stretched across, "Button_Pause" at the right opening the pause panel;
    // sets `_pauseButtonPos`. Missing widgets are logged naming `layout` and skipped.
    void layoutTopBar(eng::Node* root, const char* layout);
    // The HUD every game's layout has under `root`: `_timeLabel` = the atlas "Label_Time"
    // (with `clock` only), `_coinLabel` = "Label_Coin", and the game's target coins written
    // into "Label_Target". Missing widgets are logged naming `layout`.
    void bindHud(eng::Node* root, const char* layout, bool clock);

    float _musicVolume = 1.0f;
    float _effectsVolume = 1.0f;
    int _coins = 0;
    int _panelState = MINI_PANEL_NONE;
    bool _isPaused = false;
    int _gameIndex = 0;
    eng::ui::Widget* _rootWidget = nullptr;     // the game's layout root (a child of the layer)
    eng::ui::Widget* _pausePanel = nullptr;     // retained while open; a child of the scene
    eng::ui::Widget* _gameOverPanel = nullptr;  // retained while open; a child of the scene
    std::vector<eng::Node*> _actors;            // retained
    eng::Vec2 _pauseButtonPos;                  // world position of the game's pause button
    int _gameState = 0;
    // The HUD's atlas texts under `_rootWidget`; a null label is not drawn (no clock in
    // find the cat).
    eng::ui::TextAtlas* _timeLabel = nullptr;
    eng::ui::TextAtlas* _coinLabel = nullptr;
    int _time = 0;  // seconds left on the game's clock

    bool _isLeaving = false;  // a quit or restart ran: the scene is about to go

private:
    static bool initAndAutorelease(MiniBaseLayer* layer);
    // The panels' Restart / Retry: restartGame once, and never after a quit.
    void restartFromPanel();
    void restoreVolumes();
    void disableKeyboard();
    // Where the panels go: the layer's scene, else the running scene.
    eng::Node* panelHost() const;
    // The panel's tree, window-sized and modal, "Img_Center" centred; null (logged) when the
    // file cannot be loaded.
    eng::ui::Widget* buildPanel(const char* file);
    MiniBackKey _backKey;
};
