/*
 * Tracks the current music, the started effects, the preloads and the volumes, and passes changes
 * on to an optional backend. A file has to be preloaded or pass the playable check before it
 * starts; then the state is updated, the backend is told and the event goes into a bounded
 * history. Without a backend the state and history develop in the same way, so callers see no
 * difference. Backend calls take resolved paths, while the state and history hold the file names
 * as the caller gave them.
 */
#include "engine/audio/AudioEngine.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "engine/platform/FileUtils.h"

namespace eng {

namespace {
constexpr const char* kLogTag = "Audio";
float clamp01(float v) { return v < 0.f ? 0.f : (v > 1.f ? 1.f : v); }
}  // namespace

AudioEngine* AudioEngine::getInstance() {
    static AudioEngine instance;
    return &instance;
}

void AudioEngine::record(const char* what, const std::string& file, unsigned handle, bool loop) {
    ENG_TRACE("audio", "%s %s", what, Trace::quoted(file).c_str());
    // Bounded so a long host run does not grow it without end.
    if (_history.size() >= kMaxHistory) _history.erase(_history.begin(), _history.begin() + kMaxHistory / 2);
    // A full history has just lost its oldest half in one go, so the cost of shifting entries is
    // not paid on every call. With a limit of 100, the entry added then is the 51st.
    _history.push_back({what, file, handle, loop});
}

// Only success is remembered. A file that was missing or empty is checked again at the next
// request and can play once it is there.
bool AudioEngine::playable(const std::string& file, const char* kind) {
    if (_playable.count(file)) return true;
    FileUtils* fu = FileUtils::getInstance();
    std::string path = fu->fullPathForFilename(file);
    if (path.empty()) {
        ENG_LOGW(kLogTag, "%s \"%s\" not found; nothing plays", kind, file.c_str());
        return false;
    }
    // The stand-in has nothing to decode; an empty file is the one broken case it can see.
    if (fu->getDataFromFile(file).empty()) {
        ENG_LOGW(kLogTag, "%s \"%s\" is empty; nothing plays", kind, file.c_str());
        return false;
    }
    _playable.insert(file);
    return true;
}

void AudioEngine::preload(std::map<std::string, std::string>& into, const std::string& file, const char* kind,
                          const char* what) {
    if (into.count(file)) return;
    if (!playable(file, kind)) {
        record("missing", file);
        return;
    }
    // Stores the resolved path and binds to the stored string, so the backend gets exactly what
    // pathOf() will return later.
    const std::string& path = into[file] = FileUtils::getInstance()->fullPathForFilename(file);
    if (_backend) {
        // The address of the map passed in tells music from effects.
        if (&into == &_preloadedMusic) _backend->preloadMusic(path);
        else _backend->preloadEffect(path);
    }
    record(what, file);
}

// A path fixed at preload comes before a new search, so play and unload name the same path the
// backend was given at preload. A file preloaded as both is found among the music first.
std::string AudioEngine::pathOf(const std::string& file) const {
    for (const auto* preloaded : {&_preloadedMusic, &_preloadedEffects}) {
        auto it = preloaded->find(file);
        if (it != preloaded->end()) return it->second;
    }
    return FileUtils::getInstance()->fullPathForFilename(file);
}

// Takes ownership; null goes back to recording only. A new backend is given the two volumes, but
// not the preloads or sounds that came before it.
void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
    _backend = std::move(backend);
    if (!_backend) return;
    _backend->setMusicVolume(_musicVolume);
    _backend->setEffectsVolume(_effectsVolume);
}

void AudioEngine::preloadBackgroundMusic(const std::string& file) {
    preload(_preloadedMusic, file, "music", "preloadMusic");
}

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    // A failed check returns before any state changes, so music that is already playing goes on.
    if (!_preloadedMusic.count(file) && !playable(file, "music")) {
        record("missing", file, 0, loop);
        return;
    }
    // Replaces the current track directly: no stopMusic is sent or recorded for the old one.
    _music = file;
    _musicPlaying = true;
    _musicPaused = false;
    _musicLoop = loop;
    if (_backend) _backend->playMusic(pathOf(file), loop);
    record("playMusic", file, 0, loop);
}

void AudioEngine::stopBackgroundMusic(bool releaseData) {
    // A copy, because _music is cleared before the name is recorded at the end.
    const std::string file = _music;
    if (_backend && _musicPlaying) _backend->stopMusic();
    if (releaseData) {
        // Has to come before the erase below, since pathOf() looks up the preloaded path. Dropping
        // the name from _playable as well makes the next play check the file again.
        if (_backend && !file.empty()) _backend->unloadMusic(pathOf(file));
        _preloadedMusic.erase(file);
        _playable.erase(file);
    }
    if (!_musicPlaying) return;
    _musicPlaying = false;
    _musicPaused = false;
    _music.clear();
    _musicLoop = false;
    record("stopMusic", file);
}

bool AudioEngine::isBackgroundMusicPlaying() const { return _musicPlaying; }

void AudioEngine::pauseBackgroundMusic() {
    // Repeated pauses stop here, so the backend and the history see one pauseMusic for each real
    // change.
    if (!_musicPlaying || _musicPaused) return;
    _musicPaused = true;
    if (_backend) _backend->pauseMusic();
    record("pauseMusic", _music);
}

