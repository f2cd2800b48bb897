#pragma once
// The engine's audio player. It keeps what plays and records it for tests; a backend, when
// one is set (AudioBackend.h: the window host's), makes it heard. Without one nothing is heard.
//
// Files are found through FileUtils. An empty or missing file plays nothing: playEffect
// returns 0, the music stays as it was, and a Warn line names the file.
// The state kept here knows no durations: music played once and effects played once stay
// "playing" until they are stopped (stopBackgroundMusic, stopEffect, stopAllEffects,
// unloadEffect) or replaced (a new playBackgroundMusic), even when a backend has finished
// them. Pausing keeps a sound playing (paused); stopping or replacing it ends the pause.
// Volumes are clamped to [0, 1]. Game thread only.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace eng {

class AudioEngine {
public:
    static AudioEngine* getInstance();

    void preloadBackgroundMusic(const std::string& file);
    // Replaces the current music.
    void playBackgroundMusic(const std::string& file, bool loop = false);
    // With releaseData the music's preload is dropped as well.
    void stopBackgroundMusic(bool releaseData = false);
    bool isBackgroundMusicPlaying() const;
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    bool isBackgroundMusicPaused() const { return _musicPlaying && _musicPaused; }
    float getBackgroundMusicVolume() const;
    void setBackgroundMusicVolume(float volume);

    void preloadEffect(const std::string& file);
    // A handle for stopEffect, 0 when nothing plays. Handles are never reused.
    unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                        float gain = 1.0f);
    void stopEffect(unsigned handle);
    void stopAllEffects();
    void pauseEffect(unsigned handle);
    void resumeEffect(unsigned handle);
    void pauseAllEffects();
    void resumeAllEffects();
    // Stops the file's playing effects and drops its preload.
    void unloadEffect(const std::string& file);
    float getEffectsVolume() const;
    void setEffectsVolume(float volume);

    // ---- recording, for tests ----
    // The playing music's file as the caller named it, "" when none.
    std::string currentMusic() const;
    bool isMusicLooping() const { return _musicLoop; }
    // Files of the playing effects, oldest first.
    std::vector<std::string> playingEffects() const;
    struct PlayingEffect {
        unsigned handle;
        std::string file;
        bool loop;
        float pitch, pan, gain;
        bool paused = false;
    };
    const std::vector<PlayingEffect>& playingEffectDetails() const { return _effects; }
    bool isPreloaded(const std::string& file) const;

    // what: "preloadMusic", "playMusic", "stopMusic", "pauseMusic", "resumeMusic",
    // "preloadEffect", "playEffect", "stopEffect", "stopAllEffects", "pauseEffect",
    // "resumeEffect", "pauseAllEffects", "resumeAllEffects", "unloadEffect", and "missing" for
    // a file that could not play (handle 0). The history keeps the latest kMaxHistory events.
    struct Event {
        std::string what, file;
        unsigned handle;
        bool loop;
    };
    const std::vector<Event>& history() const { return _history; }
    static constexpr size_t kMaxHistory = 4096;

    // Tests: stop everything, forget preloads and history, volumes back to 1. The backend stays.
    void reset();

    // The backend that plays from now on (null: none). What already plays is not handed over:
    // set it before the game starts.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend* getBackend() const { return _backend.get(); }

private:
    AudioEngine() = default;
    // True when the file exists and is not empty; logs otherwise.
    bool playable(const std::string& file, const char* kind);
    // Remembers a playable file in `into` (recorded as `what`), or records it as missing.
    void preload(std::map<std::string, std::string>& into, const std::string& file, const char* kind, const char* what);
    void record(const char* what, const std::string& file, unsigned handle = 0, bool loop = false);

    // The resolved path of a playable file.
    std::string pathOf(const std::string& file) const;

    std::unique_ptr<AudioBackend> _backend;
    std::string _music;
    bool _musicPlaying = false;
    bool _musicPaused = false;
    bool _musicLoop = false;
    float _musicVolume = 1.0f;
    float _effectsVolume = 1.0f;
    unsigned _nextHandle = 1;
    std::vector<PlayingEffect> _effects;
    // Preloaded file name -> its resolved path.
    std::map<std::string, std::string> _preloadedMusic, _preloadedEffects;
    // Files already found playable: a tap sound is checked once, not read again on every play.
    std::set<std::string> _playable;
    std::vector<Event> _history;
};

}  // namespace eng
