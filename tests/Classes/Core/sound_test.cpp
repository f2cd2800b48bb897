// The sound table and the sound manager: music and effects by id, the remembered and looping
// effects, and the saved on/off switch.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>

#include <rapidjson/document.h>

#include "Classes/Core/services_fixture.h"
#include "Core/JsonReader.h"
#include "Core/SaveManage.h"
#include "Core/SoundList.h"
#include "Core/SoundManage.h"
#include "engine/base/Log.h"

namespace {

// Plays sounds by id through the sound manager and reads the outcome from the audio engine, which
// reports the current music, the playing effects with their settings and a history that shows
// whether the engine was called at all. The manager finds files through the sound table, and the
// table is read through the JSON reader, so the three are reset together between tests. Much of
// the code follows one remembered effect through the on/off switch: it is silenced at off and
// started again at on, unless it was let go meanwhile.
eng::AudioEngine* audio() { return eng::AudioEngine::getInstance(); }

// Counts repeats as well: a file started twice and still playing gives 2, which a plain search for
// the file would hide.
size_t countPlaying(const std::string& file) {
    auto files = audio()->playingEffects();
    return static_cast<size_t>(std::count(files.begin(), files.end(), file));
}

class SoundTest : public servicestest::ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        fresh();
    }
    void TearDown() override {
        fresh();
        ServicesTest::TearDown();
    }
    // A new run: the tables and the manager are read again.
    static void fresh() {
        // The manager, the table and the cached JSON all have to go. If the cached JSON stayed, a
        // rebuilt table could still show rows of the previous asset root. The saved switch is not
        // touched here, which is what lets a test imitate a restart.
        SoundManage::destroyInstance();
        SoundList::destroyInstance();
        JsonReader::getInstance()->purgeAll();
    }
    static SoundManage* sound() { return SoundManage::getInstance(); }
    // The root is changed before the reset, so whatever is read next comes from the fixture. Call
    // it before taking a SoundList pointer, since the reset destroys the list.
    void useFixture() {
        useAssets(STABLEMATE_FIXTURES_DIR "/fsvc");
        fresh();
    }
};

// The real table: every id the game names resolves to a file that ships.
TEST_F(SoundTest, TableHoldsEveryNamedSoundAndItsFile) {
    const int ids[] = {1,   2,   3,   4,   5,   6,    50,   51,   52,   55,   56,   58,   59,   61,  62,  63,
                       100, 101, 154, 202, 203, 301,  302,  304,  309,  310,  350,  351,  352,  353, 354, 355,
                       357, 358, 400, 401, 402, 1008, 1009, 1010, 1011, 1012, 1014, 1015, 1016, 1017};
    auto* files = eng::FileUtils::getInstance();
    for (int id : ids) {
        Sound* s = SoundList::getInstance()->getSoundByID(id);
        // A fatal check, because the following lines dereference the row; the checks on the file
        // name only record a failure and let the loop go on to other ids.
        ASSERT_NE(s, nullptr) << "sound " << id;
        EXPECT_FALSE(s->soundFile().empty()) << "sound " << id;
        EXPECT_TRUE(files->isFileExist(s->soundFile())) << s->soundFile();
    }
    EXPECT_TRUE(SoundList::getInstance()->getSoundByID(1)->IsMusic);
    EXPECT_TRUE(SoundList::getInstance()->getSoundByID(2)->IsMusic);
    EXPECT_FALSE(SoundList::getInstance()->getSoundByID(50)->IsMusic);
    EXPECT_EQ(SoundList::getInstance()->getSoundByID(50)->soundFile(), "sound/ui_click.ogg");
}

TEST_F(SoundTest, TableLookupsAndFileNames) {
    useFixture();
    SoundList* list = SoundList::getInstance();
    ASSERT_EQ(list->getAllSounds().size(), 6u);
    EXPECT_EQ(list->getSoundByID(7)->SoundKey, "E7");  // the first row of a repeated id
    EXPECT_EQ(list->getSoundByID(99), nullptr);
    // The "null" text is turned into an empty name only by soundFile(); the raw field keeps what
    // the row says.
    EXPECT_EQ(list->getSoundByID(8)->soundFile(), "");  // "null": no file
    EXPECT_EQ(list->getSoundByID(8)->IosFile, "null");
    EXPECT_TRUE(list->getSoundByID(10)->IsMusic);  // above 0
    std::vector<Sound*> scene2 = list->getSoundListByScene(2);
    ASSERT_EQ(scene2.size(), 4u);
    // The scene list keeps rows in file order and does not merge repeated ids: E7b, which a lookup
    // of id 7 never returns, is still the second entry.
    EXPECT_EQ(scene2[1]->SoundKey, "E7b");
    EXPECT_TRUE(list->getSoundListByScene(42).empty());
}

