/*
 * Turns raw touches into a tap, double tap or gesture and passes it to a member function of the
 * owner. The start of a touch sets the clock, moves fill _path, and the end chooses by duration
 * between FingerJudge and the tap logic. The result travels in _kind to DoSomething, which picks
 * the handler; only a single tap on the owner leaves later, through Click. _armed and the call
 * scheduled under kClickKey belong together, and disarm drops both.
 */
#include "GUI/CTouchManager.h"

#include "Core/GTools.h"
#include "engine/2d/ParticleSystem.h"
#include "engine/base/Clock.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"

namespace {
const char* const kLogTag = "CTouchManager";
const char* const kTrailEffect = "animation/TouchEffect.plist";
constexpr int kTrailZOrder = 10;
// The comparison is strict: 199 ms still counts as a tap, 200 ms is judged as a path.
constexpr int64_t kTapMaxMs = 199;       // a touch lasting longer than this is judged as a path
constexpr float kSingleTapDelay = 0.2f;  // how long a first tap waits for a second one
constexpr double kMinScore = 0.5;
}  // namespace

const char* const CTouchManager::kClickKey = "CTouchManager::Click";

CTouchManager* CTouchManager::create(eng::Node* owner, ClickHandler clickHandler, GestureHandler gestureHandler) {
    auto* layer = new CTouchManager();
    if (!layer->initWithOwner(owner, clickHandler, gestureHandler)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

// The release pairs with the retain in addTouchCallback. The listener's lambdas hold a plain this,
// so it must leave the dispatcher before the layer is gone.
CTouchManager::~CTouchManager() {
    if (_listener) {
        eng::Director::getInstance()->getEventDispatcher()->removeEventListener(_listener);
        _listener->release();
        _listener = nullptr;
    }
}

bool CTouchManager::initWithOwner(eng::Node* owner, ClickHandler clickHandler, GestureHandler gestureHandler) {
    if (!Layer::init()) return false;
    _owner = owner;
    _clickHandler = clickHandler;
    _gestureHandler = gestureHandler;
    _recognizer = std::make_unique<FingerRecognizer::GeometricRecognizer>();
    _recognizer->loadTemplates();
    _armed = false;
    _trailNode = eng::Node::create();
    addChild(_trailNode, kTrailZOrder);
    _trailNode->setVisible(false);
    return true;
}

void CTouchManager::addTouchCallback() {
    // A second listener would report each touch twice, and the pointer to the first would be lost.
    if (_listener) return;
    auto* listener = eng::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [this](eng::Touch* t, eng::Event* e) { return onTouchBegan(t, e); };
    listener->onTouchMoved = [this](eng::Touch* t, eng::Event* e) { onTouchMoved(t, e); };
    listener->onTouchEnded = [this](eng::Touch* t, eng::Event* e) { onTouchEnded(t, e); };
    listener->onTouchCancelled = [this](eng::Touch* t, eng::Event* e) { onTouchCancelled(t, e); };
    eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    // Kept by us too, so that a dispatcher emptied behind our back leaves no dangling pointer.
    listener->retain();
    _listener = listener;
}

void CTouchManager::removeTouchCallback() {
    if (!_listener) return;
    eng::Director::getInstance()->getEventDispatcher()->removeEventListener(_listener);
    _listener->release();
    _listener = nullptr;
    // A single tap still waiting would reach the owner after it stopped listening (a finished
    // tool would take one more hit).
    disarm();
}

bool CTouchManager::onTouchBegan(eng::Touch* touch, eng::Event*) {
    if (!_trailEffectMissing) {
        if (auto* effect = eng::ParticleSystem::create(kTrailEffect)) {
            _trailNode->addChild(effect);
            // The effect stays at the origin of the trail node; EffectFollow moves the node, not
            // the effect.
            effect->setPosition(eng::Vec2::ZERO);
        } else {
            _trailEffectMissing = true;  // logged once by the engine; the trail just stays empty
        }
    }
    // The trail shows while the finger is down.
    _trailNode->setVisible(true);
    EffectFollow(touch);
    _startTime = MilliSecondNow();
    // A one-by-one listener receives the moves and the end of a touch only if its began callback
    // returns true.
    return true;
}

void CTouchManager::onTouchMoved(eng::Touch* touch, eng::Event*) {
    EffectFollow(touch);
    // Points are recorded only here, so a finger that never moves adds none; FingerJudge relies on
    // this to report a long still press as a click.
    FingerRecord(touch);
}

void CTouchManager::onTouchEnded(eng::Touch* touch, eng::Event*) {
    eng::RefPtr<CTouchManager> keep(this);  // a handler may remove the owner, and us with it
    clearTrail();
    _endPosition = touch->getLocationInView();
    if (MilliSecondNow() - _startTime > kTapMaxMs) {
        FingerJudge();
    } else {
        const eng::Rect ownerRect = GTools::getInstance()->toWorldRect(_owner);
        // The hit test uses getLocation because the rectangle is in world coordinates;
        // _endPosition is in view coordinates, with y down, and would not match it.
        const bool onOwner = _owner && ownerRect.containsPoint(touch->getLocation());
        if (onOwner && !_armed) {
            // If this tap ends at 0 ms and no other follows, Click reports it at about 200 ms. If
            // a second short tap ends on the owner at 150 ms, _armed is still true, so DoubleClick
            // cancels the waiting call and one double tap is reported at once.
            scheduleOnce([this](float dt) { Click(dt); }, kSingleTapDelay, kClickKey);
            _armed = true;
            return;  // the path stays until the single tap or the next dispatch
        }
        if (onOwner) {
            DoubleClick();
        } else {
            _kind = INPUT_KIND_CLICK;
        }
    }
    DoSomething();
}

// A cancelled touch reports nothing, and it also drops a single tap that was still waiting from an
// earlier touch.
void CTouchManager::onTouchCancelled(eng::Touch*, eng::Event*) {
    clearTrail();
    disarm();
    _path.clear();
}

void CTouchManager::Click(float) {
    if (!_armed) return;
    // The handler may remove the owner and this layer with it, yet _path is still cleared
    // afterwards.
    eng::RefPtr<CTouchManager> keep(this);
    _armed = false;
    _kind = INPUT_KIND_CLICK;
    if (_owner && _clickHandler) (_owner->*_clickHandler)(_kind, _endPosition);
    _path.clear();
}

void CTouchManager::FingerJudge() {
    if (_path.empty()) {
        _kind = INPUT_KIND_CLICK;
        return;
    }
    // NONE stands unless the recogniser does better; a score of exactly 0.5 is not enough.
    _kind = INPUT_KIND_NONE;
    const FingerRecognizer::RecognitionResult result = _recognizer->recognize(_path);
    ENG_LOGD(kLogTag, "gesture score = %f", result.score);
    if (result.score > kMinScore) _kind = result.kind;
}

void CTouchManager::DoubleClick() {
    disarm();
    _kind = INPUT_KIND_DOUBLE_CLICK;
}

void CTouchManager::DoSomething() {
    eng::RefPtr<CTouchManager> keep(this);
    if (_owner) {
        // Kinds 0 and 1 go to the click handler. INPUT_KIND_NONE is 34, so an unrecognised path
        // also reaches the gesture handler, which must expect it.
        if (_kind > INPUT_KIND_DOUBLE_CLICK) {
            if (_gestureHandler) (_owner->*_gestureHandler)(_kind);
        } else if (_clickHandler) {
            (_owner->*_clickHandler)(_kind, _endPosition);
        }
    }
    _path.clear();
}

void CTouchManager::EffectFollow(eng::Touch* touch) {
    if (!touch) return;
    // The trail node is a child of this layer, so the world location is converted to the layer's
    // own space.
    _trailNode->setPosition(convertToNodeSpace(touch->getLocation()));
}

void CTouchManager::FingerRecord(eng::Touch* touch) {
    if (!touch) return;
    const eng::Vec2 p = touch->getLocationInView();
    _path.emplace_back(static_cast<double>(p.x), static_cast<double>(p.y));
}

int64_t CTouchManager::MilliSecondNow() { return eng::Clock::nowMilliseconds(); }

void CTouchManager::clearTrail() {
    // Removes the particles with their effect at once, so no trail is carried over to the next
    // touch.
    _trailNode->removeAllChildren();
    _trailNode->setVisible(false);
}

void CTouchManager::disarm() {
    _armed = false;
    // Without this a later first tap would reuse the pending call and fire early.
    unschedule(kClickKey);
}
