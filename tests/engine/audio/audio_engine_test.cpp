/*
 * Drives the shared AudioEngine with music and effect calls and checks what it reports: what plays
 * or is paused, the handles, the volumes and the history of events. These checks need no sound
 * output, as the engine keeps this state itself. Only the last test installs a backend, a recorder
 * that turns each call it receives into a line of text. The engine is a singleton, so the fixture
 * resets it on both sides of every test.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

using namespace eng;

namespace {

class AudioEngineTest : public testing::Test {
protected:
    void SetUp() override {
        FileUtils::getInstance()->reset();
        // The tests name their files relative to this folder.
        FileUtils::getInstance()->setAssetRoot(std::string(STABLEMATE_FIXTURES_DIR) + "/services/assets");
        audio->reset();
    }
    void TearDown() override {
        // The backend goes before the reset. The recorder in the last test writes to a vector
        // local to the test body, which is already gone here, so a reset that still reached the
        // recorder would write to dead memory.
        audio->setBackend(nullptr);
        audio->reset();
        FileUtils::getInstance()->reset();
    }
    // Reduces the history to its event names, leaving out details such as handles.
    std::vector<std::string> whats() const {
        std::vector<std::string> w;
        for (const auto& e : audio->history()) w.push_back(e.what);
        return w;
    }
    AudioEngine* audio = AudioEngine::getInstance();
};

TEST_F(AudioEngineTest, MusicPlaysUntilStoppedEvenWhenOnce) {
    audio->preloadBackgroundMusic("music/theme.ogg");
    EXPECT_TRUE(audio->isPreloaded("music/theme.ogg"));
    // Played without looping, the music still counts as playing until it is stopped.
    audio->playBackgroundMusic("music/theme.ogg", false);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    EXPECT_FALSE(audio->isMusicLooping());
    EXPECT_EQ(audio->currentMusic(), "music/theme.ogg");
    // The argument says whether to unload as well: false keeps the file preloaded, true drops it.
    audio->stopBackgroundMusic(false);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(audio->currentMusic(), "");
    EXPECT_TRUE(audio->isPreloaded("music/theme.ogg"));
    audio->playBackgroundMusic("music/theme.ogg", true);
    EXPECT_TRUE(audio->isMusicLooping());
    audio->stopBackgroundMusic(true);
    EXPECT_FALSE(audio->isPreloaded("music/theme.ogg"));
    // Unloading with the stop adds no entry of its own, and neither does playing a file that is
    // already preloaded.
    EXPECT_EQ(whats(), (std::vector<std::string>{"preloadMusic", "playMusic", "stopMusic", "playMusic", "stopMusic"}));
    // Volumes are clamped to the range 0 to 1, so 1.5 reads back as 1 and -1 as 0.
    audio->setBackgroundMusicVolume(1.5f);
    EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), 1.0f);
    audio->setEffectsVolume(-1.f);
    EXPECT_FLOAT_EQ(audio->getEffectsVolume(), 0.0f);
}

TEST_F(AudioEngineTest, EffectsGetDistinctHandlesAndStop) {
    unsigned a = audio->playEffect("sfx/click.wav");
    unsigned b = audio->playEffect("sfx/click.wav", true, 1.5f, -0.5f, 0.8f);
    // 0 is the result of a failed play, so a real handle is never 0. The same file played twice
    // gives two effects that can be stopped separately.
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, 0u);
    EXPECT_NE(a, b);
    ASSERT_EQ(audio->playingEffectDetails().size(), 2u);
    // Effects are listed in the order they were started, so index 1 is the second one.
    EXPECT_FLOAT_EQ(audio->playingEffectDetails()[1].pitch, 1.5f);
    EXPECT_FLOAT_EQ(audio->playingEffectDetails()[1].pan, -0.5f);
    EXPECT_FLOAT_EQ(audio->playingEffectDetails()[1].gain, 0.8f);
    audio->stopEffect(a);
    audio->stopEffect(a);    // already stopped: nothing
    audio->stopEffect(999);  // unknown: nothing
    EXPECT_EQ(audio->playingEffects(), (std::vector<std::string>{"sfx/click.wav"}));
    unsigned c = audio->playEffect("sfx/click.wav");
    EXPECT_GT(c, b);  // handles are never reused
    // Unloading a file also stops its playing effects, here both the looping one and the one
    // started last.
    audio->unloadEffect("sfx/click.wav");
    EXPECT_TRUE(audio->playingEffects().empty());
    audio->playEffect("sfx/click.wav");
    audio->stopAllEffects();
    EXPECT_TRUE(audio->playingEffects().empty());
}

TEST_F(AudioEngineTest, MissingOrEmptyFilesPlayNothingAndLog) {
    // Started first to show that a failed request for other music doesn't stop what is playing.
    audio->playBackgroundMusic("music/theme.ogg", true);
    for (const std::string file : {"sfx/empty.wav", "sfx/nope.wav", "", "../outside.txt"}) {
        ScopedLogCapture capture;
        // Covers a file without content, one that doesn't exist, an empty name and a path that
        // leads out of the asset folder. The play, music and preload calls each have to log an
        // error, hence at least three per file.
        EXPECT_EQ(audio->playEffect(file), 0u) << file;
        audio->playBackgroundMusic(file);
        audio->preloadEffect(file);
        EXPECT_FALSE(audio->isPreloaded(file)) << file;
        EXPECT_GE(capture.errors(), 3u) << file;
        if (!file.empty()) {
            EXPECT_TRUE(capture.contains(file)) << file;
        }
    }
    EXPECT_TRUE(audio->playingEffects().empty());
    EXPECT_EQ(audio->currentMusic(), "music/theme.ogg");  // the old music plays on
    // A refused call is still recorded in the history, as "missing" with handle 0.
    EXPECT_EQ(audio->history().back().what, "missing");
    EXPECT_EQ(audio->history().back().handle, 0u);
}

TEST_F(AudioEngineTest, PausedSoundsStayPlayingUntilResumedOrStopped) {
    audio->pauseBackgroundMusic();  // nothing plays: nothing to pause
    audio->playBackgroundMusic("music/theme.ogg", true);
    const unsigned a = audio->playEffect("sfx/click.wav", true);
    const unsigned b = audio->playEffect("sfx/click.wav");
    audio->pauseBackgroundMusic();
    // The second pause of the same music, like that of the effect below, changes nothing and
    // leaves no entry.
    audio->pauseBackgroundMusic();
    audio->pauseEffect(a);
    audio->pauseEffect(a);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    EXPECT_TRUE(audio->isBackgroundMusicPaused());
    EXPECT_TRUE(audio->playingEffectDetails()[0].paused);
    EXPECT_FALSE(audio->playingEffectDetails()[1].paused);
    audio->resumeEffect(a);
    // Pauses both effects, including the one resumed just before.
    audio->pauseAllEffects();
    EXPECT_TRUE(audio->playingEffectDetails()[0].paused && audio->playingEffectDetails()[1].paused);
    audio->resumeAllEffects();
    EXPECT_FALSE(audio->playingEffectDetails()[0].paused || audio->playingEffectDetails()[1].paused);
    audio->stopEffect(b);
    // A new music ends the pause of the old one.
    audio->playBackgroundMusic("music/theme.ogg", false);
    EXPECT_FALSE(audio->isBackgroundMusicPaused());
    audio->resumeBackgroundMusic();  // not paused: nothing
    std::vector<std::string> w = whats();
    // Ten entries for fourteen calls: the pause with no music, the two repeated pauses and the
    // last resume had no effect and are absent. Playing the same music again does count as a new
    // play.
    EXPECT_EQ(w, (std::vector<std::string>{"playMusic", "playEffect", "playEffect", "pauseMusic", "pauseEffect",
                                           "resumeEffect", "pauseAllEffects", "resumeAllEffects", "stopEffect",
                                           "playMusic"}));
}

// A backend hears each change the engine makes, with the file's full path and the engine's
// handle; what cannot play never reaches it.
TEST_F(AudioEngineTest, BackendIsToldEveryChangeWithPathsAndHandles) {
    // Writes each call as one line into a vector it doesn't own, which has to outlive the backend.
    struct Calls : AudioBackend {
        std::vector<std::string>* log;
        explicit Calls(std::vector<std::string>* l) : log(l) {}
        void add(const std::string& s) { log->push_back(s); }
        // Cuts the full path down to the part after "/assets/", which is 8 characters long, so the
        // expected lines don't depend on where the fixtures lie.
        static std::string base(const std::string& p) { return p.substr(p.find("/assets/") + 8); }
        void preloadMusic(const std::string& p) override { add("preloadMusic " + base(p)); }
        void playMusic(const std::string& p, bool loop) override {
            add("playMusic " + base(p) + (loop ? " loop" : ""));
        }
        void stopMusic() override { add("stopMusic"); }
        void pauseMusic() override { add("pauseMusic"); }
        void resumeMusic() override { add("resumeMusic"); }
        void unloadMusic(const std::string& p) override { add("unloadMusic " + base(p)); }
        // Written as a whole percentage, so 0.25 becomes 25.
        void setMusicVolume(float v) override { add("musicVolume " + std::to_string((int)(v * 100))); }
        void preloadEffect(const std::string& p) override { add("preloadEffect " + base(p)); }
        // Pan and gain are written in tenths: -0.5 becomes -5 and 0.8 becomes 8. The unnamed float
        // is left out of the line.
        void playEffect(unsigned h, const std::string& p, bool loop, float, float pan, float gain) override {
            add("playEffect " + std::to_string(h) + " " + base(p) + (loop ? " loop" : "") + " pan " +
                std::to_string((int)(pan * 10)) + " gain " + std::to_string((int)(gain * 10)));
        }
        void stopEffect(unsigned h) override { add("stopEffect " + std::to_string(h)); }
        void pauseEffect(unsigned h) override { add("pauseEffect " + std::to_string(h)); }
        void resumeEffect(unsigned h) override { add("resumeEffect " + std::to_string(h)); }
        void stopAllEffects() override { add("stopAllEffects"); }
        void pauseAllEffects() override { add("pauseAllEffects"); }
        void resumeAllEffects() override { add("resumeAllEffects"); }
        void unloadEffect(const std::string& p) override { add("unloadEffect " + base(p)); }
        void setEffectsVolume(float v) override { add("effectsVolume " + std::to_string((int)(v * 100))); }
    };
    std::vector<std::string> calls;
    // Set before the backend exists. Installing one passes on both current volumes, which is why
    // the expected calls open with music at 100 and effects at 50.
    audio->setEffectsVolume(0.5f);
    // The engine takes ownership of the recorder, while the vector stays with the test.
    audio->setBackend(std::make_unique<Calls>(&calls));
    {
        // Neither of these two plays may show up in the calls: the line after the volumes is
        // already the preload below.
        ScopedLogCapture quiet;
        audio->playEffect("sfx/nope.wav");
        audio->playBackgroundMusic("sfx/empty.wav");
    }
    audio->preloadBackgroundMusic("music/theme.ogg");
    audio->playBackgroundMusic("music/theme.ogg", true);
    audio->setBackgroundMusicVolume(0.25f);
    audio->pauseBackgroundMusic();
    audio->resumeBackgroundMusic();
    // Reaches the backend as two calls, the stop first and then the unload.
    audio->stopBackgroundMusic(true);
    audio->preloadEffect("sfx/click.wav");
    const unsigned h = audio->playEffect("sfx/click.wav", true, 1.0f, -0.5f, 0.8f);
    audio->pauseEffect(h);
    audio->resumeEffect(h);
    audio->stopEffect(h);
    // The handle has already been stopped, so the backend isn't told a second time.
    audio->stopEffect(h);
    audio->playEffect("sfx/click.wav");
    audio->pauseAllEffects();
    audio->resumeAllEffects();
    audio->stopAllEffects();
    audio->unloadEffect("sfx/click.wav");
    // Handles count up by one, so the next successful play gets h + 1. It uses the default
    // settings, which appear as pan 0 and gain 10 without "loop".
    const std::string hs = std::to_string(h), next = std::to_string(h + 1);
    EXPECT_EQ(calls,
              (std::vector<std::string>{"musicVolume 100", "effectsVolume 50", "preloadMusic music/theme.ogg",
                                        "playMusic music/theme.ogg loop", "musicVolume 25", "pauseMusic", "resumeMusic",
                                        "stopMusic", "unloadMusic music/theme.ogg", "preloadEffect sfx/click.wav",
                                        "playEffect " + hs + " sfx/click.wav loop pan -5 gain 8", "pauseEffect " + hs,
                                        "resumeEffect " + hs, "stopEffect " + hs,
                                        "playEffect " + next + " sfx/click.wav pan 0 gain 10", "pauseAllEffects",
                                        "resumeAllEffects", "stopAllEffects", "unloadEffect sfx/click.wav"}));
}

}  // namespace