TEST_F(SoundTest, PlaysByIdWhenOn) {
    sound()->playMusic(1);
    EXPECT_EQ(audio()->currentMusic(), "sound/bgm_home.ogg");
    EXPECT_TRUE(audio()->isMusicLooping());
    // No stop is needed in between; the new music takes the place of the old.
    sound()->playMusic(2);
    EXPECT_EQ(audio()->currentMusic(), "sound/bgm_hub.ogg");
    // The second argument asks the manager to remember the effect, the third makes it loop. With
    // both false this is a plain one-shot, so the remembered handle stays 0, the value for "none".
    sound()->playSound(50, false, false);
    ASSERT_EQ(audio()->playingEffectDetails().size(), 1u);
    const auto& fx = audio()->playingEffectDetails()[0];
    EXPECT_EQ(fx.file, "sound/ui_click.ogg");
    EXPECT_FALSE(fx.loop);
    EXPECT_EQ(fx.pitch, 1.0f);
    EXPECT_EQ(fx.pan, 0.0f);
    EXPECT_EQ(fx.gain, 1.0f);
    EXPECT_EQ(sound()->getRememberedHandle(), 0u);  // not remembered

    // Unknown ids are silent.
    size_t before = audio()->history().size();
    sound()->playSound(4242, true, true);
    sound()->playMusic(4242);
    // An equal history length is stricter than finding nothing playing: it shows that an unknown
    // id made no recorded engine call at all.
    EXPECT_EQ(audio()->history().size(), before);
    sound()->stopMusic();
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
}

TEST_F(SoundTest, NullFilePlaysNothing) {
    useFixture();
    eng::ScopedLogCapture log;
    sound()->playSound(8, true, true);
    EXPECT_TRUE(audio()->playingEffects().empty());
    EXPECT_EQ(log.errors(), 0u);
}

TEST_F(SoundTest, OffPlaysNothing) {
    sound()->setSoundOn(false);
    sound()->playSound(50, false, false);
    sound()->playMusic(1);
    EXPECT_TRUE(audio()->playingEffects().empty());
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
}

TEST_F(SoundTest, RememberedWhileOffDoesNotStartOnSwitchOn) {
    sound()->setSoundOn(false);
    // Nothing starts here because the switch is off, so there is no effect to bring back later.
    // Switching on then starts the default music alone.
    sound()->playSound(154, true, true);
    sound()->setSoundOn(true);
    EXPECT_EQ(audio()->currentMusic(), "sound/bgm_home.ogg");
    EXPECT_TRUE(audio()->playingEffects().empty());
}

TEST_F(SoundTest, RememberedLoopStopsAtOffAndReturnsAtOn) {
    sound()->playMusic(2);
    sound()->playSound(154, true, true);
    ASSERT_EQ(countPlaying("sound/care_hair.ogg"), 1u);
    sound()->setSoundOn(false);
    EXPECT_EQ(countPlaying("sound/care_hair.ogg"), 0u);
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
    // The handle outlives the stopped effect, and it tells the manager at switch-on that there is
    // a loop to restart.
    EXPECT_NE(sound()->getRememberedHandle(), 0u);  // still remembered

    sound()->setSoundOn(true);
    ASSERT_EQ(audio()->playingEffectDetails().size(), 1u);
    EXPECT_EQ(audio()->playingEffectDetails()[0].file, "sound/care_hair.ogg");
    EXPECT_TRUE(audio()->playingEffectDetails()[0].loop);
    // The standard music comes back, not the one that played before.
    EXPECT_EQ(audio()->currentMusic(), "sound/bgm_home.ogg");

    sound()->setSoundOn(false);
    // The default scene decides which music switch-on starts. It is changed while off, and the
    // next switch-on picks it up: scene 3 gives the hub music instead of the home music.
    sound()->setDefaultScene(3);
    sound()->setSoundOn(true);
    EXPECT_EQ(audio()->currentMusic(), "sound/bgm_hub.ogg");
}

TEST_F(SoundTest, SwitchingOnWhileOnKeepsTheMusic) {
    sound()->playMusic(2);
    sound()->playSound(154, true, true);
    size_t before = audio()->history().size();
    sound()->setSoundOn(true);
    EXPECT_EQ(audio()->currentMusic(), "sound/bgm_hub.ogg");
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
    EXPECT_EQ(countPlaying("sound/care_hair.ogg"), 1u);
    // A repeated "on" must return early. Stopping and restarting the same sounds would pass the
    // checks above but add to the history.
    EXPECT_EQ(audio()->history().size(), before);

    sound()->setSoundOn(false);
    before = audio()->history().size();
    sound()->setSoundOn(false);
    EXPECT_EQ(audio()->history().size(), before);
}

