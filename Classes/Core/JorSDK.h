#pragma once
// The bridge to the app's activity: rewarded videos, ad placements, the parents' mail screen,
// the social page, sharing, analytics events and a few device queries.
//
// Each call goes to one static method of the installed JavaActivity, found by name and
// signature. A method the activity lacks never fails the caller: operations without a result
// do nothing, queries answer false, 0 or "" (the banner height 100). The banner, pop-up and
// native-ad show operations never reach the activity, and there is never a native ad.
// Calls are made on the game thread. The instance is created on first use, never destroyed.
//
// The activity reports back through finishWatchView() and finishgift(), from any thread: both
// hand their notification to the game thread (eng::MainThreadQueue), so every observer runs
// there, at the start of the next frame.

#include <string>
#include <vector>

#include "Core/JavaActivity.h"
#include "Core/Singleton.h"
#include "engine/base/Ref.h"

class JorSDK : public jor::Singleton<JorSDK, eng::Ref> {
public:
    ~JorSDK() override = default;

    // ---- calls into the activity ----
    void hideBannerAD();
    void hideNativeAd();
    void hideOptAD();
    void showOnLoadAd();
    void exitAD();
    // Starts a rewarded video; finishWatchView() follows when it was watched to the end.
    void playVideo();
    bool canPlayVideo();
    bool isNativeWithNgs();
    void showParentsMail();
    // One analytics event by name.
    void showUmEvent(const std::string& name);
    bool hasFacebook();
    // The analytics event "UMEVENT_FACEBOOK", then the social page.
    void showFacebook();
    std::string getCaptureImgPath();
    void flushCapturePicture(const std::string& path);
    void shareToEmail(const std::string& text);
    // The text is not passed on.
    void share(const std::string& text);
    void comment();
    void showOptAD(int x, int y, int width, int height);
    int getBannerHeight();
    bool canShowOptAD();
    bool isNetworkAvailable();
    bool getFacebookType();
    bool isFindGooglePlay();
    bool haveDevAd();
    void clickDevAd();
    bool isSubmitCheckEnviorment();

    // ---- operations that stay here ----
    void showBannerAD() {}
    void showPopAD() {}
    void showNativeAdForLoading() {}
    void showNativeAdWithRect(int x, int y, int width, int height, int flag) {}
    void showNativeAd() {}
    bool haveNativeAd() { return false; }
    bool isPhone() { return false; }
    bool isPhoneX() { return false; }
    void shareToFacebook() {}
    // Local date and time as digits, "%d%02d%02d%02d%02d%02d".
    std::string getCurrTime();

    // ---- callbacks from the activity (any thread) ----
    // Posts "ENotify_Finish_WatchVideo" (no object) on the game thread.
    static void finishWatchView();
    // Posts "ENotify_OfferWall_Reward" with an eng::Integer of the amount on the game thread.
    static void finishgift(int amount);

private:
    friend class jor::Singleton<JorSDK, eng::Ref>;
    JorSDK() = default;

    bool has(const char* method, const char* signature);
    // Calls the method when the activity has it; `found` tells whether it had.
    JavaValue call(const char* method, const char* signature, const std::vector<JavaValue>& args = {},
                   bool* found = nullptr);
    bool callBool(const char* method, bool* found = nullptr);
};
