#pragma once
// Find the cat (game 1, target 20 coins): a cat hides in one of two to four boxes, the boxes
// are shuffled by pairwise swaps and the player taps the one holding the cat. A right tap pays
// the level's coins as flying stars and builds the next, harder wave; a wrong tap opens every
// box and ends the game. No clock.
//
// Layout "Minigames/Mini_Game_FindCat.json" (widgets Panel_Game, Panel_Top, Img_Bar_Bg,
// Image_Bg, Button_Pause, Label_Round, Label_Coin, Label_Target); armature "FindCatAni" from
// "Minigames/FindCat/FindCatAni.json" with frames "Minigames/FindCat/FindCatAni.plist".
// Ownership: create() returns an autoreleased layer that a scene holds. Game thread only.

#include <vector>

#include "MiniGames/MiniBaseLayer.h"

namespace eng {
class LayerColor;
class Touch;
class Event;
namespace ui {
class TextAtlas;
}
}  // namespace eng
class Box;

struct CatLevelData {
    int level;       // the row number; not read
    int boxCount;    // 2 to 4
    int swapCount;   // swaps per wave
    float swapTime;  // seconds per swap
    int coins;       // paid for finding the cat
};
constexpr int kCatLevelCount = 30;
extern const CatLevelData catLevelDatas[kCatLevelCount];
// The row used by wave number `round` (1-based); waves past the last keep using the last row.
const CatLevelData& catLevelForRound(int round);

// `_gameState` values of this game (6, over, comes from the base).
enum FINDCAT_STATE : int { FINDCAT_STATE_BUSY = 1, FINDCAT_STATE_TAPS = 2 };

class MiniFindCatScene : public MiniBaseLayer {
public:
    static MiniFindCatScene* create();
    // A new scene holding create(); null when the layer cannot be built.
    static eng::Scene* createScene();

    // The round, then the base's coins.
    void refresh() override;

    void preLoadResource();
    void unloadResource() {}
    void startGame();
    void createBoxWave();
    void randomSwapeBox();
    // Taken only while taps are accepted (state 2).
    virtual bool onTouchBegan(eng::Touch* touch, eng::Event* event);
    // The box of the current wave standing on (or moving to) `index`, or null.
    Box* getBoxByIndex(int index) const;

    int getRound() const { return _round; }
    int getBoxCount() const { return _boxCount; }
    int getSwapCount() const { return _swapCount; }
    float getSwapTime() const { return _swapTime; }
    int getSwapsDone() const { return _swapsDone; }
    int getCatIndex() const { return _catIndex; }
    bool isFindCat() const { return _isFindCat; }
    eng::LayerColor* getBoxLayer() const { return _boxLayer; }
    const eng::Vec2& getSlotPoint(int slot) const { return _points[slot]; }

    static constexpr int kCountdownLayerTag = 1000;

protected:
    MiniFindCatScene();
    ~MiniFindCatScene() override;
    bool init() override;
    MiniBaseLayer* newPlay() override { return create(); }

private:
    bool createUI();
    void onBoxTapped(Box* box);
    void flyStars(Box* box, int count);

    eng::ui::TextAtlas* _roundLabel = nullptr;
    eng::ui::Widget* _panelGame = nullptr;
    int _countdownStep = 0;
    int _round = 1;
    int _boxCount = 2;
    float _swapTime = 1.0f;
    int _swapCount = 1;
    int _swapsDone = 0;
    bool _isFindCat = false;
    int _catIndex = 0;
    eng::LayerColor* _boxLayer = nullptr;
    eng::Vec2 _points[4];
};
