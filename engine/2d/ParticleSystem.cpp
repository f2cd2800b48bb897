/*
 * Simulates 2D particles described by property-list files or by setters, and groups such systems
 * under a batch node. A file is parsed into a shared, read-only record, from which each new system
 * copies its emitter settings before taking its texture. The scheduler then drives update(), which
 * emits through addParticle(), moves the live particles and compacts the vector. Particles are
 * stored as an offset plus the emitter position at birth, and getParticlePosition() turns that
 * pair into node-local coordinates on demand. Textures are reference counted by hand, so each
 * retain here must be matched by a release.
 */
#include "engine/2d/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/2d/Texture2D.h"
#include "engine/2d/TextureCache.h"
#include "engine/base/Log.h"
#include "engine/base/RandomSeed.h"
#include "engine/base/Scheduler.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/PropertyList.h"

namespace eng {

namespace {

constexpr const char* kLogTag = "Particle";
constexpr uint32_t kRandomSalt = 1;  // particle systems' stream of the run's seed
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
// Accumulated times within this of a threshold count as having reached it, so rates and
// durations given in frame multiples hold on the fixed step despite float rounding.
constexpr double kEps = 1e-7;
// A particle file asking for more is broken data; the cap keeps it from exhausting memory.
constexpr int kMaxParticlesPerSystem = 10000;

// Builds one colour from four keys: prefix "startColor" reads "startColorRed", "startColorGreen"
// and so on. Each channel falls back to def on its own, so a file may give just some of them.
Color4F color(const PlistFields& d, const char* prefix, const Color4F& def) {
    std::string p = prefix;
    return Color4F(d.getFloat(p + "Red", def.r), d.getFloat(p + "Green", def.g), d.getFloat(p + "Blue", def.b),
                   d.getFloat(p + "Alpha", def.a));
}

float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

// Keeps the trailing slash so that a file name can be appended directly: "fx/smoke.plist" gives
// "fx/", while "smoke.plist" gives an empty string and the bare name stays usable.
std::string directoryOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Reads the top-level dict of a plist file; false with a log line naming the file.
bool readPlistDict(const std::string& file, PlistValue* out) {
    if (!PropertyList::readFile(file, out)) return false;  // the reader says why
    if (!out->isDict()) {
        ENG_LOGE(kLogTag, "particle file %s: no property-list dict", file.c_str());
        return false;
    }
    return true;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// ParticleSystem

ParticleSystem::ParticleSystem() : _random(RandomSeed::streamSeed(kRandomSalt)) {}

ParticleSystem::~ParticleSystem() {
    if (_texture) _texture->release();
}

// Until autorelease() the object belongs to this function alone, which is why a failed init
// deletes it directly. Afterwards the caller must retain it or add it to a parent to keep it.
ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    auto* ps = new ParticleSystem();
    if (!ps->initWithFile(plistFile)) {
        delete ps;
        return nullptr;
    }
    ps->autorelease();
    return ps;
}

ParticleSystem* ParticleSystem::createWithTotalParticles(int numberOfParticles) {
    auto* ps = new ParticleSystem();
    if (!ps->initWithTotalParticles(numberOfParticles)) {
        delete ps;
        return nullptr;
    }
    ps->autorelease();
    return ps;
}

// Sets the cap and starts the per-frame updates. A negative count becomes 0, and with a cap of 0
// isFull() is true from the start, so nothing is emitted until setTotalParticles() raises it.
bool ParticleSystem::initWithTotalParticles(int numberOfParticles) {
    if (!Node::init()) return false;
    _totalParticles = std::max(0, numberOfParticles);
    _particles.reserve(_totalParticles);
    scheduleUpdate();
    return true;
}

// What a particle file says, read once per file: every system made from it starts from this.
struct ParticleSystem::File {
    Emitter emitter;
    int maxParticles = 0;
    Vec2 position;              // "sourcePositionx/y": where the emitter is placed
    std::string textureName;    // "textureFileName", "" for none
    bool embeddedOnly = false;  // the named image is nowhere, but the file embeds one
};

// The map is a function-local static, built on first use, so it does not depend on the
// initialisation order of other globals. Its entries are const because many systems start from the
// same record.
std::unordered_map<std::string, std::shared_ptr<const ParticleSystem::File>>& ParticleSystem::fileCache() {
    static std::unordered_map<std::string, std::shared_ptr<const File>> files;
    return files;
}

// Existing systems are unaffected, since each holds its own copy of the emitter settings. A record
// still in use by a caller of readFile() also survives, through that caller's shared_ptr.
void ParticleSystem::purgeCache() { fileCache().clear(); }

size_t ParticleSystem::getCachedFileCount() { return fileCache().size(); }

// Returns the parsed record for a file, from the cache when its full path is known there, or null
// when it cannot be read. Values are checked and derived once here, so systems made later repeat
// neither the work nor the warnings.
std::shared_ptr<const ParticleSystem::File> ParticleSystem::readFile(const std::string& plistFile) {
    const std::string full = FileUtils::getInstance()->fullPathForFilename(plistFile);
    auto& cache = fileCache();
    // An unresolved path is neither looked up nor stored; otherwise all unresolved names would
    // share the one empty key.
    auto cached = full.empty() ? cache.end() : cache.find(full);
    if (cached != cache.end()) return cached->second;

    PlistValue dict;
    if (!readPlistDict(plistFile, &dict)) return nullptr;  // not kept: the next try logs again
    const PlistFields d(dict, kLogTag, plistFile);
    auto file = std::make_shared<File>();
    Emitter& e = file->emitter;
    int maxParticles = d.getInt("maxParticles", 0);
    if (maxParticles <= 0)
        ENG_LOGW(kLogTag, "%s: maxParticles %d: nothing will be emitted", plistFile.c_str(), maxParticles);
    if (maxParticles > kMaxParticlesPerSystem) {
        ENG_LOGW(kLogTag, "%s: maxParticles %d capped at %d", plistFile.c_str(), maxParticles, kMaxParticlesPerSystem);
        maxParticles = kMaxParticlesPerSystem;
    }
    file->maxParticles = maxParticles;
    e.duration = d.getFloat("duration", DURATION_INFINITY);
    e.life = d.getFloat("particleLifespan", 0);
    e.lifeVar = d.getFloat("particleLifespanVariance", 0);
    if (e.life > 0) {
        // Spreads a full set of particles over one lifetime, so the count levels off near the cap:
        // 200 particles living 4 s give 50 per second. The capped count is used, and a negative
        // one gives rate 0.
        e.emissionRate = std::max(0, maxParticles) / e.life;
    } else {
        e.emissionRate = 0;
        ENG_LOGW(kLogTag, "%s: particleLifespan %g: nothing will be emitted", plistFile.c_str(), e.life);
    }
    // Any value other than 1 selects gravity mode. Likewise below, position types other than 1 and
    // 2 fall back to FREE.
    e.emitterMode = d.getFloat("emitterType", 0) == 1 ? Mode::RADIUS : Mode::GRAVITY;
    int posType = d.getInt("positionType", 0);
    e.positionType = posType == 1 ? PositionType::RELATIVE : posType == 2 ? PositionType::GROUPED : PositionType::FREE;
    // Kept apart from e.sourcePosition, which stays at its default. The node itself is placed
    // here, so setting both would shift the particles twice.
    file->position = Vec2(d.getFloat("sourcePositionx", 0), d.getFloat("sourcePositiony", 0));
    e.posVar = Vec2(d.getFloat("sourcePositionVariancex", 0), d.getFloat("sourcePositionVariancey", 0));
    e.angle = d.getFloat("angle", 0);
    e.angleVar = d.getFloat("angleVariance", 0);
    e.speed = d.getFloat("speed", 0);
    e.speedVar = d.getFloat("speedVariance", 0);
    e.gravity = Vec2(d.getFloat("gravityx", 0), d.getFloat("gravityy", 0));
    e.radialAccel = d.getFloat("radialAcceleration", 0);
    e.radialAccelVar = d.getFloat("radialAccelVariance", 0);
    e.tangentialAccel = d.getFloat("tangentialAcceleration", 0);
    e.tangentialAccelVar = d.getFloat("tangentialAccelVariance", 0);
    // Radius mode runs from the start radius to the end radius, so a file's maximum is where
    // particles are born and its minimum is where they end.
    e.startRadius = d.getFloat("maxRadius", 0);
    e.startRadiusVar = d.getFloat("maxRadiusVariance", 0);
    e.endRadius = d.getFloat("minRadius", 0);
    e.endRadiusVar = d.getFloat("minRadiusVariance", 0);
    e.rotatePerSecond = d.getFloat("rotatePerSecond", 0);
    e.rotatePerSecondVar = d.getFloat("rotatePerSecondVariance", 0);
    e.startSize = d.getFloat("startParticleSize", 0);
    e.startSizeVar = d.getFloat("startParticleSizeVariance", 0);
    // A file without this key gets the sentinel, which makes addParticle() leave the size constant
    // instead of shrinking it to 0.
    e.endSize = d.getFloat("finishParticleSize", START_SIZE_EQUAL_TO_END_SIZE);
    e.endSizeVar = d.getFloat("finishParticleSizeVariance", 0);
    e.startSpin = d.getFloat("rotationStart", 0);
    e.startSpinVar = d.getFloat("rotationStartVariance", 0);
    e.endSpin = d.getFloat("rotationEnd", 0);
    e.endSpinVar = d.getFloat("rotationEndVariance", 0);
    e.startColor = color(d, "startColor", Color4F(1, 1, 1, 1));
    e.startColorVar = color(d, "startColorVariance", Color4F(0, 0, 0, 0));
    e.endColor = color(d, "finishColor", Color4F(1, 1, 1, 1));
    e.endColorVar = color(d, "finishColorVariance", Color4F(0, 0, 0, 0));
    e.blendSrc = d.getInt("blendFuncSource", 770);
    e.blendDst = d.getInt("blendFuncDestination", 771);
    file->textureName = d.getString("textureFileName");
    FileUtils* fu = FileUtils::getInstance();
    // The flag needs all four conditions. When the image is missing and nothing is embedded it
    // stays false, and textureOf() still passes the name to the texture cache.
    if (!file->textureName.empty() && !fu->isFileExist(directoryOf(plistFile) + file->textureName) &&
        !fu->isFileExist(file->textureName) && !d.getString("textureImageData").empty()) {
        ENG_LOGI(kLogTag, "%s: texture %s not found; the embedded image is not decoded", plistFile.c_str(),
                 file->textureName.c_str());
        file->embeddedOnly = true;
    }
    if (!full.empty()) cache[full] = file;
    return file;
}

// The texture a particle file names, looked up beside the plist first; null when it names none.
Texture2D* ParticleSystem::textureOf(const File& file, const std::string& plistFile) {
    if (file.textureName.empty()) return nullptr;
    FileUtils* fu = FileUtils::getInstance();
    const std::string beside = directoryOf(plistFile) + file.textureName;
    if (fu->isFileExist(beside)) return TextureCache::getInstance()->addImage(beside);
    // The file is looked for again because the flag may come from an older cached parse; an image
    // that has appeared since then is loaded.
    if (file.embeddedOnly && !fu->isFileExist(file.textureName)) return nullptr;
    return TextureCache::getInstance()->addImage(file.textureName);
}

// The record is read first because the particle cap comes from it. The emitter settings are
// copied, so setters called on this system never change the shared record or its siblings.
bool ParticleSystem::initWithFile(const std::string& plistFile) {
    std::shared_ptr<const File> file = readFile(plistFile);
    if (!file || !initWithTotalParticles(file->maxParticles)) return false;
    _plistFile = plistFile;
    _e = file->emitter;
    setPosition(file->position);
    setTexture(textureOf(*file, plistFile));
    return true;
}

void ParticleSystem::setTexture(Texture2D* texture) {
    // Retaining before releasing matters when the same texture is set again: in the other order
    // its last reference could go before it is taken back.
    if (texture) texture->retain();
    if (_texture) _texture->release();
    _texture = texture;
}

// Shrinking cuts from the end of the vector, where the newest particles are: with 5 alive and a
// count of 3, the two emitted last vanish. The emission rate is not recalculated.
void ParticleSystem::setTotalParticles(int count) {
    _totalParticles = std::max(0, count);
    if ((int)_particles.size() > _totalParticles) _particles.resize(_totalParticles);
}

// Leaves the configuration, the random state and the scheduling alone. A system whose update was
// unscheduled after finishing runs again only once onEnter() schedules it.
void ParticleSystem::resetSystem() {
    _isActive = true;
    _elapsed = 0;
    _emitCounter = 0;
    _particles.clear();
}

void ParticleSystem::stopSystem() {
    _isActive = false;
    _elapsed = _e.duration;
    _emitCounter = 0;
}

// Advances the generator and returns its top 24 bits as a fraction. A float holds 24 bits exactly,
// so the largest result, 16777215/16777216, cannot round up to 1. The state must not be 0, because
// xorshift would then return 0 for ever; setRandomSeed() replaces 0 with 1 for this reason.
float ParticleSystem::random01() {
    // xorshift32: small, fast and the same on every platform.
    uint32_t x = _random;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    _random = x;
    return (float)((x >> 8) * (1.0 / 16777216.0));
}

float ParticleSystem::randomMinus1To1() { return random01() * 2 - 1; }

// Gives the node's origin in the space where particles of the current type stay put: world for
// FREE, parent for RELATIVE. GROUPED needs no anchor, as its offsets are already node-local.
Vec2 ParticleSystem::emitterPositionForType() const {
    switch (_e.positionType) {
        case PositionType::FREE: return getNodeToWorldTransform().apply(Vec2::ZERO);
        case PositionType::RELATIVE: return getNodeToParentTransform().apply(Vec2::ZERO);
        case PositionType::GROUPED: break;
    }
    return Vec2::ZERO;
}

// Maps the birth position back through the node's present transform, then adds the offset. With
// FREE and no rotation or scale, a particle born at world x 100 whose emitter has moved to x 130
// is anchored at local x -30, so it stays behind. An index out of range gives zero.
Vec2 ParticleSystem::getParticlePosition(size_t i) const {
    if (i >= _particles.size()) return Vec2::ZERO;
    const Particle& p = _particles[i];
    switch (_e.positionType) {
        case PositionType::FREE: return getWorldToNodeTransform().apply(p.startPos) + p.pos;
        case PositionType::RELATIVE: return getParentToNodeTransform().apply(p.startPos) + p.pos;
        case PositionType::GROUPED: break;
    }
    return p.pos;
}

// Draws one particle around the configured means, each value being mean plus variance times a
// number in [-1, 1), and converts start and end values into per-second rates. Adding, removing or
// moving a draw changes what a given seed produces from then on.
bool ParticleSystem::addParticle() {
    if (isFull()) return false;
    Particle p;
    // A large variance can push the life below zero: 1 s with variance 2 and a draw of -0.8 gives
    // -0.6, which becomes 0. Such a particle is removed in the frame that emitted it.
    double life = std::max(0.0f, _e.life + _e.lifeVar * randomMinus1To1());
    p.timeToLive = life;
    p.pos = _e.sourcePosition + Vec2(_e.posVar.x * randomMinus1To1(), _e.posVar.y * randomMinus1To1());
    p.startPos = emitterPositionForType();

    Color4F start(clamp01(_e.startColor.r + _e.startColorVar.r * randomMinus1To1()),
                  clamp01(_e.startColor.g + _e.startColorVar.g * randomMinus1To1()),
                  clamp01(_e.startColor.b + _e.startColorVar.b * randomMinus1To1()),
                  clamp01(_e.startColor.a + _e.startColorVar.a * randomMinus1To1()));
    Color4F end(clamp01(_e.endColor.r + _e.endColorVar.r * randomMinus1To1()),
                clamp01(_e.endColor.g + _e.endColorVar.g * randomMinus1To1()),
                clamp01(_e.endColor.b + _e.endColorVar.b * randomMinus1To1()),
                clamp01(_e.endColor.a + _e.endColorVar.a * randomMinus1To1()));
    // Turns a total change into a rate: alpha from 1 to 0 over 2 s gives -0.5 per second. A zero
    // life gives zero rates instead of a division by zero.
    float inv = life > 0 ? (float)(1.0 / life) : 0.0f;
    p.color = start;
    p.deltaColor =
        Color4F((end.r - start.r) * inv, (end.g - start.g) * inv, (end.b - start.b) * inv, (end.a - start.a) * inv);

    float startSize = std::max(0.0f, _e.startSize + _e.startSizeVar * randomMinus1To1());
    p.size = startSize;
    // With the sentinel no end size is drawn and deltaSize keeps its default of 0.
    if (_e.endSize != START_SIZE_EQUAL_TO_END_SIZE) {
        float endSize = std::max(0.0f, _e.endSize + _e.endSizeVar * randomMinus1To1());
        p.deltaSize = (endSize - startSize) * inv;
    }
    float startSpin = _e.startSpin + _e.startSpinVar * randomMinus1To1();
    float endSpin = _e.endSpin + _e.endSpinVar * randomMinus1To1();
    p.rotation = startSpin;
    p.deltaRotation = (endSpin - startSpin) * inv;

    float a = (_e.angle + _e.angleVar * randomMinus1To1()) * kDegToRad;
    if (_e.emitterMode == Mode::GRAVITY) {
        float speed = _e.speed + _e.speedVar * randomMinus1To1();
        p.dir = Vec2(std::cos(a), std::sin(a)) * speed;
        p.radialAccel = _e.radialAccel + _e.radialAccelVar * randomMinus1To1();
        p.tangentialAccel = _e.tangentialAccel + _e.tangentialAccelVar * randomMinus1To1();
    } else {
        float startRadius = _e.startRadius + _e.startRadiusVar * randomMinus1To1();
        float endRadius = _e.endRadius == START_RADIUS_EQUAL_TO_END_RADIUS
                              ? startRadius
                              : _e.endRadius + _e.endRadiusVar * randomMinus1To1();
        p.radius = startRadius;
        p.deltaRadius = (endRadius - startRadius) * inv;
        p.angle = a;
        // Stored in radians per second despite the field's name, because update() adds it to
        // p.angle, which is in radians.
        p.degreesPerSecond = (_e.rotatePerSecond + _e.rotatePerSecondVar * randomMinus1To1()) * kDegToRad;
        // Replaces the position drawn above, so posVar has no effect in radius mode.
        p.pos = _e.sourcePosition + Vec2(std::cos(a), std::sin(a)) * startRadius;
    }
    _particles.push_back(p);
    return true;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    // A cleanup (removal) drops the update; a system added again must run again.
    if (!getScheduler()->isUpdateScheduled(this)) scheduleUpdate();
}

// Order matters: the finished check comes first and uses the state left by the previous frame,
// then emission, then movement, then removal. Slots freed at the end can thus be filled in the
// next frame at the earliest.
void ParticleSystem::update(float dt) {
    if (_autoRemoveOnFinish && !_isActive && _particles.empty()) {
        // Unscheduled even without a parent, so a finished, detached system costs nothing per
        // frame. If it is added again without resetSystem(), it still counts as finished and is
        // removed on its next update.
        unscheduleUpdate();
        if (_parent) {
            // Removal may release the last reference: touch nothing afterwards.
            removeFromParentAndCleanup(true);
        }
        return;
    }
    if (_isActive) {
        _elapsed += dt;
        if (_e.emissionRate > 0) {
            // Despite its name this is the interval between particles in seconds. At 50 per second
            // it is 0.02: a first frame of 1/60 s emits nothing, the second brings the counter to
            // 0.0333, emits one and carries 0.0133 over.
            double rate = 1.0 / _e.emissionRate;
            // The counter stands still while the system is full; otherwise a long full spell would
            // save up a burst for the moment slots free up.
            if (!isFull()) _emitCounter += dt;
            while (!isFull() && _emitCounter >= rate - kEps) {
                addParticle();
                _emitCounter -= rate;
            }
        }
        // Tested after emitting, so the frame that reaches the duration still emits: with a
        // duration of 1 and steps of 0.25, the fourth frame emits and then stops.
        if (_e.duration != DURATION_INFINITY && _elapsed >= _e.duration - kEps) stopSystem();
    }
    for (Particle& p : _particles) {
        p.timeToLive -= dt;
        // Uses the same threshold as the erase below, so exactly the particles skipped here are
        // removed there.
        if (p.timeToLive <= kEps) continue;
        if (_e.emitterMode == Mode::GRAVITY) {
            Vec2 radial = p.pos - _e.sourcePosition;
            radial = radial.getNormalized();
            // The radial direction turned a quarter counter-clockwise: (1, 0) becomes (0, 1). A
            // positive tangential acceleration therefore pushes counter-clockwise around the
            // source.
            Vec2 tangential(-radial.y, radial.x);
            Vec2 accel = radial * p.radialAccel + tangential * p.tangentialAccel + _e.gravity;
            // p.dir is a velocity and is updated before the position uses it. From rest, gravity
            // of -100 and a step of 0.1 give a velocity of -10 and a move of -1 in that same step.
            p.dir += accel * dt;
            p.pos += p.dir * dt;
        } else {
            p.angle += p.degreesPerSecond * dt;
            p.radius += p.deltaRadius * dt;
            // Recomputed from angle and radius instead of accumulated, so a change of the source
            // position moves live particles at once.
            p.pos = _e.sourcePosition + Vec2(std::cos(p.angle), std::sin(p.angle)) * p.radius;
        }
        p.color.r += p.deltaColor.r * dt;
        p.color.g += p.deltaColor.g * dt;
        p.color.b += p.deltaColor.b * dt;
        p.color.a += p.deltaColor.a * dt;
        p.size = std::max(0.0f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
    }
    // One compacting pass over the vector that keeps the survivors in emission order, on which
    // setTotalParticles() relies when it drops the newest.
    _particles.erase(
        std::remove_if(_particles.begin(), _particles.end(), [](const Particle& p) { return p.timeToLive <= kEps; }),
        _particles.end());
}

// ---------------------------------------------------------------------------------------------
// ParticleSystemQuad

ParticleSystemQuad* ParticleSystemQuad::create(const std::string& plistFile) {
    // Repeats the base factory because that one constructs a plain ParticleSystem; the object has
    // to be created as this type.
    auto* ps = new ParticleSystemQuad();
    if (!ps->initWithFile(plistFile)) {
        delete ps;
        return nullptr;
    }
    ps->autorelease();
    return ps;
}

// Starts with a cap, an emission rate and a life of 0, so all three must be set before particles
// appear.
ParticleSystemQuad* ParticleSystemQuad::create() { return createWithTotalParticles(0); }

ParticleSystemQuad* ParticleSystemQuad::createWithTotalParticles(int numberOfParticles) {
    auto* ps = new ParticleSystemQuad();
    if (!ps->initWithTotalParticles(numberOfParticles)) {
        delete ps;
        return nullptr;
    }
    ps->autorelease();
    return ps;
}

// ---------------------------------------------------------------------------------------------
// ParticleBatchNode

ParticleBatchNode::~ParticleBatchNode() {
    if (_texture) _texture->release();
}

ParticleBatchNode* ParticleBatchNode::create(const std::string& file, int capacity) {
    Texture2D* texture = nullptr;
    size_t n = file.size();
    // The length check keeps n - 6 from wrapping around on short names. The match is
    // case-sensitive, so any other ending is treated as an image.
    if (n >= 6 && file.compare(n - 6, 6, ".plist") == 0) {
        // Goes through the shared parse cache, so systems created later from the same file need no
        // second read.
        if (std::shared_ptr<const ParticleSystem::File> parsed = ParticleSystem::readFile(file)) {
            texture = ParticleSystem::textureOf(*parsed, file);
        } else {
            ENG_LOGD(kLogTag, "particle batch node from %s: no texture", file.c_str());  // the reader said why
        }
    } else {
        texture = TextureCache::getInstance()->addImage(file);
    }
    return createWithTexture(texture, capacity);
}

// A null texture is accepted and leaves the node without one. A negative capacity becomes 0.
ParticleBatchNode* ParticleBatchNode::createWithTexture(Texture2D* texture, int capacity) {
    auto* node = new ParticleBatchNode();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->setTexture(texture);
    node->_capacity = std::max(0, capacity);
    node->autorelease();
    return node;
}

void ParticleBatchNode::setTexture(Texture2D* texture) {
    if (texture) texture->retain();
    if (_texture) _texture->release();
    _texture = texture;
}

// Decides whether a child may be attached. A null child fails the cast and is refused too. A
// differing texture is only logged and the child still goes in; when either side has no texture,
// nothing is compared.
bool ParticleBatchNode::accept(Node* child) const {
    auto* ps = dynamic_cast<ParticleSystem*>(child);
    if (!ps) {
        ENG_LOGW(kLogTag, "ParticleBatchNode: only particle systems can be added; child refused");
        return false;
    }
    if (_texture && ps->getTexture() && ps->getTexture() != _texture) {
        ENG_LOGW(kLogTag, "ParticleBatchNode: system %s uses another texture than the batch node",
                 ps->getPlistFile().c_str());
    }
    return true;
}

// Every overload passes through accept(), and a new one must do the same, or other node types
// could get in. A refused child is simply not attached, and the caller gets no result to test.
void ParticleBatchNode::addChild(Node* child) {
    if (accept(child)) Node::addChild(child);
}

void ParticleBatchNode::addChild(Node* child, int localZOrder) {
    if (accept(child)) Node::addChild(child, localZOrder);
}

void ParticleBatchNode::addChild(Node* child, int localZOrder, int tag) {
    if (accept(child)) Node::addChild(child, localZOrder, tag);
}

void ParticleBatchNode::addChild(Node* child, int localZOrder, const std::string& name) {
    if (accept(child)) Node::addChild(child, localZOrder, name);
}

}  // namespace eng
