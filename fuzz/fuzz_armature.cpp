// An armature file: every armature it names built, and each of its movements played for a few
// steps.

#include "FuzzSupport.h"
#include "engine/armature/Armature.h"
#include "engine/platform/Json.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUpEngine();
    fuzz::useScratchRoot();
    fuzz::writeInput("fuzz_armature.json", data, size);
    eng::ArmatureDataManager* manager = eng::ArmatureDataManager::getInstance();
    manager->clear();
    if (!manager->addArmatureFileInfo("fuzz_armature.json")) return 0;
    // The names to build, read again from the input.
    rapidjson::Document doc;
    eng::json::parse(fuzz::text(data, size), doc, nullptr);
    const rapidjson::Value* list = eng::json::find(doc, "armatures");
    if (!list || !list->IsArray()) return 0;
    for (const auto& entry : list->GetArray()) {
        const rapidjson::Value* name = eng::json::find(entry, "name");
        if (!name || !name->IsString()) continue;
        eng::Armature* a = eng::Armature::create(std::string(name->GetString(), name->GetStringLength()));
        if (!a) continue;
        eng::ArmatureAnimation* anim = a->getAnimation();
        for (int i = 0; i < anim->getMovementCount() && i < 16; ++i) {
            anim->playWithIndex(i);
            for (int k = 0; k < 4; ++k) a->update(1.0f / 60);
            a->update(1000);
            anim->getCurrentFrameIndex();
        }
    }
    manager->clear();
    fuzz::drain();
    return 0;
}
