#pragma once
// A particle emitter stand-in: it keeps the emitter's settings and its timing
// (active while emitting, then its last particles live out their lifespan) on
// the engine clock, without simulating single particles.
//
// Timing, driven by its own per-frame update while it is in the running scene:
// - an active system emits for `duration` seconds, then stops by itself;
//   DURATION_INFINITY (-1) emits until stopSystem();
// - after emission ends, the particles already out live `life` seconds more
//   (0 for systems made in code), then the system is finished;
// - a finished system with auto-remove on takes itself off its parent (with
//   cleanup) in that frame.
// getParticleCount() is a deterministic estimate: emission rate x time, capped
// at the total, falling linearly to 0 over the lifespan after emission ends.

#include <string>

#include "engine/base/Types.h"
#include "engine/scene/Node.h"

namespace engine {

class Texture2D;

class ParticleSystem : public Node {
public:
    static constexpr float DURATION_INFINITY = -1.f;

    enum class PositionType { FREE, RELATIVE, GROUPED };
    enum class Mode { GRAVITY, RADIUS };

    ~ParticleSystem() override;

    // --- timing ---
    // Negative values other than DURATION_INFINITY are taken as infinity too.
    void setDuration(float duration);
    float getDuration() const { return _duration; }
    bool isActive() const { return _active; }
    // Ends emission now; the particles out live their lifespan.
    void stopSystem();
    // Starts emitting again from the beginning.
    void resetSystem();
    // True once emission ended and the last particles are gone.
    bool isFinished() const;
    void setAutoRemoveOnFinish(bool autoRemove) { _autoRemoveOnFinish = autoRemove; }
    bool isAutoRemoveOnFinish() const { return _autoRemoveOnFinish; }
    // Seconds since emission started.
    float getElapsed() const { return _elapsed; }

    // --- settings ---
    void setTotalParticles(int total);
    int getTotalParticles() const { return _totalParticles; }
    // Seconds a particle lives (negative taken as 0).
    void setLife(float life);
    float getLife() const { return _life; }
    // Particles a second; defaults to total / life when the file gives a life.
    void setEmissionRate(float rate);
    float getEmissionRate() const { return _emissionRate; }
    void setPositionType(PositionType type) { _positionType = type; }
    PositionType getPositionType() const { return _positionType; }
    void setEmitterMode(Mode mode) { _mode = mode; }
    Mode getEmitterMode() const { return _mode; }
    void setAngle(float angle) { _angle = angle; }
    float getAngle() const { return _angle; }
    void setSpeed(float speed) { _speed = speed; }
    float getSpeed() const { return _speed; }
    void setStartSize(float size) { _startSize = size; }
    float getStartSize() const { return _startSize; }
    void setEndSize(float size) { _endSize = size; }
    float getEndSize() const { return _endSize; }
    void setStartColor(const Color4F& color) { _startColor = color; }
    const Color4F& getStartColor() const { return _startColor; }
    void setEndColor(const Color4F& color) { _endColor = color; }
    const Color4F& getEndColor() const { return _endColor; }
    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return _texture; }
    // The plist it was read from ("" for systems made in code).
    const std::string& getFile() const { return _file; }

    int getParticleCount() const;

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

protected:
    ParticleSystem() = default;
    // Reads the emitter from a plist; false (logged once) when it is missing,
    // broken or not a dictionary.
    bool initWithFile(const std::string& plistFile);
    bool initWithDuration(float duration);

private:
    float _duration = DURATION_INFINITY;
    float _elapsed = 0.f;
    float _sinceStop = 0.f;
    bool _active = true;
    bool _autoRemoveOnFinish = false;

    int _totalParticles = 0;
    float _life = 0.f;
    float _emissionRate = 0.f;
    PositionType _positionType = PositionType::FREE;
    Mode _mode = Mode::GRAVITY;
    float _angle = 0.f;
    float _speed = 0.f;
    float _startSize = 0.f;
    float _endSize = 0.f;
    Color4F _startColor;
    Color4F _endColor;
    Texture2D* _texture = nullptr;
    std::string _file;
};

}  // namespace engine
