/*
 * Holds the atlas table in memory and drives the sprite-frame cache from it, by row id or by
 * scene. Loading goes through load(); removing a scene drops its frames and may then request a
 * texture purge. The purge is identified in the director's scheduler by kClearKey and this object,
 * so the pending check, the scheduling and the destructor must use the same pair.
 */
#include "Core/ResourceManager.h"

#include "Core/ConfigDataCenter.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/2d/TextureCache.h"
#include "engine/base/Director.h"
#include "engine/base/Scheduler.h"

Resource::Resource(const ConfigRecord& r) {
    ID = r.getInt("ID");
    Name = r.getText("Name");
    Dir = r.getText("Dir");
    File = r.getNullableText("File");
    Scene = r.getInt("Scene");
}

ResourceManager::ResourceManager() {
    forEachConfigRecord(ConfigDataCenter::getInstance()->gather(), ConfigDataCenter::kGatherPath,
                        [this](const ConfigRecord& r) { _resources.push_back(new Resource(r)); });
}

ResourceManager::~ResourceManager() {
    // The scheduler entry is keyed by this pointer, so it is cancelled before the object goes
    // away.
    eng::Director::getInstance()->getScheduler()->unschedule(kClearKey, this);
    for (Resource* r : _resources) delete r;
}

void ResourceManager::delayClearMemory() {
    eng::Scheduler* scheduler = eng::Director::getInstance()->getScheduler();
    // Several screens going in one frame share one pass over the cache.
    if (scheduler->isScheduled(kClearKey, this)) return;
    scheduler->schedule([](float) { eng::TextureCache::getInstance()->removeUnusedTextures(); }, this, 0.f, 0,
                        kClearDelay, false, kClearKey);
}

bool ResourceManager::isClearPending() const {
    // The cast only supplies the pointer used as the scheduler's key; a const query has to name
    // the same target as delayClearMemory().
    return eng::Director::getInstance()->getScheduler()->isScheduled(kClearKey, const_cast<ResourceManager*>(this));
}

Resource* ResourceManager::getResourceByResourceID(int id) const {
    for (Resource* r : _resources)
        if (r->ID == id) return r;
    return nullptr;
}

std::vector<Resource*> ResourceManager::getResourceListByScene(int scene) const {
    std::vector<Resource*> out;
    for (Resource* r : _resources)
        if (r->Scene == scene) out.push_back(r);
    return out;
}

// Null is accepted so that an unknown id from the lookup loads nothing. A row without an atlas is
// skipped, or the cache would be asked for a file named just ".plist".
void ResourceManager::load(const Resource* resource) {
    if (resource && !resource->File.empty())
        eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(resource->File + ".plist");
}

void ResourceManager::loadResourceByResourceID(int id) { load(getResourceByResourceID(id)); }

void ResourceManager::loadResourceByScene(int scene) {
    for (Resource* r : getResourceListByScene(scene)) load(r);
}

void ResourceManager::removeResourceByScene(int scene, bool clear) {
    for (Resource* r : getResourceListByScene(scene))
        if (!r->File.empty()) eng::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(r->File + ".plist");
    // Cached frames hold their textures, so the purge can drop these atlases only once the frames
    // are gone.
    if (clear) delayClearMemory();
}
