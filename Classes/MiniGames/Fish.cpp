#include "MiniGames/Fish.h"

#include <new>

#include "engine/2d/SpriteFrameCache.h"

Fish* Fish::create(const std::string& frameName, FISH_ID id) {
    // A missing frame would give an empty sprite that can never be caught; refuse it instead.
    if (!eng::SpriteFrameCache::getInstance()->hasSpriteFrame(frameName)) return nullptr;
    Fish* fish = new (std::nothrow) Fish();
    if (!fish) return nullptr;
    if (!fish->initWithSpriteFrameName(frameName)) {
        delete fish;
        return nullptr;
    }
    fish->setFishID(id);
    fish->autorelease();
    return fish;
}
