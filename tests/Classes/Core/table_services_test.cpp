// Table-driven services: the tutorial data and its finished flags, the dialog texts, the
// animation table and the resource groups with the delayed texture purge.

#include <gtest/gtest.h>

#include "Classes/Core/services_fixture.h"
#include "Core/ConfigDataCenter.h"
#include "Core/GuideManager.h"
#include "Core/JsonReader.h"
#include "Core/MessageList.h"
#include "Core/ResourceManager.h"
#include "Entity/AniList.h"
#include "Entity/GuideItem.h"
#include "engine/2d/Node.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/2d/TextureCache.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/Log.h"
#include "engine/layout/Timeline.h"

namespace {

// Reads the fixture tables through their services and checks how rows become objects: which row
// wins for a repeated id, what missing or "null" values turn into, and what an unknown id returns.
// The services are singletons that keep their rows, so they are dropped around every test and
// again after a change of asset root. Beyond lookups, the code follows table rows into the engine,
// where they give nodes, timelines, armatures and sprite frames, and it runs frames by hand to
// time the delayed texture purge.
class TableServicesTest : public servicestest::ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        useAssets(STABLEMATE_FIXTURES_DIR "/fsvc");
        fresh();
    }
    void TearDown() override {
        fresh();
        ServicesTest::TearDown();
    }
    // Destroys the services and then the parsed JSON they read from. Pointers to steps, messages
    // or animations taken earlier must not be used after this call, because their owners are gone.
    static void fresh() {
        GuideManager::destroyInstance();
        MessageList::destroyInstance();
        AniList::destroyInstance();
        ResourceManager::destroyInstance();
        JsonReader::getInstance()->purgeAll();
    }
};

TEST_F(TableServicesTest, TutorialRecordsReadTheirKeys) {
    GuideManager* guide = GuideManager::getInstance();
    GuideStep* step = guide->getGuideStepByID(1);
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->getItemKey(), "Guide_1");  // the first row of a repeated id
    EXPECT_EQ(step->getItemName(), "feed");
    EXPECT_EQ(step->getModuleID(), 1);
    EXPECT_EQ(step->getNextStep(), 2);
    EXPECT_EQ(step->getContinueShowStep(), 1);
    // The flag is a number in the table and counts as true only above 0, so -1 means false, unlike
    // a plain conversion to bool.
    EXPECT_TRUE(step->getIsAutoFinishStep());                         // 2: above 0
    EXPECT_FALSE(guide->getGuideStepByID(2)->getIsAutoFinishStep());  // 0
    EXPECT_FALSE(guide->getGuideStepByID(3)->getIsAutoFinishStep());  // -1
    EXPECT_EQ(guide->getGuideStepByID(99), nullptr);
    EXPECT_EQ(guide->getGuideStepByKey("Guide_2")->getItemID(), 2);
    EXPECT_EQ(guide->getGuideStepByKey("none"), nullptr);

    std::vector<GuideItem*> items = guide->getGuideListByStepID(1);
    // The three rows of step 1 are not adjacent in the file; the list is filtered by step and
    // keeps the file's order, which is the order the checks below rely on.
    ASSERT_EQ(items.size(), 3u);  // file order, the step-2 row in between skipped
    EXPECT_EQ(items[0]->getItemID(), 1001);
    EXPECT_EQ(items[1]->getItemID(), 1002);
    EXPECT_EQ(items[2]->getItemID(), 1003);
    EXPECT_EQ(items[0]->getItemKey(), "G1");
    EXPECT_EQ(items[0]->getItemClass(), 1);
    EXPECT_EQ(items[1]->getItemIndex(), 1);
    EXPECT_EQ(items[0]->getClassName(), "ModuleFoodsForm");
    EXPECT_EQ(items[0]->getGuideType(), GUIDE_TYPE_TEXT);
    EXPECT_EQ(items[0]->getGuideText(), "Feed your horse!");
    EXPECT_EQ(items[0]->getSoundID(), 55);
    EXPECT_FLOAT_EQ(items[0]->getDelayNextTime(), 0.f);
    EXPECT_FLOAT_EQ(items[1]->getDelayNextTime(), 1.5f);
    EXPECT_EQ(items[1]->getEventID(), 1001);
    EXPECT_EQ(items[2]->getEventID(), 0);  // a missing integer reads 0
    EXPECT_FLOAT_EQ(items[2]->getDelayNextTime(), 0.f);

    // The checked at() throws on an empty list, so a missing row fails the test rather than
    // reading past the end.
    GuideItem* second = guide->getGuideListByStepID(2).at(0);
    EXPECT_FLOAT_EQ(second->getDelayNextTime(), 0.25f);
    EXPECT_EQ(second->getGuideText(), "");      // "null" empties the text
    EXPECT_EQ(second->getClassName(), "null");  // but not other texts
    EXPECT_TRUE(guide->getGuideListByStepID(7).empty());
}

