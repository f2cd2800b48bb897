/*
 * Plays the engine's music and effects through SDL_mixer. Files are decoded on first use or
 * preload and kept by path, failures included, until they are unloaded. Each effect is known to
 * the engine by a handle; _channels maps mixer channels to handles, and calls about one effect
 * look up its channel there first. Whatever frees a sound stops it first, since the mixer plays
 * straight from that memory.
 */
#include "WindowAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

namespace host {

namespace {
const char* const kLogTag = "sound";
// As many effects can sound at once; a further one is dropped.
constexpr int kChannels = 32;
// Maps 0..1 to the mixer's 0..128, so 0.5 gives 64; values outside are clamped.
int mixVolume(float v) { return (int)std::lround(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME); }
}  // namespace

std::unique_ptr<WindowAudio> WindowAudio::open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        ENG_LOGW(kLogTag, "no audio (%s); the game plays silent", SDL_GetError());
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        ENG_LOGW(kLogTag, "no audio device (%s); the game plays silent", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<WindowAudio> audio(new WindowAudio());
    // Sized by what the mixer really gave, so an index here is a mixer channel number.
    audio->_channels.resize(Mix_AllocateChannels(kChannels));
    ENG_LOGI(kLogTag, "playing through SDL_mixer on the '%s' audio driver", SDL_GetCurrentAudioDriver());
    return audio;
}

WindowAudio::~WindowAudio() {
    // Everything is silenced, then freed, and only then is the mixer closed: the chunks and music
    // must go while it is still open.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& m : _music)
        if (m.second) Mix_FreeMusic(m.second);
    for (auto& c : _chunks)
        if (c.second) Mix_FreeChunk(c.second);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    ENG_LOGI(kLogTag, "closed: %d sounds decoded, %d could not be, %d played", _decoded, _failed, _plays);
}

// The decoded file from `cache`, loaded on first use; a file that cannot be decoded is
// logged once and stays null.
template <class T, class Load>
T* WindowAudio::cached(std::map<std::string, T*>& cache, const std::string& path, const char* kind, Load load) {
    auto it = cache.find(path);
    if (it != cache.end()) return it->second;
    T* decoded = load(path.c_str());
    if (decoded) ++_decoded;
    else {
        ++_failed;
        ENG_LOGW(kLogTag, "%s '%s' cannot be decoded (%s); it plays silent", kind, path.c_str(), Mix_GetError());
    }
    // A null is stored too, so a bad file is not tried again on each play. Unloading it removes
    // the entry, and the next use tries afresh.
    return cache[path] = decoded;
}

Mix_Music* WindowAudio::music(const std::string& path) {
    return cached(_music, path, "music", [](const char* p) { return Mix_LoadMUS(p); });
}

Mix_Chunk* WindowAudio::chunk(const std::string& path) {
    return cached(_chunks, path, "effect", [](const char* p) { return Mix_LoadWAV(p); });
}

void WindowAudio::preloadMusic(const std::string& path) { music(path); }

void WindowAudio::playMusic(const std::string& path, bool loop) {
    // Before the lookup, so music that cannot be decoded leaves silence and not the previous tune.
    Mix_HaltMusic();
    _playingMusic = music(path);
    if (!_playingMusic) return;
    // Music counts plays, so 1 is once, while the effects' channels count repeats, so 0 is once
    // there. In both, -1 loops without end.
    if (Mix_PlayMusic(_playingMusic, loop ? -1 : 1) != 0) {
        ENG_LOGW(kLogTag, "music '%s' cannot start (%s)", path.c_str(), Mix_GetError());
        _playingMusic = nullptr;
        return;
    }
    ++_plays;
}

void WindowAudio::stopMusic() {
    Mix_HaltMusic();
    _playingMusic = nullptr;
}

void WindowAudio::pauseMusic() { Mix_PauseMusic(); }

void WindowAudio::resumeMusic() { Mix_ResumeMusic(); }

void WindowAudio::unloadMusic(const std::string& path) {
    auto it = _music.find(path);
    if (it == _music.end()) return;
    if (it->second) {
        // Also clears _playingMusic, which would otherwise point to freed music. A tune that ended
        // by itself is still held there, and stopping it again does no harm.
        if (it->second == _playingMusic) stopMusic();
        Mix_FreeMusic(it->second);
    }
    _music.erase(it);
}

void WindowAudio::setMusicVolume(float volume) { Mix_VolumeMusic(mixVolume(volume)); }

void WindowAudio::preloadEffect(const std::string& path) { chunk(path); }

// The unnamed float is the pitch, which is ignored.
void WindowAudio::playEffect(unsigned handle, const std::string& path, bool loop, float, float pan, float gain) {
    Mix_Chunk* c = chunk(path);
    if (!c) return;
    // -1 takes the first free channel; with none free the result is -1 and the effect is skipped.
    const int channel = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    if (channel < 0 || channel >= (int)_channels.size()) {
        ENG_LOGD(kLogTag, "no free channel for '%s'", path.c_str());
        return;
    }
    ++_plays;
    // Replaces the record of the effect that last used this channel, so its old handle no longer
    // finds anything.
    _channels[channel] = Channel{handle, gain};
    // A mixer channel keeps its volume from one sound to the next, so it is set for each play.
    applyVolume(channel);
    const float p = std::clamp(pan, -1.f, 1.f);
    // The side panned away from is turned down and the other stays full: pan 0.5 gives left 128,
    // right 255; pan -1 gives left 255, right 0.
    Mix_SetPanning(channel, (Uint8)std::lround(255 * std::min(1.f, 1 - p)),
                   (Uint8)std::lround(255 * std::min(1.f, 1 + p)));
}

// A paused channel still counts as playing for the mixer, so resumeEffect can find it.
int WindowAudio::channelOf(unsigned handle) const {
    // A channel that finished may have been taken by a newer effect: it is that one's now.
    for (size_t i = 0; i < _channels.size(); ++i)
        if (_channels[i].handle == handle && Mix_Playing((int)i)) return (int)i;
    return -1;
}

// Effects volume 0.5 and gain 0.5 give 0.25 of 128, so 32.
void WindowAudio::applyVolume(int channel) { Mix_Volume(channel, mixVolume(_effectsVolume * _channels[channel].gain)); }

void WindowAudio::stopEffect(unsigned handle) {
    const int c = channelOf(handle);
    if (c < 0) return;
    Mix_HaltChannel(c);
    // 0 marks a channel with no effect.
    _channels[c].handle = 0;
}

void WindowAudio::pauseEffect(unsigned handle) {
    const int c = channelOf(handle);
    if (c >= 0) Mix_Pause(c);
}

void WindowAudio::resumeEffect(unsigned handle) {
    const int c = channelOf(handle);
    if (c >= 0) Mix_Resume(c);
}

void WindowAudio::stopAllEffects() {
    Mix_HaltChannel(-1);
    for (Channel& c : _channels) c.handle = 0;
}

void WindowAudio::pauseAllEffects() { Mix_Pause(-1); }

void WindowAudio::resumeAllEffects() { Mix_Resume(-1); }

void WindowAudio::unloadEffect(const std::string& path) {
    auto it = _chunks.find(path);
    if (it == _chunks.end()) return;
    if (it->second) {
        // The mixer must not be left playing memory that is freed.
        for (size_t i = 0; i < _channels.size(); ++i) {
            // The same chunk may be on several channels, so all are checked. One that has finished
            // may still name it, and halting that does nothing.
            if (Mix_GetChunk((int)i) == it->second) {
                Mix_HaltChannel((int)i);
                _channels[i].handle = 0;
            }
        }
        Mix_FreeChunk(it->second);
    }
    _chunks.erase(it);
}

void WindowAudio::setEffectsVolume(float volume) {
    _effectsVolume = volume;
    // Sounding effects change at once, each keeping its own gain.
    for (size_t i = 0; i < _channels.size(); ++i) applyVolume((int)i);
}

}  // namespace host
