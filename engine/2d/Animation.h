#pragma once
// Frame animations: a list of sprite frames, each shown for some delay units.
//
// Time: a frame lasts delayUnits * delayPerUnit seconds; getDuration() is one pass over the
// frames (total delay units * delay per unit). `loops` is how many passes an Animate action
// plays (at least 1). restoreOriginalFrame: whether Animate puts back the sprite's frame from
// before it started when it stops.
// Ownership: an AnimationFrame retains its sprite frame, an Animation its AnimationFrames, the
// AnimationCache its animations. create() functions return autoreleased objects.

#include <map>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace eng {

class SpriteFrame;
class Texture2D;

class AnimationFrame : public Ref {
public:
    // Null frame: null result.
    static AnimationFrame* create(SpriteFrame* spriteFrame, float delayUnits);
    ~AnimationFrame() override;

    SpriteFrame* getSpriteFrame() const { return _spriteFrame; }
    void setSpriteFrame(SpriteFrame* frame);
    float getDelayUnits() const { return _delayUnits; }
    // Negative or NaN counts as 0.
    void setDelayUnits(float units);
    AnimationFrame* clone() const;

private:
    AnimationFrame() = default;
    SpriteFrame* _spriteFrame = nullptr;
    float _delayUnits = 1;
};

class Animation : public Ref {
public:
    static Animation* create();
    // One delay unit per frame; null entries are skipped (logged).
    static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit = 0,
                                             unsigned loops = 1);
    static Animation* create(const std::vector<AnimationFrame*>& frames, float delayPerUnit, unsigned loops = 1);
    ~Animation() override;

    // Appends with one delay unit; null is ignored (logged).
    void addSpriteFrame(SpriteFrame* frame);
    // The whole image as a frame (through the texture cache).
    void addSpriteFrameWithFile(const std::string& filename);
    void addSpriteFrameWithTexture(Texture2D* texture, const Rect& rect);

    const std::vector<AnimationFrame*>& getFrames() const { return _frames; }
    void setFrames(const std::vector<AnimationFrame*>& frames);
    float getTotalDelayUnits() const;

    float getDelayPerUnit() const { return _delayPerUnit; }
    // Negative or NaN counts as 0.
    void setDelayPerUnit(float seconds);
    // Seconds for one pass over the frames.
    float getDuration() const { return getTotalDelayUnits() * _delayPerUnit; }

    unsigned getLoops() const { return _loops; }
    // 0 counts as 1.
    void setLoops(unsigned loops) { _loops = loops == 0 ? 1 : loops; }
    bool getRestoreOriginalFrame() const { return _restoreOriginalFrame; }
    void setRestoreOriginalFrame(bool restore) { _restoreOriginalFrame = restore; }

    // Copies the frame list (the AnimationFrames are cloned, the sprite frames shared).
    Animation* clone() const;

private:
    Animation() = default;
    std::vector<AnimationFrame*> _frames;
    float _delayPerUnit = 0;
    unsigned _loops = 1;
    bool _restoreOriginalFrame = false;
};

// Animations by name. Reach it with AnimationCache::getInstance() (created on first use, lives
// for the process). Game thread only.
class AnimationCache {
public:
    static AnimationCache* getInstance();

    // Retained; replaces (and releases) an animation already under that name. Null is ignored.
    void addAnimation(Animation* animation, const std::string& name);
    // Null when missing (logged at info level: callers probe for optional animations).
    Animation* getAnimation(const std::string& name) const;
    void removeAnimation(const std::string& name);
    void removeAllAnimations();
    size_t getAnimationCount() const { return _animations.size(); }

private:
    AnimationCache() = default;
    ~AnimationCache();
    AnimationCache(const AnimationCache&) = delete;
    AnimationCache& operator=(const AnimationCache&) = delete;

    std::map<std::string, Animation*> _animations;
};

}  // namespace eng
