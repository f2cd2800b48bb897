/*
 * Drives the shared AudioEngine with files from a fixture asset root and judges it by what it
 * reports back: its history, preload state, effect handles and volumes. The engine and the file
 * lookup are singletons that outlive a test, so the fixture resets both before and after each one.
 * The cases run from the life of one music track, through overlapping effects, to files that
 * cannot be played.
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
        FileUtils::getInstance()->setAssetRoot(std::string(STABLEMATE_FIXTURES_DIR) + "/services/assets");
        audio->reset();
    }
    void TearDown() override {
        audio->reset();
        FileUtils::getInstance()->reset();
    }
    // Reduces the history to its event names in order, so that one comparison checks both which
    // events happened and that no others came between.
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
    audio->playBackgroundMusic("music/theme.ogg", false);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    EXPECT_FALSE(audio->isMusicLooping());
    EXPECT_EQ(audio->currentMusic(), "music/theme.ogg");
    audio->stopBackgroundMusic(false);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(audio->currentMusic(), "");
    EXPECT_TRUE(audio->isPreloaded("music/theme.ogg"));
    audio->playBackgroundMusic("music/theme.ogg", true);
    EXPECT_TRUE(audio->isMusicLooping());
    audio->stopBackgroundMusic(true);
    EXPECT_FALSE(audio->isPreloaded("music/theme.ogg"));
    // "preloadMusic" comes once: the second play finds the file still preloaded, because the first
    // stop passed false. Queries leave no entry.
    EXPECT_EQ(whats(), (std::vector<std::string>{"preloadMusic", "playMusic", "stopMusic",
                                                 "playMusic", "stopMusic"}));
    audio->setBackgroundMusicVolume(1.5f);
    // Volumes are clamped to 0..1, so 1.5 reads back as 1 and -1 as 0.
    EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), 1.0f);
    audio->setEffectsVolume(-1.f);
    EXPECT_FLOAT_EQ(audio->getEffectsVolume(), 0.0f);
}

TEST_F(AudioEngineTest, EffectsGetDistinctHandlesAndStop) {
    unsigned a = audio->playEffect("sfx/click.wav");
    unsigned b = audio->playEffect("sfx/click.wav", true, 1.5f, -0.5f, 0.8f);
    // 0 is the handle of an effect that did not start.
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, 0u);
    EXPECT_NE(a, b);
    ASSERT_EQ(audio->playingEffectDetails().size(), 2u);
    // Details are in starting order, so index 1 is b.
    EXPECT_FLOAT_EQ(audio->playingEffectDetails()[1].pitch, 1.5f);
    EXPECT_FLOAT_EQ(audio->playingEffectDetails()[1].pan, -0.5f);
    EXPECT_FLOAT_EQ(audio->playingEffectDetails()[1].gain, 0.8f);
    audio->stopEffect(a);
    audio->stopEffect(a);    // already stopped: nothing
    audio->stopEffect(999);  // unknown: nothing
    EXPECT_EQ(audio->playingEffects(), (std::vector<std::string>{"sfx/click.wav"}));
    unsigned c = audio->playEffect("sfx/click.wav");
    EXPECT_GT(c, b);  // handles are never reused
    // Unloading a file also stops its running effects, here b and c.
    audio->unloadEffect("sfx/click.wav");
    EXPECT_TRUE(audio->playingEffects().empty());
    audio->playEffect("sfx/click.wav");
    audio->stopAllEffects();
    EXPECT_TRUE(audio->playingEffects().empty());
}

TEST_F(AudioEngineTest, MissingOrEmptyFilesPlayNothingAndLog) {
    audio->playBackgroundMusic("music/theme.ogg", true);
    for (const std::string file : {"sfx/empty.wav", "sfx/nope.wav", "", "../outside.txt"}) {
        ScopedLogCapture capture;
        EXPECT_EQ(audio->playEffect(file), 0u) << file;
        audio->playBackgroundMusic(file);
        audio->preloadEffect(file);
        EXPECT_FALSE(audio->isPreloaded(file)) << file;
        // Three refused calls, with at least one error from each.
        EXPECT_GE(capture.errors(), 3u) << file;
        if (!file.empty()) {
            EXPECT_TRUE(capture.contains(file)) << file;
        }
    }
    EXPECT_TRUE(audio->playingEffects().empty());
    EXPECT_EQ(audio->currentMusic(), "music/theme.ogg");  // the old music plays on
    // A refused request is still recorded, with the handle 0.
    EXPECT_EQ(audio->history().back().what, "missing");
    EXPECT_EQ(audio->history().back().handle, 0u);
}

}  // namespace