TEST_F(SoundTest, SwitchingOffStopsEveryLoopingEffect) {
    sound()->playSound(154, true, true);  // an earlier tool's loop, no longer the remembered one
    sound()->playSound(202, true, true);
    sound()->playSound(63, false, true);  // a loop nobody remembers
    ASSERT_EQ(audio()->playingEffects().size(), 3u);
    // Three loops are running, and 202 has replaced 154 as the remembered one. Off has to silence
    // all three, including 63, which was never remembered, while on restarts just 202.
    sound()->setSoundOn(false);
    EXPECT_TRUE(audio()->playingEffects().empty());
    // Back on, only the remembered loop returns.
    sound()->setSoundOn(true);
    EXPECT_EQ(audio()->playingEffects(), std::vector<std::string>({"sound/cure_hoof_hit.ogg"}));
}

TEST_F(SoundTest, ReleasedToolLoopNeverComesBack) {
    sound()->playSound(154, true, true);
    sound()->setSoundOn(false);
    // The stop must clear the remembered effect even though nothing is audible at this moment;
    // otherwise switching on would restart a loop whose tool is no longer held.
    sound()->stopSound();  // the tool is let go while sound is off
    EXPECT_EQ(sound()->getRememberedHandle(), 0u);
    sound()->setSoundOn(true);
    EXPECT_TRUE(audio()->playingEffects().empty());
}

TEST_F(SoundTest, StopSoundStopsEveryEffectEvenWhenOff) {
    sound()->playSound(50, false, false);
    sound()->playSound(154, true, true);
    sound()->stopSound();
    EXPECT_TRUE(audio()->playingEffects().empty());
    EXPECT_EQ(sound()->getRememberedHandle(), 0u);

    sound()->setSoundOn(false);
    // The manager has no record of this effect, so stopSound() can silence it only by stopping
    // effects at the engine, not by walking its own handles.
    audio()->playEffect("sound/ui_click.ogg");  // played around the manager
    sound()->stopSound();
    EXPECT_TRUE(audio()->playingEffects().empty());
}

TEST_F(SoundTest, LoopingMapKeepsTheFirstHandleOfAnId) {
    sound()->playSound(154, true, true);
    unsigned first = sound()->getRememberedHandle();
    sound()->playSound(154, true, true);
    unsigned second = sound()->getRememberedHandle();
    ASSERT_NE(first, second);
    // The map and the remembered handle part ways on a repeated id: the map entry for 154 stays at
    // the first handle, while the remembered one moves to the second.
    EXPECT_EQ(sound()->getLoopingEffects().at(154), first);
    EXPECT_EQ(sound()->getRememberedID(), 154);
    EXPECT_TRUE(sound()->getRememberedLoop());

    sound()->playSound(202, true, false);  // remembered, not looping: not in the map
    EXPECT_EQ(sound()->getLoopingEffects().count(202), 0u);

    // Stopping by id also drops the map entry. Afterwards no effect is left playing, although 154
    // was started twice and 202 once.
    sound()->stopSound(154);
    EXPECT_EQ(sound()->getLoopingEffects().count(154), 0u);
    EXPECT_TRUE(audio()->playingEffects().empty());

    sound()->playSound(154, true, true);
    sound()->playSound(202, true, true);
    sound()->stopAllSound();
    EXPECT_TRUE(sound()->getLoopingEffects().empty());
    EXPECT_TRUE(audio()->playingEffects().empty());
}

TEST_F(SoundTest, SwitchIsSavedAndReadByANewRun) {
    EXPECT_TRUE(sound()->isSoundOn());  // default on
    sound()->setSoundOn(false);
    EXPECT_TRUE(eng::UserDefault::getInstance()->hasKey("IS_SOUND_ON"));
    // The fallback passed is true, so a false result can come only from the saved value.
    EXPECT_FALSE(eng::UserDefault::getInstance()->getBoolForKey("IS_SOUND_ON", true));
    fresh();
    EXPECT_FALSE(sound()->isSoundOn());
    sound()->setSoundOn(true);
    fresh();
    EXPECT_TRUE(sound()->isSoundOn());
}

TEST_F(SoundTest, ScenePreloadAndUnload) {
    useFixture();
    sound()->preLoadByScene(2);
    EXPECT_TRUE(audio()->isPreloaded("sound/two.ogg"));
    EXPECT_TRUE(audio()->isPreloaded("sound/loop.ogg"));
    EXPECT_TRUE(audio()->isPreloaded("sound/one.ogg"));  // the scene's music
    sound()->unLoadByScene(2);
    EXPECT_FALSE(audio()->isPreloaded("sound/two.ogg"));
    EXPECT_FALSE(audio()->isPreloaded("sound/loop.ogg"));

    // Two different volumes are used so that a mix-up between effects and music would show.
    sound()->setEffectsVolume(0.25f);
    sound()->setBackgroundMusicVolume(0.5f);
    EXPECT_FLOAT_EQ(sound()->getEffectsVolume(), 0.25f);
    EXPECT_FLOAT_EQ(sound()->getBackgroundMusicVolume(), 0.5f);
}

}  // namespace
