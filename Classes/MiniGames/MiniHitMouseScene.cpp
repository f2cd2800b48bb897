/*
 * Runs the mouse game from layout to game over. createUI() derives the lanes from the board, then
 * startGame() runs a countdown that ends by scheduling the clock and the waves. Each mouse carries
 * its path as an action sequence, which ends in onMouseFinishAction unless a tap reaches hitMouse
 * first and stops it. Coins and penalty seconds change when the flying icon lands, not at the hit
 * or escape itself. Mice stay in _actors until removeMouse() takes them out.
 */
#include "MiniGames/MiniHitMouseScene.h"

#include <algorithm>
#include <cstdlib>
#include <new>

#include "MiniGames/MiniGTools.h"
#include "MiniGames/MiniLayout.h"
#include "MiniGames/MiniPlayFx.h"
#include "engine/2d/ParticleSystem.h"
#include "engine/2d/Scene.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/actions/Actions.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/Widget.h"

namespace {
const char* const kLogTag = "hitmouse";
const char* const kLayout = "Minigames/Mini_Game_HitMouse.json";
const char* const kArmature = "HitMouseAni";
const char* const kBlastFile = "Minigames/HitMouse/effect_dalaoshu_bao_add.plist";
const char* const kStarFile = "Minigames/HitMouse/effect_dalaoshu_star.plist";
const char* const kStarImage = "Minigames/Common/ui_minigame_floor_stars.png";
const char* const kTimeIcon = "Minigames/Common/mini_ui_info_time.png";

constexpr int kGameIndex = 0;
constexpr int kMusic = 19;
constexpr int kSoundCoin = 1;
constexpr int kSoundStar = 2;
constexpr int kSoundSubTime = 3;
constexpr int kSoundEscape = 5;
// First of four consecutive sounds, one per lane: hitCheck() adds the lane number, giving 6 to 9,
// so these values must stay free for it.
constexpr int kSoundMissLane0 = 6;
constexpr int kSoundHit = 10;
constexpr int kHammerStrike = 0;
constexpr int kHammerRest = 1;

// Bursts one particle file at `at` inside `batch`; the system removes itself when done.
void burst(eng::ParticleBatchNode* batch, const char* file, const eng::Vec2& at) {
    if (!batch) return;
    eng::ParticleSystem* ps = eng::ParticleSystem::create(file);
    if (!ps) return;
    ps->setAutoRemoveOnFinish(true);
    ps->setPosition(at);
    batch->addChild(ps);
}

// The particle system here serves just to supply its texture to the batch; the bursts added later
// are created from the same file.
eng::ParticleBatchNode* makeBatch(const char* file) {
    eng::ParticleSystem* model = eng::ParticleSystem::create(file);
    return eng::ParticleBatchNode::createWithTexture(model ? model->getTexture() : nullptr, 500);
}
}  // namespace

// These seconds must agree with the number pictures chosen in onMouseFinishAction: 10, 5 and 2.
int MiniHitMouseScene::escapeSeconds(MOUSE kind) { return kind == MOUSE_FAST ? 10 : kind == MOUSE_CHANGE ? 5 : 2; }

int MiniHitMouseScene::hitCoins(MOUSE kind) { return kind == MOUSE_FAST ? 3 : kind == MOUSE_CHANGE ? 2 : 1; }

MiniHitMouseScene::MiniHitMouseScene() {
    _gameIndex = kGameIndex;
    _time = kStartTime;
    // Frames and armature data are loaded in the constructor because createUI(), reached through
    // init(), already creates the hammer from them.
    preLoadResource();
}

MiniHitMouseScene::~MiniHitMouseScene() {
    _waveLanes.clear();
    MiniGTools::getInstance()->stopAllSound();
}

MiniHitMouseScene* MiniHitMouseScene::create() { return adopt(new (std::nothrow) MiniHitMouseScene()); }

eng::Scene* MiniHitMouseScene::createScene() { return sceneWith(create()); }

void MiniHitMouseScene::preLoadResource() {
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("Minigames/HitMouse/hitmouse.plist");
    eng::ArmatureDataManager::getInstance()->addArmatureFileInfo("Minigames/HitMouse/HitMouseAni.json");
}

bool MiniHitMouseScene::init() {
    if (!MiniBaseLayer::init()) return false;
    return createUI();
}

