/*
 * Plays a box-shuffling game as a chain of timed callbacks: the countdown builds a wave, the wave
 * starts its swaps, the last swap opens the taps, and a tap leads to the next wave or to the
 * game-over panel. `_gameState` lets a tap through in just one link of that chain. Each box
 * carries its slot in its target, so lookups, swaps and taps go through getBoxByIndex and not
 * through the box's place in `_actors`. `_round` is raised as soon as a wave is built, so during
 * play it already names the following one.
 */
#include "MiniGames/MiniFindCatScene.h"

#include <algorithm>
#include <cstdlib>
#include <new>

#include "GUI/WidgetTools.h"
#include "MiniGames/Box.h"
#include "MiniGames/MiniGTools.h"
#include "MiniGames/MiniLayout.h"
#include "MiniGames/MiniPlayFx.h"
#include "engine/2d/Layer.h"
#include "engine/2d/Scene.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/actions/Actions.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextAtlas.h"

namespace {
const char* const kLogTag = "findcat";
const char* const kLayout = "Minigames/Mini_Game_FindCat.json";
const char* const kArmature = "FindCatAni";
const char* const kStarImage = "Minigames/Common/ui_minigame_floor_stars.png";

constexpr int kGameIndex = 1;
constexpr int kMusic = 17;
constexpr int kSoundCat = 0;
constexpr int kSoundJunk = 16;
constexpr int kSoundStar = 2;
constexpr int kSoundCoin = 1;

// The lower row is drawn in front of the upper row.
const int kZOrders[4] = {2, 2, 1, 1};
// Slots in the order a tap tests them. The lower row, drawn in front, comes first, so a tap where
// two boxes overlap goes to the one on top.
const int kCheckSeq[4] = {0, 1, 2, 3};
}  // namespace

// Rows are found by position. `boxCount` must stay from 2 to 4: slots have four points and four
// z-orders, and a swap needs two different slots. The coins of rounds 1 to 9 add up to 18 and
// round 10 brings 21, which passes the target of 20.
const CatLevelData catLevelDatas[kCatLevelCount] = {
    {1, 2, 1, 0.75f, 1}, {2, 2, 2, 0.75f, 1}, {3, 2, 3, 0.75f, 1}, {4, 2, 3, 0.75f, 2}, {5, 2, 4, 0.75f, 2},
    {6, 3, 4, 0.5f, 2},  {7, 3, 4, 0.5f, 3},  {8, 3, 5, 0.5f, 3},  {9, 3, 5, 0.5f, 3},  {10, 3, 5, 0.5f, 3},
    {11, 3, 5, 0.5f, 3}, {12, 3, 5, 0.5f, 3}, {13, 3, 5, 0.5f, 3}, {14, 3, 6, 0.5f, 3}, {15, 3, 6, 0.5f, 3},
    {16, 4, 6, 0.3f, 4}, {17, 4, 6, 0.3f, 4}, {18, 4, 6, 0.3f, 4}, {19, 4, 7, 0.3f, 4}, {20, 4, 7, 0.3f, 4},
    {21, 4, 7, 0.3f, 4}, {22, 4, 7, 0.3f, 4}, {23, 4, 7, 0.3f, 4}, {24, 4, 7, 0.3f, 4}, {25, 4, 7, 0.3f, 4},
    {26, 4, 8, 0.3f, 4}, {27, 4, 8, 0.3f, 4}, {28, 4, 8, 0.3f, 4}, {29, 4, 8, 0.3f, 4}, {30, 4, 8, 0.3f, 5},
};

// Clamps at both ends: round 0 gives the first row, round 31 the row of round 30.
const CatLevelData& catLevelForRound(int round) {
    return catLevelDatas[std::max(1, std::min(round, kCatLevelCount)) - 1];
}

// The frames and the armature data are registered here, before init builds the first boxes from
// them.
MiniFindCatScene::MiniFindCatScene() {
    _gameIndex = kGameIndex;
    preLoadResource();
}

MiniFindCatScene::~MiniFindCatScene() { MiniGTools::getInstance()->stopAllSound(); }

// A failed allocation gives null here instead of throwing, and adopt accepts null.
MiniFindCatScene* MiniFindCatScene::create() { return adopt(new (std::nothrow) MiniFindCatScene()); }

