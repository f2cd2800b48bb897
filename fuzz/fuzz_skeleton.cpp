// A skeleton with its atlas: the input is the atlas text, a NUL byte, then the skeleton JSON
// (no NUL: no atlas text). Every animation is played on the node for a few steps.

#include <cstring>

#include "FuzzSupport.h"
#include "engine/spine/SkeletonAnimation.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUpEngine();
    fuzz::useScratchRoot();
    const auto* nul = static_cast<const uint8_t*>(std::memchr(data, 0, size));
    const size_t atlasSize = nul ? static_cast<size_t>(nul - data) : 0;
    const size_t jsonStart = nul ? atlasSize + 1 : 0;
    fuzz::writeInput("fuzz.atlas", data, atlasSize);
    fuzz::writeInput("fuzz.json", data + jsonStart, size - jsonStart);
    if (eng::SkeletonAnimation* s = eng::SkeletonAnimation::createWithJsonFile("fuzz.json", "fuzz.atlas", 0.5f)) {
        for (const auto& anim : s->getSkeletonData()->getAnimations()) {
            s->setAnimation(0, anim.name, true);
            s->addAnimation(1, anim.name, false, 0.1f);
            for (int i = 0; i < 4; ++i) s->update(1.0f / 60);
            s->update(1000);
            s->getSkeletonBounds();
        }
        for (const auto& skin : s->getSkeletonData()->getSkins()) s->setSkin(skin->getName());
        s->setToSetupPose();
        s->getSkeletonBounds();
    }
    fuzz::drain();
    return 0;
}