TEST_F(TableServicesTest, FinishedStepsAreSavedUnderTheStepKey) {
    GuideManager* guide = GuideManager::getInstance();
    EXPECT_FALSE(guide->isFinishGuideStep(1));
    guide->finishGuideStep(1);
    EXPECT_TRUE(guide->isFinishGuideStep(1));
    EXPECT_TRUE(eng::UserDefault::getInstance()->getBoolForKey("Guide_1"));

    // Steps sharing a key share the flag.
    guide->finishGuideStep(3);
    // Step 2 was never finished itself. Finishing step 3 wrote the flag under the key both rows
    // carry, and the query for step 2 reads that same flag.
    EXPECT_TRUE(guide->isFinishGuideStep(2));

    // A step no row has: false, and nothing is stored.
    EXPECT_FALSE(guide->isFinishGuideStep(42));
    // The step has no row and so no key to save under; the call has to be a quiet no-op.
    guide->finishGuideStep(42);
    EXPECT_FALSE(guide->isFinishGuideStep(42));
    EXPECT_FALSE(eng::UserDefault::getInstance()->hasKey(""));
}

TEST_F(TableServicesTest, MessagesByIdFirstRowWins) {
    MessageList* messages = MessageList::getInstance();
    ASSERT_NE(messages->getMessageByID(3), nullptr);
    EXPECT_EQ(messages->getMessageByID(3)->MessageName, "Not enough coins");
    EXPECT_EQ(messages->getMessageByID(10)->MessageName, "Leave the stable?");
    EXPECT_EQ(messages->getMessageByID(4), nullptr);
}

TEST_F(TableServicesTest, AnimationTableKeepsTheFirstRowOfAnId) {
    AniList* anis = AniList::getInstance();
    EXPECT_EQ(anis->size(), 6u);              // ids 0, 1, 2, 5, 40 and 41
    ASSERT_NE(anis->getAniByID(0), nullptr);  // a row without "ID" reads 0
    EXPECT_EQ(anis->getAniByID(0)->FileName, "NoId");
    ASSERT_NE(anis->getAniByID(1), nullptr);
    EXPECT_EQ(anis->getAniByID(1)->FilePath, "ui/fsvc_hand.csb");
    EXPECT_EQ(anis->getAnimationName(1), "animation0");
    // An unknown id gives an empty name or a null pointer, depending on the return type, so
    // callers have to test the result before using it.
    EXPECT_EQ(anis->getAnimationName(77), "");
    EXPECT_EQ(anis->getAniByID(77), nullptr);
    EXPECT_EQ(anis->getAnimationByID(77), nullptr);
    EXPECT_EQ(anis->getActionTimeByID(77, true, true), nullptr);
}

TEST_F(TableServicesTest, AnimationNodeAndTimeline) {
    AniList* anis = AniList::getInstance();
    eng::Node* node = anis->getAnimationByID(1);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getName(), "Hand");

    // The second argument asks for playback, the third for looping. The frame range 0 to 30 is
    // that of the fixture's animation, not something the caller passes.
    eng::Timeline* looping = anis->getActionTimeByID(1, true, true);
    ASSERT_NE(looping, nullptr);
    EXPECT_TRUE(looping->isPlaying());
    EXPECT_TRUE(looping->isLooping());
    EXPECT_EQ(looping->getStartFrame(), 0);
    EXPECT_EQ(looping->getEndFrame(), 30);

    // Without playback the timeline is still returned, held at frame 0, so a caller can start it
    // later.
    eng::Timeline* still = anis->getActionTimeByID(1, false, false);
    ASSERT_NE(still, nullptr);
    EXPECT_FALSE(still->isPlaying());
    EXPECT_EQ(still->getCurrentFrame(), 0);

    // No animation name: paused at frame 0 even when asked to play.
    eng::Timeline* unnamed = anis->getActionTimeByID(2, true, false);
    ASSERT_NE(unnamed, nullptr);
    EXPECT_FALSE(unnamed->isPlaying());
    EXPECT_EQ(unnamed->getCurrentFrame(), 0);

    // A row whose layout is missing gives null, logged.
    eng::ScopedLogCapture log;
    // Row 5 exists and only its layout file is missing, unlike id 77, which has no row. Both end
    // in null, but this one must name the missing path in the log. The capture is opened just
    // before, so earlier messages cannot satisfy the check.
    EXPECT_EQ(anis->getAnimationByID(5), nullptr);
    EXPECT_EQ(anis->getActionTimeByID(5, true, true), nullptr);
    EXPECT_TRUE(log.contains("ui/missing.csb"));

    EXPECT_EQ(anis->getAnimationArmature(77), nullptr);
    EXPECT_TRUE(log.contains("ani is NULL"));
}

TEST_F(TableServicesTest, ArmatureFromTheTable) {
    AniList* anis = AniList::getInstance();
    eng::Armature* actor = anis->getAnimationArmature(40);
    ASSERT_NE(actor, nullptr);
    EXPECT_EQ(actor->getArmatureName(), "FsvcActor");
    EXPECT_EQ(actor->getContentSize(), eng::Size(40, 30));

    eng::ScopedLogCapture log;
    // Id 41 has a row, as the table size test shows, yet no armature comes of it: the result is
    // null and a message is logged.
    EXPECT_EQ(anis->getAnimationArmature(41), nullptr);
    // The message is matched as literal text, including its path and "line:123". Changing that
    // wording in the service, or deriving the number from the real source position, breaks this
    // check.
    EXPECT_TRUE(log.contains("Classes\\Entity\\Animation function:getAnimationArmature line:123"));
    // The armature data lives in a singleton that fresh() does not reset, so it is cleared here to
    // keep it out of later tests.
    eng::ArmatureDataManager::getInstance()->clear();
}

