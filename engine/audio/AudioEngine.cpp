#include "engine/audio/AudioEngine.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "engine/platform/FileUtils.h"

namespace eng {

namespace {
const char* kTag = "Audio";
float clamp01(float v) { return v < 0.f ? 0.f : (v > 1.f ? 1.f : v); }
}  // namespace

AudioEngine* AudioEngine::getInstance() {
    static AudioEngine instance;
    return &instance;
}

void AudioEngine::record(const char* what, const std::string& file, unsigned handle, bool loop) {
    ENG_TRACE("audio", "%s %s", what, Trace::quoted(file).c_str());
    // Bounded so a long host run does not grow it without end.
    if (_history.size() >= kMaxHistory)
        _history.erase(_history.begin(), _history.begin() + kMaxHistory / 2);
    _history.push_back({what, file, handle, loop});
}

bool AudioEngine::playable(const std::string& file, const char* kind) {
    if (_playable.count(file)) return true;
    FileUtils* fu = FileUtils::getInstance();
    std::string path = fu->fullPathForFilename(file);
    if (path.empty()) {
        ENG_LOGW(kTag, "%s \"%s\" not found; nothing plays", kind, file.c_str());
        return false;
    }
    // The stand-in has nothing to decode; an empty file is the one broken case it can see.
    if (fu->getDataFromFile(file).empty()) {
        ENG_LOGW(kTag, "%s \"%s\" is empty; nothing plays", kind, file.c_str());
        return false;
    }
    _playable.insert(file);
    return true;
}

void AudioEngine::preload(std::map<std::string, std::string>& into, const std::string& file,
                          const char* kind, const char* what) {
    if (into.count(file)) return;
    if (!playable(file, kind)) {
        record("missing", file);
        return;
    }
    into[file] = FileUtils::getInstance()->fullPathForFilename(file);
    record(what, file);
}

void AudioEngine::preloadBackgroundMusic(const std::string& file) {
    preload(_preloadedMusic, file, "music", "preloadMusic");
}

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    if (!_preloadedMusic.count(file) && !playable(file, "music")) {
        record("missing", file, 0, loop);
        return;
    }
    _music = file;
    _musicPlaying = true;
    _musicLoop = loop;
    record("playMusic", file, 0, loop);
}

void AudioEngine::stopBackgroundMusic(bool releaseData) {
    const std::string file = _music;
    if (releaseData) {
        _preloadedMusic.erase(file);
        _playable.erase(file);
    }
    if (!_musicPlaying) return;
    _musicPlaying = false;
    _music.clear();
    _musicLoop = false;
    record("stopMusic", file);
}

bool AudioEngine::isBackgroundMusicPlaying() const { return _musicPlaying; }

float AudioEngine::getBackgroundMusicVolume() const { return _musicVolume; }

void AudioEngine::setBackgroundMusicVolume(float volume) { _musicVolume = clamp01(volume); }

void AudioEngine::preloadEffect(const std::string& file) {
    preload(_preloadedEffects, file, "effect", "preloadEffect");
}

unsigned AudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan,
                                 float gain) {
    if (!_preloadedEffects.count(file) && !playable(file, "effect")) {
        record("missing", file, 0, loop);
        return 0;
    }
    unsigned handle = _nextHandle++;
    if (_nextHandle == 0) _nextHandle = 1;
    _effects.push_back({handle, file, loop, pitch, pan, gain});
    record("playEffect", file, handle, loop);
    return handle;
}

void AudioEngine::stopEffect(unsigned handle) {
    auto it = std::find_if(_effects.begin(), _effects.end(),
                           [&](const PlayingEffect& e) { return e.handle == handle; });
    if (it == _effects.end()) return;
    record("stopEffect", it->file, handle, it->loop);
    _effects.erase(it);
}

void AudioEngine::stopAllEffects() {
    _effects.clear();
    record("stopAllEffects", "");
}

void AudioEngine::unloadEffect(const std::string& file) {
    _effects.erase(std::remove_if(_effects.begin(), _effects.end(),
                                  [&](const PlayingEffect& e) { return e.file == file; }),
                   _effects.end());
    _preloadedEffects.erase(file);
    _playable.erase(file);
    record("unloadEffect", file);
}

float AudioEngine::getEffectsVolume() const { return _effectsVolume; }

void AudioEngine::setEffectsVolume(float volume) { _effectsVolume = clamp01(volume); }

std::string AudioEngine::currentMusic() const { return _musicPlaying ? _music : std::string(); }

std::vector<std::string> AudioEngine::playingEffects() const {
    std::vector<std::string> files;
    files.reserve(_effects.size());
    for (const auto& e : _effects) files.push_back(e.file);
    return files;
}

bool AudioEngine::isPreloaded(const std::string& file) const {
    return _preloadedMusic.count(file) || _preloadedEffects.count(file);
}

void AudioEngine::reset() {
    _music.clear();
    _musicPlaying = false;
    _musicLoop = false;
    _musicVolume = 1.0f;
    _effectsVolume = 1.0f;
    _effects.clear();
    _preloadedMusic.clear();
    _preloadedEffects.clear();
    _playable.clear();
    _history.clear();
}

}  // namespace eng
