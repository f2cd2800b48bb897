/*
 * Holds the process-wide pointer to the installed activity, the table of method names and
 * signatures the bridge may call, and an activity that logs calls instead of acting on them.
 * RecordingActivity seeds its method set from that table, tests presence against the set, and
 * answers from its script or from a default derived from the signature. One mutex guards its
 * methods, answers and call log, while the installed pointer is a separate atomic.
 */
#include "Core/JavaActivity.h"

#include <algorithm>
#include <atomic>

namespace {
std::atomic<JavaActivity*> g_activity{nullptr};

// The answer of a present method nobody scripted, from the return part of its signature.
JavaValue defaultAnswer(const std::string& signature) {
    // The return type is whatever follows the closing parenthesis: in "()Z" it sits at index 1, so
    // the rest is "Z" and the answer is false. A signature without one counts as void.
    size_t close = signature.find(')');
    std::string ret = close == std::string::npos ? "V" : signature.substr(close + 1);
    if (ret == "Z") return JavaValue::ofBool(false);
    if (ret == "I") return JavaValue::ofInt(0);
    if (ret == "Ljava/lang/String;") return JavaValue::ofString("");
    return JavaValue::none();
}
}  // namespace

const char* const JavaActivity::kClassName = "org/stablemate/game/StableMateActivity";

JavaActivity::~JavaActivity() {
    // The pointer is cleared only if it still holds this object, so destroying an old activity
    // after a newer one was installed leaves the newer in place. A local copy is needed because a
    // failed exchange overwrites its expected value.
    JavaActivity* self = this;
    g_activity.compare_exchange_strong(self, nullptr);
}

void JavaActivity::install(JavaActivity* activity) { g_activity.store(activity); }

JavaActivity* JavaActivity::installed() { return g_activity.load(); }

const std::vector<JavaMethodSpec>& javaActivityMethods() {
    // Names and signatures are matched as exact strings, so the spellings here must equal those
    // JorSDK passes, odd ones included.
    static const std::vector<JavaMethodSpec> methods = {
        {"hideBannerAD", "()V"},
        {"hideNativeAd", "()V"},
        {"hideOptAD", "()V"},
        {"showOnLoadAds", "()V"},
        {"ExitAD", "()V"},
        {"playRewardVideo", "()V"},
        {"canPlayVideo", "()Z"},
        {"isNativeWithPop", "()Z"},
        {"showParentsMail", "()V"},
        {"censusEventTimes", "(Ljava/lang/String;)V"},
        {"hasFacebook", "()Z"},
        {"showFacebook", "()V"},
        {"getCaptureImgPath", "()Ljava/lang/String;"},
        {"flushCameraEnviroment", "(Ljava/lang/String;)V"},
        {"sendEmail", "(Ljava/lang/String;)V"},
        {"share", "()V"},
        {"comment", "()V"},
        {"showOptAD", "(IIII)V"},
        {"GetBannerHeight", "()I"},
        {"canShowOptAD", "()Z"},
        {"isNetworkAvailable", "()Z"},
        {"getFacebookType", "()Z"},
        {"checkPlayServices", "()Z"},
        {"isDevAdSwitch", "()Z"},
        {"devAdClick", "()V"},
        {"canGoolge", "()Z"},
    };
    return methods;
}

RecordingActivity::RecordingActivity() {
    // The entries are copied, so remove() and add() change this instance and not the shared table.
    for (const JavaMethodSpec& m : javaActivityMethods()) _methods.insert({m.name, m.signature});
}

bool RecordingActivity::hasStaticMethod(const std::string& className, const std::string& method,
                                        const std::string& signature) {
    std::lock_guard<std::mutex> lock(_mutex);
    return className == kClassName && _methods.count({method, signature}) > 0;
}

JavaValue RecordingActivity::callStaticMethod(const std::string& className, const std::string& method,
                                              const std::string& signature, const std::vector<JavaValue>& args) {
    std::lock_guard<std::mutex> lock(_mutex);
    // The call is logged without testing presence, so a removed method called directly still
    // appears. Answers are keyed by name alone and returned whatever the signature's return type.
    _calls.push_back({className, method, signature, args});
    auto it = _answers.find(method);
    return it != _answers.end() ? it->second : defaultAnswer(signature);
}

void RecordingActivity::remove(const std::string& method) {
    std::lock_guard<std::mutex> lock(_mutex);
    // The scan goes on after a match because one name can be stored with several signatures.
    // erase() returns the next iterator, so only the other branch advances.
    for (auto it = _methods.begin(); it != _methods.end();) {
        if (it->first == method) it = _methods.erase(it);
        else ++it;
    }
}

void RecordingActivity::removeAll() {
    std::lock_guard<std::mutex> lock(_mutex);
    _methods.clear();
}

void RecordingActivity::add(const std::string& method, const std::string& signature) {
    std::lock_guard<std::mutex> lock(_mutex);
    _methods.insert({method, signature});
}

void RecordingActivity::setAnswer(const std::string& method, const JavaValue& answer) {
    std::lock_guard<std::mutex> lock(_mutex);
    _answers[method] = answer;
}

std::vector<RecordingActivity::Call> RecordingActivity::calls() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _calls;
}

std::vector<std::string> RecordingActivity::calledMethods() const {
    std::lock_guard<std::mutex> lock(_mutex);
    std::vector<std::string> names;
    for (const Call& c : _calls) names.push_back(c.method);
    return names;
}

size_t RecordingActivity::countCalls(const std::string& method) const {
    std::lock_guard<std::mutex> lock(_mutex);
    return static_cast<size_t>(
        std::count_if(_calls.begin(), _calls.end(), [&](const Call& c) { return c.method == method; }));
}

void RecordingActivity::clearCalls() {
    std::lock_guard<std::mutex> lock(_mutex);
    _calls.clear();
}