bool MiniHitMouseScene::createUI() {
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    const float W = win.width, H = win.height;
    eng::ui::Widget* root = eng::LayoutReader::createWidget(kLayout);
    if (!root) {
        ENG_LOGE(kLogTag, "cannot build the game: layout '%s' missing or broken", kLayout);
        return false;
    }
    addChild(root, 0);
    _rootWidget = root;

    layoutTopBar(root, kLayout);
    auto scaleToHeight = [H](eng::Node* node) {
        // The factor comes from the unscaled content size: a 640-high image in a 720-high window
        // gets 1.125. The height check avoids a division by zero.
        if (node && node->getContentSize().height > 0) node->setScaleY(H / node->getContentSize().height);
    };
    if (auto* bg = MiniPlayFx::widget(root, "Image_Bg", kLayout)) {
        scaleToHeight(bg);
        // Only the background's height is stretched, so its content width is also its width on
        // screen, and it serves as the field's length.
        _fieldWidth = bg->getContentSize().width;
    }
    if (auto* house = MiniPlayFx::widget(root, "Image_House", kLayout)) {
        // The house fills the window from the end of the field, whatever the window's width.
        minilayout::pinRight(house);
        scaleToHeight(house);
        // For example, a window 1136 wide with a field of 800 leaves 336; a house image 168 wide
        // is then stretched by 2.
        if (house->getContentSize().width > 0) house->setScaleX((W - _fieldWidth) / house->getContentSize().width);
    }
    scaleToHeight(MiniPlayFx::widget(root, "Image_Line", kLayout));
    scaleToHeight(MiniPlayFx::widget(root, "Image_Line_Shadown", kLayout));
    float boardHeight = 0;
    if (auto* board = MiniPlayFx::widget(root, "Image_Board", kLayout)) {
        board->setPositionY(0.5f * H);
        boardHeight = board->getContentSize().height;
    }

    _hammer = eng::Armature::create(kArmature);
    if (_hammer) {
        _hammer->setPosition(_fieldWidth + 10, 0.5f * H);
        addChild(_hammer, 8);
        _hammer->getAnimation()->playWithIndex(kHammerRest);
        // Scale 1 belongs to a window 640 high; other heights scale the hammer in proportion.
        _hammer->setScale(H / 640);
    }

    _laneHeight = boardHeight * 0.25f;
    // The four lanes are centred on mid-height and counted from the bottom. With H 640 and a board
    // 400 high, a lane is 100 and b is 120: the bounds are 120, 220, 320, 420 and 520, the centres
    // 170, 270, 370 and 470. The fifth bound is the top edge of lane 3.
    const float b = 0.5f * H - 2 * _laneHeight;
    for (int i = 0; i <= 4; ++i) _laneBottoms[i] = b + i * _laneHeight;
    for (int i = 0; i < 4; ++i) {
        _laneCenters[i] = b + (i + 0.5f) * _laneHeight;
        _laneRects[i] = eng::Rect(650, b + i * _laneHeight, 100, _laneHeight);
    }

    bindHud(root, kLayout, true);

    _blastBatch = makeBatch(kBlastFile);
    // The bursts draw above the hammer at 8 and below the flying icons at 10. Mice live inside the
    // root widget at 0, so they pass under the hammer.
    addChild(_blastBatch, 9);
    _starBatch = makeBatch(kStarFile);
    addChild(_starBatch, 9);

    auto* listener = eng::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [this](eng::Touch* touch, eng::Event* event) { return onTouchBegan(touch, event); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    startGame();
    return true;
}

void MiniHitMouseScene::startGame() {
    _coins = 0;
    _touchLane = -1;
    _time = kStartTime;
    _waveCount = 0;
    _countdownStep = 0;
    refresh();
    _gameState = HITMOUSE_STATE_COUNTDOWN;

    MiniPlayFx::runCountdown(
        this, kMusic,
        [this](int step) {
            if (step == 3) _gameState = HITMOUSE_STATE_PLAYING;
        },
        [this](int step) {
            ++_countdownStep;
            if (step != 3) return;
            // Both timers are removed first, so a repeated start cannot leave the old ones running
            // beside the new.
            unschedule(MiniHitMouseScene::kClockKey);
            unschedule(MiniHitMouseScene::kWaveKey);
            schedule([this](float dt) { tick(dt); }, 1.0f, MiniHitMouseScene::kClockKey);
            schedule([this](float dt) { createMouseWave(dt); }, 4.0f, MiniHitMouseScene::kWaveKey);
            // The wave timer first fires after 4 seconds; this call sends the first mouse at once.
            createMouseWave(0);
        });
}

void MiniHitMouseScene::tick(float) {
    _time = std::max(_time - 1, 0);
    refresh();
    if (_time == 0) {
        // The timers stop before the panel opens, otherwise the next tick would find the time
        // still at 0 and open it again. A penalty that brings the time to 0 does not end the game
        // by itself; the following tick does.
        unschedule(MiniHitMouseScene::kClockKey);
        unschedule(MiniHitMouseScene::kWaveKey);
        MiniBaseLayer::showGameOverPanel();
    }
}

void MiniHitMouseScene::createMouseWave(float) {
    if (!_rootWidget) return;
    const float F = _fieldWidth, h = _laneHeight;
    // Mice start at x -100 and finish 50 past the field: with a field of 800 the run is 950 and
    // ends at 850.
    const float run = F + 150;
    int count = 1;
    // Counting from 0, waves 4, 8, 12 and so on have an even chance of a second mouse; the others
    // have one.
    if (_waveCount > 0 && _waveCount % 4 == 0) count = 1 + (rand() & 1);
    _waveLanes.clear();

    for (int i = 0; i < count; ++i) {
        const int r = rand() % 100;
        // The first four waves are slow mice only. After that r gives 50 percent slow, 30 percent
        // lane-changing and 20 percent fast.
        const MOUSE kind = (r < 50 || _waveCount < 4) ? MOUSE_SLOW : r < 80 ? MOUSE_CHANGE : MOUSE_FAST;
        Mouse* mouse = Mouse::create(kArmature, kind);
        if (!mouse) {
            ENG_LOGE(kLogTag, "armature '%s' missing: mouse %d of wave %d skipped", kArmature, i, _waveCount);
            continue;
        }
        mouse->playRunAnimation();
        ENG_LOGD(kLogTag, "mouse.x=%f,.y=%f,.w=%f,.h=%f", mouse->getPositionX(), mouse->getPositionY(),
                 mouse->getContentSize().width, mouse->getContentSize().height);
        // The lane is drawn again until no mouse of this wave has it. With at most two mice and
        // four lanes, a free one is always left.
        int lane = rand() % 4;
        while (std::find(_waveLanes.begin(), _waveLanes.end(), lane) != _waveLanes.end()) lane = rand() % 4;
        _waveLanes.push_back(lane);
        mouse->setPosition(-100, _laneCenters[lane]);
        _rootWidget->addChild(mouse, 3);

        // A second mouse follows 0.2 to 1.19 seconds after the first, so a pair does not run side
        // by side in step.
        const float delay = i == 0 ? 0.0f : (rand() % 100) / 100.0f + 0.2f;
        std::vector<eng::FiniteTimeAction*> legs;
        legs.push_back(eng::DelayTime::create(delay));
        if (kind == MOUSE_SLOW) {
            legs.push_back(eng::MoveBy::create(6, eng::Vec2(run, 0)));
        } else if (kind == MOUSE_FAST) {
            legs.push_back(eng::MoveBy::create(1.5f, eng::Vec2(run, 0)));
        } else {
            // A field narrower than 4 would make the remainder 0.
            const float x1 = 0.5f * F + rand() % std::max(1, static_cast<int>(0.25f * F));
            // The outer lanes can turn only inwards, which keeps the mouse on the board; the
            // middle lanes turn either way at random.
            int d = lane == 0 ? 1 : lane == 3 ? -1 : ((rand() & 1) ? 1 : -1);
            // The three durations share one speed, run / 3 per second, so the mouse does not slow
            // down at the turns. The total is 3 seconds plus the sideways step, against 6 for a
            // slow mouse and 1.5 for a fast one.
            legs.push_back(eng::MoveBy::create(3 * x1 / run, eng::Vec2(x1, 0)));
            legs.push_back(eng::MoveBy::create(3 * h / run, eng::Vec2(0, d * h)));
            legs.push_back(eng::MoveBy::create(3 * (run - x1) / run, eng::Vec2(run - x1, 0)));
        }
        // The callback comes last, so it runs only when the mouse has covered its whole way.
        legs.push_back(
            eng::CallFuncN::create([this](eng::Node* node) { onMouseFinishAction(static_cast<Mouse*>(node)); }));
        mouse->runAction(eng::Sequence::create(legs));
        addActor(mouse);
    }
    ++_waveCount;
}

void MiniHitMouseScene::onMouseFinishAction(Mouse* mouse) {
    MiniPlayFx::sound(kSoundEscape);
    const MOUSE kind = mouse->getMouse();
    eng::Sprite* icon = MiniPlayFx::sprite(kTimeIcon);
    icon->setAnchorPoint(eng::Vec2(1, 0.5f));
    // The icon starts where the mouse stands, converted to this layer's coordinates because the
    // two have different parents.
    icon->setPosition(convertToNodeSpace(MiniGTools::getInstance()->toWorldPoint(mouse)));
    addChild(icon, 10);
    const char* frame = kind == MOUSE_FAST     ? "ani_suzi_10s.png"
                        : kind == MOUSE_CHANGE ? "ani_suzi_5s.png"
                                               : "ani_suzi_2s.png";
    if (eng::Sprite* label = MiniPlayFx::frameSprite(frame)) {
        label->setAnchorPoint(eng::Vec2(0, 0.5f));
        label->setPosition(1.1f * icon->getContentSize().width, 0.5f * icon->getContentSize().height);
        label->setScale(0.6f);
        icon->addChild(label);
    }
    const int seconds = escapeSeconds(kind);
    // The callback captures the seconds by value, since the mouse is removed below before the icon
    // arrives. An icon landing after game over changes nothing.
    MiniPlayFx::flyTo(icon, 0, false, MiniPlayFx::worldOf(_timeLabel), [this, seconds]() {
        if (_gameState == kMiniGameStateOver) return;
        _time = std::max(_time - seconds, 0);
        refresh();
        MiniPlayFx::sound(kSoundSubTime);
    });
    removeMouse(mouse);
}

bool MiniHitMouseScene::onTouchBegan(eng::Touch* touch, eng::Event*) {
    const float y = touch->getLocation().y;
    // Touches off the board are taken but neither move the hammer nor strike.
    if (y < _laneBottoms[0] || y > _laneBottoms[4]) return true;
    int lane = 3;
    // A touch exactly on a bound belongs to the lane above it. With bounds 120, 220, 320, 420 and
    // 520, y 250 gives lane 1, y 320 lane 2 and y 520 lane 3.
    if (y < _laneBottoms[1]) lane = 0;
    else if (y < _laneBottoms[2]) lane = 1;
    else if (y < _laneBottoms[3]) lane = 2;
    _touchLane = lane;
    if (_hammer) _hammer->setPositionY(_laneCenters[lane]);
    hitCheck();
    return true;
}

void MiniHitMouseScene::hitCheck() {
    if (_hammer) _hammer->getAnimation()->playWithIndex(kHammerStrike);
    if (_touchLane < 0) return;
    const eng::Rect& zone = _laneRects[_touchLane];
    // Hits may remove nothing now, but work on a copy so the list can change underneath.
    const std::vector<eng::Node*> mice(_actors.rbegin(), _actors.rend());
    for (eng::Node* node : mice) {
        Mouse* mouse = static_cast<Mouse*>(node);
        // A mouse that is already hit stays in _actors until its die animation ends; skipping it
        // keeps a second tap from paying again.
        if (mouse->getState() != MOUSESTATE_RUN) continue;
        if (mouse->collisionRect().intersectsRect(zone)) hitMouse(mouse);
        else MiniPlayFx::sound(kSoundMissLane0 + _touchLane);
    }
}

void MiniHitMouseScene::hitMouse(Mouse* mouse) {
    // Stopping the actions also drops the pending escape callback, so a mouse that was hit cannot
    // cost seconds as well.
    mouse->stopAllActions();
    mouse->setState(MOUSESTATE_HIT);
    mouse->playDieAnimation();
    mouse->getAnimation()->setMovementEventCallFunc(
        [this](eng::Armature* armature, eng::MovementEventType type, const std::string& name) {
            movementCallback(armature, type, name);
        });
    MiniPlayFx::sound(kSoundHit);
    const eng::Vec2 at = convertToNodeSpace(MiniGTools::getInstance()->toWorldPoint(mouse));
    burst(_blastBatch, kBlastFile, at);
    burst(_starBatch, kStarFile, at);
    MiniPlayFx::sound(kSoundStar);
    const eng::Vec2 target = MiniPlayFx::worldOf(_coinLabel);
    // Each star is worth one coin, so a fast mouse sends three stars and the count rises by one as
    // each lands.
    for (int i = 0; i < hitCoins(mouse->getMouse()); ++i) {
        eng::Sprite* star = MiniPlayFx::sprite(kStarImage);
        star->setPosition(at);
        addChild(star, 10);
        MiniPlayFx::flyTo(star, 0, true, target, [this]() {
            if (_gameState == kMiniGameStateOver) return;
            ++_coins;
            refresh();
            MiniPlayFx::sound(kSoundCoin);
        });
    }
}

void MiniHitMouseScene::removeMouse(Mouse* mouse) {
    // The parent's reference goes away with the removal, yet the pointer is still needed for
    // eraseActor(), so the mouse is held until both are done.
    mouse->retain();
    mouse->removeFromParentAndCleanup(true);
    MiniPlayFx::eraseActor(_actors, mouse);
    mouse->release();
}

void MiniHitMouseScene::movementCallback(eng::Armature* armature, eng::MovementEventType type, const std::string&) {
    // Other movement events are ignored, so the mouse stays visible until its die animation has
    // finished.
    if (type != eng::MovementEventType::COMPLETE) return;
    if (Mouse* mouse = dynamic_cast<Mouse*>(armature)) removeMouse(mouse);
}
