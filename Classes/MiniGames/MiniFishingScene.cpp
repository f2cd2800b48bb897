/*
 * Runs a fishing game in which a tap shoots a hook out along a swinging rope and a caught fish
 * pays coins or changes the clock. Three timers drive it: a per-frame tick for rope, catches and
 * cleanup, a 2 s timer for new fish and a 1 s timer for the clock. `_gameState` goes from
 * countdown to ready, to hook out on a tap, and back to ready when the hook is home. Swimming fish
 * are listed in `_actors`; a caught one leaves the list and hangs under `_hook` until the reel
 * lands. Coins and seconds count when their icons reach the HUD, not at the catch.
 */
#include "MiniGames/MiniFishingScene.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <new>

#include "MiniGames/MiniGTools.h"
#include "MiniGames/MiniLayout.h"
#include "MiniGames/MiniPlayFx.h"
#include "engine/2d/Animation.h"
#include "engine/2d/ParticleSystem.h"
#include "engine/2d/Scale9Sprite.h"
#include "engine/2d/Scene.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/2d/Texture2D.h"
#include "engine/actions/Actions.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/Widget.h"

namespace {
const char* const kLogTag = "fishing";
const char* const kLayout = "Minigames/Mini_Game_Fishing.json";
const char* const kStarImage = "Minigames/Common/ui_minigame_floor_stars.png";
const char* const kTimeIcon = "Minigames/Common/mini_ui_info_time.png";
const char* const kTickKey = "fishing_tick";

constexpr int kGameIndex = 2;
constexpr int kMusic = 18;
constexpr int kSoundCoin = 1;
constexpr int kSoundStar = 2;
constexpr int kSoundSubTime = 3;
constexpr int kSoundAddTime = 4;
constexpr int kSoundRope = 11;
constexpr int kSoundDamage = 15;
// A re-drawn fish height gives up after this many tries and keeps the last draw.
constexpr int kMaxHeightDraws = 64;

// Upper bounds (exclusive) of the roll for ids 0..8.
const int kRollBounds[kFishDataCount] = {10, 30, 40, 50, 55, 70, 80, 95, 100};
}  // namespace

// Rows are indexed by id, so order and id must agree. `value` means coins or seconds depending on
// the kind, and time rows need 5 or 10 because the labels exist for just those two. The last row
// pays the most, 7 coins, but crosses fastest (4.5 s) and takes twice as long to reel in.
const FishLevelData fishLevelDatas[kFishDataCount] = {
    {0, "fishing_ani_fiah_01.png", 12.0f, FISH_KIND_COINS, 2, 0.1f, 0.3f, 90, 1},
    {1, "fishing_ani_fiah_02.png", 15.0f, FISH_KIND_COINS, 1, 0.1f, 0.3f, 90, 1},
    {2, "fishing_ani_fiah_03.png", 9.0f, FISH_KIND_COINS, 2, 0.4f, 0.9f, 0, 1},
    {3, "fishing_ani_fiah_04.png", 12.0f, FISH_KIND_PENALTY, 5, 0.1f, 0.2f, 90, 1},
    {4, "fishing_ani_fiah_05.png", 7.5f, FISH_KIND_PENALTY, 10, 0.1f, 0.2f, 90, 1},
    {5, "fishing_ani_fiah_06.png", 10.5f, FISH_KIND_BONUS, 5, 0.1f, 0.2f, 90, 1},
    {6, "fishing_ani_fiah_07.png", 7.5f, FISH_KIND_BONUS, 10, 0.1f, 0.2f, 90, 1},
    {7, "fishing_ani_fiah_08.png", 6.0f, FISH_KIND_COINS, 3, 0.4f, 0.9f, 0, 1},
    {8, "fishing_ani_fiah_09.png", 4.5f, FISH_KIND_COINS, 7, 0.1f, 0.4f, 90, 2},
};
const int _fishDataCounts = kFishDataCount;

// Returns the first id whose bound lies above the roll: 42 passes 10, 30 and 40 and stops at 50,
// giving id 3. The gap between two bounds is the chance in percent, so id 4 (50 to 54) comes up 5
// times in 100. A roll of 100 or more gives the last id.
FISH_ID fishIdForRoll(int roll) {
    for (int id = 0; id < kFishDataCount; ++id)
        if (roll < kRollBounds[id]) return id;
    return kFishDataCount - 1;
}

