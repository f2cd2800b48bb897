// Window input as touches and keys: what a listener in the game sees for mouse, fingers, a
// lost focus and the back key.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WindowInput.h"
#include "engine/base/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "support/EngineTestSupport.h"

namespace {

using Log = std::vector<std::string>;

// Drives WindowInput with mouse, finger, focus and back-key calls and compares what two listeners
// receive. SetUp registers a touch and a keyboard listener with the director's dispatcher, and
// both append short lines to one log. A test makes its calls, then compares the whole log with
// take(), so an event too many fails as surely as a missing one. A touch line reads id, phase,
// x,y: a press at (10, 20) gives "0 began 10,20".
class WindowInputTest : public testing::Test {
protected:
    void SetUp() override {
        eng::Director::getInstance()->reset();
        engtest::useWindow(400, 200);
        engtest::runNewScene();
        auto* touches = eng::EventListenerTouchOneByOne::create();
        // Builds one callback per phase. The callbacks outlive SetUp, so they capture the fixture
        // and the literal's pointer by value, with no reference to a local.
        auto note = [this](const char* phase) {
            return [this, phase](eng::Touch* t, eng::Event*) {
                const eng::Vec2 p = t->getLocationInView();
                log.push_back(std::to_string(t->getID()) + " " + phase + " " + std::to_string((int)p.x) + "," +
                              std::to_string((int)p.y));
            };
        };
        // Returning true claims the touch, so that its later phases reach this listener.
        touches->onTouchBegan = [note](eng::Touch* t, eng::Event* e) {
            note("began")(t, e);
            return true;
        };
        touches->onTouchMoved = note("moved");
        touches->onTouchEnded = note("ended");
        touches->onTouchCancelled = note("cancelled");
        dispatcher()->addEventListenerWithFixedPriority(touches, 1);
        auto* keys = eng::EventListenerKeyboard::create();
        keys->onKeyPressed = [this](eng::EventKeyboard::KeyCode k, eng::Event*) {
            if (k == eng::EventKeyboard::KeyCode::KEY_BACK) log.push_back("back pressed");
        };
        keys->onKeyReleased = [this](eng::EventKeyboard::KeyCode k, eng::Event*) {
            if (k == eng::EventKeyboard::KeyCode::KEY_BACK) log.push_back("back released");
        };
        dispatcher()->addEventListenerWithFixedPriority(keys, 1);
    }
    void TearDown() override { eng::Director::getInstance()->reset(); }
    static eng::EventDispatcher* dispatcher() { return eng::Director::getInstance()->getEventDispatcher(); }
    // Swapping empties the log, so the next call returns just what came after this one.
    Log take() {
        Log out;
        out.swap(log);
        return out;
    }
    Log log;
    host::WindowInput input;
};

TEST_F(WindowInputTest, MouseIsOneTouchAndLosingFocusCancelsIt) {
    input.mouseMove({5, 5});  // no button: no touch
    input.mouseDown({10, 20});
    input.mouseMove({30, 40});
    input.mouseUp({50, 60});
    // A second release with no press between adds no line.
    input.mouseUp({50, 60});
    EXPECT_EQ(take(), (Log{"0 began 10,20", "0 moved 30,40", "0 ended 50,60"}));

    input.mouseDown({100, 100});
    input.mouseMove({120, 90});
    // The cancel carries the touch's last known place, 120,90; the later move to 130,80 leaves no
    // trace.
    input.focusLost();
    input.mouseMove({130, 80});  // the button is still down, but the touch is over
    input.mouseUp({130, 80});
    input.focusLost();
    EXPECT_EQ(take(), (Log{"0 began 100,100", "0 moved 120,90", "0 cancelled 120,90"}));
}

TEST_F(WindowInputTest, FingersAreTouchesOfTheirOwnBesideTheMouse) {
    // One id is too large for 32 bits and the other is negative, so neither can serve as the touch
    // id. Fingers get small numbers instead: the mouse has 0 here, a gets 1 and b gets 2.
    const int64_t a = 7000000000LL, b = -3;
    input.mouseDown({1, 1});
    input.fingerDown(a, {10, 10});
    input.fingerDown(b, {20, 20});
    input.fingerMove(a, {11, 12});
    input.fingerUp(a, {11, 12});
    input.fingerMove(a, {0, 0});    // gone: ignored
    input.fingerDown(a, {30, 30});  // takes the freed id again
    input.focusLost();
    // The cancels come in the order the touches began, not by id: b has been down since before a
    // came back as 1, so 2 is cancelled ahead of 1.
    EXPECT_EQ(take(), (Log{"0 began 1,1", "1 began 10,10", "2 began 20,20", "1 moved 11,12", "1 ended 11,12",
                           "1 began 30,30", "0 cancelled 1,1", "2 cancelled 20,20", "1 cancelled 30,30"}));
    // Losing focus ended this finger's touch, so its late release is ignored.
    input.fingerUp(b, {0, 0});
    EXPECT_TRUE(take().empty());
}

TEST_F(WindowInputTest, BackKeyIsPressedThenReleased) {
    input.backKeyDown();
    input.backKeyUp();
    EXPECT_EQ(take(), (Log{"back pressed", "back released"}));
}

}  // namespace
