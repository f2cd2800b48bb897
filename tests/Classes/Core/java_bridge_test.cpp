// The Java bridge: what each operation asks of the activity, the answers when a method is
// missing, and the callbacks' hand-off to the game thread. Also the desktop host's activity.

#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "Classes/Core/services_fixture.h"
#include "Core/JorSDK.h"
#include "DesktopActivity.h"
#include "engine/base/Log.h"

namespace {

using servicestest::ServicesTest;
// Drives the JorSDK singleton in both directions. Outgoing operations look up a static Java method
// by class, name and signature on whichever JavaActivity is installed, so the tests read the
// recorded calls or the answer that comes back. Incoming callbacks may arrive on another thread;
// they wait in the MainThreadQueue until a director frame posts them to NotificationCenter
// observers. The first fixture uses the recording activity that ServicesTest installs, and the
// second puts the desktop host's activity in its place.
JorSDK* sdk() { return JorSDK::getInstance(); }

// gtest builds a new fixture object for each test, so methods removed, answers set and calls
// recorded in one test do not reach the next.
class JavaBridgeTest : public ServicesTest {};

// Each operation that reaches the activity: the method and signature it calls.
TEST_F(JavaBridgeTest, OperationsCallTheirMethods) {
    // The strings are what the lookup must match, and some differ from the C++ name: showOnLoadAd
    // calls "showOnLoadAds", and isNativeWithNgs calls "isNativeWithPop". Signatures use the JNI
    // form, so "(IIII)V" takes four ints and returns nothing, and "()Z" returns a boolean.
    struct Case {
        std::function<void()> op;
        const char* method;
        const char* signature;
    } cases[] = {
        {[] { sdk()->hideBannerAD(); }, "hideBannerAD", "()V"},
        {[] { sdk()->hideNativeAd(); }, "hideNativeAd", "()V"},
        {[] { sdk()->hideOptAD(); }, "hideOptAD", "()V"},
        {[] { sdk()->showOnLoadAd(); }, "showOnLoadAds", "()V"},
        {[] { sdk()->exitAD(); }, "ExitAD", "()V"},
        {[] { sdk()->playVideo(); }, "playRewardVideo", "()V"},
        {[] { sdk()->canPlayVideo(); }, "canPlayVideo", "()Z"},
        {[] { sdk()->isNativeWithNgs(); }, "isNativeWithPop", "()Z"},
        {[] { sdk()->showParentsMail(); }, "showParentsMail", "()V"},
        {[] { sdk()->showUmEvent("UMEVENT_GIFT"); }, "censusEventTimes", "(Ljava/lang/String;)V"},
        {[] { sdk()->hasFacebook(); }, "hasFacebook", "()Z"},
        {[] { sdk()->getCaptureImgPath(); }, "getCaptureImgPath", "()Ljava/lang/String;"},
        {[] { sdk()->flushCapturePicture("/p.png"); }, "flushCameraEnviroment", "(Ljava/lang/String;)V"},
        {[] { sdk()->shareToEmail("hi"); }, "sendEmail", "(Ljava/lang/String;)V"},
        {[] { sdk()->share("not passed"); }, "share", "()V"},
        {[] { sdk()->comment(); }, "comment", "()V"},
        {[] { sdk()->showOptAD(1, 2, 3, 4); }, "showOptAD", "(IIII)V"},
        {[] { sdk()->getBannerHeight(); }, "GetBannerHeight", "()I"},
        {[] { sdk()->canShowOptAD(); }, "canShowOptAD", "()Z"},
        {[] { sdk()->isNetworkAvailable(); }, "isNetworkAvailable", "()Z"},
        {[] { sdk()->getFacebookType(); }, "getFacebookType", "()Z"},
        {[] { sdk()->isFindGooglePlay(); }, "checkPlayServices", "()Z"},
        {[] { sdk()->haveDevAd(); }, "isDevAdSwitch", "()Z"},
        {[] { sdk()->clickDevAd(); }, "devAdClick", "()V"},
        {[] { sdk()->isSubmitCheckEnviorment(); }, "canGoolge", "()Z"},
    };
    // Clearing before each row leaves only that operation's calls in the list. The size check is
    // an ASSERT because calls[0] is read right after it.
    for (const Case& c : cases) {
        activity.clearCalls();
        c.op();
        auto calls = activity.calls();
        ASSERT_EQ(calls.size(), 1u) << c.method;
        EXPECT_EQ(calls[0].className, JavaActivity::kClassName);
        EXPECT_EQ(calls[0].method, c.method);
        EXPECT_EQ(calls[0].signature, c.signature);
    }
    // The table compares names and signatures only, so the text arguments are checked here.
    activity.clearCalls();
    sdk()->showUmEvent("UMEVENT_MINIGAME");
    sdk()->shareToEmail("mail text");
    auto calls = activity.calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].args[0].s, "UMEVENT_MINIGAME");
    EXPECT_EQ(calls[1].args[0].s, "mail text");
    // share() takes a text but calls a method whose signature has no parameter, so the text must
    // not turn up among the arguments.
    activity.clearCalls();
    sdk()->share("not passed");
    EXPECT_TRUE(activity.calls()[0].args.empty());
}

