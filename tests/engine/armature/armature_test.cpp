/*
 * Builds armatures from JSON asset files and steps their scene frame by frame, checking the loaded
 * data, the movement events, the play controls and the bone poses. The fixture fills one shared
 * data manager before each test, and armatures are then created from it by name. An event callback
 * can write what it hears into a journal, stamped with the inherited frame counter, and tests
 * compare that journal whole, so a missing, extra or late event fails. The counter and journal
 * have to be reset before play is called, because the start event is stamped with the frame on
 * which play ran.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/armature/Armature.h"
#include "engine/base/Log.h"
#include "support/EngineTestSupport.h"

using eng::Armature;
using eng::ArmatureDataManager;
using eng::MovementEventType;
using Journal = std::vector<std::string>;

namespace {

class ArmatureTest : public engtest::SceneTest {
protected:
    ArmatureTest() : SceneTest("armature") {}

    void SetUp() override {
        SceneTest::SetUp();
        // The manager is a singleton that outlives a test, so it is emptied before loading. If the
        // ASSERT below fails, gtest skips the test body, so tests may take the FindCatAni
        // armatures as loaded.
        manager()->clear();
        ASSERT_TRUE(manager()->addArmatureFileInfo("FindCatAni.json"));
    }
    void TearDown() override {
        SceneTest::TearDown();
        manager()->clear();
    }
    static ArmatureDataManager* manager() { return ArmatureDataManager::getInstance(); }
    // Returns null for an unknown name, which callers can assert on. Otherwise the armature
    // becomes a child of the scene, and tests don't release it themselves.
    Armature* make(const std::string& name) {
        Armature* a = Armature::create(name);
        if (a) scene->addChild(a);
        return a;
    }
    // Writes one line per event, such as "12 complete open_cat". The callback captures the
    // fixture, so all armatures recorded in one test share the same journal. Any type other than
    // START or COMPLETE is written as "loop".
    void record(Armature* a) {
        a->getAnimation()->setMovementEventCallFunc([this](Armature*, MovementEventType type, const std::string& id) {
            const char* kind = type == MovementEventType::START      ? "start"
                               : type == MovementEventType::COMPLETE ? "complete"
                                                                     : "loop";
            j.push_back(std::to_string(frame) + " " + kind + " " + id);
        });
    }

    // Starts empty in each test, since gtest builds a new fixture object, but has to be cleared by
    // hand between parts of one test.
    Journal j;
};

// An actor made the way the mini-games make theirs.
class Mouse : public Armature {
public:
    // If init fails, the object is deleted before it reaches autorelease, so it is never released
    // twice. That delete also runs the destructor and sets the flag. On success the caller has to
    // add the result to a parent to keep it.
    static Mouse* create(const std::string& name, bool* destroyed) {
        auto* m = new Mouse(destroyed);
        if (!m->init(name)) {
            delete m;
            return nullptr;
        }
        m->autorelease();
        return m;
    }
    // Writes through the caller's pointer, so the bool has to outlive the actor.
    ~Mouse() override { *_destroyed = true; }

private:
    explicit Mouse(bool* destroyed) : _destroyed(destroyed) {}
    bool* _destroyed;
};

}  // namespace

TEST_F(ArmatureTest, ReadsArmaturesWithSizeAnchorAndMovements) {
    Armature* box = make("FindCatAni");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getContentSize(), eng::Size(160, 120));
    EXPECT_EQ(box->getAnchorPoint(), eng::Vec2(0.5f, 0.5f));
    EXPECT_EQ(box->getAnimation()->getMovementCount(), 7);
    const eng::ArmatureData* d = box->getArmatureData();
    EXPECT_EQ(d->movements[5].frames, 12);  // 0.2 s at 60 frames per second
    EXPECT_TRUE(d->movements[0].loop);
    EXPECT_FALSE(d->movements[4].loop);
    ASSERT_EQ(d->bones.size(), 2u);
    EXPECT_EQ(d->bones[1].parent, "box");
    EXPECT_EQ(d->bones[1].display, "findcat_cat.png");
    // A new armature has no current movement, shown by an empty id, until something is played.
    EXPECT_EQ(box->getAnimation()->getCurrentMovementID(), "");
    EXPECT_FALSE(box->getAnimation()->isPlaying());

    Armature* slow = make("Slow");
    ASSERT_NE(slow, nullptr);
    EXPECT_EQ(slow->getContentSize(), eng::Size(40, 20));
    EXPECT_EQ(slow->getAnchorPoint(), eng::Vec2(0, 0));
    EXPECT_FLOAT_EQ(slow->getArmatureData()->movements[0].duration, 0.5f);  // 12 frames at 24

    // True therefore means that the file is loaded, not that this call read it.
    EXPECT_TRUE(manager()->addArmatureFileInfo("FindCatAni.json"));  // again: nothing new
    EXPECT_TRUE(manager()->isFileAdded("FindCatAni.json"));
}

TEST_F(ArmatureTest, MissingNamesAndBadFilesAreLogged) {
    eng::ScopedLogCapture capture;
    // SetUp loads only FindCatAni.json, so this name is still unknown here. The same create
    // succeeds at the end of the test, once its file is added.
    EXPECT_EQ(Armature::create("HitMouseAni"), nullptr);
    EXPECT_TRUE(capture.contains("HitMouseAni"));
    for (const char* file : {"nothing.json", "broken.json", "noarmatures.json"}) {
        // Emptied for each file, so that a message about an earlier one can't satisfy the checks.
        capture.sink().clear();
        EXPECT_FALSE(manager()->addArmatureFileInfo(file)) << file;
        EXPECT_TRUE(capture.contains(file)) << file;
        EXPECT_FALSE(manager()->isFileAdded(file));
        // The parse error says where.
        if (std::string(file) == "broken.json") {
            EXPECT_TRUE(capture.contains("offset"));
        }
    }
    // A nameless armature is skipped; the rest of the file loads.
    capture.sink().clear();
    EXPECT_TRUE(manager()->addArmatureFileInfo("HitMouseAni.json"));
    EXPECT_TRUE(capture.contains("no name"));
    EXPECT_NE(Armature::create("HitMouseAni"), nullptr);
}

// Values of the wrong kind, and lengths no int can hold, read as their defaults with a line
// naming the file and the key.
TEST_F(ArmatureTest, ValuesOfTheWrongKindAreLoggedAndDefaulted) {
    eng::ScopedLogCapture capture;
    ASSERT_TRUE(manager()->addArmatureFileInfo("kinds.json"));
    // Armature "a" gets the defaults of the top-level values: 60 frames per second, width 0 and
    // anchor 0.5.
    auto a = manager()->getArmatureData("a");
    ASSERT_NE(a, nullptr);
    EXPECT_FLOAT_EQ(a->frameRate, 60);
    EXPECT_FLOAT_EQ(a->contentSize.width, 0);
    EXPECT_FLOAT_EQ(a->anchorPoint.x, 0.5f);
    auto b = manager()->getArmatureData("b");
    ASSERT_NE(b, nullptr);
    // Movements with a bad length stay in the list with 0 frames, so later ones keep their index.
    // The third shows that bad values don't spoil a good one beside them: its 5 frames are kept
    // while loop and durationTo fall back.
    ASSERT_EQ(b->movements.size(), 3u);
    EXPECT_EQ(b->movements[0].frames, 0);
    EXPECT_EQ(b->movements[1].frames, 0);
    EXPECT_EQ(b->movements[2].frames, 5);
    EXPECT_FALSE(b->movements[2].loop);
    EXPECT_EQ(b->movements[2].durationTo, 0);
    auto c = manager()->getArmatureData("c");
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(c->bones.size(), 1u);
    EXPECT_EQ(c->bones[0].z, 0);
    EXPECT_FLOAT_EQ(c->bones[0].x, 0);
    EXPECT_EQ(c->bones[0].display, "");
    // The quotes are part of the searched text. Without them a short key such as x or z could
    // match a letter anywhere in the log.
    for (const char* key : {"\"frameRate\" holds a text", "\"size\"", "\"anchor\"", "\"bones\" holds an object",
                            "\"frames\"", "\"duration\" holds a text", "\"loop\"", "\"durationTo\"", "\"x\"", "\"z\"",
                            "\"display\"", "\"animations\" holds an integer"}) {
        EXPECT_TRUE(capture.contains(key)) << key;
    }
    // An entry is located by its armature's name and its index, counted from 0.
    EXPECT_TRUE(capture.contains("kinds.json: armature b animation 0"));
}

// Plays each movement on a fresh armature. The last argument of play and playWithIndex overrides
// the file's loop setting: 0 forces a single run and 1 forces looping. A movement without frames
// still completes on the frame after play, not on the same one.
TEST_F(ArmatureTest, MovementEventsFollowTheFramesAndTheLoopSetting) {
    struct Case {
        const char* label;
        int index;  // played with playWithIndex when >= 0
        const char* name;
        int loop;  // -1: the file's setting
        Journal expected;
    } cases[] = {
        {"once by name", -1, "open_cat", -1, {"0 start open_cat", "12 complete open_cat"}},
        {"seconds", 5, nullptr, -1, {"0 start open_empty", "12 complete open_empty"}},
        {"file loops", 0, nullptr, -1, {"0 start closed_cat", "30 loop closed_cat", "60 loop closed_cat"}},
        {"forced once", 0, nullptr, 0, {"0 start closed_cat", "30 complete closed_cat"}},
        {"forced loop",
         2,
         nullptr,
         1,
         {"0 start shake", "10 loop shake", "20 loop shake", "30 loop shake", "40 loop shake", "50 loop shake",
          "60 loop shake", "70 loop shake"}},
        {"no frames", 6, nullptr, -1, {"0 start open_wrong", "1 complete open_wrong"}},
    };
    for (const Case& c : cases) {
        Armature* a = make("FindCatAni");
        record(a);
        frame = 0;
        j.clear();
        if (c.index >= 0) a->getAnimation()->playWithIndex(c.index, -1, c.loop);
        else a->getAnimation()->play(c.name, -1, c.loop);
        // 75 frames show two rounds of the 30-frame movement (30 and 60, the next would be 90) and
        // seven of the 10-frame one. For movements that end at 12 they show that nothing follows
        // the completion.
        frames(75);
        EXPECT_EQ(j, c.expected) << c.label;
        // Taken out of the scene so that a looping armature doesn't write into the next case's
        // journal.
        a->removeFromParent();
    }
    Armature* slow = make("Slow");
    record(slow);
    frame = 0;
    j.clear();
    slow->getAnimation()->play("walk");
    // 12 frames at 24 per second last 0.5 s, which is 30 director frames, so the events follow
    // time and not the armature's own frame count.
    frames(30);
    EXPECT_EQ(j, (Journal{"0 start walk", "30 loop walk"}));
}

TEST_F(ArmatureTest, CompletedMovementHoldsItsLastFrame) {
    Armature* a = make("FindCatAni");
    a->getAnimation()->play("open_cat");
    frames(6);
    EXPECT_EQ(a->getAnimation()->getCurrentFrameIndex(), 6);
    EXPECT_TRUE(a->getAnimation()->isPlaying());
    // 26 frames have now run, well past the end at 12. The index stays at 12, equal to the
    // movement's length rather than one less, and the id and index of the finished movement can
    // still be read.
    frames(20);
    EXPECT_TRUE(a->getAnimation()->isComplete());
    EXPECT_FALSE(a->getAnimation()->isPlaying());
    EXPECT_EQ(a->getAnimation()->getCurrentFrameIndex(), 12);
    EXPECT_EQ(a->getAnimation()->getCurrentMovementID(), "open_cat");
    EXPECT_EQ(a->getAnimation()->getCurrentMovementIndex(), 4);
}

TEST_F(ArmatureTest, StopPauseAndSpeed) {
    Armature* a = make("FindCatAni");
    record(a);
    a->getAnimation()->play("open_cat");
    frames(5);
    a->getAnimation()->stop();
    // 25 frames in all pass the point where the movement would have completed, yet a stopped one
    // sends no event. Its id stays readable.
    frames(20);
    EXPECT_EQ(j, (Journal{"0 start open_cat"}));
    EXPECT_EQ(a->getAnimation()->getCurrentMovementID(), "open_cat");

    j.clear();
    frame = 0;
    a->getAnimation()->play("open_cat");
    frames(4);
    a->getAnimation()->pause();
    frames(10);
    EXPECT_TRUE(a->getAnimation()->isPaused());
    a->getAnimation()->resume();
    frames(8);  // 4 + 8 = 12 frames played
    // The pause moves the end by its own length: 4 played, 10 paused and 8 played put the
    // completion on frame 22.
    EXPECT_EQ(j, (Journal{"0 start open_cat", "22 complete open_cat"}));

    j.clear();
    frame = 0;
    // Set before play and still in force after it: 12 frames at double speed take 6.
    a->getAnimation()->setSpeedScale(2);
    a->getAnimation()->play("open_cat");
    frames(6);
    EXPECT_EQ(j, (Journal{"0 start open_cat", "6 complete open_cat"}));
}

TEST_F(ArmatureTest, UnknownMovementIsALoggedNoOp) {
    Armature* a = make("FindCatAni");
    a->getAnimation()->play("closed_cat");
    eng::ScopedLogCapture capture;
    a->getAnimation()->play("dance");
    // FindCatAni has seven movements, so 7 is one past the last index. A refused play leaves the
    // current movement running.
    a->getAnimation()->playWithIndex(7);
    a->getAnimation()->playWithIndex(-1);
    EXPECT_TRUE(capture.contains("dance"));
    EXPECT_TRUE(capture.contains("playWithIndex(7)"));
    EXPECT_EQ(a->getAnimation()->getCurrentMovementID(), "closed_cat");
    EXPECT_TRUE(a->getAnimation()->isPlaying());
}

TEST_F(ArmatureTest, CallbackMayRemoveTheArmatureOrPlayAnother) {
    {
        eng::ScopedLogCapture quiet;  // the file's nameless armature is logged
        ASSERT_TRUE(manager()->addArmatureFileInfo("HitMouseAni.json"));
    }
    bool destroyed = false;
    Mouse* m = Mouse::create("HitMouseAni", &destroyed);
    ASSERT_NE(m, nullptr);
    scene->addChild(m);
    // The armature removes itself from inside its own event, so the code that sends the event has
    // to cope with its sender leaving the scene during the call.
    m->getAnimation()->setMovementEventCallFunc([&](Armature* a, MovementEventType type, const std::string&) {
        if (type == MovementEventType::COMPLETE) a->removeFromParentAndCleanup(true);
    });
    m->getAnimation()->playWithIndex(7);  // hit of kind 0, 15 frames
    frames(14);
    EXPECT_FALSE(destroyed);
    // The movement completes on its 15th frame, and the actor is destroyed by the end of that same
    // frame. The two frames run after this step the scene without it.
    frames(1);
    EXPECT_TRUE(destroyed);
    frames(2);

    Armature* hammer = make("HitMouseAni");
    frame = 0;
    // Writes the type as a number: 0 for start, 1 for complete and 2 for a finished loop.
    hammer->getAnimation()->setMovementEventCallFunc([&](Armature* a, MovementEventType type, const std::string& id) {
        j.push_back(std::to_string(frame) + " " + std::to_string((int)type) + " " + id);
        if (type == MovementEventType::LOOP_COMPLETE) a->getAnimation()->playWithIndex(0);
    });
    hammer->getAnimation()->playWithIndex(2);  // a looping run
    frames(40);
    // Playing from the callback takes effect at once: the new start falls on frame 20 together
    // with the loop event, and completes 9 frames later. Without the switch, run_1 would have
    // looped again on frame 40.
    EXPECT_EQ(j, (Journal{"0 0 run_1", "20 2 run_1", "20 0 hammer_hit", "29 1 hammer_hit"}));
}

TEST_F(ArmatureTest, RemovingAFileKeepsLiveArmaturesPlaying) {
    Armature* a = make("FindCatAni");
    record(a);
    a->getAnimation()->play("open_cat");
    // Removed while the movement is running. New armatures can't be created from the file any
    // more, but the live one still has its data and completes on frame 12.
    manager()->removeArmatureFileInfo("FindCatAni.json");
    EXPECT_FALSE(manager()->isFileAdded("FindCatAni.json"));
    eng::ScopedLogCapture capture;
    EXPECT_EQ(Armature::create("FindCatAni"), nullptr);
    frames(12);
    EXPECT_EQ(j, (Journal{"0 start open_cat", "12 complete open_cat"}));
    manager()->removeArmatureFileInfo("never-added.json");
}

namespace {

// Where a pose puts a point of its bone, and which way the bone's x axis points.
struct Placed {
    eng::Vec2 origin, axis;
};
// Maps the bone's zero point and the point one unit along its x axis, then subtracts to drop the
// translation. The axis keeps the scale as its length: scale 1.5 turned 45 degrees clockwise gives
// about (1.06, -1.06).
Placed place(const eng::ArmatureBonePose& p) {
    const eng::Vec2 o = p.toNode.apply(eng::Vec2(0, 0));
    const eng::Vec2 x = p.toNode.apply(eng::Vec2(1, 0));
    return {o, eng::Vec2(x.x - o.x, x.y - o.y)};
}
// The result refers into the given vector, so with a temporary it may only be read within the same
// expression. An unknown bone records a failure and returns a static empty pose, which lets the
// test continue.
const eng::ArmatureBonePose& poseOf(const std::vector<eng::ArmatureBonePose>& poses, const std::string& bone) {
    for (const auto& p : poses)
        if (p.bone->name == bone) return p;
    static const eng::ArmatureBonePose none;
    ADD_FAILURE() << "no pose for " << bone;
    return none;
}

}  // namespace

TEST_F(ArmatureTest, BonesArePosedByTheirKeysAndChained) {
    eng::ScopedLogCapture capture;
    ASSERT_TRUE(manager()->addArmatureFileInfo("Posed.json"));
    // Bad keys and a parent that comes later are logged at load; the rest stands.
    EXPECT_TRUE(capture.contains("ghost"));
    EXPECT_TRUE(capture.contains("\"hat\" skipped (not an array)"));
    EXPECT_TRUE(capture.contains("parent \"later\""));
    Armature* a = make("Posed");
    ASSERT_NE(a, nullptr);

    // Own pose: roots on the anchor point (20, 0), children through their parents; draw order
    // by z, then file order.
    std::vector<eng::ArmatureBonePose> poses = a->getBonePoses();
    ASSERT_EQ(poses.size(), 4u);
    // The list is in draw order, not parent order: "arm" comes before "body" although its position
    // follows that bone.
    EXPECT_EQ(poses[0].bone->name, "hat");
    EXPECT_EQ(poses[1].bone->name, "arm");
    EXPECT_EQ(poses[2].bone->name, "later");
    EXPECT_EQ(poses[3].bone->name, "body");
    EXPECT_EQ(place(poseOf(poses, "hat")).origin, eng::Vec2(20, 3));
    EXPECT_EQ(place(poseOf(poses, "body")).origin, eng::Vec2(25, 2));
    Placed arm = place(poseOf(poses, "arm"));
    // Compared with a tolerance because the arm is rotated, and sine and cosine round.
    EXPECT_NEAR(arm.origin.x, 35, 1e-4);
    EXPECT_NEAR(arm.origin.y, 2, 1e-4);
    EXPECT_NEAR(arm.axis.x, 0, 1e-4);  // 90 degrees clockwise: x points down
    EXPECT_NEAR(arm.axis.y, -1, 1e-4);
    EXPECT_EQ(poseOf(poses, "arm").display, "arm.png");

    // "wave" at 10 frames per second: one armature frame is six director frames.
    struct Case {
        int directorFrames;  // since the play
        float bodyY, armAxisX, armAxisY, alpha;
        const char* display;
    } cases[] = {
        {0, 6, 2, 0, 0, "arm.png"},  // first key: turned back to 0, twice as long
        {12, 6, 1.5f * 0.70710678f, -1.5f * 0.70710678f, 0.5f, "arm.png"},     // halfway to the next key
        {30, 6, 0, -1, 1, "arm_up.png"},                                       // the image held from frame 4
        {42, 6, 0, -1, 1, ""},                                                 // hidden from frame 6
        {66, 6, 1.75f * 0.92387953f, -1.75f * 0.38268343f, 0.25f, "arm.png"},  // looped to frame 1
    };
    a->getAnimation()->play("wave");
    int played = 0;
    for (const Case& c : cases) {
        // The table counts frames from the play, so only the difference is run: 0, 12, 18, 12 and
        // 24. The first case reads the pose right after play, before any frame.
        frames(c.directorFrames - played);
        played = c.directorFrames;
        poses = a->getBonePoses();
        // Refers into the vector filled just above, so it has to be looked up again after each
        // refill.
        const eng::ArmatureBonePose& p = poseOf(poses, "arm");
        const Placed pl = place(p);
        EXPECT_NEAR(place(poseOf(poses, "body")).origin.y, c.bodyY, 1e-3) << c.directorFrames;
        EXPECT_NEAR(pl.origin.y, c.bodyY, 1e-3) << c.directorFrames;
        // At 12 director frames the armature is on frame 2, halfway from key 0 to key 4: scale 2
        // to 1 gives 1.5, 0 to 90 degrees gives 45, and alpha is 0.5. At 66 it is on frame 11,
        // which wraps to 1 in the 10-frame loop: scale 1.75, 22.5 degrees, alpha 0.25.
        EXPECT_NEAR(pl.axis.x, c.armAxisX, 1e-3) << c.directorFrames;
        EXPECT_NEAR(pl.axis.y, c.armAxisY, 1e-3) << c.directorFrames;
        EXPECT_NEAR(p.alpha, c.alpha, 1e-3) << c.directorFrames;
        EXPECT_EQ(p.display, c.display) << c.directorFrames;
    }

    // A stopped movement holds its pose; a movement without keys is the own pose.
    a->getAnimation()->stop();
    frames(20);
    // Had the movement kept running, it would be past its key on frame 4 by now and alpha would be
    // 1.
    EXPECT_NEAR(poseOf(a->getBonePoses(), "arm").alpha, 0.25f, 1e-3);
    a->getAnimation()->play("still");
    frames(3);
    EXPECT_EQ(place(poseOf(a->getBonePoses(), "body")).origin, eng::Vec2(25, 2));
}
