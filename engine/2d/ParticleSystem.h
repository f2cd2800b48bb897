#pragma once
// Particle systems from particle-designer property lists (".plist"), and the batch node that
// groups systems sharing one texture.
//
// Simulation: the system updates itself every director frame while it runs (it schedules its
// own update). Per frame, in this order:
//   1. an auto-removing system that is no longer active and has no live particle removes
//      itself from its parent (with cleanup) and stops; so it goes on the frame after its last
//      particle died and its duration has passed;
//   2. while active: the elapsed time grows by dt; particles are emitted at the emission rate
//      (maxParticles / particleLifespan per second, never more than maxParticles alive); when
//      the duration is not -1 and has been reached, the system stops emitting (inactive);
//   3. every live particle (those emitted in this frame included) ages by dt and moves; a
//      particle whose life is used up is removed.
// Times are accumulated in double precision, so emission on the fixed step does not drift.
// Randomness: each system has its own generator (a 32-bit xorshift) started from a seed drawn
// from the run's seed (eng::RandomSeed; setRandomSeed to change it), so runs are repeatable and
// the C library's rand() sequence, which the game's own draws use, is never disturbed.
//
// Position types: FREE keeps particles where they were emitted in world space (moving the
// emitter leaves them behind); RELATIVE keeps them in the parent's space (they follow the
// parent, not the emitter); GROUPED keeps them in the emitter's own space (they follow it).
//
// The plist's "sourcePositionx/y" becomes the node's initial position; particles are emitted
// from the source position (node-local, default 0,0) plus a random variance.
// Units: points, seconds, degrees (counter-clockwise for the emission angle, y up).
// Ownership: the system retains its texture; a batch node retains its texture and, as any
// node, its children.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/2d/Node.h"

namespace eng {

class Texture2D;

struct Particle {
    Vec2 pos;       // offset from startPos
    Vec2 startPos;  // emitter position at emission, in the space of the position type
    Color4F color;
    Color4F deltaColor;  // per second
    float size = 0, deltaSize = 0;
    float rotation = 0, deltaRotation = 0;
    double timeToLive = 0;  // seconds left
    // gravity mode
    Vec2 dir;
    float radialAccel = 0, tangentialAccel = 0;
    // radius mode
    float angle = 0, degreesPerSecond = 0, radius = 0, deltaRadius = 0;
};

class ParticleSystem : public Node {
public:
    enum class PositionType { FREE, RELATIVE, GROUPED };
    enum class Mode { GRAVITY = 0, RADIUS = 1 };
    static constexpr float DURATION_INFINITY = -1;
    static constexpr float START_SIZE_EQUAL_TO_END_SIZE = -1;
    static constexpr float START_RADIUS_EQUAL_TO_END_RADIUS = -1;

    // A system from a plist file (through FileUtils); null and one log line with the file
    // (and the XML error offset) when it is missing or not a property-list dict. Autoreleased.
    static ParticleSystem* create(const std::string& plistFile);
    // An empty system that can hold up to `numberOfParticles`; configure it with the setters.
    static ParticleSystem* createWithTotalParticles(int numberOfParticles);
    ~ParticleSystem() override;

    // ---- life cycle ----
    // Restarts emission from time 0 and kills every live particle.
    void resetSystem();
    // Stops emitting; live particles finish their lives.
    void stopSystem();
    bool isActive() const { return _isActive; }
    bool isFull() const { return (int)_particles.size() >= _totalParticles; }
    int getParticleCount() const { return (int)_particles.size(); }
    void setAutoRemoveOnFinish(bool autoRemove) { _autoRemoveOnFinish = autoRemove; }
    bool isAutoRemoveOnFinish() const { return _autoRemoveOnFinish; }

    // ---- configuration (all read from the plist; seconds, points, degrees, colours 0..1) ----
    void setPositionType(PositionType type) { _positionType = type; }
    PositionType getPositionType() const { return _positionType; }
    void setEmitterMode(Mode mode) { _emitterMode = mode; }
    Mode getEmitterMode() const { return _emitterMode; }
    void setDuration(float seconds) { _duration = seconds; }
    float getDuration() const { return _duration; }
    void setEmissionRate(float perSecond) { _emissionRate = perSecond; }
    float getEmissionRate() const { return _emissionRate; }
    // Caps the live particles; existing ones above the cap are removed.
    void setTotalParticles(int count);
    int getTotalParticles() const { return _totalParticles; }
    void setLife(float seconds) { _life = seconds; }
    float getLife() const { return _life; }
    void setLifeVar(float seconds) { _lifeVar = seconds; }
    float getLifeVar() const { return _lifeVar; }
    void setSourcePosition(const Vec2& pos) { _sourcePosition = pos; }
    const Vec2& getSourcePosition() const { return _sourcePosition; }
    void setPosVar(const Vec2& var) { _posVar = var; }
    const Vec2& getPosVar() const { return _posVar; }
    void setAngle(float degrees) { _angle = degrees; }
    float getAngle() const { return _angle; }
    void setAngleVar(float degrees) { _angleVar = degrees; }
    float getAngleVar() const { return _angleVar; }
    void setSpeed(float speed) { _speed = speed; }
    float getSpeed() const { return _speed; }
    void setSpeedVar(float speed) { _speedVar = speed; }
    float getSpeedVar() const { return _speedVar; }
    void setGravity(const Vec2& gravity) { _gravity = gravity; }
    const Vec2& getGravity() const { return _gravity; }
    void setRadialAccel(float a) { _radialAccel = a; }
    void setRadialAccelVar(float a) { _radialAccelVar = a; }
    void setTangentialAccel(float a) { _tangentialAccel = a; }
    void setTangentialAccelVar(float a) { _tangentialAccelVar = a; }
    void setStartRadius(float r) { _startRadius = r; }
    void setStartRadiusVar(float r) { _startRadiusVar = r; }
    void setEndRadius(float r) { _endRadius = r; }
    void setEndRadiusVar(float r) { _endRadiusVar = r; }
    void setRotatePerSecond(float d) { _rotatePerSecond = d; }
    void setRotatePerSecondVar(float d) { _rotatePerSecondVar = d; }
    void setStartSize(float s) { _startSize = s; }
    float getStartSize() const { return _startSize; }
    void setStartSizeVar(float s) { _startSizeVar = s; }
    void setEndSize(float s) { _endSize = s; }
    float getEndSize() const { return _endSize; }
    void setEndSizeVar(float s) { _endSizeVar = s; }
    void setStartSpin(float d) { _startSpin = d; }
    void setStartSpinVar(float d) { _startSpinVar = d; }
    void setEndSpin(float d) { _endSpin = d; }
    void setEndSpinVar(float d) { _endSpinVar = d; }
    void setStartColor(const Color4F& c) { _startColor = c; }
    const Color4F& getStartColor() const { return _startColor; }
    void setStartColorVar(const Color4F& c) { _startColorVar = c; }
    void setEndColor(const Color4F& c) { _endColor = c; }
    const Color4F& getEndColor() const { return _endColor; }
    void setEndColorVar(const Color4F& c) { _endColorVar = c; }
    // Blend factors as the plist gives them (GL enum values, e.g. 770 / 771).
    void setBlendFunc(int source, int destination) {
        _blendSrc = source;
        _blendDst = destination;
    }
    int getBlendFuncSource() const { return _blendSrc; }
    int getBlendFuncDestination() const { return _blendDst; }

