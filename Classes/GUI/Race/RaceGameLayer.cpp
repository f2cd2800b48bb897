/*
 * Runs one race, from the start button to the result pop-up. createUI builds scenery, horse and
 * HUD; the start tap leads through the countdown to startGame, which schedules three timers: tick
 * moves the world and lays out or removes objects, check tests them against the horse, cutDownTick
 * counts the seconds. Objects come from the shared ObjectCache, and their tag tells whether they
 * still count. Falls, slow-downs and super mode all act by replacing the one speed ramp. When time
 * is up, prepareGameOver stops the timers and showGameOver builds the result.
 */
#include "GUI/Race/RaceGameLayer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Core/GTools.h"
#include "Core/JorSDK.h"
#include "Core/JorUtils.h"
#include "Core/NodeUserData.h"
#include "Core/ResourceManager.h"
#include "Core/SoundManage.h"
#include "Entity/ItemList.h"
#include "Entity/MapItem.h"
#include "Entity/MapObjectItem.h"
#include "Entity/MapTrack.h"
#include "Entity/ObstacleItem.h"
#include "Entity/Player.h"
#include "GUI/Home/GameLoadingScene.h"
#include "GUI/Home/RoleArmature.h"
#include "GUI/Race/ObjectCache.h"
#include "GUI/Race/Obstacle.h"
#include "GUI/Race/RaceGameOverForm.h"
#include "GUI/WidgetTools.h"
#include "engine/2d/ProgressTimer.h"
#include "engine/2d/Scene.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/ActionProgressTimer.h"
#include "engine/actions/Actions.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/UserDefault.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/Timeline.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/TextBMFont.h"

namespace {
const char* const kLogTag = "RaceGameLayer";
const char* const kGoBackMenu = "ENotify_Finish_GoBackMenu";
const float kHorseX = 300.f;
const float kHorseY = 200.f;
const float kSkyY = 290.f;

// A widget the race's layouts should have; a missing one is logged with its name.
eng::ui::Widget* needWidget(eng::Node* root, const char* name) {
    // A null root is passed over in silence, so a missing parent is logged once and not again for
    // each of its children.
    eng::ui::Widget* w = gui::seek(root, name);
    if (!w && root) ENG_LOGW(kLogTag, "race layout has no widget \"%s\"", name);
    return w;
}

void showNode(eng::Node* node, bool visible) {
    if (node) node->setVisible(visible);
}

// Widgets the touch handlers are attached to are widgets; the rest may be plain nodes.
void onWidgetTouch(eng::ui::Widget* w, std::function<void(eng::Ref*, int)> fn) {
    // A button missing from the layout is simply left without a handler; the race goes on.
    if (!w) return;
    w->addTouchEventListener(
        [fn](eng::Ref* sender, eng::ui::Widget::TouchEventType type) { fn(sender, static_cast<int>(type)); });
}

constexpr int kBegan = static_cast<int>(eng::ui::Widget::TouchEventType::BEGAN);
constexpr int kEnded = static_cast<int>(eng::ui::Widget::TouchEventType::ENDED);
constexpr int kCanceled = static_cast<int>(eng::ui::Widget::TouchEventType::CANCELED);
}  // namespace

// ---- construction ---------------------------------------------------------------------------------

eng::Scene* RaceGameLayer::scene(int trackId) {
    RaceGameLayer* layer = create(trackId);
    if (!layer) {
        // A race that cannot be built would leave the player on an empty screen.
        ENG_LOGE(kLogTag, "race on track %d cannot be built: back to the race page", trackId);
        return GameLoadingScene::scene(1, 3);
    }
    eng::Scene* s = eng::Scene::create();
    s->addChild(layer, 0);
    return s;
}

