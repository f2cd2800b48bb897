#pragma once
// The player-info pop-up (WINDOW_ID 29): level, experience, the selected horse's portrait,
// power, cleaning and health totals, base speed and equipment speed bonus, read once when the
// pop-up is built in init(). Read-only; "Button_OK" closes it with the closing animation.
//
// Opening: construct, init(), setOwnerForm(hub), show() (GameLayer::addPopLayer, z 10). It
// reports nothing to its opener. It listens for finished videos but never asks for one, so a
// video changes nothing. The back key does nothing while it is open.
// Layout "ui/UI_UserInfo.csb". Game thread only.

#include "GUI/Form.h"

class UserInfoForm : public Form {
public:
    static constexpr const char* kLayoutFile = "ui/UI_UserInfo.csb";

    UserInfoForm();
    ~UserInfoForm() override;

    // Form::init, then the screen is built; false only when Form::init fails.
    bool init() override;
    // Closing animation on "Img_Center"; the form removes itself at its end. Only the first
    // call counts.
    void closeForm(eng::Ref* sender) override;
    // Adds the pop-up to its owner hub at z 10.
    void show();

    eng::Node* getRootWidget() const { return _root; }

private:
    void createUI();
    eng::Node* _root = nullptr;  // child of the form; null when the layout is missing
    bool _closing = false;
};
