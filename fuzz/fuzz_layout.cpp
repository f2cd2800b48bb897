// A layout file: its node tree and its timeline played on it, with embedded files, images and
// particles looked up in the sample assets.

#include "FuzzSupport.h"
#include "engine/2d/Node.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/Timeline.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUpEngine();
    static bool assets = [] {
        eng::FileUtils* files = eng::FileUtils::getInstance();
        files->setAssetRoot(STABLEMATE_ASSETS_DIR);
        files->setSearchPaths({"res/Minigames", "res"});
        return true;
    }();
    (void)assets;
    const std::string json = fuzz::text(data, size);
    eng::Node* node = eng::LayoutReader::createNodeFromString(json, "fuzz.csb");
    eng::Timeline* timeline = eng::LayoutReader::createTimelineFromString(json, "fuzz.csb");
    if (node && timeline) {
        node->runAction(timeline);
        timeline->gotoFrameAndPlay(0, true);
        for (int i = 0; i < 4; ++i) timeline->step(1.0f / 60);
        for (const std::string& name : timeline->getAnimationNames()) {
            timeline->play(name, false);
            timeline->step(1.0f / 60);
            timeline->step(100);
        }
        node->stopAllActions();
    }
    fuzz::drain();
    return 0;
}