MiniFishingScene::MiniFishingScene() {
    _gameIndex = kGameIndex;
    _time = kStartTime;
    preLoadResource();
}

MiniFishingScene::~MiniFishingScene() { MiniGTools::getInstance()->stopAllSound(); }

MiniFishingScene* MiniFishingScene::create() { return adopt(new (std::nothrow) MiniFishingScene()); }

eng::Scene* MiniFishingScene::createScene() { return sceneWith(create()); }

// The two animations are registered under the names createWaveFish later looks up in the animation
// cache; a fish whose animation is not found swims without its light.
void MiniFishingScene::preLoadResource() {
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("Minigames/Fishing/Fishing.plist");
    MiniGTools::getInstance()->addAnimation("fish_ani_zengyi_", "ANI_ZENGYI", 99);
    MiniGTools::getInstance()->addAnimation("fish_ani_jianyi_", "ANI_JIANYI", 99);
}

bool MiniFishingScene::init() {
    if (!MiniBaseLayer::init()) return false;
    return createUI();
}

// The order matters: the boat fixes the rope's origin, the rope is placed there, the hook hangs on
// the rope, and startGame needs the HUD labels.
bool MiniFishingScene::createUI() {
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    eng::ui::Widget* root = eng::LayoutReader::createWidget(kLayout);
    if (!root) {
        ENG_LOGE(kLogTag, "cannot build the game: layout '%s' missing or broken", kLayout);
        return false;
    }
    addChild(root, 0);
    _rootWidget = root;

    layoutTopBar(root, kLayout);
    float seaHeight = 0;
    if (auto* sea = MiniPlayFx::widget(root, "Image_Sea", kLayout)) {
        seaHeight = sea->getContentSize().height;
        minilayout::spanWidth(sea);
    }
    if (auto* sky = MiniPlayFx::widget(root, "Image_Sky", kLayout)) {
        sky->setPositionY(win.height);
        minilayout::spanWidth(sky);
        const float height = sky->getContentSize().height;
        // The sky fills what the sea leaves free, plus an overlap of 40. With a window 720 high, a
        // sea of 400 and a sky image of 360, the scale is (720 - 400 + 40) / 360 = 1. The test
        // avoids dividing by zero.
        if (height > 0) sky->setScaleY((win.height - seaHeight + 40) / height);
    }
    _boat = MiniPlayFx::widget(root, "Img_Boat", kLayout);
    if (_boat) {
        // The boat is centred before its dots are converted: both world positions are stored once
        // and would not follow a later move.
        _boat->setPositionX(0.5f * win.width);
        eng::Node* dot1 = MiniPlayFx::widget(_boat, "Img_Boat_Dot1", kLayout);
        eng::Node* dot2 = MiniPlayFx::widget(_boat, "Img_Boat_Dot2", kLayout);
        _ropeOrigin = dot1 ? _boat->convertToWorldSpace(dot1->getPosition()) : _boat->convertToWorldSpace(eng::Vec2());
        // Without the second dot, caught fish jump to the rope's origin instead.
        _basketPos = dot2 ? _boat->convertToWorldSpace(dot2->getPosition()) : _ropeOrigin;
    } else {
        _ropeOrigin = _basketPos = eng::Vec2(0.5f * win.width, 0.8f * win.height);
    }
    bindHud(root, kLayout, true);

    auto* listener = eng::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [this](eng::Touch* touch, eng::Event* event) { return onTouchBegan(touch, event); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);

    if (eng::ParticleSystem* bubbles = eng::ParticleSystem::create("Minigames/Fishing/effect_diaoyu_paopao.plist")) {
        eng::ParticleBatchNode* batch = eng::ParticleBatchNode::createWithTexture(bubbles->getTexture(), 500);
        bubbles->setPosition(0.5f * win.width, 0);
        batch->addChild(bubbles);
        root->addChild(batch, 10);
    }

    _rope = eng::Scale9Sprite::create("Minigames/Fishing/fishrope.png", eng::Rect(), eng::Rect(1, 0, 6, 2));
    // An empty sprite takes the image's place, so the swing, the hook and the length logic still
    // have a node to work on.
    if (!_rope) {
        ENG_LOGW(kLogTag, "rope image missing; a bare rope stands in");
        _rope = eng::Scale9Sprite::create();
    }
    // 100 is the length at rest; the cast and the reel both bring the hook back to x 100.
    _rope->setContentSize(eng::Size(100, 2));
    // Anchored at its left end, the rope turns about the boat and grows away from it.
    _rope->setAnchorPoint(eng::Vec2(0, 0.5f));
    if (_rope->getTexture()) _rope->getTexture()->setAliasTexParameters();
    root->addChild(_rope, 10);
    _rope->setPosition(root->convertToNodeSpace(_ropeOrigin));
    _rope->setColor(eng::Color3B(0, 0, 0));
    // Rotation is clockwise, so 90 points straight down. The swing runs between 135 and 45, which
    // means the rope never points upwards.
    _rope->setRotation(90);
    _rope->runAction(eng::RepeatForever::create(
        eng::Sequence::create(eng::RotateTo::create(2.5f, 135), eng::RotateTo::create(2.5f, 45))));

    _hook = MiniPlayFx::frameSprite("fishing_ani_hook.png");
    if (!_hook) _hook = eng::Sprite::create();
    _hook->setAnchorPoint(eng::Vec2(0.5f, 1));
    // Cancels the rope's 90 degrees, so the hook is upright when the rope hangs straight down.
    // With its top edge as anchor it sits at the rope's end.
    _hook->setRotation(-90);
    _hook->setPosition(_rope->getContentSize().width, _rope->getContentSize().height * 0.5f);
    _rope->addChild(_hook);

    schedule([this](float dt) { tick(dt); }, kTickKey);
    startGame();
    return true;
}

