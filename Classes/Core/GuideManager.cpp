/*
 * Builds the guide prompts and steps from the config centre's records and answers lookups by
 * scanning the lists in order. A prompt is tied to its step by number, while the finished flag is
 * stored in UserDefault under the step's key, so changing a key in the config leaves flags saved
 * under the old one unread.
 */
#include "Core/GuideManager.h"

#include "Core/ConfigDataCenter.h"
#include "engine/base/UserDefault.h"

GuideManager::GuideManager() {
    ConfigDataCenter* config = ConfigDataCenter::getInstance();
    forEachConfigRecord(config->guide(), ConfigDataCenter::kGuidePath,
                        [this](const ConfigRecord& r) { _items.push_back(new GuideItem(r)); });
    forEachConfigRecord(config->guideStep(), ConfigDataCenter::kGuideStepPath,
                        [this](const ConfigRecord& r) { _steps.push_back(new GuideStep(r)); });
}

// The lists own their objects, so pointers returned by the lookups must not be used after this.
GuideManager::~GuideManager() {
    for (GuideItem* i : _items) delete i;
    for (GuideStep* s : _steps) delete s;
}

GuideStep* GuideManager::getGuideStepByID(int step) const {
    for (GuideStep* s : _steps)
        if (s->getItemID() == step) return s;
    return nullptr;
}

GuideStep* GuideManager::getGuideStepByKey(const std::string& key) const {
    for (GuideStep* s : _steps)
        if (s->getItemKey() == key) return s;
    return nullptr;
}

std::vector<GuideItem*> GuideManager::getGuideListByStepID(int step) const {
    std::vector<GuideItem*> out;
    for (GuideItem* i : _items)
        if (i->getItemClass() == step) out.push_back(i);
    return out;
}

bool GuideManager::isFinishGuideStep(int step) const {
    GuideStep* s = getGuideStepByID(step);
    // An unknown id stops at the null test, before the key is read.
    return s && eng::UserDefault::getInstance()->getBoolForKey(s->getItemKey(), false);
}

void GuideManager::finishGuideStep(int step) {
    GuideStep* s = getGuideStepByID(step);
    if (!s) return;
    eng::UserDefault* store = eng::UserDefault::getInstance();
    store->setBoolForKey(s->getItemKey(), true);
    store->flush();
}
