#pragma once
// Audio stand-in: nothing is heard, everything that would play is recorded for tests.
//
// Files are found through FileUtils. An empty or missing file plays nothing: playEffect
// returns 0, the music stays as it was, and a Warn line names the file.
// There is no decoding and so no duration: music played once and effects played once stay
// "playing" until they are stopped (stopBackgroundMusic, stopEffect, stopAllEffects,
// unloadEffect) or replaced (a new playBackgroundMusic). Volumes are clamped to [0, 1].
// Game thread only.

#include <map>
#include <set>
#include <string>
#include <vector>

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
    float getBackgroundMusicVolume() const;
    void setBackgroundMusicVolume(float volume);

    void preloadEffect(const std::string& file);
    // A handle for stopEffect, 0 when nothing plays. Handles are never reused.
    unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.0f,
                        float pan = 0.0f, float gain = 1.0f);
    void stopEffect(unsigned handle);
    void stopAllEffects();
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
    };
    const std::vector<PlayingEffect>& playingEffectDetails() const { return _effects; }
    bool isPreloaded(const std::string& file) const;

    // what: "preloadMusic", "playMusic", "stopMusic", "preloadEffect", "playEffect",
    // "stopEffect", "stopAllEffects", "unloadEffect", and "missing" for a file that could not
    // play (handle 0). The history keeps the latest kMaxHistory events.
    struct Event {
        std::string what, file;
        unsigned handle;
        bool loop;
    };
    const std::vector<Event>& history() const { return _history; }
    static constexpr size_t kMaxHistory = 4096;

    // Tests: stop everything, forget preloads and history, volumes back to 1.
    void reset();

private:
    AudioEngine() = default;
    // True when the file exists and is not empty; logs otherwise.
    bool playable(const std::string& file, const char* kind);
    // Remembers a playable file in `into` (recorded as `what`), or records it as missing.
    void preload(std::map<std::string, std::string>& into, const std::string& file, const char* kind,
                 const char* what);
    void record(const char* what, const std::string& file, unsigned handle = 0, bool loop = false);

    std::string _music;
    bool _musicPlaying = false;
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
