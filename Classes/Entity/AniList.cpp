/*
 * Turns configured animation ids into engine objects. The constructor reads the table's rows into
 * Ani records that the map owns, and each factory method finds the row by id before passing its
 * FilePath to the matching loader. Lookups use find and so add no entries. Node and timeline come
 * from separate calls, so the caller has to bring the two together.
 */
#include "Entity/AniList.h"

#include "Core/ConfigDataCenter.h"
#include "engine/2d/Node.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/Log.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/Timeline.h"

namespace {
const char* const kLogTag = "AniList";
}  // namespace

Ani::Ani(const ConfigRecord& r) {
    ID = r.getInt("ID");
    FilePath = r.getText("FilePath");
    FileName = r.getText("FileName");
    AniName = r.getText("AniName");
}

AniList::AniList() {
    forEachConfigRecord(ConfigDataCenter::getInstance()->animation(), ConfigDataCenter::kAnimationPath,
                        [this](const ConfigRecord& r) {
                            Ani* ani = new Ani(r);
                            if (!_anis.emplace(ani->ID, ani).second) delete ani;  // the first row stays
                        });
}

// The map holds raw owning pointers, so an Ani obtained from getAniByID is invalid once the list
// is destroyed.
AniList::~AniList() {
    for (auto& entry : _anis) delete entry.second;
}

Ani* AniList::getAniByID(int id) const {
    auto it = _anis.find(id);
    return it == _anis.end() ? nullptr : it->second;
}

std::string AniList::getAnimationName(int id) const {
    Ani* ani = getAniByID(id);
    return ani ? ani->AniName : std::string();
}

eng::Node* AniList::getAnimationByID(int id) {
    Ani* ani = getAniByID(id);
    if (!ani) return nullptr;
    return eng::LayoutReader::createNode(ani->FilePath);
}

eng::Timeline* AniList::getActionTimeByID(int id, bool play, bool loop) {
    Ani* ani = getAniByID(id);
    if (!ani) return nullptr;
    eng::Timeline* timeline = eng::LayoutReader::createTimeline(ani->FilePath);
    if (!timeline) return nullptr;
    // Resting on frame 0 first gives a timeline that is not played, or whose row names no
    // animation, a defined still pose.
    timeline->gotoFrameAndPause(0);
    if (play && !ani->AniName.empty()) timeline->play(ani->AniName, loop);
    return timeline;
}

eng::Armature* AniList::getAnimationArmature(int id) {
    Ani* ani = getAniByID(id);
    if (!ani) {
        ENG_LOGE(kLogTag, "ani is NULL");
        return nullptr;
    }
    // The file's data is registered before create, which looks the armature up by name among the
    // loaded data.
    eng::ArmatureDataManager::getInstance()->addArmatureFileInfo(ani->FilePath);
    eng::Armature* armature = eng::Armature::create(ani->FileName);
    if (!armature)
        ENG_LOGE(kLogTag, "%s function:%s line:%d", "Classes\\Entity\\Animation", "getAnimationArmature", 123);
    return armature;
}