void AudioEngine::resumeBackgroundMusic() {
    if (!_musicPlaying || !_musicPaused) return;
    _musicPaused = false;
    if (_backend) _backend->resumeMusic();
    record("resumeMusic", _music);
}

float AudioEngine::getBackgroundMusicVolume() const { return _musicVolume; }

void AudioEngine::setBackgroundMusicVolume(float volume) {
    _musicVolume = clamp01(volume);
    if (_backend) _backend->setMusicVolume(_musicVolume);
}

void AudioEngine::preloadEffect(const std::string& file) {
    preload(_preloadedEffects, file, "effect", "preloadEffect");
}

unsigned AudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    if (!_preloadedEffects.count(file) && !playable(file, "effect")) {
        record("missing", file, 0, loop);
        return 0;
    }
    unsigned handle = _nextHandle++;
    // 0 is what a failed play returns, so the counter skips it when it wraps: with 32 bits,
    // 4294967295 is followed by 1.
    if (_nextHandle == 0) _nextHandle = 1;
    _effects.push_back({handle, file, loop, pitch, pan, gain});
    if (_backend) _backend->playEffect(handle, pathOf(file), loop, pitch, pan, gain);
    record("playEffect", file, handle, loop);
    return handle;
}

void AudioEngine::stopEffect(unsigned handle) {
    auto it =
        std::find_if(_effects.begin(), _effects.end(), [&](const PlayingEffect& e) { return e.handle == handle; });
    if (it == _effects.end()) return;
    if (_backend) _backend->stopEffect(handle);
    // The entry is still needed for its file and loop flag, so it is erased only after this.
    record("stopEffect", it->file, handle, it->loop);
    _effects.erase(it);
}

void AudioEngine::stopAllEffects() {
    _effects.clear();
    if (_backend) _backend->stopAllEffects();
    record("stopAllEffects", "");
}

void AudioEngine::pauseEffect(unsigned handle) {
    for (PlayingEffect& e : _effects) {
        // An effect already paused is passed over, so a second pause is neither sent nor recorded.
        if (e.handle != handle || e.paused) continue;
        e.paused = true;
        if (_backend) _backend->pauseEffect(handle);
        record("pauseEffect", e.file, handle, e.loop);
    }
}

void AudioEngine::resumeEffect(unsigned handle) {
    for (PlayingEffect& e : _effects) {
        if (e.handle != handle || !e.paused) continue;
        e.paused = false;
        if (_backend) _backend->resumeEffect(handle);
        record("resumeEffect", e.file, handle, e.loop);
    }
}

void AudioEngine::pauseAllEffects() {
    // Marks every entry, so that resumeEffect() can afterwards wake a single one; it ignores
    // effects that are not marked paused.
    for (PlayingEffect& e : _effects) e.paused = true;
    if (_backend) _backend->pauseAllEffects();
    record("pauseAllEffects", "");
}

void AudioEngine::resumeAllEffects() {
    // Effects that were paused one by one are resumed as well.
    for (PlayingEffect& e : _effects) e.paused = false;
    if (_backend) _backend->resumeAllEffects();
    record("resumeAllEffects", "");
}

void AudioEngine::unloadEffect(const std::string& file) {
    // Removes every running instance of the file, however many handles it has.
    _effects.erase(
        std::remove_if(_effects.begin(), _effects.end(), [&](const PlayingEffect& e) { return e.file == file; }),
        _effects.end());
    // The backend hears only of files that were preloaded or accepted for playing. The path is
    // resolved before the erases below, while the preloaded one can still be found.
    if (_backend && (_preloadedEffects.count(file) || _playable.count(file))) _backend->unloadEffect(pathOf(file));
    _preloadedEffects.erase(file);
    _playable.erase(file);
    record("unloadEffect", file);
}

float AudioEngine::getEffectsVolume() const { return _effectsVolume; }

void AudioEngine::setEffectsVolume(float volume) {
    _effectsVolume = clamp01(volume);
    if (_backend) _backend->setEffectsVolume(_effectsVolume);
}

// Paused music still counts as current.
std::string AudioEngine::currentMusic() const { return _musicPlaying ? _music : std::string(); }

// One name for each started effect, in starting order, paused ones included; a file started twice
// appears twice.
std::vector<std::string> AudioEngine::playingEffects() const {
    std::vector<std::string> files;
    files.reserve(_effects.size());
    for (const auto& e : _effects) files.push_back(e.file);
    return files;
}

bool AudioEngine::isPreloaded(const std::string& file) const {
    return _preloadedMusic.count(file) || _preloadedEffects.count(file);
}

// The backend stays attached and gets the default volumes, matching the fields below. _nextHandle
// is left alone, so a handle from before the reset does not match the next effects started.
void AudioEngine::reset() {
    if (_backend) {
        _backend->stopMusic();
        _backend->stopAllEffects();
        _backend->setMusicVolume(1.0f);
        _backend->setEffectsVolume(1.0f);
    }
    _music.clear();
    _musicPlaying = false;
    _musicPaused = false;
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
