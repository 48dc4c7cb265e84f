#pragma once
// The particle system node games create (see ParticleSystem for the timing).

#include <string>

#include "engine/scene/ParticleSystem.h"

namespace engine {

class ParticleSystemQuad : public ParticleSystem {
public:
    // Emitter settings from a plist: "duration", "maxParticles",
    // "particleLifespan", "emissionRate", "emitterType", "angle", "speed",
    // "startParticleSize", "finishParticleSize", the start and finish colours
    // and "textureFileName" (looked up next to the plist, then through the
    // search paths). nullptr (logged once) when the file is missing or broken.
    static ParticleSystemQuad* create(const std::string& plistFile);
    // A system made in code that runs forever.
    static ParticleSystemQuad* create();
    // A system made in code that emits for the given seconds.
    static ParticleSystemQuad* createWithDuration(float duration);
    static ParticleSystemQuad* createWithTotalParticles(int total);

protected:
    ParticleSystemQuad() = default;
};

}  // namespace engine
