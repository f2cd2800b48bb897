#pragma once
// The seven-day login reward board (WINDOW_ID 26). Built once in init() from the saved state
// (ItemList: days claimed, last claim time): claimed days show their check and are grey, the
// one claimable day (the next in order, when ItemList::isLoginRewardAvailable; a day that
// config/LoginReward.json lacks is passed over and counted with the claim) glows, and
// "Btn_Get" grants it: the day, its time and the coins or food are saved together (a kill
// keeps all or none), and the item-received pop-up shown; tapping that away posts
// "ENotify_Refresh", reports true and closes the board. At most one claim per opening.
//
// Opening (the home screen): construct, init(), setIsGamePlaying(false), add it (z 10), set
// the sub-window callback. Closing by "Btn_Close" or the back key (both 0.2 s after the touch
// or key) reports nothing.
// Layouts "ui/UI_Reward_Login.csb" and "ui/Effect_RectangleSingleParticle.csb".
// Game thread only.

#include <string>

#include "GUI/Form.h"

namespace eng {
namespace ui {
class Widget;
}
}  // namespace eng

class LoginRewardForm : public Form {
public:
    static constexpr const char* kLayoutFile = "ui/UI_Reward_Login.csb";
    static constexpr const char* kEffectFile = "ui/Effect_RectangleSingleParticle.csb";
    static constexpr const char* kCoinIcon = "imgs/Common/Shop/ui_shangcheg_jinbi.png";
    static constexpr int kDays = 7;
    // Name of the highlight effect added to the claimable day's button.
    static constexpr const char* kEffectName = "Login_Day_Effect";

    LoginRewardForm();
    ~LoginRewardForm() override;

    // Form::init, the board, then the opt and banner ads hidden; false only when Form::init
    // fails.
    bool init() override;
    // Closing animation; the form removes itself at its end; reports nothing. Only the first
    // call counts, and none while a claim's item-received pop-up is shown (its tap closes).
    void closeForm(eng::Ref* sender) override;
    // The back key closes as "Btn_Close" does: its close runs 0.2 s later, so a claim that
    // "Btn_Get" queued just before is paid and its pop-up shown first.
    void onKeyReleased(eng::EventKeyboard::KeyCode code, eng::Event* event) override;
    // The doubled claim, reached only after this form asked for a video (its video button is
    // hidden, so never in the game).
    void finishVideoWatch(std::string tag) override;
    // Adds the board to its owner hub at z 10 (the home screen adds it itself).
    void show();

    void setIsGamePlaying(bool playing) { _isGamePlaying = playing; }
    bool getIsGamePlaying() const { return _isGamePlaying; }
    // The day "Btn_Get" grants; 0 when none is claimable.
    int getClaimDay() const { return _claimDay; }
    eng::Node* getRootWidget() const { return _root; }

private:
    void createUI();
    void bindButton(eng::ui::Widget* button, void (LoginRewardForm::*action)());
    void onGet();
    void onGetVideo();
    void onClose() { closeForm(nullptr); }
    void claim(int multiplier);

    eng::Node* _root = nullptr;
    int _claimDay = 0;
    bool _isGamePlaying = true;
    bool _claimed = false;
    bool _awaitingPopup = false;  // a claim's item-received pop-up is shown
    bool _closing = false;
    bool _inBackKey = false;  // Form's back-key rule is calling closeForm
};
