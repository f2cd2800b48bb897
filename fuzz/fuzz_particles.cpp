// A particle property list: the system built from it and run for a few steps and one long one.

#include "FuzzSupport.h"
#include "engine/2d/ParticleSystem.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUpEngine();
    fuzz::useScratchRoot();
    fuzz::writeInput("fuzz_particles.plist", data, size);
    eng::ParticleSystem::purgeCache();  // the same name holds a new file each run
    if (eng::ParticleSystem* ps = eng::ParticleSystemQuad::create("fuzz_particles.plist")) {
        for (int i = 0; i < 8; ++i) ps->update(1.0f / 60);
        ps->update(10);
    }
    fuzz::drain();
    return 0;
}
