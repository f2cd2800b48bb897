/*
 * Checks that an Application is the current instance from construction to destruction, and that
 * run() calls the attribute hook before the launch hook and turns the launch result into an exit
 * code.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Application.h"

using namespace eng;

namespace {

class TestApp : public Application {
public:
    explicit TestApp(bool ok) : _ok(ok) {}
    void initGLContextAttrs() override { calls.push_back("attrs"); }
    bool applicationDidFinishLaunching() override {
        calls.push_back("launch");
        return _ok;
    }
    std::vector<std::string> calls;

private:
    bool _ok;
};

TEST(Application, RunCallsTheHooksInOrderAndReportsTheLaunch) {
    EXPECT_EQ(Application::getInstance(), nullptr);
    {
        // The inner scope destroys app before the next check, which expects a null instance again.
        TestApp app(true);
        EXPECT_EQ(Application::getInstance(), &app);
        EXPECT_EQ(app.run(), 0);
        EXPECT_EQ(app.calls, (std::vector<std::string>{"attrs", "launch"}));
    }
    EXPECT_EQ(Application::getInstance(), nullptr);
    TestApp failing(false);
    EXPECT_NE(failing.run(), 0);
}

}  // namespace
