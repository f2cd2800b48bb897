#pragma once
// The message box: one text of the message table ("config/Message.json") with Yes and No, or
// a single OK, answering the asking screen once its closing animation has run.
//
// Use: AlertDialog::createDialog(id, confirm, callback) and then show(). The layout is built
// when the box first enters the scene, so id, form and callback may change until then. The
// callback gets exactly one AlertDialogButtonEnum per box (the released button's tag, or
// ALERT_BUTTON_NO when closed without a button), after the board has vanished and just before
// the box removes itself. Each question is a new box; there is no reopening.
//
// Parent: the care hub (WINDOW_ID 33) when it exists, else the running scene; z order 100 for
// messages 1 and 10 (above the tutorial's mask), 10 for the others.
// The box keeps the back key (the top-most form takes it) and does nothing with it.
// A layout that cannot be loaded, or that lacks a button of the box's form (Btn_Yes and Btn_No,
// or Btn_OK), is logged and the box answers ALERT_BUTTON_NO and goes away on the next frame.

#include <functional>
#include <string>

#include "Core/Property.h"
#include "GUI/Form.h"
#include "engine/ui/Widget.h"

enum AlertDialogButtonEnum : int {
    ALERT_BUTTON_YES = 0,
    ALERT_BUTTON_NO = 1,  // also: closed without a button
    ALERT_BUTTON_OK = 2,
};

using AlertDialogCallback = std::function<void(AlertDialogButtonEnum)>;

class AlertDialog : public Form {
public:
    static constexpr const char* kLayoutFile = "ui/UI_MessageBox.csb";
    // Delay of the tutorial target registration after the box is built, in seconds.
    static constexpr float kGuideRegisterDelay = 0.5f;

    // Autoreleased and set up (dialog mode and type 0); null when initialisation fails.
    static AlertDialog* createDialog(int msgID, bool confirm, AlertDialogCallback callback);
    // Message 8, OK only, dialog mode 1, type 0.
    static AlertDialog* createWatchVideoDialog(AlertDialogCallback callback);
    // Message 9, OK only, dialog mode 1, type 1.
    static AlertDialog* createRateDialog(AlertDialogCallback callback);

    AlertDialog();
    ~AlertDialog() override;

    void onEnter() override;
    // Closes without a button: the stored answer (ALERT_BUTTON_NO unless a button was
    // released) is delivered.
    void closeForm(eng::Ref* sender) override;

    JOR_PROPERTY(int, MsgID)
    JOR_PROPERTY(bool, IsConfirmButton)
    JOR_PROPERTY(AlertDialogCallback, Callback)
    JOR_PROPERTY(int, DialogMode)
    JOR_PROPERTY(int, DialogType)

public:
    // Adds the box to its parent (see the header comment).
    void show();
    void hideNativeAd();
    // Handler of the three buttons; only touch-ended counts.
    void onTouchButtonCallback(eng::Ref* sender, eng::ui::Widget::TouchEventType type);
    // Builds the box from its layout; runs on the first entry into the scene.
    void createUI();

    // ---- state, for tests ----
    eng::Node* getRootWidget() const { return _root; }
    eng::ui::Widget* getYesButton() const { return _btnYes; }
    eng::ui::Widget* getNoButton() const { return _btnNo; }
    eng::ui::Widget* getOKButton() const { return _btnOK; }
    AlertDialogButtonEnum getAnswer() const { return _answer; }
    bool isClosing() const { return _closing; }

private:
    void startClosing();
    void answerAsClosedAndLeave();
    void registerGuideTarget();

    eng::Node* _root = nullptr;  // the layout, a child of the box
    eng::ui::Widget* _btnYes = nullptr;
    eng::ui::Widget* _btnNo = nullptr;
    eng::ui::Widget* _btnOK = nullptr;
    AlertDialogButtonEnum _answer = ALERT_BUTTON_NO;
    bool _nativeAd = false;
    bool _built = false;
    bool _closing = false;
};
