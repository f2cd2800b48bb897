#pragma once
// The rate-the-game box with a gift box (WINDOW_ID 2, shared with AlertDialog, and answering
// like it). "Btn_RATE" asks the activity for its rating page and opens the single gift box
// (GiftBoxReward.h); 2 s after its reward the box closes itself with the answer 11.
// "Btn_Close" closes with the answer: 1, or 11 once the rate button was touched at all.
// Nothing in the game opens it yet: createRateDialog(...) then show().
// Built on its first entry into the scene; the back key does nothing.
// Layout "ui/UI_MessageBox_Rate.csb". Game thread only.

#include "Core/Property.h"
#include "GUI/AlertDialog.h"
#include "GUI/Form.h"
#include "engine/ui/Widget.h"

class RateDialog : public Form {
public:
    static constexpr const char* kLayoutFile = "ui/UI_MessageBox_Rate.csb";
    static constexpr int kRateMessageID = 9;
    static constexpr int kAnswerRate = 11;  // tag of "Btn_RATE"

    // Message 9, no confirm button, the callback, dialog mode 1; initialised and autoreleased,
    // not shown. Null when initialisation fails.
    static RateDialog* createRateDialog(AlertDialogCallback callback);

    RateDialog();
    void onEnter() override;
    // Closing animation; at its end the callback (when set) receives the answer. Only the
    // first call counts.
    void closeForm(eng::Ref* sender) override;

    JOR_PROPERTY(int, MsgID)
    JOR_PROPERTY(bool, IsConfirmButton)
    JOR_PROPERTY(AlertDialogCallback, Callback)
    JOR_PROPERTY(int, DialogMode)
public:
    // Adds the box to the care hub when there is one, else to the running scene; z 100 for
    // messages 1 and 10, 10 otherwise.
    void show();
    // Opens the gift box; only the first call counts (one reward per box).
    void finishReward();
    // Answers with the sender's tag on touch ended (advancing a running tutorial) and closes.
    void onTouchButtonCallback(eng::Ref* sender, eng::ui::Widget::TouchEventType type);
    // No ad is ever shown on the box.
    void hideNativeAd() {}

    int getAnswer() const { return _answer; }
    eng::Node* getRootWidget() const { return _root; }

private:
    void createUI();
    void onRate(eng::Ref* sender, eng::ui::Widget::TouchEventType type);
    void onClose(eng::Ref* sender, eng::ui::Widget::TouchEventType type);
    eng::Node* _root = nullptr;
    eng::ui::Widget* _rateButton = nullptr;
    eng::ui::Widget* _closeButton = nullptr;
    int _answer = ALERT_BUTTON_NO;
    bool _giftStarted = false;
    bool _closing = false;
};
