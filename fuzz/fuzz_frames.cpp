// A sprite-frame property list: its frames read, a sprite made of each, then all dropped.

#include "FuzzSupport.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUpEngine();
    fuzz::useScratchRoot();
    eng::SpriteFrameCache* cache = eng::SpriteFrameCache::getInstance();
    cache->addSpriteFramesWithFileContent(fuzz::text(data, size), "", "fuzz.plist");
    for (const std::string& name : cache->getSpriteFrameNamesOfFile("fuzz.plist")) {
        eng::Sprite::createWithSpriteFrameName(name);
    }
    cache->removeSpriteFrames();
    fuzz::drain();
    return 0;
}