    // ---- texture ----
    // The texture named by the plist (looked up beside the plist first), null when none could
    // be named. An image embedded in the plist ("textureImageData") is not decoded; such a
    // system keeps the named texture or none.
    Texture2D* getTexture() const { return _texture; }
    void setTexture(Texture2D* texture);
    const std::string& getPlistFile() const { return _plistFile; }

    // ---- for renderers and tests ----
    const std::vector<Particle>& getParticles() const { return _particles; }
    // Where particle i is drawn, in this node's local space (after the position type).
    Vec2 getParticlePosition(size_t i) const;
    float getElapsed() const { return (float)_elapsed; }
    void setRandomSeed(uint32_t seed) { _random = seed ? seed : 1u; }

    void update(float dt) override;
    void onEnter() override;

protected:
    ParticleSystem();
    bool initWithFile(const std::string& plistFile);
    bool initWithTotalParticles(int numberOfParticles);

private:
    bool addParticle();
    float random01();         // [0, 1)
    float randomMinus1To1();  // [-1, 1)
    // The emitter's position in the space its particles are stored in.
    Vec2 emitterPositionForType() const;

    std::string _plistFile;
    std::vector<Particle> _particles;
    int _totalParticles = 0;
    bool _isActive = true;
    bool _autoRemoveOnFinish = false;
    PositionType _positionType = PositionType::FREE;
    Mode _emitterMode = Mode::GRAVITY;
    float _duration = DURATION_INFINITY;
    double _elapsed = 0;
    double _emitCounter = 0;
    float _emissionRate = 0;
    float _life = 0, _lifeVar = 0;
    Vec2 _sourcePosition, _posVar;
    float _angle = 0, _angleVar = 0;
    float _speed = 0, _speedVar = 0;
    Vec2 _gravity;
    float _radialAccel = 0, _radialAccelVar = 0, _tangentialAccel = 0, _tangentialAccelVar = 0;
    float _startRadius = 0, _startRadiusVar = 0, _endRadius = 0, _endRadiusVar = 0;
    float _rotatePerSecond = 0, _rotatePerSecondVar = 0;
    float _startSize = 0, _startSizeVar = 0, _endSize = 0, _endSizeVar = 0;
    float _startSpin = 0, _startSpinVar = 0, _endSpin = 0, _endSpinVar = 0;
    Color4F _startColor, _startColorVar{0, 0, 0, 0}, _endColor, _endColorVar{0, 0, 0, 0};
    int _blendSrc = 770, _blendDst = 771;
    Texture2D* _texture = nullptr;
    uint32_t _random;
};

// The quad-drawing system; everything lives in ParticleSystem, the name is what callers use.
class ParticleSystemQuad : public ParticleSystem {
public:
    static ParticleSystemQuad* create(const std::string& plistFile);
    static ParticleSystemQuad* create();
    static ParticleSystemQuad* createWithTotalParticles(int numberOfParticles);

protected:
    ParticleSystemQuad() = default;
};

// Groups particle systems drawn with one texture. Only particle systems may be added; others
// are refused with a log line. Systems added here update and remove themselves as usual.
class ParticleBatchNode : public Node {
public:
    // `file`: an image, or a particle plist whose texture is taken. The texture is loaded
    // through the texture cache (a missing image gives a zero-size texture and a log line
    // there); a broken plist gives a batch node with no texture and a log line. Autoreleased.
    static ParticleBatchNode* create(const std::string& file, int capacity = 500);
    static ParticleBatchNode* createWithTexture(Texture2D* texture, int capacity = 500);
    ~ParticleBatchNode() override;

    void addChild(Node* child) override;
    void addChild(Node* child, int localZOrder) override;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;

    Texture2D* getTexture() const { return _texture; }
    void setTexture(Texture2D* texture);
    // A hint for a renderer's buffers; it does not limit the children.
    int getCapacity() const { return _capacity; }

protected:
    ParticleBatchNode() = default;

private:
    bool accept(Node* child) const;
    Texture2D* _texture = nullptr;
    int _capacity = 500;
};

}  // namespace eng