TEST_F(JavaBridgeTest, AnswersComeFromTheActivity) {
    activity.setAnswer("canPlayVideo", JavaValue::ofBool(true));
    activity.setAnswer("hasFacebook", JavaValue::ofBool(true));
    activity.setAnswer("GetBannerHeight", JavaValue::ofInt(64));
    activity.setAnswer("getCaptureImgPath", JavaValue::ofString("/sdcard/shot.png"));
    EXPECT_TRUE(sdk()->canPlayVideo());
    EXPECT_TRUE(sdk()->hasFacebook());
    EXPECT_EQ(sdk()->getBannerHeight(), 64);
    EXPECT_EQ(sdk()->getCaptureImgPath(), "/sdcard/shot.png");
    // A Java null is a valid answer for a string method and comes back as an empty std::string.
    activity.setAnswer("getCaptureImgPath", JavaValue::null());
    EXPECT_EQ(sdk()->getCaptureImgPath(), "");
}

// The fallbacks are false for the yes/no questions, 100 for the banner height and an empty path;
// operations without a result are skipped.
TEST_F(JavaBridgeTest, MissingMethodsNeverFailTheCaller) {
    eng::ScopedLogCapture log;
    activity.removeAll();
    EXPECT_FALSE(sdk()->canPlayVideo());
    EXPECT_TRUE(log.contains("canPlayVideo isHaved = false"));
    sdk()->playVideo();
    EXPECT_TRUE(log.contains("playRewardVideo isHaved = false"));
    EXPECT_FALSE(sdk()->isNetworkAvailable());
    EXPECT_TRUE(log.contains("isNetworkAvailable isHaved = false"));
    EXPECT_FALSE(sdk()->getFacebookType());
    EXPECT_TRUE(log.contains("getFacebookType isHaved = false"));
    EXPECT_FALSE(sdk()->hasFacebook());
    EXPECT_FALSE(sdk()->isNativeWithNgs());
    EXPECT_FALSE(sdk()->canShowOptAD());
    EXPECT_FALSE(sdk()->isFindGooglePlay());
    EXPECT_FALSE(sdk()->haveDevAd());
    EXPECT_FALSE(sdk()->isSubmitCheckEnviorment());
    EXPECT_EQ(sdk()->getBannerHeight(), 100);
    EXPECT_EQ(sdk()->getCaptureImgPath(), "");
    sdk()->hideBannerAD();
    sdk()->showUmEvent("UMEVENT_GIFT");
    sdk()->showOptAD(1, 2, 3, 4);
    // Covers everything called since removeAll(): a failed lookup must not leave a recorded call.
    EXPECT_TRUE(activity.calls().empty());

    // With the method present, the log says so.
    activity.add("canPlayVideo", "()Z");
    // The capture still holds the earlier "canPlayVideo isHaved = false", so the check looks for
    // the text ending in "true".
    sdk()->canPlayVideo();
    EXPECT_TRUE(log.contains("canPlayVideo isHaved = true"));

    // A method under another signature is missing too.
    activity.add("GetBannerHeight", "()Z");
    // The bridge asks for "()I", so the entry just added as "()Z" does not match and the fallback
    // of 100 is used again.
    EXPECT_EQ(sdk()->getBannerHeight(), 100);

    // No activity at all.
    JavaActivity::install(nullptr);
    EXPECT_FALSE(sdk()->canPlayVideo());
    EXPECT_EQ(sdk()->getBannerHeight(), 100);
}

