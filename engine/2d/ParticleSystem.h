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
#include <memory>
#include <string>
#include <unordered_map>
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
    // A file is read and parsed once: systems made from it later (the same full path) start
    // from that parse, and its doubts are logged the first time only.
    static ParticleSystem* create(const std::string& plistFile);
    // Forgets the parsed files, so that each is read again when next used (for files that
    // change on disk, as a tool's or a test's may).
    static void purgeCache();
    static size_t getCachedFileCount();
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
    void setPositionType(PositionType type) { _e.positionType = type; }
    PositionType getPositionType() const { return _e.positionType; }
    void setEmitterMode(Mode mode) { _e.emitterMode = mode; }
    Mode getEmitterMode() const { return _e.emitterMode; }
    void setDuration(float seconds) { _e.duration = seconds; }
    float getDuration() const { return _e.duration; }
    void setEmissionRate(float perSecond) { _e.emissionRate = perSecond; }
    float getEmissionRate() const { return _e.emissionRate; }
    // Caps the live particles; existing ones above the cap are removed.
    void setTotalParticles(int count);
    int getTotalParticles() const { return _totalParticles; }
    void setLife(float seconds) { _e.life = seconds; }
    float getLife() const { return _e.life; }
    void setLifeVar(float seconds) { _e.lifeVar = seconds; }
    float getLifeVar() const { return _e.lifeVar; }
    void setSourcePosition(const Vec2& pos) { _e.sourcePosition = pos; }
    const Vec2& getSourcePosition() const { return _e.sourcePosition; }
    void setPosVar(const Vec2& var) { _e.posVar = var; }
    const Vec2& getPosVar() const { return _e.posVar; }
    void setAngle(float degrees) { _e.angle = degrees; }
    float getAngle() const { return _e.angle; }
    void setAngleVar(float degrees) { _e.angleVar = degrees; }
    float getAngleVar() const { return _e.angleVar; }
    void setSpeed(float speed) { _e.speed = speed; }
    float getSpeed() const { return _e.speed; }
    void setSpeedVar(float speed) { _e.speedVar = speed; }
    float getSpeedVar() const { return _e.speedVar; }
    void setGravity(const Vec2& gravity) { _e.gravity = gravity; }
    const Vec2& getGravity() const { return _e.gravity; }
    void setRadialAccel(float a) { _e.radialAccel = a; }
    void setRadialAccelVar(float a) { _e.radialAccelVar = a; }
    void setTangentialAccel(float a) { _e.tangentialAccel = a; }
    void setTangentialAccelVar(float a) { _e.tangentialAccelVar = a; }
    void setStartRadius(float r) { _e.startRadius = r; }
    void setStartRadiusVar(float r) { _e.startRadiusVar = r; }
    void setEndRadius(float r) { _e.endRadius = r; }
    void setEndRadiusVar(float r) { _e.endRadiusVar = r; }
    void setRotatePerSecond(float d) { _e.rotatePerSecond = d; }
    void setRotatePerSecondVar(float d) { _e.rotatePerSecondVar = d; }
    void setStartSize(float s) { _e.startSize = s; }
    float getStartSize() const { return _e.startSize; }
    void setStartSizeVar(float s) { _e.startSizeVar = s; }
    void setEndSize(float s) { _e.endSize = s; }
    float getEndSize() const { return _e.endSize; }
    void setEndSizeVar(float s) { _e.endSizeVar = s; }
    void setStartSpin(float d) { _e.startSpin = d; }
    void setStartSpinVar(float d) { _e.startSpinVar = d; }
    void setEndSpin(float d) { _e.endSpin = d; }
    void setEndSpinVar(float d) { _e.endSpinVar = d; }
    void setStartColor(const Color4F& c) { _e.startColor = c; }
    const Color4F& getStartColor() const { return _e.startColor; }
    void setStartColorVar(const Color4F& c) { _e.startColorVar = c; }
    void setEndColor(const Color4F& c) { _e.endColor = c; }
    const Color4F& getEndColor() const { return _e.endColor; }
    void setEndColorVar(const Color4F& c) { _e.endColorVar = c; }
    // Blend factors as the plist gives them (GL enum values, e.g. 770 / 771).
    void setBlendFunc(int source, int destination) {
        _e.blendSrc = source;
        _e.blendDst = destination;
    }
    int getBlendFuncSource() const { return _e.blendSrc; }
    int getBlendFuncDestination() const { return _e.blendDst; }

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

    // What a particle file gives (or the setters set): how particles are emitted and live.
    struct Emitter {
        PositionType positionType = PositionType::FREE;
        Mode emitterMode = Mode::GRAVITY;
        float duration = DURATION_INFINITY;
        float emissionRate = 0;
        float life = 0, lifeVar = 0;
        Vec2 sourcePosition, posVar;
        float angle = 0, angleVar = 0;
        float speed = 0, speedVar = 0;
        Vec2 gravity;
        float radialAccel = 0, radialAccelVar = 0, tangentialAccel = 0, tangentialAccelVar = 0;
        float startRadius = 0, startRadiusVar = 0, endRadius = 0, endRadiusVar = 0;
        float rotatePerSecond = 0, rotatePerSecondVar = 0;
        float startSize = 0, startSizeVar = 0, endSize = 0, endSizeVar = 0;
        float startSpin = 0, startSpinVar = 0, endSpin = 0, endSpinVar = 0;
        Color4F startColor, startColorVar{0, 0, 0, 0}, endColor, endColorVar{0, 0, 0, 0};
        int blendSrc = 770, blendDst = 771;
    };
    struct File;  // a parsed particle file, shared by the systems made from it
    // Parsed files by full path. A file that cannot be read is not kept.
    static std::unordered_map<std::string, std::shared_ptr<const File>>& fileCache();
    static std::shared_ptr<const File> readFile(const std::string& plistFile);
    static Texture2D* textureOf(const File& file, const std::string& plistFile);
    friend class ParticleBatchNode;  // takes a particle file's texture

    std::string _plistFile;
    std::vector<Particle> _particles;
    int _totalParticles = 0;
    bool _isActive = true;
    bool _autoRemoveOnFinish = false;
    double _elapsed = 0;
    double _emitCounter = 0;
    Emitter _e;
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