// The rope and the hook are not in `_actors`, so the base's pause does not reach them and they are
// paused here.
void MiniFishingScene::pauseMiniGame() {
    MiniBaseLayer::pauseMiniGame();
    if (_rope) _rope->pause();
    if (_hook) _hook->pause();
}

void MiniFishingScene::resumeMiniGame() {
    MiniBaseLayer::resumeMiniGame();
    // A paused node stays paused for actions started later, so the hook is always resumed; the
    // rope only when no cast holds it still.
    if (_hook) _hook->resume();
    // A rope left paused here is set swinging again by hookHome at the end of the cast or reel.
    if (_rope && !(_hook && _hook->getNumberOfRunningActions() > 0)) _rope->resume();
}

void MiniFishingScene::startGame() {
    _time = kStartTime;
    _coins = 0;
    _gameState = FISHING_STATE_COUNTDOWN;
    _countdownStep = 0;
    _waveCount = 0;
    _isTimeOver = false;
    refresh();

    MiniPlayFx::runCountdown(this, kMusic, nullptr, [this](int step) {
        ++_countdownStep;
        // The state test keeps a late countdown step from reopening a play that has already moved
        // on, for example to over.
        if (step == 3 && _gameState == FISHING_STATE_COUNTDOWN) _gameState = FISHING_STATE_READY;
    });
    // The clock and the fish run from the start, during the countdown too.
    unschedule(MiniFishingScene::kWaveKey);
    unschedule(MiniFishingScene::kClockKey);
    schedule([this](float dt) { createWaveFish(dt); }, 2.0f, MiniFishingScene::kWaveKey);
    schedule([this](float dt) { cunDownTick(dt); }, 1.0f, MiniFishingScene::kClockKey);
}

// Ends the play when the clock reaches 0. A penalty that empties the clock does not end it by
// itself: the next tick turns 0 - 1 into 0 again and gets here. Dropping both timers means the
// panel is opened once and no new fish follow.
void MiniFishingScene::cunDownTick(float) {
    _time = std::max(_time - 1, 0);
    refresh();
    if (_time == 0) {
        unschedule(MiniFishingScene::kWaveKey);
        unschedule(MiniFishingScene::kClockKey);
        _isTimeOver = true;
        MiniBaseLayer::showGameOverPanel();
    }
}

