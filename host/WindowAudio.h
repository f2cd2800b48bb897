#pragma once
// The window host's sound: the engine's audio player heard through SDL_mixer.
//
// open() starts SDL's audio and the mixer; with no audio device (or a driver that fails) it
// logs one line and gives null, and the game plays on silent. Music streams from its file;
// effects are decoded whole and kept until unloaded. Pitch is not supported (effects play at
// their own rate); pan and gain are. A file the mixer cannot decode is logged once and plays
// nothing. Game thread only; the backend must be dropped from the engine before SDL quits.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct _Mix_Music;
struct Mix_Chunk;

namespace host {

class WindowAudio : public eng::AudioBackend {
public:
    static std::unique_ptr<WindowAudio> open();
    ~WindowAudio() override;

    void preloadMusic(const std::string& path) override;
    void playMusic(const std::string& path, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    void unloadMusic(const std::string& path) override;
    void setMusicVolume(float volume) override;

    void preloadEffect(const std::string& path) override;
    void playEffect(unsigned handle, const std::string& path, bool loop, float pitch, float pan, float gain) override;
    void stopEffect(unsigned handle) override;
    void pauseEffect(unsigned handle) override;
    void resumeEffect(unsigned handle) override;
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void unloadEffect(const std::string& path) override;
    void setEffectsVolume(float volume) override;

    // For the closing log line and tests: files decoded, files that could not be, plays started.
    int decodedCount() const { return _decoded; }
    int failedCount() const { return _failed; }
    int playCount() const { return _plays; }

private:
    WindowAudio() = default;
    template <class T, class Load>
    T* cached(std::map<std::string, T*>& cache, const std::string& path, const char* kind, Load load);
    _Mix_Music* music(const std::string& path);
    Mix_Chunk* chunk(const std::string& path);
    // The mixer channel still playing the effect `handle`, or -1.
    int channelOf(unsigned handle) const;
    void applyVolume(int channel);

    std::map<std::string, _Mix_Music*> _music;  // null: could not be decoded
    std::map<std::string, Mix_Chunk*> _chunks;  // null: could not be decoded
    _Mix_Music* _playingMusic = nullptr;
    struct Channel {
        unsigned handle = 0;
        float gain = 1;
    };
    std::vector<Channel> _channels;
    float _effectsVolume = 1;
    int _decoded = 0, _failed = 0, _plays = 0;
};

}  // namespace host
