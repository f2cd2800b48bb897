#pragma once
// The sound table, "config/Sound.json": one Sound per row, in file order, owned by the list.
// Built once on the first getInstance() and kept for the run. Game thread only.

#include <string>
#include <vector>

#include "Core/ConfigRecord.h"
#include "Core/Singleton.h"
#include "engine/base/Ref.h"

// One row. Only SoundID, SceneID, IsMusic, AndroidFile and MusicFile are used.
class Sound {
public:
    explicit Sound(const ConfigRecord& record);

    int SoundID = 0;  // the sound's RES_SOUND_ID
    std::string SoundKey;
    std::string SoundName;
    int SceneID = 0;       // group for loading and unloading by scene
    int IsLoop = 0;        // kept; callers say whether an effect loops
    bool IsMusic = false;  // true above 0: background music
    std::string IosFile;
    std::string AndroidFile;  // folder prefix of the file
    std::string MusicFile;    // file name without extension; empty ("null" in the table): no file

    // AndroidFile + MusicFile + ".ogg"; "" for a sound without a file.
    std::string soundFile() const;
};

class SoundList : public jor::Singleton<SoundList, eng::Ref> {
public:
    ~SoundList() override;

    // The first row with that id, or null.
    Sound* getSoundByID(int id) const;
    // The rows of that scene group, in file order.
    std::vector<Sound*> getSoundListByScene(int scene) const;
    std::vector<Sound*> getAllSounds() const { return _sounds; }

private:
    friend class jor::Singleton<SoundList, eng::Ref>;
    SoundList();

    std::vector<Sound*> _sounds;
};