void MiniFishingScene::createWaveFish(float) {
    if (!_rootWidget) return;
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    int count = 1;
    // Waves 0, 1 and 2 bring one fish, wave 3 brings two or three, and so does every third wave
    // after it.
    if (_waveCount > 0 && _waveCount % 3 == 0) count = 2 + (rand() & 1);
    for (int i = 0; i < count; ++i) {
        const FishLevelData& row = fishLevelDatas[fishIdForRoll(rand() % 100)];
        Fish* fish = Fish::create(row.frameName, row.id);
        if (!fish) {
            ENG_LOGW(kLogTag, "fish frame '%s' not loaded; fish %d of wave %d skipped", row.frameName, i, _waveCount);
            continue;
        }
        _rootWidget->addChild(fish, 11);
        const eng::Size size = fish->getContentSize();
        const char* glow = row.kind == FISH_KIND_PENALTY ? "ANI_JIANYI"
                           : row.kind == FISH_KIND_BONUS ? "ANI_ZENGYI"
                                                         : nullptr;
        if (glow) {
            if (eng::Animation* anim = eng::AnimationCache::getInstance()->getAnimation(glow)) {
                eng::Sprite* light = eng::Sprite::create();
                light->setPosition(row.kind == FISH_KIND_PENALTY ? eng::Vec2(0.7f * size.width, 0.44f * size.height)
                                                                 : eng::Vec2(0.5f * size.width, 0.5f * size.height));
                fish->addChild(light);
                light->runAction(eng::RepeatForever::create(eng::Animate::create(anim)));
            }
        }

        // A fish taller than the band would make the remainder 0: keep the band at least 1.
        const float h = size.height;
        // Keeps the whole fish between heights 100 and 390. For a fish 60 high the range is 230,
        // so y runs from 130 to 359 and its edges from 100 to 389.
        const int range = std::max(1, static_cast<int>(290 - h));
        float y = h * 0.5f + rand() % range + 100;
        // Draws again while the fish would lie too close to the previous one, even one from an
        // earlier wave. If that one was at 200 with half height 30, anything between 170 and 230
        // is refused.
        for (int draws = 1; std::fabs(y - _lastFishY) < _lastFishHalfHeight && draws < kMaxHeightDraws; ++draws)
            y = h * 0.5f + rand() % range + 100;
        _lastFishY = y;
        _lastFishHalfHeight = h * 0.5f;

        const float w = size.width;
        float dir = -1;
        // Half the fish enter from each side. Those swimming right are mirrored, which catchFish
        // has to undo.
        if (rand() % 10 < 5) {
            fish->setDirection(FISH_DIRECTION_LEFT);
            fish->setPosition(win.width + w * 0.5f, y);
        } else {
            fish->setDirection(FISH_DIRECTION_RIGHT);
            fish->setScaleX(-1);
            fish->setPosition(-w * 0.5f, y);
            dir = 1;
        }
        // The first fish of a wave starts at once, the others 0.10 to 0.39 s later, so they don't
        // swim in step.
        const float delay = i == 0 ? 0.0f : (rand() % 30) / 100.0f + 0.1f;
        // The path is the window plus one fish width: in a window 1000 wide, a fish 100 wide goes
        // from x 1050 to -50, hidden at both ends. The final callback just flags the fish; tick
        // removes it.
        fish->runAction(eng::Sequence::create(
            eng::DelayTime::create(delay), eng::MoveBy::create(row.swimTime, eng::Vec2((win.width + w) * dir, 0)),
            eng::CallFuncN::create([this](eng::Node* node) { onFishFinishAction(node); })));
        addActor(fish);
    }
    ++_waveCount;
}

// Accepts one cast at a time. Pausing the rope freezes its angle, while the hook, a separate node,
// still runs its own actions: 3 s out to 800 and 3 s back to 100.
bool MiniFishingScene::onTouchBegan(eng::Touch*, eng::Event*) {
    if (_gameState != FISHING_STATE_READY || !_rope || !_hook) return false;
    _rope->pause();
    _gameState = FISHING_STATE_HOOK_OUT;
    const float midY = _rope->getContentSize().height * 0.5f;
    eng::Action* cast = eng::Sequence::create(eng::MoveTo::create(3, eng::Vec2(800, midY)),
                                              eng::MoveTo::create(3, eng::Vec2(100, midY)),
                                              eng::CallFunc::create([this]() { hookHome(); }));
    // The tag lets tick tell a cast still under way from a reel.
    cast->setTag(kCastTag);
    _hook->runAction(cast);
    return true;
}

