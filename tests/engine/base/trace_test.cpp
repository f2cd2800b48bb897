// The event trace: each source writes one line stamped with the frame, and nothing when off.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/2d/Scene.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/Trace.h"
#include "engine/base/UserDefault.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/FileUtils.h"
#include "support/EngineTestSupport.h"

using namespace eng;

namespace {

// The director, audio engine and user defaults are process-wide singletons, so both SetUp and
// TearDown reset them to keep state from one test out of the next.
class TraceTest : public testing::Test {
protected:
    void SetUp() override {
        engtest::director()->reset();
        engtest::useDesignWindow(960, 640);
        engtest::useAssets(std::string(STABLEMATE_FIXTURES_DIR) + "/services/assets");
        AudioEngine::getInstance()->reset();
        UserDefault::getInstance()->openInMemory();
        // Attached last, so anything the resets above write to the trace stays out of the recorded
        // lines.
        Trace::setSink(&sink);
    }
    void TearDown() override {
        // The trace holds a raw pointer to a member of this fixture, so it is cleared before the
        // fixture is destroyed and before the resets below can write to it.
        Trace::setSink(nullptr);
        engtest::director()->reset();
        AudioEngine::getInstance()->reset();
        UserDefault::getInstance()->openInMemory();
        FileUtils::getInstance()->reset();
    }
    RecordingTraceSink sink;
};

}  // namespace

TEST_F(TraceTest, EverySourceWritesOneLineStampedWithTheFrame) {
    engtest::director()->runWithScene(Scene::create());
    // The scene was started before any step, so its line carries frame 0; after these two steps
    // the following lines carry 2, and the single step further down moves the stamp to 3.
    engtest::stepFrames(2);
    NotificationCenter::getInstance()->postNotification("ENotify_Ping");
    UserDefault* store = UserDefault::getInstance();
    store->setIntegerForKey("Coins", -3);
    store->setBoolForKey("Done", true);
    // 0.1f has no exact binary form; nine significant digits show the stored value, 0.100000001.
    store->setFloatForKey("Speed", 0.1f);
    // Covers the three escapes: a quote gains a backslash, the newline becomes \x0a and a
    // backslash is doubled.
    store->setStringForKey("Name", "a \"b\"\n\\");
    store->deleteValueForKey("Coins");
    AudioEngine* audio = AudioEngine::getInstance();
    audio->playBackgroundMusic("music/theme.ogg", true);
    const unsigned click = audio->playEffect("sfx/click.wav");
    audio->stopEffect(click);
    // An effect that cannot be found writes a "missing" line in place of a playEffect line.
    audio->playEffect("sfx/none.wav");
    audio->stopBackgroundMusic();
    engtest::stepFrames(1);
    EventDispatcher* input = engtest::director()->getEventDispatcher();
    input->dispatchTouchBeganAt(0, Vec2(10, 20));
    // 15.25 is exact in binary, so rounding to one decimal is a tie, and the expected text is
    // 15.2.
    input->dispatchTouchMovedAt(0, Vec2(15.25f, 20));
    input->dispatchTouchEndedAt(0, Vec2(16, 21));
    input->dispatchTouchMovedAt(0, Vec2(1, 1));  // not down: delivered to nobody, not traced
    input->dispatchTouchBeganAt(1, Vec2(0, 640));
    input->dispatchTouchCancelledAt(1, Vec2(0, 640));
    input->dispatchKeyReleased(EventKeyboard::KeyCode::KEY_BACK);

    Trace::setSink(nullptr);
    NotificationCenter::getInstance()->postNotification("ENotify_Unheard");

    const std::vector<std::string> expected = {
        "0 scene switch depth 1",
        "2 notify ENotify_Ping",
        "2 save Coins = -3",
        "2 save Done = 1",
        "2 save Speed = 0.100000001",
        "2 save Name = \"a \\\"b\\\"\\x0a\\\\\"",
        "2 save Coins deleted",
        "2 audio playMusic \"music/theme.ogg\"",
        "2 audio playEffect \"sfx/click.wav\"",
        "2 audio stopEffect \"sfx/click.wav\"",
        "2 audio missing \"sfx/none.wav\"",
        "2 audio stopMusic \"music/theme.ogg\"",
        "3 touch began 0 10.0 20.0",
        "3 touch moved 0 15.2 20.0",
        "3 touch ended 0 16.0 21.0",
        "3 touch began 1 0.0 640.0",
        "3 touch cancelled 1 0.0 640.0",
        "3 key released 1",
    };
    // Comparing the whole list checks order and count too: a line for the untracked move or for
    // ENotify_Unheard would fail here.
    EXPECT_EQ(sink.lines, expected);
}