eng::Scene* MiniFindCatScene::createScene() { return sceneWith(create()); }

void MiniFindCatScene::preLoadResource() {
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("Minigames/FindCat/FindCatAni.plist");
    eng::ArmatureDataManager::getInstance()->addArmatureFileInfo("Minigames/FindCat/FindCatAni.json");
}

bool MiniFindCatScene::init() {
    if (!MiniBaseLayer::init()) return false;
    return createUI();
}

// Returns false when the layout or its "Panel_Game" is missing, which makes create() return null.
bool MiniFindCatScene::createUI() {
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    eng::Node* root = eng::LayoutReader::createNode(kLayout);
    if (!root) {
        // Without its layout the game has no screen to play on; the caller discards the layer.
        ENG_LOGE(kLogTag, "cannot build the game: layout '%s' missing or broken", kLayout);
        return false;
    }
    // Added before the panel is looked up, so the layer already owns the tree if the next check
    // fails.
    addChild(root, 0);
    _panelGame = MiniPlayFx::widget(root, "Panel_Game", kLayout);
    if (!_panelGame) return false;
    _rootWidget = _panelGame;

    layoutTopBar(_panelGame, kLayout);
    minilayout::fill(MiniPlayFx::widget(_panelGame, "Image_Bg", kLayout));
    _roundLabel = dynamic_cast<eng::ui::TextAtlas*>(MiniPlayFx::widget(_panelGame, "Label_Round", kLayout));
    bindHud(_panelGame, kLayout, false);

    // An invisible holder that lets all boxes be scaled together. Its alpha is 0, so cascading
    // must be off or the boxes would turn invisible with it.
    _boxLayer = eng::LayerColor::create(eng::Color4B(0, 0, 0, 0), win.width, win.height);
    _boxLayer->setCascadeOpacityEnabled(false);
    _boxLayer->setCascadeColorEnabled(false);
    _boxLayer->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    _panelGame->addChild(_boxLayer, 5);

    auto* listener = eng::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [this](eng::Touch* touch, eng::Event* event) { return onTouchBegan(touch, event); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    // Comes last because it writes to the labels bound above, and the waves that follow need
    // `_boxLayer`.
    startGame();
    return true;
}

// The round label changes only when this runs. Building wave 1 raises `_round` to 2 without a
// redraw, so the label still reads 1 until, for instance, the first star lands.
void MiniFindCatScene::refresh() {
    gui::setText(_roundLabel, gui::format("%d", _round));
    MiniBaseLayer::refresh();
}

// Resets the play and holds taps off (busy) through the countdown; the first wave is built by the
// countdown's step 3.
void MiniFindCatScene::startGame() {
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    _countdownStep = 0;
    _round = 1;
    _coins = 0;
    _gameState = FINDCAT_STATE_BUSY;
    refresh();

    // Two closed boxes stand behind the countdown.
    eng::Layer* backdrop = eng::Layer::create();
    backdrop->setScale(0.8f);
    const eng::Vec2 spots[2] = {eng::Vec2(0.25f * win.width, 0.4f * win.height),
                                eng::Vec2(0.75f * win.width, 0.4f * win.height)};
    for (const eng::Vec2& spot : spots) {
        if (Box* box = Box::create(kArmature, BOXSTATE_EMPTY)) {
            box->setPosition(spot);
            backdrop->addChild(box);
        }
    }
    // The tag lets the countdown callback remove the backdrop with both boxes in one call.
    addChild(backdrop, 9, kCountdownLayerTag);

    MiniPlayFx::runCountdown(this, kMusic, nullptr, [this](int step) {
        ++_countdownStep;
        if (step == 3) {
            removeChildByTag(kCountdownLayerTag);
            createBoxWave();
        }
    });
}

// A box's target is changed when its move starts, so a moving box is found at its destination. The
// cast relies on `_actors` holding nothing but boxes.
Box* MiniFindCatScene::getBoxByIndex(int index) const {
    for (eng::Node* node : _actors) {
        Box* box = static_cast<Box*>(node);
        if (box->getTarget() == index) return box;
    }
    return nullptr;
}

void MiniFindCatScene::createBoxWave() {
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    // The boxes survive being detached because addActor retained them. That hold is released next,
    // and the list is cleared so that no pointer to a freed box remains.
    for (auto it = _actors.rbegin(); it != _actors.rend(); ++it)
        if ((*it)->getParent()) (*it)->removeFromParent();
    for (eng::Node* node : _actors) node->release();
    _actors.clear();

    const CatLevelData& row = catLevelForRound(_round);
    _boxCount = row.boxCount;
    _swapCount = row.swapCount;
    _swapTime = row.swapTime;

    // More boxes get a smaller scale: 0.9 for two, 0.8 for three, 0.7 for four.
    float layerScale = 0.9f;
    const float W = win.width, H = win.height;
    // Slot points are in the box layer's own coordinates, before its scale. In a window 1000 wide,
    // slot 0 of two lies at x 250 and, scaled by 0.9 about the middle, shows at 275.
    if (_boxCount == 2) {
        _points[0] = eng::Vec2(0.25f * W, 0.4f * H);
        _points[1] = eng::Vec2(0.75f * W, 0.4f * H);
    } else if (_boxCount == 3) {
        _points[0] = eng::Vec2(0.25f * W, 0.2f * H);
        _points[1] = eng::Vec2(0.75f * W, 0.2f * H);
        _points[2] = eng::Vec2(0.5f * W, 0.6f * H);
        layerScale = 0.8f;
    } else {
        _points[0] = eng::Vec2(0.2f * W, 0.2f * H);
        _points[1] = eng::Vec2(0.8f * W, 0.2f * H);
        _points[2] = eng::Vec2(0.2f * W, 0.6f * H);
        _points[3] = eng::Vec2(0.8f * W, 0.6f * H);
        layerScale = 0.7f;
    }
    _boxLayer->runAction(eng::ScaleTo::create(0.2f, layerScale));

    // The slot where the cat starts. Swaps don't update it; afterwards the box's own state tells
    // where the cat is.
    _catIndex = rand() % _boxCount;
    for (int j = 0; j < _boxCount; ++j) {
        Box* box = Box::create(kArmature, j == _catIndex ? BOXSTATE_CAT : BOXSTATE_EMPTY);
        if (!box) {
            ENG_LOGE(kLogTag, "armature '%s' missing: slot %d of round %d has no box", kArmature, j, _round);
            // The wave goes on with a gap: getBoxByIndex returns null for this slot, and the swap
            // and tap code check for that.
            continue;
        }
        box->setPosition(_points[j]);
        box->setTarget(j);
        _boxLayer->addChild(box, 5);
        box->setLocalZOrder(kZOrders[j]);
        addActor(box);
    }

    _gameState = FINDCAT_STATE_BUSY;
    _isFindCat = false;
    _swapsDone = 0;
    for (eng::Node* node : _actors) static_cast<Box*>(node)->playInitAnimation();

    runAction(
        eng::Sequence::create(eng::DelayTime::create(2.0f), eng::CallFunc::create([this]() { randomSwapeBox(); })));
    // Raised after the row was read, so paying for this wave has to look up `_round - 1`.
    ++_round;
}

// Does one swap and then schedules either the next one or the opening of taps. The first swap
// always moves the cat, as `_catIndex` is still its slot then; later pairs are random. The redraw
// of `b` ends only because a wave has at least two slots.
void MiniFindCatScene::randomSwapeBox() {
    const int a = _swapsDone == 0 ? _catIndex : rand() % _boxCount;
    int b = rand() % _boxCount;
    while (b == a) b = rand() % _boxCount;

    // Both boxes are looked up before either target changes; afterwards two boxes would briefly
    // claim slot `b`.
    Box* boxA = getBoxByIndex(a);
    Box* boxB = getBoxByIndex(b);
    // A move lasts as long as the wait before the next swap, so it may still be running here. Such
    // a box is put exactly on its slot first, so that offsets don't build up.
    for (Box* box : {boxA, boxB}) {
        if (box && box->getNumberOfRunningActions() > 0) {
            box->stopAllActions();
            box->setPosition(_points[box->getTarget()]);
            box->setLocalZOrder(kZOrders[box->getTarget()]);
        }
    }

    ++_swapsDone;
    if (boxA) {
        boxA->setTarget(b);
        boxA->setLocalZOrder(kZOrders[b]);
        boxA->runAction(eng::MoveTo::create(_swapTime, _points[b]));
    }
    if (boxB) {
        boxB->setTarget(a);
        boxB->setLocalZOrder(kZOrders[a]);
        boxB->runAction(eng::MoveTo::create(_swapTime, _points[a]));
    }

    // Round 4 has three swaps of 0.75 s, so its taps open 2.25 s after the first swap starts. The
    // boxes' short pulse shows the player that it is time to choose.
    runAction(eng::Sequence::create(eng::DelayTime::create(_swapTime), eng::CallFunc::create([this]() {
                                        if (_swapsDone < _swapCount) {
                                            randomSwapeBox();
                                            return;
                                        }
                                        _gameState = FINDCAT_STATE_TAPS;
                                        for (eng::Node* node : _actors)
                                            node->runAction(eng::Sequence::create(eng::ScaleTo::create(0.2f, 1.1f),
                                                                                  eng::ScaleTo::create(0.2f, 1.0f)));
                                    })));
}

bool MiniFindCatScene::onTouchBegan(eng::Touch* touch, eng::Event*) {
    if (_gameState != FINDCAT_STATE_TAPS) return false;
    // Boxes stand in the scaled box layer: test the touch where the player sees them.
    const eng::Vec2 point = _boxLayer->convertToNodeSpace(touch->getLocation());
    for (int slot : kCheckSeq) {
        Box* box = getBoxByIndex(slot);
        if (box && box->collisionRect().containsPoint(point)) {
            onBoxTapped(box);
            return true;
        }
    }
    // A tap beside the boxes is taken but costs nothing; the state stays open for another try.
    return true;
}

// Going busy first makes the first tapped box final. The selected mark keeps that box out of the
// loop that opens the others after a wrong tap.
void MiniFindCatScene::onBoxTapped(Box* box) {
    _gameState = FINDCAT_STATE_BUSY;
    box->setSelected(true);
    box->getAnimation()->stop();
    box->getAnimation()->playWithIndex(box->getState() == BOXSTATE_CAT ? 4 : 6);

    if (box->getState() == BOXSTATE_CAT) {
        _isFindCat = true;
        MiniPlayFx::sound(kSoundCat);
        // _round already points at the next wave.
        flyStars(box, catLevelForRound(_round - 1).coins);
    } else {
        MiniPlayFx::sound(kSoundJunk);
        for (eng::Node* node : _actors) {
            Box* other = static_cast<Box*>(node);
            if (!other->getSelected()) other->playOpenAnimation(0.5f);
        }
    }

    // `_isFindCat` is read when the wait ends. On a right tap createBoxWave then releases the old
    // boxes, so `box` must not be used from this callback.
    runAction(eng::Sequence::create(eng::DelayTime::create(2.0f), eng::CallFunc::create([this]() {
                                        if (_isFindCat) createBoxWave();
                                        else MiniBaseLayer::showGameOverPanel();
                                    })));
}

// Stars are children of the layer, not of `_boxLayer`, so the next wave's cleanup and scale leave
// them alone. The start is therefore converted to layer coordinates.
void MiniFindCatScene::flyStars(Box* box, int count) {
    const eng::Vec2 start = convertToNodeSpace(MiniGTools::getInstance()->toWorldPoint(box));
    const eng::Vec2 target = MiniPlayFx::worldOf(_coinLabel);
    for (int i = 0; i < count; ++i) {
        eng::Sprite* star = MiniPlayFx::sprite(kStarImage);
        if (!star) continue;
        star->setVisible(false);
        star->setPosition(start);
        addChild(star, 10);
        // The star's sound goes with its appearance, half a second after the tap.
        star->runAction(eng::Sequence::create(eng::DelayTime::create(0.5f),
                                              eng::CallFunc::create([]() { MiniPlayFx::sound(kSoundStar); })));
        // Each star adds one coin on landing, not at the tap, and none once the play is over.
        MiniPlayFx::flyTo(star, 0.5f, true, target, [this]() {
            if (_gameState == kMiniGameStateOver) return;
            ++_coins;
            refresh();
            MiniPlayFx::sound(kSoundCoin);
        });
    }
}