// The common end of an empty cast and of a reel: the rope swings again and the next tap is
// accepted.
void MiniFishingScene::hookHome() {
    if (_rope) _rope->resume();
    // The game-over panel has judged the play: the hook does not reopen it.
    if (_gameState != kMiniGameStateOver) _gameState = FISHING_STATE_READY;
}

// Gives the middle of the hook in world coordinates. The sine is subtracted because the rope's
// angle is clockwise while y grows upwards. With the origin at (480, 400), a rope of 100, a hook
// 40 high and an angle of 90, the length is 120 and the result (480, 280).
eng::Vec2 MiniFishingScene::hookTip() const {
    if (!_rope || !_hook) return _ropeOrigin;
    const float length = _rope->getContentSize().width + _hook->getContentSize().height * 0.5f;
    const float theta = _rope->getRotation() * static_cast<float>(M_PI) / 180.0f;
    return eng::Vec2(_ropeOrigin.x + length * std::cos(theta), _ropeOrigin.y - length * std::sin(theta));
}

// Finds the caught fish by type among the hook's children. There is at most one, since tick looks
// for a catch only while this returns null.
Fish* MiniFishingScene::getHookedFish() const {
    if (!_hook) return nullptr;
    for (eng::Node* child : _hook->getChildren())
        if (Fish* fish = dynamic_cast<Fish*>(child)) return fish;
    return nullptr;
}

void MiniFishingScene::stopRopeSound() {
    // -1 means no rope sound is playing, so stopping twice does nothing.
    if (_ropeSoundId != -1) MiniGTools::getInstance()->stopEffect(_ropeSoundId);
    _ropeSoundId = -1;
}

void MiniFishingScene::playRopeSound() {
    // Just one id is remembered; without this stop an earlier rope sound could no longer be
    // reached.
    stopRopeSound();
    _ropeSoundId = static_cast<int>(MiniGTools::getInstance()->playEffect(static_cast<EFFECT_MUSIC>(kSoundRope), true));
}

// Pulls the hook home from wherever it is. The caller must have stopped the cast first, or two
// moves would fight over the hook's position.
void MiniFishingScene::startReel(float duration) {
    const float midY = _rope->getContentSize().height * 0.5f;
    eng::Action* reel = eng::Sequence::create(eng::MoveTo::create(duration, eng::Vec2(100, midY)),
                                              eng::CallFunc::create([this]() { onReelLanded(); }));
    reel->setTag(kReelTag);
    _hook->runAction(reel);
}

void MiniFishingScene::tick(float) {
    if (!_rope || !_hook) return;
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    // The hook's x is the master value: its actions move it along the rope, and the rope's length
    // follows here in each frame.
    _rope->setContentSize(eng::Size(_hook->getPositionX(), _rope->getContentSize().height));

    if (_gameState == FISHING_STATE_HOOK_OUT) {
        const eng::Vec2 tip = hookTip();
        const float ropeLength = _rope->getContentSize().width;
        // Turns a cast around once it leaves the window at the left, right or bottom. The tag test
        // is essential: during the reel the tip may still be outside, and the reel would start
        // anew in each frame.
        if (_hook->getActionByTag(kCastTag) && (tip.x <= 0 || tip.y < 0 || tip.x >= win.width)) {
            _hook->stopActionByTag(kCastTag);
            // Reeling covers 700 units in 5 s, so a rope of 450 takes 5 * 350 / 700 = 2.5 s.
            startReel(5 * (ropeLength - 100) / 700);
            playRopeSound();
        }
        // Also true while an empty hook is being reeled in, so a fish can be caught on the way
        // back.
        if (!getHookedFish()) {
            const float side = _hook->getContentSize().height;
            const eng::Rect hookBox(tip.x - side * 0.5f, tip.y - side * 0.5f, side, side);
            for (auto it = _actors.rbegin(); it != _actors.rend(); ++it) {
                Fish* fish = static_cast<Fish*>(*it);
                // A fish that swam across is hidden off screen, waiting to be swept away.
                if (fish->getIsFinishMove()) continue;
                const eng::Vec2 at = MiniGTools::getInstance()->toWorldPoint(fish);
                // The fish counts as a square of its height around its position, so the ends of a
                // long fish don't catch.
                const float fs = fish->getContentSize().height;
                if (hookBox.intersectsRect(eng::Rect(at.x - fs * 0.5f, at.y - fs * 0.5f, fs, fs))) {
                    catchFish(fish);
                    // Must leave the loop right away: catchFish has erased the fish from
                    // `_actors`, which invalidates the iterator.
                    break;
                }
            }
        }
    }

    // Runs in every state. Going backwards keeps the remaining indices right while entries are
    // erased.
    for (int i = static_cast<int>(_actors.size()) - 1; i >= 0; --i) {
        Fish* fish = static_cast<Fish*>(_actors[i]);
        if (!fish->getIsFinishMove()) continue;
        fish->removeFromParentAndCleanup(true);
        MiniPlayFx::eraseActor(_actors, fish);
    }
}

