#pragma once
// The animation table, "config/Ani.json": animation ids of the configuration (ArmatureID,
// TipsArmatureID and the like) turned into a node and its layout timeline, both loaded from
// the layout file the row names. Rows are kept by id; when ids repeat, the first row in file
// order wins. Built on the first getInstance() and kept for the run. Game thread only.

#include <map>
#include <string>

#include "Core/ConfigRecord.h"
#include "Core/Singleton.h"
#include "engine/base/Ref.h"

namespace eng {
class Armature;
class Node;
class Timeline;
}  // namespace eng

class Ani {
public:
    explicit Ani(const ConfigRecord& record);
    virtual ~Ani() = default;

    int ID = 0;
    std::string FilePath;  // layout file (".csb") holding the node and its timeline
    std::string FileName;  // armature name, for getAnimationArmature only
    std::string AniName;   // the timeline's animation to play; empty: none
};

class AniList : public jor::Singleton<AniList, eng::Ref> {
public:
    ~AniList() override;

    // A new (autoreleased) node built from the row's layout file; null for an unknown id or a
    // layout that cannot be read.
    eng::Node* getAnimationByID(int id);
    // A new (autoreleased) timeline of the row's layout at frame 0, paused; with play and a
    // named animation in the row, that animation plays (looping if asked). Run it on the node
    // getAnimationByID gave for the same id. Null for an unknown id.
    eng::Timeline* getActionTimeByID(int id, bool play, bool loop);
    // The row, or null.
    Ani* getAniByID(int id) const;
    // The row's AniName, or "".
    std::string getAnimationName(int id) const;
    // A new (autoreleased) armature named by the row's FileName, from the armature file the
    // row's FilePath names (loaded into the armature data on first use); null (logged) when it
    // cannot be made or the id is unknown.
    eng::Armature* getAnimationArmature(int id);

    size_t size() const { return _anis.size(); }

private:
    friend class jor::Singleton<AniList, eng::Ref>;
    AniList();

    std::map<int, Ani*> _anis;
};
