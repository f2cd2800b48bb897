/*
 * Builds frame animations from sprite frames, textures or image files, and keeps them by name in a
 * process-wide cache. Sprite frames added singly are wrapped in an AnimationFrame of one delay
 * unit, while ready-made lists go through setFrames, which clone() uses too. Either way the
 * animation holds one reference per list entry, dropped when the list is replaced or the animation
 * destroyed. The cache holds one reference per name and lends out plain pointers.
 */
#include "engine/2d/Animation.h"

#include "engine/2d/SpriteFrame.h"
#include "engine/2d/Texture2D.h"
#include "engine/2d/TextureCache.h"
#include "engine/base/Log.h"

namespace eng {

namespace {
constexpr const char* kLogTag = "Animation";
constexpr const char* kCacheLogTag = "AnimationCache";

// Comparisons with NaN are false, so v > 0 sends it to 0 along with negatives.
float nonNegative(float v) { return v > 0 ? v : 0; }  // NaN -> 0
}  // namespace

// ---- AnimationFrame ----

AnimationFrame* AnimationFrame::create(SpriteFrame* spriteFrame, float delayUnits) {
    if (!spriteFrame) return nullptr;
    auto* f = new AnimationFrame();
    f->setSpriteFrame(spriteFrame);
    f->setDelayUnits(delayUnits);
    f->autorelease();
    return f;
}

AnimationFrame::~AnimationFrame() {
    if (_spriteFrame) _spriteFrame->release();
}

void AnimationFrame::setSpriteFrame(SpriteFrame* frame) {
    if (frame == _spriteFrame) return;
    // The new frame is retained before the old one is released, in case the old one held the last
    // reference to it.
    if (frame) frame->retain();
    if (_spriteFrame) _spriteFrame->release();
    _spriteFrame = frame;
}

void AnimationFrame::setDelayUnits(float units) { _delayUnits = nonNegative(units); }

AnimationFrame* AnimationFrame::clone() const {
    auto* f = new AnimationFrame();
    f->setSpriteFrame(_spriteFrame);
    f->_delayUnits = _delayUnits;
    f->autorelease();
    return f;
}

// ---- Animation ----

Animation* Animation::create() {
    auto* a = new Animation();
    a->autorelease();
    return a;
}

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned loops) {
    Animation* a = create();
    for (SpriteFrame* f : frames) a->addSpriteFrame(f);
    a->setDelayPerUnit(delayPerUnit);
    a->setLoops(loops);
    return a;
}

Animation* Animation::create(const std::vector<AnimationFrame*>& frames, float delayPerUnit, unsigned loops) {
    Animation* a = create();
    a->setFrames(frames);
    a->setDelayPerUnit(delayPerUnit);
    a->setLoops(loops);
    return a;
}

Animation::~Animation() {
    for (AnimationFrame* f : _frames) f->release();
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        ENG_LOGW(kLogTag, "null sprite frame not added to an animation");
        return;
    }
    AnimationFrame* f = AnimationFrame::create(frame, 1);
    // The reference from create() belongs to the autorelease pool; this one belongs to the list
    // and is released by the destructor or setFrames.
    f->retain();
    _frames.push_back(f);
}

void Animation::addSpriteFrameWithFile(const std::string& filename) {
    Texture2D* texture = TextureCache::getInstance()->addImage(filename);
    addSpriteFrame(SpriteFrame::createWithTexture(texture, Rect(Vec2::ZERO, texture->getContentSize())));
}

void Animation::addSpriteFrameWithTexture(Texture2D* texture, const Rect& rect) {
    addSpriteFrame(SpriteFrame::createWithTexture(texture, rect));
}

void Animation::setFrames(const std::vector<AnimationFrame*>& frames) {
    // Retain the new list before releasing the old: they may share frames.
    std::vector<AnimationFrame*> kept;
    kept.reserve(frames.size());
    for (AnimationFrame* f : frames) {
        if (!f) {
            ENG_LOGW(kLogTag, "null animation frame skipped");
            continue;
        }
        f->retain();
        kept.push_back(f);
    }
    for (AnimationFrame* f : _frames) f->release();
    // After the swap, kept holds the old pointers, already released above; it is a plain vector,
    // so its destruction doesn't touch them again.
    _frames.swap(kept);
}

float Animation::getTotalDelayUnits() const {
    float total = 0;
    // Frames of 1, 2 and 1 units total 4; at 0.1 s per unit, getDuration() gives 0.4 s.
    for (AnimationFrame* f : _frames) total += f->getDelayUnits();
    return total;
}

void Animation::setDelayPerUnit(float seconds) { _delayPerUnit = nonNegative(seconds); }

Animation* Animation::clone() const {
    Animation* a = create();
    std::vector<AnimationFrame*> copies;
    copies.reserve(_frames.size());
    for (AnimationFrame* f : _frames) copies.push_back(f->clone());
    // The clones are kept alive by the autorelease pool until setFrames takes its own references.
    a->setFrames(copies);
    a->_delayPerUnit = _delayPerUnit;
    a->_loops = _loops;
    a->_restoreOriginalFrame = _restoreOriginalFrame;
    return a;
}

// ---- AnimationCache ----

AnimationCache* AnimationCache::getInstance() {
    // Allocated and never deleted, so no animations are released during static destruction at
    // exit.
    static AnimationCache* instance = new AnimationCache();
    return instance;
}

AnimationCache::~AnimationCache() { removeAllAnimations(); }

void AnimationCache::addAnimation(Animation* animation, const std::string& name) {
    if (!animation) {
        ENG_LOGW(kCacheLogTag, "null animation not added under '%s'", name.c_str());
        return;
    }
    // Retaining first makes it harmless to add an animation again under its own name: the release
    // below then only undoes this retain.
    animation->retain();
    auto it = _animations.find(name);
    if (it != _animations.end()) {
        Animation* old = it->second;
        it->second = animation;
        old->release();
    } else {
        _animations[name] = animation;
    }
}

Animation* AnimationCache::getAnimation(const std::string& name) const {
    auto it = _animations.find(name);
    if (it == _animations.end()) {
        ENG_LOGI(kCacheLogTag, "no animation '%s'", name.c_str());
        return nullptr;
    }
    // The caller gets no reference of its own and must retain the animation to keep it past a
    // replacement or removal.
    return it->second;
}

void AnimationCache::removeAnimation(const std::string& name) {
    auto it = _animations.find(name);
    if (it == _animations.end()) return;
    Animation* a = it->second;
    _animations.erase(it);
    a->release();
}

void AnimationCache::removeAllAnimations() {
    std::map<std::string, Animation*> all;
    // Emptying the map before releasing means a destructor that reaches back into the cache finds
    // it empty and can't disturb this loop.
    all.swap(_animations);
    for (auto& kv : all) kv.second->release();
}

}  // namespace eng
