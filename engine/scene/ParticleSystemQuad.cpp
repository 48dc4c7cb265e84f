/*
 * Supplies the public ways to make a particle system, whose init methods are protected in the base
 * class. The plist form goes through initWithFile(), the others through createWithDuration();
 * success gives an autoreleased object, failure nullptr.
 */
#include "engine/scene/ParticleSystemQuad.h"

#include <new>

namespace engine {

ParticleSystemQuad* ParticleSystemQuad::create(const std::string& plistFile) {
    auto* system = new (std::nothrow) ParticleSystemQuad();
    if (system && system->initWithFile(plistFile)) {
        system->autorelease();
        return system;
    }
    delete system;
    return nullptr;
}

ParticleSystemQuad* ParticleSystemQuad::create() { return createWithDuration(DURATION_INFINITY); }

ParticleSystemQuad* ParticleSystemQuad::createWithDuration(float duration) {
    auto* system = new (std::nothrow) ParticleSystemQuad();
    if (system && system->initWithDuration(duration)) {
        system->autorelease();
        return system;
    }
    delete system;
    return nullptr;
}

ParticleSystemQuad* ParticleSystemQuad::createWithTotalParticles(int total) {
    ParticleSystemQuad* system = create();
    // Life and emission rate are still 0 here, so getParticleCount() stays 0 until both are set.
    if (system) system->setTotalParticles(total);
    return system;
}

}  // namespace engine
