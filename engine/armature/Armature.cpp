#include "engine/armature/Armature.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/Scheduler.h"

namespace eng {

namespace {
const char* kTag = "Armature";
// Movement ends within this of a frame's end count as reached in that frame.
constexpr double kEps = 1e-6;
constexpr int kMaxLoopsPerStep = 1000;
}  // namespace

// ---------------------------------------------------------------------------------------------
// ArmatureAnimation

void ArmatureAnimation::play(const std::string& movementName, int durationTo, int loop) {
    const ArmatureData* data = _owner->getArmatureData();
    int index = data ? data->indexOfMovement(movementName) : -1;
    if (index < 0) {
        ENG_LOGW(kTag, "armature %s: play(\"%s\"): no such animation", _owner->getArmatureName().c_str(),
                 movementName.c_str());
        return;
    }
    startMovement(index, durationTo, loop);
}

void ArmatureAnimation::playWithIndex(int index, int durationTo, int loop) {
    const ArmatureData* data = _owner->getArmatureData();
    if (!data || index < 0 || index >= (int)data->movements.size()) {
        ENG_LOGW(kTag, "armature %s: playWithIndex(%d): index out of range (%d animations)",
                 _owner->getArmatureName().c_str(), index, data ? (int)data->movements.size() : 0);
        return;
    }
    startMovement(index, durationTo, loop);
}

void ArmatureAnimation::startMovement(int index, int durationTo, int loop) {
    (void)durationTo;  // blending is visual; timing starts at once either way
    const ArmatureData* data = _owner->getArmatureData();
    _movement = &data->movements[index];
    _movementIndex = index;
    _movementID = _movement->name;
    _loop = loop < 0 ? _movement->loop : loop > 0;
    _duration = _movement->duration;
    _time = 0;
    _playing = true;
    _paused = false;
    _complete = false;
    ++_playSerial;
    fire(MovementEventType::START);
}

void ArmatureAnimation::stop() {
    _playing = false;
    ++_playSerial;
}

void ArmatureAnimation::pause() { _paused = true; }

void ArmatureAnimation::resume() { _paused = false; }

int ArmatureAnimation::getMovementCount() const {
    const ArmatureData* data = _owner->getArmatureData();
    return data ? (int)data->movements.size() : 0;
}

int ArmatureAnimation::getCurrentFrameIndex() const {
    const ArmatureData* data = _owner->getArmatureData();
    if (!data || !_movement) return 0;
    return (int)std::floor(_time * data->frameRate + kEps);
}

float ArmatureAnimation::getCurrentTime() const { return (float)_time; }

void ArmatureAnimation::fire(MovementEventType type) {
    MovementEventCallback cb = _callback;  // the callback may replace itself
    if (cb) cb(_owner, type, _movementID);
}

void ArmatureAnimation::advance(float dt) {
    if (!_playing || _paused || !_movement) return;
    const unsigned serial = _playSerial;
    _time += (double)dt * _speedScale;
    if (_duration <= 0) {
        _playing = false;
        _complete = true;
        fire(_loop ? MovementEventType::LOOP_COMPLETE : MovementEventType::COMPLETE);
        return;
    }
    for (int n = 0; n < kMaxLoopsPerStep && _time >= _duration - kEps; ++n) {
        _complete = true;
        if (!_loop) {
            _time = _duration;
            _playing = false;
            fire(MovementEventType::COMPLETE);
            return;
        }
        _time = std::max(0.0, _time - _duration);
        fire(MovementEventType::LOOP_COMPLETE);
        // The callback played, stopped or paused: its state stands.
        if (serial != _playSerial || !_playing || _paused) return;
    }
}

// ---------------------------------------------------------------------------------------------
// Armature

Armature::Armature() : _animation(new ArmatureAnimation(this)) {}

Armature::~Armature() = default;

Armature* Armature::create(const std::string& name) {
    auto* armature = new Armature();
    if (!armature->init(name)) {
        delete armature;
        return nullptr;
    }
    armature->autorelease();
    return armature;
}

bool Armature::init(const std::string& name) {
    if (!Node::init()) return false;
    auto data = ArmatureDataManager::getInstance()->getArmatureData(name);
    if (!data) {
        ENG_LOGE(kTag, "cannot create armature \"%s\": no loaded armature file defines it", name.c_str());
        return false;
    }
    _data = std::move(data);
    _armatureName = name;
    setContentSize(_data->contentSize);
    setAnchorPoint(_data->anchorPoint);
    scheduleUpdate();
    return true;
}

void Armature::onEnter() {
    Node::onEnter();
    // A cleanup (removal) drops the update; an armature added again must animate again.
    if (_data && !getScheduler()->isUpdateScheduled(this)) scheduleUpdate();
}

void Armature::update(float dt) {
    // A movement callback may remove (and release) this armature.
    retain();
    _animation->advance(dt);
    release();
}

}  // namespace eng
