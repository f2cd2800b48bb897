/*
 * Answers, on the desktop, the static Java calls the game would make to its Android activity,
 * using fixed values, log lines and on-screen notices. A rewarded video is just a timer in the
 * director's scheduler, and that timer is also the sole record that one is playing. When it fires,
 * or finishVideoNow cuts it short, JorSDK is told that the video was watched.
 */
#include "DesktopActivity.h"

#include "Core/JorSDK.h"
#include "Notice.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/base/Scheduler.h"
#include "engine/base/Trace.h"
#include "engine/platform/FileUtils.h"

namespace host {

namespace {
const char* const kLogTag = "DesktopActivity";
// Together with the activity as target, this key identifies the video timer; scheduling, querying
// and cancelling must all use the same pair.
const char* const kVideoKey = "DesktopActivity.video";
void traceCall(const std::string& method, const std::vector<JavaValue>& args) {
    std::string text = method;
    for (const JavaValue& a : args) {
        switch (a.kind) {
            case JavaValue::Kind::Bool: text += a.b ? " true" : " false"; break;
            case JavaValue::Kind::Int: text += " " + std::to_string(a.i); break;
            case JavaValue::Kind::String: text += " " + eng::Trace::quoted(a.s); break;
            case JavaValue::Kind::Null: text += " null"; break;
            case JavaValue::Kind::Void: break;
        }
    }
    ENG_TRACE("activity", "%s", text.c_str());
}

}  // namespace

// The scheduler holds this object's address as the timer's target, so the timer must not outlive
// it.
DesktopActivity::~DesktopActivity() { eng::Director::getInstance()->getScheduler()->unschedule(kVideoKey, this); }

bool DesktopActivity::hasStaticMethod(const std::string& className, const std::string& method,
                                      const std::string& signature) {
    if (className != kClassName) return false;
    for (const JavaMethodSpec& m : javaActivityMethods())
        if (m.name == method && m.signature == signature) return true;
    return false;
}

bool DesktopActivity::isVideoPlaying() const {
    return eng::Director::getInstance()->getScheduler()->isScheduled(kVideoKey, const_cast<DesktopActivity*>(this));
}

void DesktopActivity::startVideo() {
    if (!_videosEnabled) {
        ENG_LOGI(kLogTag, "rewarded video asked for, but videos are off");
        return;
    }
    if (isVideoPlaying()) {
        ENG_LOGI(kLogTag, "rewarded video already playing");
        return;
    }
    ENG_LOGI(kLogTag, "rewarded video playing for %.1f s", kVideoSeconds);
    NoticeBoard::get().post(NoticeBoard::forVideo(kVideoSeconds));
    // Interval 0 and repeat 0 with a delay of kVideoSeconds: the callback runs once, when the
    // video would have ended.
    eng::Director::getInstance()->getScheduler()->schedule(
        [](float) {
            ENG_LOGI(kLogTag, "rewarded video watched");
            JorSDK::finishWatchView();
        },
        this, 0.f, 0, kVideoSeconds, false, kVideoKey);
}

void DesktopActivity::finishVideoNow() {
    // Cancelled before reporting, so that the pending timer cannot report the same video a second
    // time.
    eng::Director::getInstance()->getScheduler()->unschedule(kVideoKey, this);
    ENG_LOGI(kLogTag, "rewarded video watched");
    JorSDK::finishWatchView();
}

JavaValue DesktopActivity::callStaticMethod(const std::string& className, const std::string& method,
                                            const std::string& signature, const std::vector<JavaValue>& args) {
    if (eng::Trace::isOn()) traceCall(method, args);
    // False while a video runs as well as when videos are off, matching the two cases in which
    // startVideo declines.
    if (method == "canPlayVideo") return JavaValue::ofBool(_videosEnabled && !isVideoPlaying());
    if (method == "hasFacebook") return JavaValue::ofBool(_socialPage);
    if (method == "playRewardVideo") {
        startVideo();
        return JavaValue::none();
    }
    if (method == "censusEventTimes") {
        // Where a phone would send the event on: logged here once (the bridge's own line is debug).
        std::string name = args.empty() ? std::string() : args[0].s;
        ENG_LOGI(kLogTag, "analytics event %s", name.c_str());
        _events.push_back(name);
        return JavaValue::none();
    }
    if (method == "isNetworkAvailable") return JavaValue::ofBool(true);
    if (method == "GetBannerHeight") return JavaValue::ofInt(0);
    if (method == "getCaptureImgPath")
        return JavaValue::ofString(eng::FileUtils::getInstance()->getWritablePath() + "capture.png");
    // Catches the argument-less boolean queries not named above. A query needing another answer,
    // as isNetworkAvailable does, must be tested before this line.
    if (signature == "()Z") return JavaValue::ofBool(false);  // no ads, no social page, no store
    const std::string notice = NoticeBoard::forActivityMethod(method);
    if (notice.empty()) {
        ENG_LOGD(kLogTag, "%s", method.c_str());  // ad placements and the like: nothing to show
    } else {
        ENG_LOGI(kLogTag, "%s: %s", method.c_str(), notice.c_str());
        NoticeBoard::get().post(notice);
    }
    return JavaValue::none();
}

DesktopActivity* installDesktopActivity(bool videosEnabled, bool socialPage) {
    // Created on the first call and kept for the life of the process. Later calls reuse it, so the
    // constructor argument counts only once and the setters below apply the new values.
    static DesktopActivity* activity = new DesktopActivity(videosEnabled);
    activity->setVideosEnabled(videosEnabled);
    activity->setSocialPageEnabled(socialPage);
    JavaActivity::install(activity);
    return activity;
}

}  // namespace host