TEST_F(TableServicesTest, ResourceRowsAndAtlases) {
    ResourceManager* res = ResourceManager::getInstance();
    ASSERT_EQ(res->getAllResource().size(), 4u);
    EXPECT_EQ(res->getResourceByResourceID(1)->Name, "icons");
    EXPECT_EQ(res->getResourceByResourceID(2)->File, "");  // "null"
    EXPECT_EQ(res->getResourceListByScene(2).size(), 2u);
    EXPECT_TRUE(res->getResourceListByScene(9).empty());

    auto* frames = eng::SpriteFrameCache::getInstance();
    res->loadResourceByScene(9);  // no rows: nothing
    res->loadResourceByScene(2);
    EXPECT_TRUE(frames->hasSpriteFrame("fsvc_icon_a.png"));
    EXPECT_TRUE(frames->hasSpriteFrame("fsvc_icon_b.png"));
    // The second argument chooses whether a texture purge is requested too. With false the sprite
    // frames go at once and nothing is pending; the later call with true leaves a request waiting.
    res->removeResourceByScene(2, false);
    EXPECT_FALSE(frames->hasSpriteFrame("fsvc_icon_a.png"));
    EXPECT_FALSE(res->isClearPending());
    // Loads a single row by its id, without its scene. Row 1 alone is enough to bring this frame
    // back.
    res->loadResourceByResourceID(1);
    EXPECT_TRUE(frames->hasSpriteFrame("fsvc_icon_b.png"));
    res->removeResourceByScene(2, true);
    EXPECT_TRUE(res->isClearPending());
}

TEST_F(TableServicesTest, ScreensGoingInOneFrameShareOnePurge) {
    auto* textures = eng::TextureCache::getInstance();
    // Clears leftovers first, so the image added next is loaded in a known state and the cache is
    // its sole holder. A texture with another owner would survive the purge and spoil the checks.
    textures->removeUnusedTextures();
    ASSERT_NE(textures->addImage("atlas/fsvc_icons.png"), nullptr);  // held by nothing

    ResourceManager* res = ResourceManager::getInstance();
    res->delayClearMemory();
    res->delayClearMemory();
    res->delayClearMemory();
    EXPECT_TRUE(res->isClearPending());
    // The delay is 0.02 s. One frame is about 0.0167 s, which is too short; two make about 0.0333
    // s, so the purge falls in the second frame.
    frames(1);  // 1/60 s: not yet
    EXPECT_NE(textures->getTextureForKey("atlas/fsvc_icons.png"), nullptr);
    frames(1);  // past 0.02 s
    EXPECT_EQ(textures->getTextureForKey("atlas/fsvc_icons.png"), nullptr);
    EXPECT_FALSE(res->isClearPending());

    // Once: a texture loaded afterwards stays until the next request.
    ASSERT_NE(textures->addImage("atlas/fsvc_icons.png"), nullptr);
    // Ten frames are about 0.167 s, over eight times the delay. A timer that repeated would have
    // removed the texture by now.
    frames(10);
    EXPECT_NE(textures->getTextureForKey("atlas/fsvc_icons.png"), nullptr);
    // A new request must work after the first purge has run, which it would not if the pending
    // state were left set.
    res->delayClearMemory();
    frames(2);
    EXPECT_EQ(textures->getTextureForKey("atlas/fsvc_icons.png"), nullptr);
}

// The shipped tables hold every id the screens ask for.
TEST_F(TableServicesTest, ShippedTablesHoldTheNamedIds) {
    // SetUp has already chosen the fixture root, so the root is switched first and the services
    // dropped afterwards; they then read the shipped tables.
    useAssets(STABLEMATE_ASSETS_DIR);
    fresh();
    for (int id : {1, 3, 4, 5, 8, 9, 10, 11, 12, 13, 14, 22}) {
        Message* m = MessageList::getInstance()->getMessageByID(id);
        // Fatal, since the next line dereferences the row. The id in the output tells which entry
        // is absent.
        ASSERT_NE(m, nullptr) << "message " << id;
        EXPECT_FALSE(m->MessageName.empty()) << "message " << id;
    }
    for (int id : {1, 2, 4, 20, 21, 22, 24, 30}) {
        Ani* a = AniList::getInstance()->getAniByID(id);
        ASSERT_NE(a, nullptr) << "animation " << id;
        EXPECT_FALSE(a->FilePath.empty()) << "animation " << id;
        // The name matters as much as the row: a row without an animation name gives a timeline
        // that stays paused even when playback is requested.
        EXPECT_EQ(a->AniName, "animation0") << "animation " << id;
    }
    EXPECT_FALSE(ResourceManager::getInstance()->getAllResource().empty());
}

}  // namespace
