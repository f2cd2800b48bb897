/*
 * Plays music and effects by table id, gated by an on/off flag that is loaded at construction and
 * saved on change. One remembered effect, held as id, handle and loop flag, lets a loop resume
 * when sound returns, while _loopingEffects keeps loop handles by id for the stop calls. A
 * remembered handle of 0 means there is nothing to stop or resume.
 */
#include "Core/SoundManage.h"

#include "Core/SaveManage.h"
#include "Core/SoundList.h"
#include "engine/audio/AudioEngine.h"

namespace {
eng::AudioEngine* audio() { return eng::AudioEngine::getInstance(); }
}  // namespace

SoundManage::SoundManage() {
    _soundOn = SaveManage::getInstance()->getBoolSave(SAVE_ID_BOOL_IS_SOUND_ON, true);
    // Builds the sound table now, so the first play finds it ready.
    SoundList::getInstance();
}

void SoundManage::setSoundOn(bool on) {
    // Switching on while on used to stop the music with nothing to restart it.
    if (on == _soundOn) return;
    // Set before the branches, because playSound() below checks this flag and would only record
    // the request while it is false.
    _soundOn = on;
    if (!on) {
        if (audio()->isBackgroundMusicPlaying()) audio()->stopBackgroundMusic(false);
        // The handle value is kept after the stop, since switching on tests it to decide whether
        // the loop restarts.
        if (_rememberedHandle != 0) audio()->stopEffect(_rememberedHandle);
        // Every looping effect, not only the remembered one, must fall silent.
        audio()->stopAllEffects();
    } else {
        // The track is chosen from _defaultScene, not from the last playMusic() id, which is not
        // recorded.
        Sound* music = SoundList::getInstance()->getSoundByID(_defaultScene != 0 ? RES_SOUND_ID_MUSIC_HUB
                                                                                 : RES_SOUND_ID_MUSIC_HOME);
        if (music && !music->soundFile().empty()) audio()->playBackgroundMusic(music->soundFile(), true);
        if (_rememberedHandle != 0 && _rememberedLoop) playSound(_rememberedID, true, true);
    }
    SaveManage::getInstance()->setBoolSave(SAVE_ID_BOOL_IS_SOUND_ON, on);
}

void SoundManage::playMusic(int id) {
    if (!_soundOn) return;
    Sound* sound = SoundList::getInstance()->getSoundByID(id);
    if (!sound || sound->soundFile().empty()) return;
    audio()->playBackgroundMusic(sound->soundFile(), true);
}

void SoundManage::stopMusic() { audio()->stopBackgroundMusic(false); }

void SoundManage::playSound(int id, bool remember, bool loop) {
    if (!_soundOn) {
        if (remember) {
            _rememberedLoop = loop;
            _rememberedID = id;
        }
        return;
    }
    Sound* sound = SoundList::getInstance()->getSoundByID(id);
    if (!sound) return;
    // Stays 0 for a row without a file; if remembered, that 0 replaces the earlier handle, so
    // switching on later resumes nothing.
    unsigned handle = 0;
    if (!sound->soundFile().empty()) handle = audio()->playEffect(sound->soundFile(), loop, 1.0f, 0.0f, 1.0f);
    if (remember) {
        _rememberedHandle = handle;
        _rememberedLoop = loop;
        _rememberedID = id;
        if (loop) _loopingEffects.emplace(id, handle);  // the first handle for an id stays
    }
}

void SoundManage::stopSound() {
    if (_soundOn && _rememberedHandle != 0) audio()->stopEffect(_rememberedHandle);
    // Forget it with sound off too: a tool let go while sound was off must not loop again
    // when sound comes back.
    _rememberedHandle = 0;
    audio()->stopAllEffects();
}

void SoundManage::stopSound(int id) {
    if (_soundOn) {
        auto it = _loopingEffects.find(id);
        if (it != _loopingEffects.end()) {
            audio()->stopEffect(it->second);
            // Erasing lets the next loop of this id record its own handle, since emplace() keeps
            // an existing entry.
            _loopingEffects.erase(it);
        }
    }
    audio()->stopAllEffects();
}

void SoundManage::stopAllSound() {
    for (const auto& entry : _loopingEffects) audio()->stopEffect(entry.second);
    _loopingEffects.clear();
    audio()->stopAllEffects();
}

// Volumes live in the audio engine; changing them here neither saves them nor touches _soundOn.
float SoundManage::getBackgroundMusicVolume() const { return audio()->getBackgroundMusicVolume(); }
void SoundManage::setBackgroundMusicVolume(float volume) { audio()->setBackgroundMusicVolume(volume); }
float SoundManage::getEffectsVolume() const { return audio()->getEffectsVolume(); }
void SoundManage::setEffectsVolume(float volume) { audio()->setEffectsVolume(volume); }

void SoundManage::preLoadByScene(int scene) {
    for (Sound* sound : SoundList::getInstance()->getSoundListByScene(scene)) {
        const std::string file = sound->soundFile();
        if (file.empty()) continue;
        if (sound->IsMusic) audio()->preloadBackgroundMusic(file);
        else audio()->preloadEffect(file);
    }
}

void SoundManage::unLoadByScene(int scene) {
    for (Sound* sound : SoundList::getInstance()->getSoundListByScene(scene)) {
        const std::string file = sound->soundFile();
        // Only effects are released here; music preloaded for the scene is left alone.
        if (!sound->IsMusic && !file.empty()) audio()->unloadEffect(file);
    }
}