RaceGameLayer* RaceGameLayer::create(int trackId) {
    auto* layer = new RaceGameLayer();
    if (!layer->init(trackId)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

RaceGameLayer::RaceGameLayer() : Form(WINDOW_ID_RACE_GAME_LAYER) {
    // The shared pool exists from here until the destructor purges it, so pooled nodes do not
    // outlast the race.
    ObjectCache::getInstance();
    eng::NotificationCenter::getInstance()->addObserver(this, kGoBackMenu,
                                                        [this](eng::Ref* obj) { showPauseLayer(obj); });
    addVideoListener();
}

RaceGameLayer::~RaceGameLayer() {
    // The purge drops the pool's references only. Nodes still on the track stay valid through the
    // references of _obstacleList and _coinList, which the loops below release.
    ObjectCache::purgeObjectCache();
    ResourceManager::getInstance()->delayClearMemory();
    eng::NotificationCenter::getInstance()->removeObserver(this, kGoBackMenu);
    removeVideoListener();
    for (eng::Node* n : _obstacleList) n->release();
    for (eng::Node* n : _coinList) n->release();
    // The pointers in _segmentLayouts lead into this tree and are not counted themselves.
    if (_segmentRoot) _segmentRoot->release();
}

bool RaceGameLayer::init(int trackId) {
    if (!Form::init()) return false;
    _trackID = trackId;
    _isTraining = (trackId == 0);
    _track = ItemList::getInstance()->getTrackByID(trackId);
    // The track's item class is the id of its map, and the scenery, music and obstacles are taken
    // from that map.
    _map = _track ? ItemList::getInstance()->getMapByID(_track->getItemClass()) : nullptr;
    if (!_track || !_map) {
        ENG_LOGE(kLogTag, "track %d or its map has no record", trackId);
        return false;
    }
    createUI();
    // createUI returns nothing; it stops early when the horse cannot be built, and the null _horse
    // makes create() delete the layer and return null.
    if (!_horse) return false;
    return true;
}

eng::ui::ImageView* RaceGameLayer::makeScrollImage(const std::string& file, const eng::Vec2& position, int z) {
    eng::ui::ImageView* image = eng::ui::ImageView::create(file);
    image->setAnchorPoint(eng::Vec2(0, 0));
    // Must come before setContentSize, else the image would go back to its texture's size. With
    // GAME_SCALE_X 1.5 a texture 1000 wide becomes 1500 wide at unchanged height, and moveWorld
    // wraps by that width.
    image->ignoreContentAdaptWithSize(false);
    eng::Size size = image->getVirtualRendererSize();
    image->setContentSize(eng::Size(size.width * GAME_SCALE_X, size.height));
    image->setPosition(position);
    addChild(image, z);
    return image;
}

void RaceGameLayer::createUI() {
    // Set here for the HUD's first refresh; startGame sets it again when the clock really begins.
    _timeLeft = _track->getLevelTime();
    // The music ids must lie in a row after the base: map 2 plays base + 2.
    SoundManage::getInstance()->playMusic(RES_SOUND_ID_MUSIC_RACE_BASE + _map->getItemID());
    loadSegmentLayouts();
    createTapArea();
    createSky();
    createScrollingLayers();
    // Everything below may use _horse; leaving here lets init() report the failure.
    if (!createHorse()) return;
    createHud();
    createEnergyBar();
    showNode(_txtTrainGuide, _isTraining);
    showNode(_imgFocusEnergy, !_isTraining);
    refresh();
    createStartOverlay();
}

// Segment layouts: held for the layer's life, never shown.
void RaceGameLayer::loadSegmentLayouts() {
    _segmentRoot = eng::LayoutReader::createNode("ui/Node_CoinConfig.csb");
    // The root gets no parent, so this reference alone keeps it and the segment pointers taken
    // from it valid.
    if (_segmentRoot) _segmentRoot->retain();
    for (MapObjectItem* item : ItemList::getInstance()->getMapObjectList()) {
        eng::ui::Widget* w = gui::seek(_segmentRoot, item->getNodeName());
        if (!w) {
            ENG_LOGW(kLogTag, "ui/Node_CoinConfig.csb: no segment \"%s\" (record %d)", item->getNodeName().c_str(),
                     item->getItemID());
        }
        // A missing segment is pushed as null on purpose: spawnSegment finds layouts by position,
        // and a gap left out would shift all the later ones.
        _segmentLayouts.push_back(w);
    }
    // Classes 0 to 3 here answer to the values 1 to 4 in a track's level data.
    for (int k = 0; k < 4; ++k) _segmentsByClass[k] = ItemList::getInstance()->getMapObjectListByClass(k);
}

void RaceGameLayer::createTapArea() {
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    eng::ui::Layout* tap = eng::ui::Layout::create();
    tap->setContentSize(win);
    tap->setTouchEnabled(true);
    tap->addTouchEventListener(
        [this](eng::Ref* sender, eng::ui::Widget::TouchEventType type) { onTap(sender, static_cast<int>(type)); });
    // Lies at the bottom, so the HUD's touchable widgets are above it and a tap on the bare track
    // becomes a jump.
    addChild(tap, 0);
    _tapArea = tap;
}

void RaceGameLayer::createSky() {
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    GTools* tools = GTools::getInstance();
    eng::ui::ImageView* sky = eng::ui::ImageView::create(_map->getSky());
    sky->setAnchorPoint(eng::Vec2(0, 0));
    sky->setPosition(eng::Vec2(0, kSkyY));
    tools->layoutScale(sky);
    const float skyHeight = sky->getContentSize().height;
    // A missing sky image has no height to stretch.
    if (skyHeight > 0 && win.height - kSkyY > skyHeight) sky->setScaleY((win.height - kSkyY) / skyHeight);
    addChild(sky, 0);
    _sky = sky;
}

void RaceGameLayer::createScrollingLayers() {
    // Mountains, road and road mask: pairs side by side; the object layer between road and mask.
    _mountains[0] = makeScrollImage(_map->getMountainLayer(), eng::Vec2(0, 0), 1);
    // The second copy starts where the first ends. The anchor at the lower left makes a position
    // the left edge, on which the wrapping in moveWorld relies.
    _mountains[1] = makeScrollImage(_map->getMountainLayer(), eng::Vec2(_mountains[0]->getContentSize().width, 0), 1);
    _roads[0] = makeScrollImage(_map->getRoadLayer(), eng::Vec2(0, 0), 2);
    _roads[1] = makeScrollImage(_map->getRoadLayer(), eng::Vec2(_roads[0]->getContentSize().width, 0), 2);
    _roadMasks[0] = makeScrollImage(_map->getRoadMaskLayer(), eng::Vec2(0, 0), 30);
    _roadMasks[1] = makeScrollImage(_map->getRoadMaskLayer(), eng::Vec2(_roadMasks[0]->getContentSize().width, 0), 30);

    eng::Layer* objects = eng::Layer::create();
    objects->setPosition(eng::Vec2(0, 0));
    // Drawn above the roads at 2 and below the shadow at 19, the horse at 20 and the road masks at
    // 30.
    addChild(objects, 5);
    _objectLayer = objects;
}

bool RaceGameLayer::createHorse() {
    Player* player = Player::getInstance();
    _horse = RoleArmature::create(player->getHorseID());
    if (!_horse) {
        ENG_LOGE(kLogTag, "horse %d cannot be built", player->getHorseID());
        return false;
    }
    _horse->setPosition(eng::Vec2(kHorseX, kHorseY));
    _horse->setIsSkinEnabled(true);
    _horse->setIsShowShadow(false);
    addChild(_horse, 20);
    _horse->setHorseData(player->getHorseData());
    _horse->playIdleAnimation();
    _horse->setScale(0.4f);
    NodeUserData::setText(_horse, jor::JorUtils::pointToString(_horse->getPosition()));
    _horse->initEffect();
    _horseShadow = eng::ui::ImageView::create("imgs/Common/horse_shaddow.png");
    _horseShadow->setPosition(_horse->getPosition());
    // The shadow is a child of the layer and not of the horse, one step lower in z, so the horse
    // is drawn over it.
    addChild(_horseShadow, 19);
    _horse->setHorseShaddow(_horseShadow);
    return true;
}

void RaceGameLayer::createHud() {
    GTools* tools = GTools::getInstance();
    _hud = eng::LayoutReader::createNode("ui/UI_Race_UI.csb");
    if (!_hud) {
        ENG_LOGE(kLogTag, "ui/UI_Race_UI.csb cannot be loaded: the race runs without its HUD");
        // An empty node stands in for the HUD, so the look-ups below still have a root; they find
        // nothing and the widget members stay null.
        _hud = eng::Node::create();
    }
    addChild(_hud, 99);
    bindPauseButton();
    // Level type 0 is a race for distance and shows board 2 with metres and target; the others
    // show board 1. refresh makes the same choice when it writes the metres.
    const bool distanceTrack = _track->getLevelType() == 0;
    eng::ui::Widget* board1 = needWidget(_hud, "Img_Target_Board_1");
    eng::ui::Widget* board2 = needWidget(_hud, "Img_Target_Board_2");
    tools->autoLayoutNode(board1, LAYOUT_TOP, LAYOUT_CENTER_X);
    tools->autoLayoutNode(board2, LAYOUT_TOP, LAYOUT_CENTER_X);
    showNode(board1, !distanceTrack);
    showNode(board2, distanceTrack);
    _imgCoin = needWidget(_hud, "Img_Coin");
    tools->autoLayoutNode(_imgCoin, LAYOUT_TOP, LAYOUT_RIGHT);
    if (_isTraining) showNode(_imgCoin, false);
    tools->autoLayoutNode(needWidget(_hud, "Img_Time"), LAYOUT_TOP, LAYOUT_LEFT);
    tools->autoLayoutNode(needWidget(_hud, "Img_Speed"), LAYOUT_TOP, LAYOUT_LEFT);
    _textTarget11 = needWidget(_hud, "Text_Target_11");
    _textTarget21 = needWidget(_hud, "Text_Target_21");
    _textCoin = needWidget(_hud, "Text_Coin");
    _textTime = needWidget(_hud, "Text_Time");
    _textSpeed = needWidget(_hud, "Text_Speed");
    gui::setText(needWidget(_hud, "Text_Target_22"), gui::format("%dm", _track->getTarget()));
    _imgCutDown = needWidget(_hud, "Img_CutDown");
    tools->autoLayoutNode(_imgCutDown, LAYOUT_TOP, LAYOUT_RIGHT);
    showNode(_imgCutDown, false);
    _imgMax = needWidget(_hud, "Img_Max");
    showNode(_imgMax, false);
    _imgFocusEnergy = needWidget(_hud, "Img_FocusEnergy");
    tools->autoLayoutNode(_imgFocusEnergy, LAYOUT_CENTER_X);
    createReviveOffer();
    createTrainingGuide();
}

void RaceGameLayer::bindPauseButton() {
    GTools* tools = GTools::getInstance();
    _imgPause = needWidget(_hud, "Img_Pause");
    tools->autoLayoutNode(_imgPause, LAYOUT_TOP, LAYOUT_LEFT);
    if (_imgPause) {
        _imgPause->setTouchEnabled(true);
        onWidgetTouch(_imgPause, [this](eng::Ref*, int type) {
            if (type == kBegan) {
                ButtonAction(_imgPause);
                SoundManage::getInstance()->playSound(RES_SOUND_ID_BUTTON);
            } else if (type == kEnded) {
                delayEnableWidget(_imgPause, 0.5f);
                // Under the revive offer the paused layer would hold the open until the race
                // resumes, and pause it again at once.
                if (overlayOpen()) return;
                auto* open = eng::Sequence::create(eng::DelayTime::create(0.5f),
                                                   eng::CallFunc::create([this] { showPauseLayer(nullptr); }));
                // The tag lets showReviveOffer and showPauseLayer cancel an open that is still
                // waiting out its half second.
                open->setTag(kPendingPauseTag);
                runAction(open);
            }
        });
    }
}

void RaceGameLayer::createReviveOffer() {
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    _panelRevive = needWidget(_hud, "Panel_Revive");
    if (_panelRevive) {
        _panelRevive->setLocalZOrder(99);
        _panelRevive->setVisible(false);
    }
    _imgRelive = needWidget(_hud, "Img_Relive");
    if (_imgRelive) {
        _imgRelive->setPositionX(win.width / 2);
        // Stored after x has been centred and before the first slide; showReviveOffer reads it
        // back as the place where the button starts and ends.
        NodeUserData::setText(_imgRelive, jor::JorUtils::pointToString(_imgRelive->getPosition()));
        // Stays untouchable until the slide to the middle has finished.
        _imgRelive->setTouchEnabled(false);
        onWidgetTouch(_imgRelive, [this](eng::Ref* sender, int type) { onReviveTouch(sender, type); });
        showNode(needWidget(_imgRelive, "Img_Relive_Wing"), false);
        _textReliveCutDown = needWidget(_imgRelive, "Text_Relive_CutDown");
    }
}

// The training lessons' texts and the tap hint, hidden until the lessons need them.
void RaceGameLayer::createTrainingGuide() {
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    GTools* tools = GTools::getInstance();
    _txtTrainGuide = needWidget(_hud, "Txt_TrainGuide");
    _txtTrainGuideTarget = needWidget(_hud, "Txt_TrainGuide_Target");
    for (eng::ui::Widget* w : {_txtTrainGuide, _txtTrainGuideTarget}) {
        if (!w) continue;
        w->setPositionX(win.width / 2);
        // Emptied so that the layout's own text is not seen before the first lesson.
        gui::setText(w, "");
    }
    eng::ui::Widget* menu = needWidget(_hud, "Panel_Menu");
    // Searched as a plain node, since its result is not used as a widget.
    _clickHint = menu ? eng::ui::findNodeByName(menu, "FileNode_Click") : nullptr;
    if (_clickHint) {
        tools->autoLayoutNode(_clickHint, LAYOUT_RIGHT);
        eng::Timeline* hint = eng::LayoutReader::createTimeline("ui/Effect_ClickGuide.csb");
        _clickHint->runAction(hint);
        hint->gotoFrameAndPause(0);
        hint->play("animation0", true);
        _clickHint->setVisible(false);
    }
}

// A progress timer in place of the layout's loading bar, filling from the left.
void RaceGameLayer::createEnergyBar() {
    // Without this image there is no bar: _energyBar stays null, while takeCoin still counts
    // energy and can start super mode.
    if (!_imgFocusEnergy) return;
    eng::ui::Widget* loading = needWidget(_imgFocusEnergy, "LoadingBar_Energy");
    eng::ProgressTimer* bar =
        eng::ProgressTimer::create(eng::Sprite::create("imgs/Race/Items/ui_superman_progress.png"));
    bar->setType(eng::ProgressTimer::Type::BAR);
    // A change rate of (1, 0) lets only the width vary, and the midpoint's x of 0 pins the left
    // edge.
    bar->setBarChangeRate(eng::Vec2(1, 0));
    bar->setMidpoint(eng::Vec2(0, 1));
    if (loading) {
        // The layout's bar is hidden but lends its anchor and position to the timer that replaces
        // it.
        loading->setVisible(false);
        bar->setAnchorPoint(loading->getAnchorPoint());
        bar->setPosition(loading->getPosition());
    }
    bar->setPercentage(0);
    _imgFocusEnergy->addChild(bar, 10);
    _energyBar = bar;
    _superEffect = eng::ui::findNodeByName(_imgFocusEnergy, "FileNode_Effect");
    if (_superEffect) {
        // A negative z order puts the effect behind the image it belongs to.
        _superEffect->setLocalZOrder(-1);
        eng::Timeline* effect = eng::LayoutReader::createTimeline("ui/Node_SuperMode_Effect.csb");
        _superEffect->runAction(effect);
        effect->play("animation0", true);
        _superEffect->setVisible(false);
    }
}

// The start button; its tap runs the countdown.
void RaceGameLayer::createStartOverlay() {
    GTools* tools = GTools::getInstance();
    eng::Node* guide = eng::LayoutReader::createNode("ui/UI_Race_Guide.csb");
    if (!guide) {
        ENG_LOGE(kLogTag, "ui/UI_Race_Guide.csb cannot be loaded: the countdown starts at once");
        // Even without a delay this goes through delayExecute, so the countdown is not started
        // from inside init().
        delayExecute(this, 0.f, [this] { finishGameGuide(); });
        return;
    }
    addChild(guide, 100);
    tools->layoutCenter(needWidget(guide, "Img_Bg"));
    eng::ui::Widget* start = needWidget(guide, "Img_StartGame");
    if (!start) {
        delayExecute(this, 0.f, [this, guide] {
            guide->removeFromParent();
            finishGameGuide();
        });
        return;
    }
    start->setTouchEnabled(true);
    RepeatButtonAction(start);
    onWidgetTouch(start, [this, start, guide](eng::Ref*, int type) {
        if (type == kBegan) {
            ButtonAction(start);
        } else if (type == kEnded) {
            delayEnableWidget(start, 0.5f);
            // Holds the guide until the delayed call has run, even if an earlier tap's call has
            // already removed it; the missing parent then shows that it is done.
            eng::RefPtr<eng::Node> held(guide);
            delayExecute(this, 0.5f, [this, held] {
                // A second tap inside the half second must not start a second countdown.
                eng::Node* guide = held.get();
                if (!guide->getParent()) return;
                guide->removeFromParent();
                finishGameGuide();
            });
        }
    });
}

// ---- start --------------------------------------------------------------------------------------

void RaceGameLayer::finishGameGuide() {
    eng::Node* countdown = eng::LayoutReader::createNode("ui/UI_Race_CutDown_Ani.csb");
    eng::Timeline* timeline = countdown ? eng::LayoutReader::createTimeline("ui/UI_Race_CutDown_Ani.csb") : nullptr;
    // The race starts from the animation's last frame, so a layout without that animation must
    // take the other branch, or the start would never come.
    if (countdown && timeline && timeline->hasAnimation("animation0")) {
        addChild(countdown, 100);
        GTools::getInstance()->layoutCenter(needWidget(countdown, "Img_Center"));
        countdown->runAction(timeline);
        timeline->setFrameEventCallFunc(
            [](const eng::TimelineEvent&) { SoundManage::getInstance()->playSound(RES_SOUND_ID_RACE_COUNTDOWN); });
        timeline->setLastFrameCallFunc([this, countdown, timeline] {
            timeline->clearLastFrameCallFunc();
            timeline->clearFrameEventCallFunc();
            countdown->removeFromParent();
            startGame();
        });
        timeline->play("animation0", false);
    } else {
        ENG_LOGE(kLogTag, "ui/UI_Race_CutDown_Ani.csb has no \"animation0\": the race starts at once");
        delayExecute(this, 0.f, [this] { startGame(); });
    }
    // Shows the clock and zero metres beneath the countdown; tick does not run yet.
    refresh();
    _horse->playReadyRunAnimation();
}

void RaceGameLayer::startGame() {
    if (_gameState != 0) return;  // one start per race
    _gameState = 1;
    _timeLeft = _track->getLevelTime();
    _lastBoardKm = 0;
    // One spacing behind the start, so the first segment is not held back: at distance 1 the gap
    // is already spacing + 1, which passes the strict test in spawnAndDespawn.
    _lastSpawnDistance = -static_cast<float>(kSegmentSpacing);
    _energy = 0;
    _reviveCount = 0;
    // One before the first lesson, because delayShowGameGuide at the end of this method adds 1
    // before it shows anything.
    if (_isTraining) _guideStep = -1;
    startRisingRamp(getFullSpeed(), 3.0f);
    ObjectCache* pool = ObjectCache::getInstance();
    // Thirty coins and one obstacle are built before the timers run; whatever goes beyond them is
    // built when first asked for.
    pool->initCache(OBJECT_TYPE_COIN, 0, 30);
    pool->initCache(OBJECT_TYPE_OBSTACLE, 1, 1);
    schedule([this](float dt) { tick(dt); }, "tick");
    schedule([this](float dt) { check(dt); }, 0.1f, "check");
    schedule([this](float dt) { cutDownTick(dt); }, 1.0f, "cutDownTick");
    _horse->playRunAnimation();
    if (_isTraining) delayShowGameGuide();
}

void RaceGameLayer::onTap(eng::Ref*, int type) {
    if (type != kBegan || _isGameOver || !_horse) return;
    // No second jump in the air and none while fallen. Such taps do not count for the lesson
    // either, as the counter stands below this line.
    if (_horse->getStatus() == ROLE_STATUS_JUMP || _horse->getIsFall()) return;
    _horse->playJumpAnimation([](int) {});
    if (_isTraining && _guideStep == 0) {
        ++_jumpCount;
        setGuideCounter(std::min(_jumpCount, 3), 3);
        // The third jump moves _guideStep on to 1, so later jumps no longer reach this counter.
        if (_jumpCount >= 3) delayShowGameGuide();
    }
}

// ---- speed --------------------------------------------------------------------------------------

float RaceGameLayer::getFullSpeed() const { return static_cast<float>(Player::getInstance()->getMaxSpeed()) / 10.f; }

// A ramp starts from the present speed, so a new one can replace a running one at any moment
// without a jump. Only the last ramp started counts.
void RaceGameLayer::startRisingRamp(float target, float seconds) {
    _isRising = true;
    _rampFrom = _speed;
    _rampTo = target;
    _rampDuration = seconds;
    _rampElapsed = 0;
}

void RaceGameLayer::startFallingRamp(float target, float seconds) {
    // The flag picks the formula in updateSpeedRamp: a falling ramp reads _slowFrom, a rising one
    // _rampFrom.
    _isRising = false;
    _slowFrom = _speed;
    _rampTo = target;
    _rampDuration = seconds;
    _rampElapsed = 0;
}

void RaceGameLayer::increaseSpeed(int kind, float seconds) {
    // Kinds other than 3 and 4 keep the current target and only start a new ramp towards it with
    // the given duration.
    float target = _rampTo;
    if (kind == 3) target = getFullSpeed();
    if (kind == 4) target = getFullSpeed() * 1.5f;
    startRisingRamp(target, seconds);
}

void RaceGameLayer::decreaseSpeed(int kind, float seconds) {
    float target = _rampTo;
    switch (kind) {
        case 0: target = 0; break;
        // Kinds 1 and 2 cut the present speed, not the full one: at speed 10 they aim for 5 and 6.
        // An unknown kind keeps the current target.
        case 1: target = _speed * 0.5f; break;
        case 2: target = _speed * 0.6f; break;
        case 3: target = getFullSpeed(); break;
        default: break;
    }
    startFallingRamp(target, seconds);
    // From here on coins fill the energy again.
    _isSuperMode = false;
}

void RaceGameLayer::updateSpeedRamp(float dt) {
    // A ramp of no length is at its target at once.
    const float progress = _rampDuration > 0 ? _rampElapsed / _rampDuration : 1.f;
    if (_isRising) {
        if (_speed < _rampTo) {
            // From 0 to 12 in 3 seconds, an elapsed time of 1.5 gives progress 0.5 and speed 6.
            // The time is added afterwards, so the first tick still yields the starting speed.
            _speed = std::min(_rampFrom + progress * (_rampTo - _rampFrom), _rampTo);
            _rampElapsed += dt;
            showNode(_imgMax, false);
        } else {
            // The sign marks a rising ramp that has arrived; a later rise to a higher target hides
            // it again.
            showNode(_imgMax, true);
        }
    } else {
        showNode(_imgMax, false);
        if (_speed > _rampTo) {
            // The line runs towards 0 and is held at the target when it gets there: falling from
            // 12 to 6 with a duration of 1 second, the speed is 6 after half a second and stays
            // there.
            _speed = std::max(_slowFrom * (1.f - std::min(progress, 1.f)), _rampTo);
            _rampElapsed += dt;
        } else {
            _speed = _rampTo;
        }
    }
}

void RaceGameLayer::moveWorld() {
    auto movePair = [](eng::Node** pair, float dx) {
        // Both copies move before either is wrapped, so the wrapped one is set against its
        // partner's new place and leaves no gap. With width 1500 and copies at -1504 and -4, the
        // first goes to 1496.
        for (int i = 0; i < 2; ++i) pair[i]->setPositionX(pair[i]->getPositionX() - dx);
        for (int i = 0; i < 2; ++i) {
            eng::Node* self = pair[i];
            eng::Node* other = pair[1 - i];
            const float width = self->getContentSize().width;
            if (self->getPositionX() <= -width)
                self->setPositionX(other->getPositionX() + other->getContentSize().width);
        }
    };
    // The mountains move at a third of the road's speed and the masks at twice it, which gives the
    // scene its depth.
    movePair(_mountains, _speed / 3.f);
    movePair(_roads, _speed);
    movePair(_roadMasks, 2.f * _speed);
    // The layer drifts ever further to negative x while its objects keep their own positions, so
    // new ones are placed by the layer's absolute shift.
    _objectLayer->setPositionX(_objectLayer->getPositionX() - _speed);
    _distance = static_cast<int>(static_cast<float>(_distance) + _speed);
}

void RaceGameLayer::tick(float dt) {
    // The ramp comes first so the world moves at the new speed; spawning then sees the layer's new
    // place and the HUD shows the result of the same tick.
    updateSpeedRamp(dt);
    moveWorld();
    spawnAndDespawn();
    refresh();
}

void RaceGameLayer::refresh() {
    const std::string metres = gui::format("%dm", getMetres());
    // The same choice as in createHud: only the board that is visible for this level type gets the
    // metres.
    gui::setText(_track && _track->getLevelType() == 0 ? _textTarget21 : _textTarget11, metres);
    gui::setText(_textCoin, gui::format("%d", _coinCount));
    // Clamped so that the clock does not show a negative time.
    gui::setText(_textTime, GTools::getInstance()->intToTime(std::max(_timeLeft, 0)) + "s");
    gui::setText(_textSpeed, gui::format("%d", static_cast<int>(_speed * 10.f)));
}

// ---- segments -----------------------------------------------------------------------------------

int RaceGameLayer::nextSegmentId() {
    ++_spawnCount;
    int id = 1;
    // Lessons have fixed segments, lesson 2 alternating between 10 and 21. From step 5 on,
    // training follows its track's level data like any other race.
    if (_isTraining && _guideStep <= 4) {
        switch (_guideStep) {
            case 0: id = 2; break;
            case 1: id = 11; break;
            case 2: id = (_spawnCount % 2 == 0) ? 10 : 21; break;
            default: id = 8; break;
        }
    } else {
        const std::vector<int> data = _track->getLevelData();
        // Counts stretches of 960 pixels. At distance 21120 m is 22, so a segment chosen between
        // 21120 and 22079 is number 10, whatever the level data says.
        const int m = _distance / 960;
        // The level data is cycled: after its last entry the first comes again.
        if (_levelDataIndex >= static_cast<int>(data.size())) _levelDataIndex = 0;
        if (m > 0 && m % 22 == 0) {
            id = 10;
        } else if (data.empty()) {
            // An empty list has nothing to cycle through.
            ENG_LOGW(kLogTag, "track %d has no TrackData: segment 1", _trackID);
            id = 1;
        } else {
            const int v = data[_levelDataIndex];
            // A value outside 1 to 4 leaves the id at 1.
            if (v >= 1 && v <= 4) {
                const std::vector<MapObjectItem*>& list = _segmentsByClass[v - 1];
                if (list.empty()) {
                    ENG_LOGW(kLogTag, "no segment of class %d (track %d): segment 1", v - 1, _trackID);
                    id = 1;
                } else {
                    id = list[rand() % static_cast<int>(list.size())]->getItemID();
                    // A draw of 10 from the first class is replaced by a number from 0 to 9; 0
                    // becomes 1 at the return.
                    if (v == 1 && id == 10) id = rand() % 10;
                }
            }
        }
        // Moves on even when segment 10 was forced, so that entry of the level data is passed
        // over.
        ++_levelDataIndex;
    }
    return id < 2 ? 1 : id;
}

void RaceGameLayer::addLive(std::vector<eng::Node*>& list, eng::Node* node, const eng::Vec2& position, int z) {
    node->setPosition(position);
    _objectLayer->addChild(node, z);
    // The list holds a reference of its own beside those of the pool and the parent; releaseAt
    // gives it back.
    node->retain();
    list.push_back(node);
}

void RaceGameLayer::placeMarker(eng::Node* marker, float baseX) {
    // The marker's name chooses the object by a part of it, so numbered names such as "Img_Coin_7"
    // work. A marker that matches nothing lays out nothing.
    const std::string& name = marker->getName();
    const eng::Vec2 p = marker->getPosition();
    ObjectCache* pool = ObjectCache::getInstance();
    if (name.find("Img_Obstacle") != std::string::npos) {
        const std::vector<int> ids = _map->getObstacle();
        if (ids.empty()) {
            ENG_LOGW(kLogTag, "map %d has no obstacles: marker \"%s\" skipped", _map->getItemID(), name.c_str());
            return;
        }
        eng::Node* node = pool->getObject(OBJECT_TYPE_OBSTACLE, ids[rand() % static_cast<int>(ids.size())]);
        if (!node) return;
        // A node from the pool may still show the hurt pose of its last use.
        if (auto* obstacle = dynamic_cast<Obstacle*>(node)) obstacle->playStandAnimation();
        // With baseX 2000, a marker at (300, 50) puts the obstacle at (2300, 270) on the object
        // layer.
        addLive(_obstacleList, node, eng::Vec2(baseX + p.x, p.y + 220), 0);
    } else if (name.find("Img_Coin") != std::string::npos) {
        eng::Node* node = pool->getObject(OBJECT_TYPE_COIN, 0);
        if (node) addLive(_coinList, node, eng::Vec2(baseX + p.x, p.y + 230), 1);
    } else if (name.find("Img_Item_1") != std::string::npos) {
        eng::Node* node = pool->getObject(OBJECT_TYPE_ITEM, 1);
        // Pick-ups share _obstacleList with obstacles and road boards; check and spawnAndDespawn
        // tell them apart by their stamped type.
        if (node) addLive(_obstacleList, node, eng::Vec2(baseX + p.x, p.y + 230), 0);
    } else if (name.find("Img_Item_2") != std::string::npos) {
        eng::Node* node = pool->getObject(OBJECT_TYPE_ITEM, 2);
        if (node) addLive(_obstacleList, node, eng::Vec2(baseX + p.x, p.y + 230), 0);
    }
}

bool RaceGameLayer::spawnSegment(int segmentId) {
    MapObjectItem* item = ItemList::getInstance()->getMapObjectByID(segmentId);
    // The record's index counts from 1 and the layout list from 0; a missing record gives -1,
    // which the range test turns into no layout.
    const int index = item ? item->getObjIndex() - 1 : -1;
    eng::ui::Widget* layout =
        (index >= 0 && index < static_cast<int>(_segmentLayouts.size())) ? _segmentLayouts[index] : nullptr;
    if (!layout) {
        // Data the rule can produce but the tables or layout lack: nothing is laid out.
        ENG_LOGW(kLogTag, "segment %d has no record or layout: skipped", segmentId);
        return false;
    }
    // With the layer at -5000 and a window 1000 wide this is 6100, which appears on screen at
    // 1100, 100 pixels beyond the right edge.
    const float baseX =
        std::fabs(_objectLayer->getPositionX()) + eng::Director::getInstance()->getWinSize().width + 100;
    for (eng::Node* marker : layout->getChildren()) placeMarker(marker, baseX);
    return true;
}

void RaceGameLayer::releaseAt(std::vector<eng::Node*>& list, size_t index) {
    eng::Node* node = list[index];
    list.erase(list.begin() + static_cast<long>(index));
    // Cleanup stops a magnet pull, so a reused coin starts still.
    node->removeFromParentAndCleanup(true);
    // Done after the node has left its parent, because the next user adds it to a parent again.
    // The list's reference goes last; the pool's own keeps the node alive.
    ObjectCache::getInstance()->closeObject(node);
    node->release();
}

void RaceGameLayer::spawnAndDespawn() {
    const float width = eng::Director::getInstance()->getWinSize().width;
    GTools* tools = GTools::getInstance();

    // Looks ahead by width - 300, the stretch from the horse's x to the right edge, so the board
    // carries the kilometre the horse will have reached at that point.
    const int km = static_cast<int>((width + static_cast<float>(_distance) - 300.f) / kPixelsPerMetre / 1000.f);
    // Passes once for each new kilometre, as the last one shown is remembered.
    if (km > _lastBoardKm) {
        _lastBoardKm = km;
        eng::Node* board = ObjectCache::getInstance()->getObject(OBJECT_TYPE_ROAD_BOARD, 0);
        if (board) {
            const float baseX = std::fabs(_objectLayer->getPositionX()) + width + 100;
            addLive(_obstacleList, board, eng::Vec2(baseX, 330), -1);
            gui::setText(dynamic_cast<eng::ui::Widget*>(board->getChildByName(ObjectCache::kRoadBoardTextName)),
                         gui::format("%dKM", km));
        }
    }

    // Measured from the last spawn, so each segment has at least the spacing to the one before,
    // whatever the speed.
    if (static_cast<float>(_distance) - _lastSpawnDistance > kSegmentSpacing) {
        _lastSpawnDistance = static_cast<float>(_distance);
        spawnSegment(nextSegmentId());
    }

    // Walks backwards because releaseAt erases the current entry: the entries that move up have
    // been looked at already.
    for (size_t i = _obstacleList.size(); i-- > 0;) {
        eng::Node* node = _obstacleList[i];
        if (tools->toWorldPoint(node).x >= -200) continue;
        // A hit obstacle has tag 0, so only those left untouched count as passed.
        if (_isTraining && ObjectCache::typeOf(node) == OBJECT_TYPE_OBSTACLE && node->getTag() >= 1) {
            ++_passedCount;
            if (_guideStep == 1) {
                setGuideCounter(std::min(_passedCount, 3), 3);
                if (_passedCount >= 3) delayShowGameGuide();
            }
        }
        // The guide step above may have changed the lists' owner state, never the lists.
        releaseAt(_obstacleList, i);
    }
    for (size_t i = _coinList.size(); i-- > 0;) {
        eng::Node* coin = _coinList[i];
        // A taken coin goes at the next tick, wherever it is; a missed one goes once it is well
        // past the left edge.
        if (coin->getTag() == 0 || tools->toWorldPoint(coin).x < -500) releaseAt(_coinList, i);
    }
}

// ---- collisions ---------------------------------------------------------------------------------

int RaceGameLayer::energyMaxForSpeed(int maxSpeed) {
    // The limits belong to the next group: max speed 99 needs 60 coins, 100 needs 80. A faster
    // horse has to collect more.
    if (maxSpeed < 80) return 40;
    if (maxSpeed < 100) return 60;
    if (maxSpeed < 130) return 80;
    return 100;
}

int RaceGameLayer::getEnergyMax() { return energyMaxForSpeed(Player::getInstance()->getMaxSpeed()); }

void RaceGameLayer::startSuperMode() {
    _isSuperMode = true;
    _horse->enabledSuperMode([this](int v) { onSuperModeEnd(v); });
    // Half as fast again as full speed, reached almost at once.
    startRisingRamp(getFullSpeed() * 1.5f, 0.1f);
    showNode(_superEffect, true);
    if (_energyBar) {
        _energyBar->stopAllActions();
        // The bar empties over 10 seconds for display only; super mode ends when the horse calls
        // onSuperModeEnd.
        _energyBar->runAction(eng::ProgressFromTo::create(10.f, 100.f, 0.f));
    }
    SoundManage::getInstance()->playSound(RES_SOUND_ID_RACE_SUPER);
}

void RaceGameLayer::onSuperModeEnd(int) {
    _isSuperMode = false;
    // Cleared at the end and not at the start; coins taken in between added nothing, since
    // takeCoin skips energy in super mode.
    _energy = 0;
    showNode(_superEffect, false);
    startFallingRamp(getFullSpeed(), 1.0f);
}

void RaceGameLayer::onFall(int phase) {
    if (phase == 0) {
        startFallingRamp(0, 1.0f);
    } else if (phase == 1 && !_isGameOver) {
        // Phase 1 brings the speed back, but not once the race is over.
        startRisingRamp(getFullSpeed(), 3.0f);
    }
}

void RaceGameLayer::takeCoin(eng::Node* coin) {
    // Tag 0 keeps check from taking the coin twice and tells spawnAndDespawn to give it back to
    // the pool.
    coin->setTag(0);
    coin->setVisible(false);
    coin->stopAllActions();
    ++_coinCount;
    addEffect("effect/effect_jinbi_2.plist", coin->getPosition(), 99);
    SoundManage::getInstance()->playSound(RES_SOUND_ID_RACE_COIN);
    // Coins still count in super mode and in the early lessons, but add no energy there.
    if (_isSuperMode || (_isTraining && _guideStep <= 3)) return;
    ++_energy;
    const int needed = getEnergyMax();
    if (_energyBar) {
        // With 60 needed, 30 coins show 50 percent. The cap matters because energy can go on
        // rising while a fall holds super mode back.
        _energyBar->setPercentage(std::min(static_cast<float>(_energy) / static_cast<float>(needed) * 100.f, 100.f));
    }
    // Energy stays at or above the limit during a fall, so the first coin taken after it starts
    // super mode.
    if (_energy >= needed && !_horse->getIsFall()) startSuperMode();
}

void RaceGameLayer::addEffect(const std::string& file, const eng::Vec2& at, int z) {
    // Coins come by the dozen: a file that failed once is not looked up (nor logged) again.
    if (_missingEffects.count(file)) return;
    if (!addParticleOnNode(file, _objectLayer, at, z)) _missingEffects.insert(file);
}

eng::Vec2 RaceGameLayer::magnetPoint() const {
    // In front of the horse's head; the sample horse's front collider block holds it, jumping
    // or not, so a pulled coin is always taken.
    return GTools::getInstance()->toWorldPoint(_horse) + kMagnetOffset;
}

void RaceGameLayer::pullCoin(eng::Node* coin) {
    eng::Node* layer = _objectLayer;
    // Aims anew every 0.1 seconds, because the world scrolls and the horse may jump. The speed is
    // 2000 pixels a second: a coin 500 away gets a move of 0.25 seconds.
    auto step = eng::CallFunc::create([this, coin, layer] {
        const eng::Vec2 target = magnetPoint();
        const eng::Vec2 from = GTools::getInstance()->toWorldPoint(coin);
        // Only the old move is stopped; left running, two moves would pull the coin to different
        // points. The tag spares the repeating action that runs this step.
        coin->stopActionByTag(kPullActionTag);
        eng::Action* move = eng::MoveTo::create(from.distance(target) / 2000.f, layer->convertToNodeSpace(target));
        move->setTag(kPullActionTag);
        coin->runAction(move);
    });
    coin->runAction(eng::RepeatForever::create(eng::Sequence::create(step, eng::DelayTime::create(0.1f))));
}

void RaceGameLayer::hitObstacle(eng::Node* node) {
    auto* obstacle = dynamic_cast<Obstacle*>(node);
    // Marked first, so that the next check 0.1 seconds later does not count the same obstacle
    // again while the horse is still inside it.
    node->setTag(0);
    if (obstacle) obstacle->playHurtAnimation();
    SoundManage::getInstance()->playSound(RES_SOUND_ID_RACE_OBSTACLE_HIT);
    // In super mode the obstacle breaks and the horse is not affected, and a shield is not used
    // up.
    if (_horse->isSuperModeEnabeled()) return;
    if (_horse->getAttachMode() == ATTACH_MODE_SHIELD) {
        // The shield takes this one hit and is then gone.
        _horse->disableAttachMode(true);
        return;
    }
    ObstacleItem* item = ItemList::getInstance()->getObstacleByID(ObjectCache::idOf(node));
    // An obstacle without a record gets -1, which matches neither effect and leaves the speed
    // alone.
    const int effect = item ? item->getEffect() : -1;
    if (effect == 0) {
        _horse->fall([this](int phase) { onFall(phase); });
    } else if (effect == 1) {
        SoundManage::getInstance()->playSound(RES_SOUND_ID_RACE_SLOW);
        // A fallen horse is being slowed already; a second ramp would replace the fall's own.
        if (_horse->getIsFall()) return;
        startFallingRamp(_speed * 0.5f, 1.0f);
        // Runs on the horse, which pauseGame pauses by itself, so the slow phase does not run out
        // during a pause.
        delayExecute(_horse, 2.0f, [this] {
            // Tested again two seconds later: the horse may have fallen meanwhile, and then onFall
            // brings the speed back.
            if (!_isGameOver && !_horse->getIsFall()) startRisingRamp(getFullSpeed(), 3.0f);
        });
    }
}

bool RaceGameLayer::hitsHorse(const eng::Rect& rect) const {
    for (const eng::Rect& block : _horseRects) {
        if (block.intersectsRect(rect)) return true;
    }
    return false;
}

void RaceGameLayer::check(float) {
    GTools* tools = GTools::getInstance();
    // The horse does not move during a pass: its blocks' world rectangles are worked out once.
    _horseRects = _horse->getColliderWorldRects();
    const eng::Vec2 magnet = magnetPoint();
    for (size_t i = _coinList.size(); i-- > 0;) {
        eng::Node* coin = _coinList[i];
        // The tag is tested before the rectangles, so taken coins waiting for removal cost
        // nothing.
        if (coin->getTag() >= 1 && hitsHorse(tools->toWorldRect(coin))) takeCoin(coin);
        // The tag is read again because takeCoin may just have cleared it, and a coin with running
        // actions is being pulled already and must not get a second pull.
        if (_horse->getAttachMode() == ATTACH_MODE_MAGNET && coin->getTag() >= 1 &&
            coin->getNumberOfRunningActions() == 0) {
            if (tools->toWorldPoint(coin).distance(magnet) < kMagnetRange) pullCoin(coin);
        }
    }
    for (size_t i = _obstacleList.size(); i-- > 0;) {
        eng::Node* node = _obstacleList[i];
        // Tag 0 marks an obstacle already hit or a pick-up already taken, which stays in the list
        // until it leaves the screen.
        if (node->getTag() < 1) continue;
        const ObjectType type = ObjectCache::typeOf(node);
        if (type == OBJECT_TYPE_ITEM) {
            if (!hitsHorse(tools->toWorldRect(node))) continue;
            node->setTag(0);
            node->setVisible(false);
            // Id 2 is the magnet; any other id acts as a shield.
            if (ObjectCache::idOf(node) == 2) {
                _horse->enableMagnetMode();
                SoundManage::getInstance()->playSound(RES_SOUND_ID_RACE_MAGNET);
                if (_isTraining && _guideStep == 2) {
                    ++_magnetCount;
                    setGuideCounter(std::min(_magnetCount, 2), 2);
                    if (_magnetCount >= 2) delayShowGameGuide();
                }
            } else {
                _horse->enableShieldMode();
                SoundManage::getInstance()->playSound(RES_SOUND_ID_RACE_SHIELD);
            }
        } else if (type == OBJECT_TYPE_OBSTACLE) {
            auto* obstacle = dynamic_cast<Obstacle*>(node);
            eng::Node* block = obstacle ? obstacle->getCollisionBlock() : nullptr;
            // Tests the layout's block and not the whole node, so the artwork may reach beyond the
            // area that hurts. Road boards match neither type and are never hit.
            if (block && hitsHorse(tools->toWorldRect(block))) hitObstacle(node);
        }
    }
}

// ---- clock, revive, pause -----------------------------------------------------------------------

void RaceGameLayer::pauseGame() {
    pause();
    // Pausing a node does not pause its children, so the horse and the energy bar are paused one
    // by one. The revive button is left out, as its slide must run while the race stands still.
    if (_horse) _horse->pause();
    if (_energyBar) _energyBar->pause();
}

void RaceGameLayer::resumeGame() {
    resume();
    if (_horse) _horse->resume();
    if (_energyBar) _energyBar->resume();
}

void RaceGameLayer::updateCutDownDigits() {
    if (!_imgCutDown) return;
    // Above 9 seconds the digit is hidden, which also clears it after a revive has set the clock
    // back to 30.
    if (_timeLeft > 9) {
        _imgCutDown->setVisible(false);
        return;
    }
    _imgCutDown->setVisible(true);
    // The pictures are numbered one higher than the seconds: 9 seconds load number 10, 0 seconds
    // number 01.
    const std::string file = gui::format("imgs/Common/ui_daojishi_hong_%02d.png", _timeLeft + 1);
    if (auto* image = dynamic_cast<eng::ui::ImageView*>(_imgCutDown)) image->loadTexture(file);
    SoundManage::getInstance()->playSound(RES_SOUND_ID_RACE_COUNTDOWN);
    // Three blinks of one second each fill the last three seconds.
    if (_timeLeft == 3) {
        _imgCutDown->runAction(
            eng::Repeat::create(eng::Sequence::create(eng::FadeOut::create(0.5f), eng::FadeIn::create(0.5f)), 3));
    } else if (_timeLeft == 0) {
        // The blink may be cut off half faded, so the full opacity is put back.
        _imgCutDown->stopAllActions();
        _imgCutDown->setOpacity(255);
    }
}

void RaceGameLayer::cutDownTick(float) {
    // The clock stands still through the lessons up to step 3, so a slow learner does not run out
    // of time.
    if (!(_isTraining && _guideStep <= 3)) _timeLeft = std::max(_timeLeft - 1, 0);
    if (_timeLeft == 0) {
        refresh();
        // The first time the clock reaches 0 a revive may be offered and the count becomes 1; when
        // the extra 30 seconds are gone the count is not 0 and the race ends. Without a playable
        // video, or in training, it ends the first time.
        if (_reviveCount != 0) {
            ++_reviveCount;
            prepareGameOver();
        } else if (JorSDK::getInstance()->canPlayVideo()) {
            ++_reviveCount;
            if (_isTraining) {
                prepareGameOver();
            } else {
                showReviveOffer();
            }
        } else {
            ++_reviveCount;
            prepareGameOver();
        }
    }
    updateCutDownDigits();
}

bool RaceGameLayer::overlayOpen() const { return _pauseLayer || (_panelRevive && _panelRevive->isVisible()); }

void RaceGameLayer::showReviveOffer() {
    if (!_panelRevive || !_imgRelive) {
        ENG_LOGW(kLogTag, "no revive panel: the race ends");
        prepareGameOver();
        return;
    }
    // A pause asked for just before would open over the race once the offer is done.
    stopActionByTag(kPendingPauseTag);
    // Stops the race's timers, so cutDownTick cannot reach 0 again while the offer is open.
    pauseGame();
    _panelRevive->setVisible(true);
    blockTouchesBeneath(_panelRevive);
    const eng::Vec2 rest = jor::JorUtils::toPoint(NodeUserData::getText(_imgRelive));
    // An earlier slide may have been stopped in the middle of the screen, so the button starts
    // from its stored place.
    _imgRelive->setPosition(rest);
    _imgRelive->setTouchEnabled(false);
    _reviveSeconds = 6;
    gui::setText(_textReliveCutDown, gui::format("%ds", _reviveSeconds));
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    eng::ui::Widget* button = _imgRelive;
    // Without a tap the offer lasts about 7 seconds: half a second to slide in, six of waiting and
    // half a second to slide out, after which the race ends.
    button->runAction(eng::Sequence::create(
        eng::EaseElasticInOut::create(eng::MoveTo::create(0.5f, eng::Vec2(win.width / 2, win.height / 2)), 0.3f),
        eng::CallFunc::create([this, button] {
            button->setTouchEnabled(true);
            showNode(_textReliveCutDown, true);
            // The seconds run beside the sequence: 5s, 4s, ... 0s.
            button->runAction(eng::Repeat::create(
                eng::Sequence::create(eng::CallFunc::create([this] {
                                          _reviveSeconds = std::max(_reviveSeconds - 1, 0);
                                          gui::setText(_textReliveCutDown, gui::format("%ds", _reviveSeconds));
                                      }),
                                      eng::DelayTime::create(1.0f)),
                6));
        }),
        eng::DelayTime::create(6.0f), eng::CallFunc::create([button] { button->setTouchEnabled(false); }),
        eng::EaseElasticInOut::create(eng::MoveTo::create(0.5f, rest), 0.3f), eng::CallFunc::create([this] {
            _panelRevive->setVisible(false);
            // Resumed before prepareGameOver, whose delayed result runs on this layer and would
            // not come while the layer is paused.
            resumeGame();
            prepareGameOver();
        })));
}

void RaceGameLayer::onReviveTouch(eng::Ref*, int type) {
    if (type == kBegan) {
        _imgRelive->setScale(0.9f);
        SoundManage::getInstance()->playSound(RES_SOUND_ID_BUTTON);
    } else if (type == kCanceled) {
        _imgRelive->setScale(1.0f);
    } else if (type == kEnded) {
        _imgRelive->setScale(1.0f);
        delayEnableWidget(_imgRelive, 0.5f);
        if (JorSDK::getInstance()->canPlayVideo()) {
            showRewardVideo(kReviveVideoName);
            // Holds the button's sequence during the video; otherwise its end would finish the
            // race before the reward arrives.
            _imgRelive->pause();
            JorSDK::getInstance()->showUmEvent("UMEVENT_REVIVE_UM");
        }
    }
}

void RaceGameLayer::finishVideoWatch(std::string name) {
    // The layer hears of every finished reward video, so one with another name must not revive the
    // horse.
    if (name != kReviveVideoName || !_imgRelive) return;
    _timeLeft = 30;
    // Drops the waiting sequence, whose last step would end the race. The resume below undoes the
    // pause set when the video was asked for, so a later offer can move the button again.
    _imgRelive->stopAllActions();
    _imgRelive->setScale(1.0f);
    _imgRelive->resume();
    showNode(_panelRevive, false);
    resumeGame();
}

void RaceGameLayer::useReviveProp() {
    _timeLeft = 30;
    eng::UserDefault* store = eng::UserDefault::getInstance();
    // Takes one from the stored number but not below 0: 3 becomes 2, and 0 stays 0.
    store->setIntegerForKey("Enum_SaveID_WingNumber",
                            std::max(store->getIntegerForKey("Enum_SaveID_WingNumber", 0) - 1, 0));
    store->flush();
    if (_imgRelive) {
        // As after a video, the rest of the offer must not run on, since it would end the revived
        // race.
        _imgRelive->stopAllActions();
        _imgRelive->setScale(1.0f);
    }
    showNode(_panelRevive, false);
    resumeGame();
}

void RaceGameLayer::showPauseLayer(eng::Ref*) {
    // Once the race is over there is nothing to pause, and Home would throw the result away.
    if (_gameState != 1 || _isGameOver || _pauseLayer) return;
    eng::Node* overlay = eng::LayoutReader::createNode("ui/UI_Race_Pause.csb");
    if (!overlay) {
        ENG_LOGE(kLogTag, "ui/UI_Race_Pause.csb cannot be loaded: no pause");
        return;
    }
    stopActionByTag(kPendingPauseTag);  // opened by the back key meanwhile: the button's open is void
    // Paused only once the overlay has loaded, so a missing layout leaves the race running and not
    // frozen without a way to resume.
    pauseGame();
    addChild(overlay, 100);
    blockTouchesBeneath(overlay);
    _pauseLayer = overlay;
    GTools::getInstance()->layoutCenter(needWidget(overlay, "Panel_Content"));
    JorSDK::getInstance()->hideBannerAD();
    eng::ui::Widget* home = needWidget(overlay, "Img_Home");
    eng::ui::Widget* resumeButton = needWidget(overlay, "Img_Resume");
    if (home) {
        home->setTouchEnabled(true);
        onWidgetTouch(home, [this, home](eng::Ref*, int type) {
            if (type == kBegan) {
                ButtonAction(home);
                SoundManage::getInstance()->playSound(RES_SOUND_ID_BUTTON);
            } else if (type == kEnded) {
                JorSDK::getInstance()->hideNativeAd();
                delayEnableWidget(home, 0.5f);
                // Leaves without a result: showGameOver is not called, so no reward is worked out.
                eng::Director::getInstance()->replaceScene(GameLoadingScene::scene(1, 3));
            }
        });
    }
    if (resumeButton) {
        resumeButton->setTouchEnabled(true);
        onWidgetTouch(resumeButton, [this, resumeButton](eng::Ref*, int type) {
            if (type == kBegan) {
                ButtonAction(resumeButton);
                SoundManage::getInstance()->playSound(RES_SOUND_ID_BUTTON);
            } else if (type == kEnded) {
                JorSDK::getInstance()->hideNativeAd();
                delayEnableWidget(resumeButton, 0.5f);
                resumeGame();
                eng::Node* layer = _pauseLayer;
                // Cleared before the removal, so the race can be paused again. The local pointer
                // serves for the removal, which comes last because it may destroy this button and
                // its handler.
                _pauseLayer = nullptr;
                if (layer) layer->removeFromParent();
            }
        });
    }
}

// ---- training guide -----------------------------------------------------------------------------

void RaceGameLayer::setGuideCounter(int count, int target) {
    gui::setText(_txtTrainGuideTarget, gui::format("%d/%d", count, target));
}

void RaceGameLayer::delayShowGameGuide() {
    // Steps 0 to 2 move on when their counters are full (3 jumps, 3 obstacles passed, 2 magnets),
    // steps 3 and 4 after 2 seconds each, and step 5 ends the lessons.
    if (_guideStep >= 5) return;  // the last lesson
    gui::setText(_txtTrainGuide, "");
    ++_guideStep;
    static const char* const kLessons[] = {"Tap to make trotling jump.", "Tap screen,help trotling corss the obstacle.",
                                           "Pick props by tapping.", "Now show us your work!", "Good luck!"};
    // The table has five texts, for steps 0 to 4; step 5 has none and hides the label below.
    if (_guideStep <= 4) {
        gui::setText(_txtTrainGuide, kLessons[_guideStep]);
        showNode(_txtTrainGuide, true);
    }
    if (_guideStep <= 2) {
        showNode(_txtTrainGuideTarget, true);
        setGuideCounter(0, _guideStep == 2 ? 2 : 3);
    } else {
        showNode(_txtTrainGuideTarget, false);
        gui::setText(_txtTrainGuideTarget, "");
    }
    showNode(_clickHint, _guideStep == 0);
    if (_guideStep == 3 || _guideStep == 4) {
        // The delay runs on the label, or on the layer when the layout has no such label, so the
        // lessons go on either way.
        delayExecute(_txtTrainGuide ? static_cast<eng::Node*>(_txtTrainGuide) : this, 2.0f,
                     [this] { delayShowGameGuide(); });
    }
    if (_guideStep == 5) {
        // Hidden by createUI for training; shown now because energy has counted since step 4.
        showNode(_imgFocusEnergy, true);
        showNode(_txtTrainGuide, false);
        gui::setText(_txtTrainGuide, "");
    }
}

// ---- end ----------------------------------------------------------------------------------------

void RaceGameLayer::prepareGameOver() {
    // May be reached more than once, from the clock as well as from the revive offer; only the
    // first call acts.
    if (_isGameOver) return;
    ENG_LOGI(kLogTag, "race on track %d over: %d m, %d coins", _trackID, getMetres(), _coinCount);
    _isGameOver = true;
    // With these timers gone nothing scrolls, collides or counts any more, so the distance and
    // coins read a second later are final.
    unschedule("cutDownTick");
    unschedule("tick");
    unschedule("check");
    startFallingRamp(0, 3.0f);
    delayExecute(this, 1.0f, [this] { showGameOver(); });
}

RaceGameLayer::Result RaceGameLayer::computeResult() const {
    Result r;
    const int metres = _distance / kPixelsPerMetre;
    const int hundreds = metres / 100;
    const int m = _map ? _map->getItemID() : 0;
    r.distance = metres;
    // Training pays a fixed reward and always succeeds, whatever the distance or coins.
    if (_isTraining) {
        r.trackID = 0;
        r.reward = 200;
        r.exps = 20;
        r.isSuccess = true;
        return r;
    }
    r.trackID = _trackID;
    // On map 3 with 1250 metres and 40 coins, hundreds is 12: the reward is 40 + 2 * 3 * 12 = 112
    // and the experience 36 / 2 + 20 = 38. Begun hundreds do not count.
    r.reward = _coinCount + 2 * m * hundreds;
    r.exps = (m * hundreds) / 2 + 20;
    // Reaching the target exactly is enough. Level types other than 0 have no distance to reach
    // and count as won.
    r.isSuccess = _track && (_track->getLevelType() != 0 || _track->getTarget() <= metres);
    return r;
}

void RaceGameLayer::showGameOver() {
    // State 2 marks the result as shown; it also keeps showPauseLayer from opening, which asks for
    // state 1.
    if (_gameState == 2) return;
    _gameState = 2;
    const Result r = computeResult();
    RaceGameOverForm* form = RaceGameOverForm::create();
    if (!form) {
        ENG_LOGE(kLogTag, "result pop-up cannot be built: back to the race page");
        // Without the pop-up the player would have no way off the finished race.
        eng::Director::getInstance()->replaceScene(GameLoadingScene::scene(1, 3));
        return;
    }
    // The results are handed over before the form joins the tree, so it has its values when it
    // appears.
    form->setTrackID(r.trackID);
    form->setDistance(r.distance);
    form->setReward(r.reward);
    form->setExps(r.exps);
    form->setIsSuccess(r.isSuccess);
    addChild(form, 99);
}