void MiniFishingScene::catchFish(Fish* fish) {
    const FishLevelData& row = fishLevelDatas[std::max(0, std::min(fish->getFishID(), kFishDataCount - 1))];
    // Holds the fish while it changes parent and leaves `_actors`; either step could otherwise
    // free it.
    fish->retain();
    // The cleanup ends the swim as well, so its final callback can't hide a fish that is on the
    // hook.
    fish->removeFromParentAndCleanup(true);
    // Drops the light that penalty and bonus fish carry.
    fish->removeAllChildren();
    fish->setPosition(0, _hook->getContentSize().height * 0.5f);
    fish->setAnchorPoint(eng::Vec2(row.anchorX, row.anchorY));
    // Undoes the mirroring of fish that swam to the right.
    fish->setScaleX(1);
    fish->setRotation(row.rotation);
    _hook->addChild(fish);
    MiniPlayFx::eraseActor(_actors, fish);
    fish->release();

    const float ropeLength = _rope->getContentSize().width;
    // Ends the cast, or the reel of an empty hook, before the fish's own reel begins.
    _hook->stopAllActions();
    // With a factor of 2, a rope of 450 takes 5 s instead of 2.5.
    startReel(row.reelFactor * 5 * (ropeLength - 100) / 700);
    playRopeSound();
}

// Flies a clock icon from `at` to the time label; `landed` changes the clock on arrival. The
// seconds text is a child of the icon and travels with it. If its frame is missing, the icon flies
// alone.
void MiniFishingScene::showTimeIcon(const eng::Vec2& at, const char* labelFrame, std::function<void()> landed) {
    eng::Sprite* icon = MiniPlayFx::sprite(kTimeIcon);
    icon->setPosition(at);
    icon->setVisible(false);
    addChild(icon, 10);
    if (eng::Sprite* label = MiniPlayFx::frameSprite(labelFrame)) {
        label->setAnchorPoint(eng::Vec2(0, 0.5f));
        label->setPosition(1.1f * icon->getContentSize().width, 0.5f * icon->getContentSize().height);
        label->setScale(0.6f);
        icon->addChild(label);
    }
    MiniPlayFx::flyTo(icon, 0.2f, false, MiniPlayFx::worldOf(_timeLabel), std::move(landed));
}