// showFacebook() makes two calls in a fixed order, the census event and then the page. Each has
// its own lookup, so losing one must not stop the other.
TEST_F(JavaBridgeTest, SocialPageStepsAreSkippedOneByOne) {
    sdk()->showFacebook();
    EXPECT_EQ(activity.calledMethods(), std::vector<std::string>({"censusEventTimes", "showFacebook"}));
    EXPECT_EQ(activity.calls()[0].args[0].s, "UMEVENT_FACEBOOK");
    activity.clearCalls();
    activity.remove("censusEventTimes");
    sdk()->showFacebook();
    EXPECT_EQ(activity.calledMethods(), std::vector<std::string>({"showFacebook"}));
    activity.clearCalls();
    // The method has to return under the same signature as before, or the lookup would still miss
    // it.
    activity.add("censusEventTimes", "(Ljava/lang/String;)V");
    activity.remove("showFacebook");
    sdk()->showFacebook();
    EXPECT_EQ(activity.calledMethods(), std::vector<std::string>({"censusEventTimes"}));
}

TEST_F(JavaBridgeTest, AdShowsStayOnThisSide) {
    // With this set to true, a show operation that asked the activity first would get a yes, and
    // the question itself would appear in the call list that must end up empty.
    activity.setAnswer("isNativeWithPop", JavaValue::ofBool(true));
    sdk()->showBannerAD();
    sdk()->showPopAD();
    sdk()->showNativeAdForLoading();
    sdk()->showNativeAdWithRect(1, 2, 3, 4, 0);
    sdk()->showNativeAd();
    sdk()->shareToFacebook();
    EXPECT_FALSE(sdk()->haveNativeAd());
    EXPECT_FALSE(sdk()->isPhone());
    EXPECT_FALSE(sdk()->isPhoneX());
    // Four digits for the year and two each for month, day, hour, minute and second make 14.
    EXPECT_EQ(sdk()->getCurrTime().size(), 14u);
    EXPECT_TRUE(activity.calls().empty());
}

TEST_F(JavaBridgeTest, CallbacksPostOnTheGameThread) {
    struct Observer : eng::Ref {
        // amount starts at -1 so that a gift whose value was never read cannot pass for a real
        // amount.
        int watched = 0, gifts = 0, amount = -1;
        bool giftWasInteger = false;
        std::thread::id ranOn;
        // The observer registers itself as the target, which lets the destructor drop both
        // subscriptions at once. Without that, the centre would keep lambdas holding a pointer to
        // a dead local.
        Observer() {
            auto* centre = eng::NotificationCenter::getInstance();
            centre->addObserver(this, "ENotify_Finish_WatchVideo", [this](eng::Ref* obj) {
                ++watched;
                ranOn = std::this_thread::get_id();
                EXPECT_EQ(obj, nullptr);
            });
            centre->addObserver(this, "ENotify_OfferWall_Reward", [this](eng::Ref* obj) {
                ++gifts;
                // dynamic_cast yields null for a null object as well as for another type, so
                // giftWasInteger is true only for a real eng::Integer.
                auto* value = dynamic_cast<eng::Integer*>(obj);
                giftWasInteger = value != nullptr;
                if (value) amount = value->getValue();
            });
        }
        ~Observer() override { eng::NotificationCenter::getInstance()->removeAllObservers(this); }
    } observer;

    std::thread activityThread([] {
        JorSDK::finishWatchView();
        JorSDK::finishgift(250);
    });
    // Joining guarantees that both callbacks have returned, and lets this thread read the
    // observer's plain fields without a race.
    activityThread.join();
    // Nothing reached an observer on the activity's thread.
    EXPECT_EQ(observer.watched, 0);
    EXPECT_EQ(observer.gifts, 0);
    // One queued job for each callback; both are run by the single frame below.
    EXPECT_EQ(eng::MainThreadQueue::getInstance()->pendingCount(), 2u);

    // The capture opens after the other thread has ended, so the finishgift line it finds must
    // have been logged while the frame ran.
    eng::ScopedLogCapture log;
    frames(1);  // the director runs the queue at the start of the frame
    EXPECT_EQ(observer.watched, 1);
    EXPECT_EQ(observer.ranOn, std::this_thread::get_id());
    EXPECT_EQ(observer.gifts, 1);
    EXPECT_TRUE(observer.giftWasInteger);
    EXPECT_EQ(observer.amount, 250);
    EXPECT_TRUE(log.contains("*******finishgift******"));
    EXPECT_EQ(eng::MainThreadQueue::getInstance()->pendingCount(), 0u);
}

