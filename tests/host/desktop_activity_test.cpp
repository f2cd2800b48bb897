// The desktop activity's social-page answer, chosen on the host's command line.
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <vector>

#include "Core/JorSDK.h"
#include "Host.h"
#include "HostOptions.h"

namespace {

// hasFacebook as the game asks it, after the host has started with `args`.
bool socialPageAfterStart(const std::vector<std::string>& args) {
    host::HostOptions o;
    std::string err;
    EXPECT_TRUE(host::parseHostOptions(args, o, err)) << err;
    char dir[] = "/tmp/stablemate-social-XXXXXX";
    const char* made = mkdtemp(dir);
    o.assetsDir = STABLEMATE_ASSETS_DIR;
    o.saveFile = std::string(made ? made : "/tmp") + "/save.db";
    o.frames = 1;
    o.logLevel = "warn";
    host::Host h;
    EXPECT_TRUE(h.start(o, err)) << err;
    h.run();
    return JorSDK::getInstance()->hasFacebook();
}

}  // namespace

TEST(DesktopActivity, TheSocialPageIsOfferedOnlyWithFacebook) {
    EXPECT_FALSE(socialPageAfterStart({}));
    EXPECT_TRUE(socialPageAfterStart({"--facebook"}));
    EXPECT_FALSE(socialPageAfterStart({"--no-videos"})) << "a later start without it switches it off";
}
