/*
 * Turns elapsed time into a frame index and puts that frame on the target sprite. create() works
 * out when each frame starts within one pass; updateTime() splits the elapsed seconds into a pass
 * number and a time inside that pass, then looks up the frame. The frame and pass shown last are
 * remembered, so the sprite is set only when one of them changes. startWithTarget() saves the
 * original frame if the animation asks for it, and stop() puts it back.
 */
#include "engine/actions/Animate.h"

#include <cmath>

#include "engine/2d/Animation.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrame.h"
#include "engine/base/Log.h"

namespace eng {

namespace {
constexpr const char* kLogTag = "Action";
}  // namespace

Animate* Animate::create(Animation* animation) {
    if (!animation || animation->getFrames().empty()) {
        ENG_LOGW(kLogTag, "Animate: %s", animation ? "the animation has no frames" : "no animation");
        return nullptr;
    }
    auto* a = new Animate();
    a->_animation = animation;
    animation->retain();
    const double perUnit = animation->getDelayPerUnit();
    double units = 0;
    // Delays of 1, 2 and 1 units at 0.1 s per unit give starts of 0, 0.1 and 0.3 s and a pass of
    // 0.4 s; two loops then last 0.8 s.
    for (AnimationFrame* f : animation->getFrames()) {
        a->_frameStarts.push_back(units * perUnit);
        units += f->getDelayUnits();
    }
    a->_passDuration = units * perUnit;
    a->_loops = animation->getLoops() == 0 ? 1 : animation->getLoops();
    a->_duration = a->_passDuration * a->_loops;
    a->autorelease();
    return a;
}

Animate::~Animate() {
    if (_originalFrame) _originalFrame->release();
    if (_animation) _animation->release();
}

Animate* Animate::clone() const {
    Animate* a = create(_animation->clone());
    if (a) a->setTag(_tag);
    return a;
}

Animate* Animate::reverse() const {
    std::vector<AnimationFrame*> frames;
    const auto& src = _animation->getFrames();
    for (auto it = src.rbegin(); it != src.rend(); ++it) frames.push_back((*it)->clone());
    Animation* reversed = Animation::create(frames, _animation->getDelayPerUnit(), _animation->getLoops());
    reversed->setRestoreOriginalFrame(_animation->getRestoreOriginalFrame());
    return create(reversed);
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _sprite = dynamic_cast<Sprite*>(target);
    if (!_sprite && target)
        ENG_LOGW(kLogTag, "Animate: node '%s' is not a sprite; nothing happens", target->getName().c_str());
    // After a restart without stop(), the frame saved earlier is still held and must be released
    // before a new one is taken.
    if (_originalFrame) {
        _originalFrame->release();
        _originalFrame = nullptr;
    }
    if (_sprite && _animation->getRestoreOriginalFrame()) {
        _originalFrame = _sprite->getSpriteFrame();
        if (_originalFrame) _originalFrame->retain();
    }
    _shownFrame = -1;
    _shownPass = -1;
}

void Animate::stop() {
    if (_sprite && _target && _originalFrame) _sprite->setSpriteFrame(_originalFrame);
    if (_originalFrame) {
        _originalFrame->release();
        _originalFrame = nullptr;
    }
    _sprite = nullptr;
    ActionInterval::stop();
}

void Animate::show(int frame) {
    const auto& frames = _animation->getFrames();
    // The animation may have been edited since; never index past its frames.
    if (frame < 0 || static_cast<size_t>(frame) >= frames.size()) return;
    // Recorded even when the entry has no sprite frame; the sprite then keeps its previous image.
    _shownFrame = frame;
    if (SpriteFrame* f = frames[frame]->getSpriteFrame()) _sprite->setSpriteFrame(f);
}

void Animate::update(float t) { updateTime(static_cast<double>(t) * _duration); }

void Animate::updateTime(double seconds) {
    if (!_sprite || !_target || _frameStarts.empty()) return;
    const int last = static_cast<int>(_frameStarts.size()) - 1;
    if (_passDuration <= 0 || reached(seconds, _duration)) {
        if (_shownFrame != last || _shownPass != static_cast<long>(_loops) - 1) {
            _shownPass = static_cast<long>(_loops) - 1;
            show(last);
        }
        return;
    }
    // Keeps a time that rounding left just short of a boundary from showing the previous frame for
    // one more step.
    const double eps = _passDuration * 1e-6 + 1e-9;
    // With a 0.4 s pass and two loops, 0.55 s falls in pass 1 at 0.15 s, which is frame 1 when the
    // starts are 0, 0.1 and 0.3.
    double passes = std::floor((seconds + eps) / _passDuration);
    if (passes < 0) passes = 0;
    // The tolerance can lift a time just before the end into a pass after the last one.
    if (passes > _loops - 1) passes = _loops - 1;
    const double local = seconds - passes * _passDuration;
    int frame = 0;
    while (frame < last && _frameStarts[frame + 1] <= local + eps) ++frame;
    const long pass = static_cast<long>(passes);
    if (frame != _shownFrame || pass != _shownPass) {
        _shownPass = pass;
        show(frame);
    }
}

}  // namespace eng
