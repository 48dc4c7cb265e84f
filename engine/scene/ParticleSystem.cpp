/*
 * Keeps an emitter's settings and runs two clocks: _elapsed while it emits, _sinceStop once
 * emission has ended. initWithFile() fills the settings from a plist, while onEnter() and onExit()
 * tie update() to the node's time in the running scene. update() advances one clock per call,
 * switches from emitting to stopped, and may then take the node off its parent. isFinished() and
 * getParticleCount() store nothing and work from the clocks and settings on demand, so a changed
 * life or rate shows at once.
 */
#include "engine/scene/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/FileUtils.h"
#include "engine/assets/Plist.h"
#include "engine/assets/Texture2D.h"
#include "engine/assets/TextureCache.h"
#include "engine/base/Log.h"

namespace engine {

namespace {

// Absorbs float rounding of summed frame times.
constexpr float TIME_EPS = 1e-4f;
constexpr int MAX_PARTICLES = 100000;

float finiteOr(double value, float fallback) {
    return std::isfinite(value) ? static_cast<float>(value) : fallback;
}

// Builds each key from the prefix and a channel name, such as "startColorRed". The finite check
// comes before the clamp so that a NaN channel takes the fallback; the clamp alone would turn it
// into 0. Finite values are limited to 0..1, so 1.5 becomes 1.
Color4F readColor(const PlistValue& dict, const std::string& prefix, const Color4F& fallback) {
    auto part = [&](const char* name, float def) {
        const float v = finiteOr(dict[prefix + name].asDouble(def), def);
        return std::min(1.f, std::max(0.f, v));
    };
    return Color4F(part("Red", fallback.r), part("Green", fallback.g), part("Blue", fallback.b),
                   part("Alpha", fallback.a));
}

}  // namespace

ParticleSystem::~ParticleSystem() {
    if (_texture) _texture->release();
}

bool ParticleSystem::initWithDuration(float duration) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setDuration(duration);
    return true;
}

bool ParticleSystem::initWithFile(const std::string& plistFile) {
    PlistValue root;
    // Plist logs a missing or broken file once.
    if (!Plist::parseFile(plistFile, root)) return false;
    if (!root.isDict()) {
        logOnce("ParticleSystem.notDict:" + plistFile,
                "ParticleSystem: \"" + plistFile + "\" is not a particle dictionary");
        return false;
    }
    if (!initWithDuration(finiteOr(root["duration"].asDouble(DURATION_INFINITY), DURATION_INFINITY))) return false;
    _file = plistFile;
    const int64_t total = root["maxParticles"].asInt(0);
    // Clamped while still 64 bits wide, because the cast to int could wrap: 4294967297 gives
    // 100000 here, not 1.
    setTotalParticles(static_cast<int>(std::max<int64_t>(0, std::min<int64_t>(MAX_PARTICLES, total))));
    setLife(finiteOr(root["particleLifespan"].asDouble(0.0), 0.f));
    const PlistValue* rate = root.find("emissionRate");
    if (rate && rate->isNumber()) {
        setEmissionRate(finiteOr(rate->asDouble(0.0), 0.f));
    } else {
        // Without a numeric rate, the whole total is emitted once per lifespan: 100 particles
        // living 2 seconds give 50 a second. This needs the total and life set above, and a life
        // of 0 gives rate 0 instead of a division by zero.
        setEmissionRate(_life > 0.f ? static_cast<float>(_totalParticles) / _life : 0.f);
    }
    // Unknown type numbers fall back to GRAVITY here and to FREE below.
    _mode = root["emitterType"].asInt(0) == 1 ? Mode::RADIUS : Mode::GRAVITY;
    const int64_t positionType = root["positionType"].asInt(0);
    _positionType = positionType == 1 ? PositionType::RELATIVE
                                      : (positionType == 2 ? PositionType::GROUPED : PositionType::FREE);
    _angle = finiteOr(root["angle"].asDouble(0.0), 0.f);
    _speed = finiteOr(root["speed"].asDouble(0.0), 0.f);
    _startSize = finiteOr(root["startParticleSize"].asDouble(0.0), 0.f);
    _endSize = finiteOr(root["finishParticleSize"].asDouble(0.0), 0.f);
    _startColor = readColor(root, "startColor", Color4F::WHITE);
    _endColor = readColor(root, "finishColor", Color4F::WHITE);

    const std::string textureName = root["textureFileName"].asString();
    if (!textureName.empty()) {
        // Next to the plist first, then through the search paths.
        FileUtils* files = FileUtils::getInstance();
        std::string name = textureName;
        const std::string plistPath = files->lookupFullPath(plistFile);
        const size_t slash = plistPath.find_last_of('/');
        // For a plist found at "fx/fire.plist", "spark.png" is tried as "fx/spark.png". If that
        // does not exist, or the name is absolute, the name goes to the cache unchanged.
        if (!FileUtils::isAbsolutePath(textureName) && slash != std::string::npos) {
            const std::string sibling = plistPath.substr(0, slash + 1) + textureName;
            if (files->isFileExist(sibling)) name = sibling;
        }
        // The cache logs a missing picture once; the system runs without it.
        setTexture(TextureCache::getInstance()->addImage(name));
    }
    return true;
}

