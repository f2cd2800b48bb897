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

Color4F color(const PlistFields& d, const char* prefix, const Color4F& def) {
    std::string p = prefix;
    return Color4F(d.getFloat(p + "Red", def.r), d.getFloat(p + "Green", def.g), d.getFloat(p + "Blue", def.b),
                   d.getFloat(p + "Alpha", def.a));
}

float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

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

// The texture a particle plist names, looked up beside the plist first; null when it names none.
Texture2D* textureForPlist(const std::string& plistFile, const PlistFields& d) {
    std::string name = d.getString("textureFileName");
    if (name.empty()) return nullptr;
    FileUtils* fu = FileUtils::getInstance();
    std::string beside = directoryOf(plistFile) + name;
    if (fu->isFileExist(beside)) return TextureCache::getInstance()->addImage(beside);
    if (!fu->isFileExist(name) && !d.getString("textureImageData").empty()) {
        ENG_LOGI(kLogTag, "%s: texture %s not found; the embedded image is not decoded", plistFile.c_str(),
                 name.c_str());
        return nullptr;
    }
    return TextureCache::getInstance()->addImage(name);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// ParticleSystem

ParticleSystem::ParticleSystem() : _random(RandomSeed::streamSeed(kRandomSalt)) {}

ParticleSystem::~ParticleSystem() {
    if (_texture) _texture->release();
}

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

bool ParticleSystem::initWithTotalParticles(int numberOfParticles) {
    if (!Node::init()) return false;
    _totalParticles = std::max(0, numberOfParticles);
    _particles.reserve(_totalParticles);
    scheduleUpdate();
    return true;
}

bool ParticleSystem::initWithFile(const std::string& plistFile) {
    PlistValue dict;
    if (!readPlistDict(plistFile, &dict)) return false;
    const PlistFields d(dict, kLogTag, plistFile);
    int maxParticles = d.getInt("maxParticles", 0);
    if (maxParticles <= 0)
        ENG_LOGW(kLogTag, "%s: maxParticles %d: nothing will be emitted", plistFile.c_str(), maxParticles);
    if (maxParticles > kMaxParticlesPerSystem) {
        ENG_LOGW(kLogTag, "%s: maxParticles %d capped at %d", plistFile.c_str(), maxParticles, kMaxParticlesPerSystem);
        maxParticles = kMaxParticlesPerSystem;
    }
    if (!initWithTotalParticles(maxParticles)) return false;
    _plistFile = plistFile;
    _duration = d.getFloat("duration", DURATION_INFINITY);
    _life = d.getFloat("particleLifespan", 0);
    _lifeVar = d.getFloat("particleLifespanVariance", 0);
    if (_life > 0) {
        _emissionRate = _totalParticles / _life;
    } else {
        _emissionRate = 0;
        ENG_LOGW(kLogTag, "%s: particleLifespan %g: nothing will be emitted", plistFile.c_str(), _life);
    }
    _emitterMode = d.getFloat("emitterType", 0) == 1 ? Mode::RADIUS : Mode::GRAVITY;
    int posType = d.getInt("positionType", 0);
    _positionType = posType == 1 ? PositionType::RELATIVE : posType == 2 ? PositionType::GROUPED : PositionType::FREE;
    setPosition(d.getFloat("sourcePositionx", 0), d.getFloat("sourcePositiony", 0));
    _posVar = Vec2(d.getFloat("sourcePositionVariancex", 0), d.getFloat("sourcePositionVariancey", 0));
    _angle = d.getFloat("angle", 0);
    _angleVar = d.getFloat("angleVariance", 0);
    _speed = d.getFloat("speed", 0);
    _speedVar = d.getFloat("speedVariance", 0);
    _gravity = Vec2(d.getFloat("gravityx", 0), d.getFloat("gravityy", 0));
    _radialAccel = d.getFloat("radialAcceleration", 0);
    _radialAccelVar = d.getFloat("radialAccelVariance", 0);
    _tangentialAccel = d.getFloat("tangentialAcceleration", 0);
    _tangentialAccelVar = d.getFloat("tangentialAccelVariance", 0);
    _startRadius = d.getFloat("maxRadius", 0);
    _startRadiusVar = d.getFloat("maxRadiusVariance", 0);
    _endRadius = d.getFloat("minRadius", 0);
    _endRadiusVar = d.getFloat("minRadiusVariance", 0);
    _rotatePerSecond = d.getFloat("rotatePerSecond", 0);
    _rotatePerSecondVar = d.getFloat("rotatePerSecondVariance", 0);
    _startSize = d.getFloat("startParticleSize", 0);
    _startSizeVar = d.getFloat("startParticleSizeVariance", 0);
    _endSize = d.getFloat("finishParticleSize", START_SIZE_EQUAL_TO_END_SIZE);
    _endSizeVar = d.getFloat("finishParticleSizeVariance", 0);
    _startSpin = d.getFloat("rotationStart", 0);
    _startSpinVar = d.getFloat("rotationStartVariance", 0);
    _endSpin = d.getFloat("rotationEnd", 0);
    _endSpinVar = d.getFloat("rotationEndVariance", 0);
    _startColor = color(d, "startColor", Color4F(1, 1, 1, 1));
    _startColorVar = color(d, "startColorVariance", Color4F(0, 0, 0, 0));
    _endColor = color(d, "finishColor", Color4F(1, 1, 1, 1));
    _endColorVar = color(d, "finishColorVariance", Color4F(0, 0, 0, 0));
    _blendSrc = d.getInt("blendFuncSource", 770);
    _blendDst = d.getInt("blendFuncDestination", 771);
    setTexture(textureForPlist(plistFile, d));
    return true;
}

void ParticleSystem::setTexture(Texture2D* texture) {
    if (texture) texture->retain();
    if (_texture) _texture->release();
    _texture = texture;
}

void ParticleSystem::setTotalParticles(int count) {
    _totalParticles = std::max(0, count);
    if ((int)_particles.size() > _totalParticles) _particles.resize(_totalParticles);
}

void ParticleSystem::resetSystem() {
    _isActive = true;
    _elapsed = 0;
    _emitCounter = 0;
    _particles.clear();
}

void ParticleSystem::stopSystem() {
    _isActive = false;
    _elapsed = _duration;
    _emitCounter = 0;
}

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

Vec2 ParticleSystem::emitterPositionForType() const {
    switch (_positionType) {
        case PositionType::FREE: return getNodeToWorldTransform().apply(Vec2::ZERO);
        case PositionType::RELATIVE: return getNodeToParentTransform().apply(Vec2::ZERO);
        case PositionType::GROUPED: break;
    }
    return Vec2::ZERO;
}

Vec2 ParticleSystem::getParticlePosition(size_t i) const {
    if (i >= _particles.size()) return Vec2::ZERO;
    const Particle& p = _particles[i];
    switch (_positionType) {
        case PositionType::FREE: return getWorldToNodeTransform().apply(p.startPos) + p.pos;
        case PositionType::RELATIVE: return getParentToNodeTransform().apply(p.startPos) + p.pos;
        case PositionType::GROUPED: break;
    }
    return p.pos;
}

bool ParticleSystem::addParticle() {
    if (isFull()) return false;
    Particle p;
    double life = std::max(0.0f, _life + _lifeVar * randomMinus1To1());
    p.timeToLive = life;
    p.pos = _sourcePosition + Vec2(_posVar.x * randomMinus1To1(), _posVar.y * randomMinus1To1());
    p.startPos = emitterPositionForType();

    Color4F start(clamp01(_startColor.r + _startColorVar.r * randomMinus1To1()),
                  clamp01(_startColor.g + _startColorVar.g * randomMinus1To1()),
                  clamp01(_startColor.b + _startColorVar.b * randomMinus1To1()),
                  clamp01(_startColor.a + _startColorVar.a * randomMinus1To1()));
    Color4F end(clamp01(_endColor.r + _endColorVar.r * randomMinus1To1()),
                clamp01(_endColor.g + _endColorVar.g * randomMinus1To1()),
                clamp01(_endColor.b + _endColorVar.b * randomMinus1To1()),
                clamp01(_endColor.a + _endColorVar.a * randomMinus1To1()));
    float inv = life > 0 ? (float)(1.0 / life) : 0.0f;
    p.color = start;
    p.deltaColor =
        Color4F((end.r - start.r) * inv, (end.g - start.g) * inv, (end.b - start.b) * inv, (end.a - start.a) * inv);

    float startSize = std::max(0.0f, _startSize + _startSizeVar * randomMinus1To1());
    p.size = startSize;
    if (_endSize != START_SIZE_EQUAL_TO_END_SIZE) {
        float endSize = std::max(0.0f, _endSize + _endSizeVar * randomMinus1To1());
        p.deltaSize = (endSize - startSize) * inv;
    }
    float startSpin = _startSpin + _startSpinVar * randomMinus1To1();
    float endSpin = _endSpin + _endSpinVar * randomMinus1To1();
    p.rotation = startSpin;
    p.deltaRotation = (endSpin - startSpin) * inv;

    float a = (_angle + _angleVar * randomMinus1To1()) * kDegToRad;
    if (_emitterMode == Mode::GRAVITY) {
        float speed = _speed + _speedVar * randomMinus1To1();
        p.dir = Vec2(std::cos(a), std::sin(a)) * speed;
        p.radialAccel = _radialAccel + _radialAccelVar * randomMinus1To1();
        p.tangentialAccel = _tangentialAccel + _tangentialAccelVar * randomMinus1To1();
    } else {
        float startRadius = _startRadius + _startRadiusVar * randomMinus1To1();
        float endRadius = _endRadius == START_RADIUS_EQUAL_TO_END_RADIUS
                              ? startRadius
                              : _endRadius + _endRadiusVar * randomMinus1To1();
        p.radius = startRadius;
        p.deltaRadius = (endRadius - startRadius) * inv;
        p.angle = a;
        p.degreesPerSecond = (_rotatePerSecond + _rotatePerSecondVar * randomMinus1To1()) * kDegToRad;
        p.pos = _sourcePosition + Vec2(std::cos(a), std::sin(a)) * startRadius;
    }
    _particles.push_back(p);
    return true;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    // A cleanup (removal) drops the update; a system added again must run again.
    if (!getScheduler()->isUpdateScheduled(this)) scheduleUpdate();
}

void ParticleSystem::update(float dt) {
    if (_autoRemoveOnFinish && !_isActive && _particles.empty()) {
        unscheduleUpdate();
        if (_parent) {
            // Removal may release the last reference: touch nothing afterwards.
            removeFromParentAndCleanup(true);
        }
        return;
    }
    if (_isActive) {
        _elapsed += dt;
        if (_emissionRate > 0) {
            double rate = 1.0 / _emissionRate;
            if (!isFull()) _emitCounter += dt;
            while (!isFull() && _emitCounter >= rate - kEps) {
                addParticle();
                _emitCounter -= rate;
            }
        }
        if (_duration != DURATION_INFINITY && _elapsed >= _duration - kEps) stopSystem();
    }
    for (Particle& p : _particles) {
        p.timeToLive -= dt;
        if (p.timeToLive <= kEps) continue;
        if (_emitterMode == Mode::GRAVITY) {
            Vec2 radial = p.pos - _sourcePosition;
            radial = radial.getNormalized();
            Vec2 tangential(-radial.y, radial.x);
            Vec2 accel = radial * p.radialAccel + tangential * p.tangentialAccel + _gravity;
            p.dir += accel * dt;
            p.pos += p.dir * dt;
        } else {
            p.angle += p.degreesPerSecond * dt;
            p.radius += p.deltaRadius * dt;
            p.pos = _sourcePosition + Vec2(std::cos(p.angle), std::sin(p.angle)) * p.radius;
        }
        p.color.r += p.deltaColor.r * dt;
        p.color.g += p.deltaColor.g * dt;
        p.color.b += p.deltaColor.b * dt;
        p.color.a += p.deltaColor.a * dt;
        p.size = std::max(0.0f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
    }
    _particles.erase(
        std::remove_if(_particles.begin(), _particles.end(), [](const Particle& p) { return p.timeToLive <= kEps; }),
        _particles.end());
}

// ---------------------------------------------------------------------------------------------
// ParticleSystemQuad

ParticleSystemQuad* ParticleSystemQuad::create(const std::string& plistFile) {
    auto* ps = new ParticleSystemQuad();
    if (!ps->initWithFile(plistFile)) {
        delete ps;
        return nullptr;
    }
    ps->autorelease();
    return ps;
}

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
    if (n >= 6 && file.compare(n - 6, 6, ".plist") == 0) {
        PlistValue d;
        if (readPlistDict(file, &d)) {
            texture = textureForPlist(file, PlistFields(d, kLogTag, file));
        } else {
            ENG_LOGD(kLogTag, "particle batch node from %s: no texture", file.c_str());  // the reader said why
        }
    } else {
        texture = TextureCache::getInstance()->addImage(file);
    }
    return createWithTexture(texture, capacity);
}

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
