#pragma once
// What makes the AudioEngine's sounds heard. The engine keeps the whole state (handles, what
// is playing, preloads, volumes, the recorded history) and tells its backend what changed;
// a backend only plays. Without one (the default, for tests and the headless host) the
// engine records and nothing is heard.
//
// Paths are full paths, found through FileUtils by the engine. Volumes are 0..1; an effect's
// gain multiplies the effects volume. A backend that cannot decode a file logs it (once per
// file) and plays nothing; it never fails the caller. Game thread only.

#include <string>

namespace eng {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual void preloadMusic(const std::string& path) = 0;
    virtual void playMusic(const std::string& path, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    // Drops the decoded music of `path` (it is stopped first if it plays).
    virtual void unloadMusic(const std::string& path) = 0;
    virtual void setMusicVolume(float volume) = 0;

    virtual void preloadEffect(const std::string& path) = 0;
    // `handle` is the engine's, never reused; pitch is a playback-rate factor (1 = as recorded)
    // and pan -1 (left) .. 1 (right).
    virtual void playEffect(unsigned handle, const std::string& path, bool loop, float pitch, float pan,
                            float gain) = 0;
    // An effect that has ended by itself, or a handle never played, is ignored.
    virtual void stopEffect(unsigned handle) = 0;
    virtual void pauseEffect(unsigned handle) = 0;
    virtual void resumeEffect(unsigned handle) = 0;
    virtual void stopAllEffects() = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    // Stops the effects playing `path` and drops its decoded sound.
    virtual void unloadEffect(const std::string& path) = 0;
    virtual void setEffectsVolume(float volume) = 0;
};

}  // namespace eng