void ParticleSystem::setDuration(float duration) {
    // Zero is a real duration, not infinity: emission then ends on the first update.
    _duration = std::isfinite(duration) && duration >= 0.f ? duration : DURATION_INFINITY;
}

void ParticleSystem::stopSystem() {
    // A second call must not reset _sinceStop, or the remaining particles would start their
    // lifespan again.
    if (!_active) return;
    _active = false;
    _sinceStop = 0.f;
}

void ParticleSystem::resetSystem() {
    _active = true;
    _elapsed = 0.f;
    _sinceStop = 0.f;
}

bool ParticleSystem::isFinished() const { return !_active && _sinceStop + TIME_EPS >= _life; }

void ParticleSystem::setTotalParticles(int total) { _totalParticles = std::max(0, std::min(MAX_PARTICLES, total)); }

void ParticleSystem::setLife(float life) { _life = std::isfinite(life) && life > 0.f ? life : 0.f; }

void ParticleSystem::setEmissionRate(float rate) { _emissionRate = std::isfinite(rate) && rate > 0.f ? rate : 0.f; }

void ParticleSystem::setTexture(Texture2D* texture) {
    if (texture == _texture) return;
    if (texture) texture->retain();
    if (_texture) _texture->release();
    _texture = texture;
}

// Emission time counts only up to one lifespan, since older particles are already gone. With total
// 100, rate 50, life 1.5 and 10 seconds elapsed, the count is 50 * 1.5 = 75; 0.75 seconds after
// the stop, half is left and 37.5 is cut to 37. The early return also protects the division by
// _life.
int ParticleSystem::getParticleCount() const {
    if (_life <= 0.f) return 0;
    const float emitting = _duration >= 0.f ? std::min(_elapsed, _duration) : _elapsed;
    float count = std::min(static_cast<float>(_totalParticles), _emissionRate * std::min(emitting, _life));
    if (!_active) count *= std::max(0.f, 1.f - _sinceStop / _life);
    return static_cast<int>(count);
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void ParticleSystem::onExit() {
    unscheduleUpdate();
    Node::onExit();
}

void ParticleSystem::update(float dt) {
    // Keeps both clocks moving forward only; a single NaN added to _elapsed would stay there until
    // a reset.
    if (!std::isfinite(dt) || dt <= 0.f) return;
    if (_active) {
        _elapsed += dt;
        if (_duration >= 0.f && _elapsed + TIME_EPS >= _duration) {
            // With duration 1, _elapsed 0.95 and a frame of 0.1, _sinceStop starts at 0.05. The
            // max is needed because TIME_EPS can end emission slightly early, making the
            // difference negative.
            _active = false;
            // The part of this frame after the end already counts.
            _sinceStop = std::max(0.f, _elapsed - _duration);
        }
    } else {
        _sinceStop += dt;
    }
    // Tested after the clocks have moved, so a system with life 0 leaves in the same frame its
    // emission ends.
    if (_autoRemoveOnFinish && isFinished() && getParent()) {
        // Kept alive until the frame's pool drains: this runs inside our own
        // update.
        retain();
        unscheduleUpdate();
        removeFromParentAndCleanup(true);
        autorelease();
    }
}

}  // namespace engine
