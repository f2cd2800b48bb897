#pragma once
// The app activity of the desktop host. It answers the bridge's queries like a phone without
// ads or a social page would, logs what it is asked to show, and plays rewarded videos in
// simulated time: a video asked for is reported watched (JorSDK::finishWatchView) kVideoSeconds
// of game time later, driven by the director's scheduler. With videos off, canPlayVideo answers
// false and a video asked for anyway never finishes. With the social page on, hasFacebook
// answers true (showFacebook is only logged), so the screens offer their social-page buttons.

#include <string>
#include <vector>

#include "Core/JavaActivity.h"

namespace host {

class DesktopActivity : public JavaActivity {
public:
    static constexpr float kVideoSeconds = 3.0f;

    explicit DesktopActivity(bool videosEnabled = true) : _videosEnabled(videosEnabled) {}
    ~DesktopActivity() override;

    bool hasStaticMethod(const std::string& className, const std::string& method,
                         const std::string& signature) override;
    JavaValue callStaticMethod(const std::string& className, const std::string& method, const std::string& signature,
                               const std::vector<JavaValue>& args) override;

    void setVideosEnabled(bool enabled) { _videosEnabled = enabled; }
    bool videosEnabled() const { return _videosEnabled; }
    void setSocialPageEnabled(bool enabled) { _socialPage = enabled; }
    bool socialPageEnabled() const { return _socialPage; }
    // A video is playing (asked for and not yet reported).
    bool isVideoPlaying() const;
    // Reports a rewarded video watched now: the playing one (which then ends), or, with none
    // playing, an unasked-for report as a phone may deliver late.
    void finishVideoNow();
    // Analytics events received, oldest first.
    const std::vector<std::string>& events() const { return _events; }

private:
    void startVideo();

    bool _videosEnabled;
    bool _socialPage = false;
    std::vector<std::string> _events;
};

// Installs the host's one desktop activity as the bridge's activity (again: only the video
// and social-page switches change) and returns it. It lives until the process ends.
DesktopActivity* installDesktopActivity(bool videosEnabled, bool socialPage = false);

}  // namespace host