// Pays for the fish on the hook, if there is one, and frees the hook for the next cast.
void MiniFishingScene::onReelLanded() {
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    if (Fish* fish = getHookedFish()) {
        const FishLevelData& row = fishLevelDatas[std::max(0, std::min(fish->getFishID(), kFishDataCount - 1))];
        // Converted while the fish still hangs on the hook, as its position is relative to that
        // parent. The result is then turned into layer coordinates for its new one.
        const eng::Vec2 world = _hook->convertToWorldSpace(fish->getPosition());
        fish->retain();
        fish->removeFromParentAndCleanup(true);
        const eng::Vec2 at = convertToNodeSpace(world);
        fish->setPosition(at);
        addChild(fish, 5);
        fish->release();

        if (row.kind == FISH_KIND_COINS) {
            MiniPlayFx::sound(kSoundStar);
            // One star per coin: a value of 3 sends three stars, each adding 1 when it lands.
            for (int i = 0; i < row.value; ++i) {
                eng::Sprite* star = MiniPlayFx::sprite(kStarImage);
                star->setVisible(false);
                star->setPosition(at);
                addChild(star, 10);
                MiniPlayFx::flyTo(star, 0.2f, true, MiniPlayFx::worldOf(_coinLabel),
                                  [this]() { onAddCoinCallback(nullptr); });
            }
        } else if (row.kind == FISH_KIND_PENALTY) {
            if (eng::Sprite* flash = MiniPlayFx::frameSprite("fish_attack_effect.png")) {
                flash->setPosition(0.5f * win.width, 0.5f * win.height);
                const eng::Size s = flash->getContentSize();
                // Stretches the flash over the whole window; it then blinks three times in 0.6 s
                // and removes itself.
                if (s.width > 0 && s.height > 0) flash->setScale(win.width / s.width, win.height / s.height);
                addChild(flash, 10);
                flash->runAction(eng::Sequence::create(
                    eng::Repeat::create(eng::Sequence::create(eng::FadeOut::create(0.1f), eng::FadeIn::create(0.1f)),
                                        3),
                    eng::RemoveSelf::create()));
            }
            MiniPlayFx::sound(kSoundDamage);
            const int value = row.value;
            showTimeIcon(at, value == 5 ? "fish_sub_5s.png" : "fish_sub_10s.png",
                         [this, value]() { onSubTimeCallback(nullptr, value); });
        } else {
            const int value = row.value;
            showTimeIcon(at, value == 5 ? "fish_add_5s.png" : "fish_add_10s.png",
                         [this, value]() { onAddTimeCallback(nullptr, value); });
        }

        const eng::Vec2 basket = convertToNodeSpace(_basketPos);
        // In one second the fish jumps to the basket, shrinks to nothing and turns once, then
        // removes itself.
        fish->runAction(
            eng::Sequence::create(eng::Spawn::create(eng::JumpTo::create(1, basket, 200, 1), eng::ScaleTo::create(1, 0),
                                                     eng::RotateBy::create(1, 360)),
                                  eng::RemoveSelf::create()));
    }
    // Does not wait for the jump or the icons, so the player can cast again while they are still
    // in the air.
    hookHome();
    stopRopeSound();
}

// Hides and flags the fish, leaving the removal to tick's sweep. The flag also keeps tick from
// catching it off screen.
void MiniFishingScene::onFishFinishAction(eng::Node* fish) {
    if (Fish* f = dynamic_cast<Fish*>(fish)) f->setIsFinishMove(true);
    fish->setVisible(false);
}

void MiniFishingScene::removeFish(eng::Node* fish) { fish->removeFromParentAndCleanup(true); }

// Takes the fish out of both the scene and `_actors`; the extra retain keeps the pointer valid
// through both steps.
void MiniFishingScene::removePoolFish(eng::Node* fish) {
    fish->retain();
    fish->removeFromParent();
    MiniPlayFx::eraseActor(_actors, fish);
    fish->release();
}

void MiniFishingScene::onAddCoinCallback(eng::Node*) {
    // A star landing after the end no longer counts, because the game-over panel has already
    // judged the coins.
    if (_gameState == kMiniGameStateOver) return;
    ++_coins;
    refresh();
    MiniPlayFx::sound(kSoundCoin);
}

void MiniFishingScene::onAddTimeCallback(eng::Node*, int seconds) {
    if (_gameState == kMiniGameStateOver) return;
    // The clock can't exceed its starting value: with 3 seconds used up, a bonus of 10 gives back
    // 3.
    _time = std::min(_time + seconds, kStartTime);
    refresh();
    MiniPlayFx::sound(kSoundAddTime);
}

void MiniFishingScene::onSubTimeCallback(eng::Node*, int seconds) {
    if (_gameState == kMiniGameStateOver) return;
    // Stops at 0 and leaves ending the play to cunDownTick, so a bonus landing before the next
    // tick can still save it.
    _time = std::max(_time - seconds, 0);
    refresh();
    MiniPlayFx::sound(kSoundSubTime);
}
