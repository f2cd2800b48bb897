#pragma once
// The video gift offer (WINDOW_ID 27): "Btn_Video" asks the activity for a rewarded video
// ("Video_Reward") and, at once, opens the four gift boxes (VideoGetGiftForm) 0.1 s later;
// the gift does not wait for the video's end. Without a video it shows message 5 (OK only).
// "Btn_Close" and the back key close it.
//
// Opening: construct, init(), setOwnerForm(hub), show() (GameLayer::addPopLayer, z 10), then
// setSubWindowCallback(...). Closing reports once, with true when a video was requested and
// false otherwise, then plays the closing animation and removes the form.
// Layout "ui/UI_Reward_Video.csb". Game thread only.

#include <string>

#include "GUI/Form.h"

class VideoRewardForm : public Form {
public:
    static constexpr const char* kLayoutFile = "ui/UI_Reward_Video.csb";
    static constexpr const char* kVideoTag = "Video_Reward";

    VideoRewardForm();

    // Form::init, the screen, then the opt and banner ads hidden; false only when Form::init
    // fails.
    bool init() override;
    // Reports the watched flag (when a callback is set), then the closing animation; the form
    // removes itself at its end. Later calls do nothing.
    void closeForm(eng::Ref* sender) override;
    // For "Video_Reward": the watched flag, "Panel_Spine" shown and, 0.1 s later, the gift
    // boxes on this form's owner. Other tags do nothing.
    void finishVideoWatch(std::string tag) override;
    void show();

    bool isWatched() const { return _watched; }
    eng::Node* getRootWidget() const { return _root; }

private:
    void createUI();
    void onVideoButton();
    eng::Node* _root = nullptr;
    bool _watched = false;
    bool _closing = false;
};