// ---- the desktop host's activity ----

class DesktopActivityTest : public ServicesTest {
protected:
    void SetUp() override {
        // The base set-up has to run first: it installs the recording activity, which would
        // otherwise replace the desktop one.
        ServicesTest::SetUp();
        desktop = host::installDesktopActivity(true);
    }
    host::DesktopActivity* desktop = nullptr;
};

TEST_F(DesktopActivityTest, VideoIsWatchedAFewSimulatedSecondsLater) {
    NotificationCounter watched("ENotify_Finish_WatchVideo");
    ASSERT_TRUE(sdk()->canPlayVideo());
    sdk()->playVideo();
    EXPECT_TRUE(desktop->isVideoPlaying());
    EXPECT_FALSE(sdk()->canPlayVideo());  // one at a time
    // Converts the video length to frames at 60 a second; a length of 3 seconds would give 180.
    const int videoFrames = static_cast<int>(host::DesktopActivity::kVideoSeconds * 60);
    // Stops one frame short of the end, where no notification may have been posted yet.
    frames(videoFrames - 1);
    EXPECT_EQ(watched.count, 0);
    frames(2);  // the last video frame, then the hand-off at the start of the next one
    EXPECT_EQ(watched.count, 1);
    EXPECT_FALSE(desktop->isVideoPlaying());
    // Ten more seconds at 60 frames a second must not report the same video again.
    frames(600);
    EXPECT_EQ(watched.count, 1);
}

TEST_F(DesktopActivityTest, VideosCanBeSwitchedOff) {
    NotificationCounter watched("ENotify_Finish_WatchVideo");
    // Installs an activity with videos off. The desktop member still holds the pointer from SetUp,
    // so this test goes through sdk() alone.
    host::installDesktopActivity(false);
    EXPECT_FALSE(sdk()->canPlayVideo());
    sdk()->playVideo();
    frames(600);
    EXPECT_EQ(watched.count, 0);
    host::installDesktopActivity(true);
    EXPECT_TRUE(sdk()->canPlayVideo());
}

TEST_F(DesktopActivityTest, AnswersLikeAPhoneWithoutAds) {
    EXPECT_FALSE(sdk()->hasFacebook());
    EXPECT_FALSE(sdk()->isNativeWithNgs());
    EXPECT_TRUE(sdk()->isNetworkAvailable());
    // 0 is the activity's own answer; a failed lookup would have given 100.
    EXPECT_EQ(sdk()->getBannerHeight(), 0);
    sdk()->showUmEvent("UMEVENT_MINIGAME");
    ASSERT_FALSE(desktop->events().empty());
    EXPECT_EQ(desktop->events().back(), "UMEVENT_MINIGAME");
    // Every name and signature in the shared method list must be found on the desktop activity, so
    // a method added to that list has to be added there too.
    for (const JavaMethodSpec& m : javaActivityMethods())
        EXPECT_TRUE(desktop->hasStaticMethod(JavaActivity::kClassName, m.name, m.signature)) << m.name;
    // The class name is part of the lookup: a known method under another class is not found.
    EXPECT_FALSE(desktop->hasStaticMethod("other/Class", "comment", "()V"));
}

}  // namespace
