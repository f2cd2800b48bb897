/*
 * Loads the sound rows into owned Sound objects and finds them by id or scene with linear scans.
 * Pointers in a returned vector still belong to the list, so callers must not delete them.
 */
#include "Core/SoundList.h"

#include "Core/ConfigDataCenter.h"

Sound::Sound(const ConfigRecord& r) {
    SoundID = r.getInt("SoundID");
    SoundKey = r.getText("SoundKey");
    SoundName = r.getText("SoundName");
    SceneID = r.getInt("SceneID");
    IsLoop = r.getInt("IsLoop");
    IsMusic = r.getInt("IsMusic") > 0;
    IosFile = r.getText("IosFile");
    AndroidFile = r.getText("AndroidFile");
    MusicFile = r.getNullableText("MusicFile");
}

// A prefix "snd/" with the file "hit" gives "snd/hit.ogg"; no separator is added, so the prefix
// must bring its own slash.
std::string Sound::soundFile() const {
    if (MusicFile.empty()) return "";
    return AndroidFile + MusicFile + ".ogg";
}

SoundList::SoundList() {
    forEachConfigRecord(ConfigDataCenter::getInstance()->sound(), ConfigDataCenter::kSoundPath,
                        [this](const ConfigRecord& r) { _sounds.push_back(new Sound(r)); });
}

SoundList::~SoundList() {
    for (Sound* s : _sounds) delete s;
}

Sound* SoundList::getSoundByID(int id) const {
    for (Sound* s : _sounds)
        if (s->SoundID == id) return s;
    return nullptr;
}

std::vector<Sound*> SoundList::getSoundListByScene(int scene) const {
    std::vector<Sound*> out;
    for (Sound* s : _sounds)
        if (s->SceneID == scene) out.push_back(s);
    return out;
}
