/*
 * Forwards the game's requests to static methods of the installed activity and brings the
 * activity's reports back to the game thread. Outgoing requests pass through call(), which fetches
 * the activity afresh, checks that the method exists and gives a Void value when it does not; the
 * query wrappers turn that value into their own fallback. Reports go the other way, as closures
 * posted to the main thread queue that then raise a notification. Only the time text involves no
 * activity.
 */
#include "Core/JorSDK.h"

#include "Core/JorUtils.h"
#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/base/NotificationCenter.h"

namespace {
const char* const kLogTag = "JorSDK";
const char* boolText(bool b) { return b ? "true" : "false"; }
}  // namespace

// Its result is used only in the trace lines; call() repeats the check itself, so dropping a trace
// changes no behaviour.
bool JorSDK::has(const char* method, const char* signature) {
    JavaActivity* activity = JavaActivity::installed();
    return activity && activity->hasStaticMethod(JavaActivity::kClassName, method, signature);
}

JavaValue JorSDK::call(const char* method, const char* signature, const std::vector<JavaValue>& args, bool* found) {
    JavaActivity* activity = JavaActivity::installed();
    // The activity is tested first so that a null pointer is never dereferenced. The flag below is
    // written before the early return, so the caller gets it on both paths.
    bool present = activity && activity->hasStaticMethod(JavaActivity::kClassName, method, signature);
    if (found) *found = present;
    if (!present) {
        ENG_LOGD(kLogTag, "activity has no %s %s", method, signature);
        return JavaValue::none();
    }
    return activity->callStaticMethod(JavaActivity::kClassName, method, signature, args);
}

bool JorSDK::callBool(const char* method, bool* found) {
    JavaValue v = call(method, "()Z", {}, found);
    // A numeric answer is accepted too, with any non-zero value true. Void, from a missing method,
    // and every other kind fall through to false.
    if (v.kind == JavaValue::Kind::Bool) return v.b;
    if (v.kind == JavaValue::Kind::Int) return v.i != 0;
    return false;
}

void JorSDK::hideBannerAD() { call("hideBannerAD", "()V"); }
void JorSDK::hideNativeAd() { call("hideNativeAd", "()V"); }
void JorSDK::hideOptAD() { call("hideOptAD", "()V"); }
// The activity's name ends in "s", unlike this method's. A name that does not match is not an
// error, just a debug line and no call.
void JorSDK::showOnLoadAd() { call("showOnLoadAds", "()V"); }
void JorSDK::exitAD() { call("ExitAD", "()V"); }

void JorSDK::playVideo() {
    ENG_LOGD(kLogTag, "playRewardVideo isHaved = %s", boolText(has("playRewardVideo", "()V")));
    call("playRewardVideo", "()V");
}

bool JorSDK::canPlayVideo() {
    ENG_LOGD(kLogTag, "canPlayVideo isHaved = %s", boolText(has("canPlayVideo", "()Z")));
    return callBool("canPlayVideo");
}

bool JorSDK::isNativeWithNgs() { return callBool("isNativeWithPop"); }
void JorSDK::showParentsMail() { call("showParentsMail", "()V"); }

void JorSDK::showUmEvent(const std::string& name) {
    // The activity records the event itself; this line only traces the game's side.
    ENG_LOGD(kLogTag, "analytics event %s", name.c_str());
    call("censusEventTimes", "(Ljava/lang/String;)V", {JavaValue::ofString(name)});
}

bool JorSDK::hasFacebook() { return callBool("hasFacebook"); }

void JorSDK::showFacebook() {
    // The two calls are independent: the event is sent first, and still goes out when the activity
    // has no showFacebook.
    call("censusEventTimes", "(Ljava/lang/String;)V", {JavaValue::ofString("UMEVENT_FACEBOOK")});
    call("showFacebook", "()V");
}

std::string JorSDK::getCaptureImgPath() {
    JavaValue v = call("getCaptureImgPath", "()Ljava/lang/String;");
    // The kind is checked so that a Null or Void answer also becomes an empty string.
    return v.kind == JavaValue::Kind::String ? v.s : std::string();
}

void JorSDK::flushCapturePicture(const std::string& path) {
    call("flushCameraEnviroment", "(Ljava/lang/String;)V", {JavaValue::ofString(path)});
}

void JorSDK::shareToEmail(const std::string& text) {
    call("sendEmail", "(Ljava/lang/String;)V", {JavaValue::ofString(text)});
}

void JorSDK::share(const std::string& text) { call("share", "()V"); }
void JorSDK::comment() { call("comment", "()V"); }

void JorSDK::showOptAD(int x, int y, int width, int height) {
    call("showOptAD", "(IIII)V",
         {JavaValue::ofInt(x), JavaValue::ofInt(y), JavaValue::ofInt(width), JavaValue::ofInt(height)});
}

int JorSDK::getBannerHeight() {
    // The flag separates a missing method from one that answers: missing gives 100, while an
    // answer of 0 stays 0 and an answer of another kind gives 0.
    bool found = false;
    JavaValue v = call("GetBannerHeight", "()I", {}, &found);
    if (!found) return 100;
    return v.kind == JavaValue::Kind::Int ? v.i : 0;
}

bool JorSDK::canShowOptAD() { return callBool("canShowOptAD"); }

bool JorSDK::isNetworkAvailable() {
    ENG_LOGD(kLogTag, "isNetworkAvailable isHaved = %s", boolText(has("isNetworkAvailable", "()Z")));
    return callBool("isNetworkAvailable");
}

bool JorSDK::getFacebookType() {
    ENG_LOGD(kLogTag, "getFacebookType isHaved = %s", boolText(has("getFacebookType", "()Z")));
    return callBool("getFacebookType");
}

bool JorSDK::isFindGooglePlay() { return callBool("checkPlayServices"); }
bool JorSDK::haveDevAd() { return callBool("isDevAdSwitch"); }
void JorSDK::clickDevAd() { call("devAdClick", "()V"); }
bool JorSDK::isSubmitCheckEnviorment() { return callBool("canGoolge"); }

std::string JorSDK::getCurrTime() { return jor::JorUtils::getcurrTime(); }

void JorSDK::finishWatchView() {
    // The activity may call from its own thread: observers must run on the game thread.
    eng::MainThreadQueue::getInstance()->post([] {
        ENG_LOGD(kLogTag, "*******finishWatchView******");
        eng::NotificationCenter::getInstance()->postNotification("ENotify_Finish_WatchVideo");
    });
}

void JorSDK::finishgift(int amount) {
    // The amount is captured by value because this function may have returned before the closure
    // runs. The Integer is created inside the closure, hence on the game thread rather than the
    // caller's.
    eng::MainThreadQueue::getInstance()->post([amount] {
        ENG_LOGD(kLogTag, "*******finishgift******");
        eng::NotificationCenter::getInstance()->postNotification("ENotify_OfferWall_Reward",
                                                                 eng::Integer::create(amount));
    });
}
