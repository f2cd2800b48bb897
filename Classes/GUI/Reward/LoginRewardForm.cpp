/*
 * Shows a row of login days, marks those already claimed and offers at most one for claiming.
 * createUI picks that day and stores it in _claimDay; the plain button claims it once, and a
 * finished reward video claims it at double the amount. claim saves day and reward together, then
 * shows an item-received pop-up whose tap refreshes, reports and closes the board. _claimed,
 * _awaitingPopup and _closing keep late taps, video results and the back key from breaking that
 * order.
 */
#include "GUI/Reward/LoginRewardForm.h"

#include <algorithm>
#include <cstdio>

#include "Core/GTools.h"
#include "Core/JorSDK.h"
#include "Core/SaveManage.h"
#include "Core/SoundManage.h"
#include "Core/TaskTips.h"
#include "Entity/FoodItem.h"
#include "Entity/ItemList.h"
#include "Entity/LoginRewardItem.h"
#include "GUI/AlertDialog.h"
#include "GUI/BuySuccessForm.h"
#include "GUI/Reward/RewardPopupSupport.h"
#include "GUI/WidgetTools.h"
#include "engine/2d/ParticleSystem.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/UserDefault.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/Timeline.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace {
const char* const kLogTag = "LoginRewardForm";
const char* const kVideoTag = "Video_Reward";
constexpr int kMsgNoVideo = 5;
// The two bonus kinds that a reward row can name; claim logs any other value and grants nothing.
constexpr int kBonusCoins = 0;
constexpr int kBonusFood = 1;

// Cascading passes the tint on to the children, so a button's icon and texts turn grey with it.
void makeGrey(eng::Node* node) {
    node->setCascadeColorEnabled(true);
    node->setColor(eng::Color3B::GRAY);
}
}  // namespace

LoginRewardForm::LoginRewardForm() : Form(WINDOW_ID_LOGIN_REWARD_FORM) {
    addVideoListener();
    JorSDK::getInstance()->hideBannerAD();
}

LoginRewardForm::~LoginRewardForm() { removeVideoListener(); }

// The board is built here and not on entering the scene, so a re-entry does not build it again. A
// layout that fails to load still returns true and leaves an empty form, which closeForm can
// remove.
bool LoginRewardForm::init() {
    if (!Form::init()) return false;
    createUI();
    rewardui::hideOptAndBannerAds();
    return true;
}

void LoginRewardForm::show() { rewardui::showOnOwnerHub(this, 10, "LoginRewardForm"); }

void LoginRewardForm::bindButton(eng::ui::Widget* button, void (LoginRewardForm::*action)()) {
    rewardui::bindButton(this, button, true, [this, action] { (this->*action)(); });
    delayShowNode(button, 0.6f, FORM_SHOW_SPEED_NORMAL, false);
}

void LoginRewardForm::createUI() {
    _root = rewardui::loadBoard(this, kLayoutFile, "Img_Center", "the pop-up stays empty");
    if (!_root) return;
    if (auto* center = gui::seekAs<eng::ui::Widget>(_root, "Img_Center")) {
        center->setPosition(eng::Vec2(_winSize.width * 0.5f, _winSize.height * 0.55f));
    }

    ItemList* items = ItemList::getInstance();
    // Capped so that a saved count beyond the last day simply marks every day as claimed.
    const int claimedDays = std::min(items->getLoginDay(), kDays);
    // The next day in order; a day the table lacks is passed over, so that it cannot hold the
    // streak up for good (a claim counts the skipped days as claimed).
    int claimable = 0;
    if (items->isLoginRewardAvailable()) {
        // With 2 days claimed and no row for day 3, the search goes on to day 4 and offers that.
        // The second condition stops it at the first day found; 0 means that there is nothing to
        // offer.
        for (int day = claimedDays + 1; day <= kDays && !claimable; ++day) {
            if (items->getLoginRewardByDay(day)) claimable = day;
        }
        if (!claimable) {
            ENG_LOGW(kLogTag, "config/LoginReward.json: no row for day %d or later; no day is offered",
                     claimedDays + 1);
        } else if (claimable != claimedDays + 1) {
            ENG_LOGW(kLogTag, "config/LoginReward.json: no row for day %d; day %d is offered instead", claimedDays + 1,
                     claimable);
        }
    }
    const bool available = claimable > 0;

    for (int day = 1; day <= kDays; ++day) {
        char name[32];
        std::snprintf(name, sizeof name, "Btn_Day%d", day);
        auto* button = gui::seekAs<eng::ui::Widget>(_root, name);
        if (!button) {
            rewardui::logMissing(kLayoutFile, name);
            continue;
        }
        // The day buttons are for display only; claiming goes through the buttons set up after the
        // loop.
        button->setTouchEnabled(false);
        auto* check = gui::seekAs<eng::ui::Widget>(button, "Img_Check");
        auto* number = gui::seekAs<eng::ui::Text>(button, "Txt_Bonus_Num");
        if (check) check->setVisible(false);
        if (number) number->setVisible(false);

        // A day without a row keeps the layout's icon and shows no amount.
        LoginRewardItem* row = items->getLoginRewardByDay(day);
        if (row) {
            if (row->getBonusType() == kBonusFood) {
                FoodItem* food = items->getFoodByID(row->getBonusID());
                auto* icon = gui::seekAs<eng::ui::ImageView>(button, "Img_Icon");
                // If the food is unknown or the icon node is missing, the layout's own picture
                // stays.
                if (food && icon) {
                    icon->loadTexture(food->getUIIcon(), eng::ui::TextureResType::LOCAL);
                    icon->ignoreContentAdaptWithSize(true);
                }
            }
            if (number) {
                char text[32];
                std::snprintf(text, sizeof text, "X%d", row->getBonusNumber());
                number->setString(text);
            }
        }

        // Claimed days end here, with a check mark and no amount. A day that was passed over for
        // lack of a row is above claimedDays until the next claim, so until then it is neither
        // checked nor greyed.
        if (day <= claimedDays) {
            if (check) check->setVisible(true);
            makeGrey(button);
            continue;
        }
        if (number && row) number->setVisible(true);
        if (day == claimable) {
            // Remembered for claim, which runs much later and must pay the day that was
            // highlighted here.
            _claimDay = day;
            if (eng::Node* effect = eng::LayoutReader::createNode(kEffectFile)) {
                effect->setName(kEffectName);
                effect->setPosition(eng::Vec2(button->getContentSize().width / 2, button->getContentSize().height / 2));
                button->addChild(effect);
                if (auto* particle =
                        dynamic_cast<eng::ParticleSystem*>(eng::ui::findNodeByName(effect, "Particle_1"))) {
                    particle->setPositionType(eng::ParticleSystem::PositionType::FREE);
                }
                eng::Timeline* timeline = eng::LayoutReader::createTimeline(kEffectFile);
                // The timeline is attached to the effect before it is played, then starts from
                // frame 0 and loops.
                effect->runAction(timeline);
                timeline->gotoFrameAndPause(0);
                timeline->play("animation0", true);
            }
        }
    }

    auto* get = gui::seekAs<eng::ui::Widget>(_root, "Btn_Get");
    auto* getVideo = gui::seekAs<eng::ui::Widget>(_root, "Btn_Get_Video");
    if (get) {
        bindButton(get, &LoginRewardForm::onGet);
        get->setVisible(true);
        if (eng::Node* parent = get->getParent()) get->setPositionX(parent->getContentSize().width / 2);
    } else {
        rewardui::logMissing(kLayoutFile, "Btn_Get");
    }
    if (getVideo) {
        bindButton(getVideo, &LoginRewardForm::onGetVideo);
        getVideo->setVisible(false);
    }
    // Either button may be missing from the layout, hence the null test. With no day on offer both
    // are disabled and greyed, while the close button stays usable.
    for (eng::ui::Widget* button : {get, getVideo}) {
        if (!button) continue;
        button->setEnabled(available);
        if (!available) makeGrey(button);
    }
    if (auto* close = gui::seekAs<eng::ui::Widget>(_root, "Btn_Close")) {
        bindButton(close, &LoginRewardForm::onClose);
    }
    showFormAction(_root, "Panel_Game", "Img_Center", 1.0f);
}

void LoginRewardForm::onGet() { claim(1); }

// Nothing is claimed here: the day is paid when finishVideoWatch is called. If no video can be
// played, the player gets a message and the day stays claimable.
void LoginRewardForm::onGetVideo() {
    if (JorSDK::getInstance()->canPlayVideo()) {
        showRewardVideo(kVideoTag);
    } else if (AlertDialog* box = AlertDialog::createDialog(kMsgNoVideo, false, nullptr)) {
        box->show();
    }
}

// The result can arrive after the plain button has already claimed the day or while the board is
// closing; the first check in claim drops it then.
void LoginRewardForm::finishVideoWatch(std::string /*tag*/) { claim(2); }

void LoginRewardForm::claim(int multiplier) {
    // One day per opening; and a claim that lands while the board is already closing would
    // save the day without ever reporting it, so it is dropped and stays claimable.
    if (_claimed || _closing) return;
    ItemList* items = ItemList::getInstance();
    LoginRewardItem* row = items->getLoginRewardByDay(_claimDay);
    if (!row) {
        ENG_LOGW_AT(kLogTag, "no login reward row for day %d", _claimDay);
        return;
    }
    // Set only after the row was found, so a failed lookup does not use up the one claim of this
    // opening.
    _claimed = true;
    // A row worth 50 pays 50 through the plain button and 100 after a video; the pop-up shows the
    // same multiplied amount.
    const int amount = row->getBonusNumber() * multiplier;
    std::string icon = kCoinIcon;
    {
        // The claimed day and its reward are one save: a kill between them must not spend the
        // day without paying it.
        eng::UserDefault::Batch batch;
        // Saves the offered day itself and not the old count plus one, which is how skipped days
        // become claimed: offering day 4 after day 2 stores 4.
        items->saveLastLoginTime(_claimDay, static_cast<int>(GTools::getInstance()->currentMachineTime()));
        if (row->getBonusType() == kBonusCoins) {
            SaveManage* save = SaveManage::getInstance();
            save->addCoins(amount);
        } else if (row->getBonusType() == kBonusFood) {
            if (FoodItem* food = items->getFoodByID(row->getBonusID())) {
                food->addFoodNumber(amount);
                TaskTips::getInstance()->addTaskTipsBatch({food->getItemKey()});
                icon = food->getUIIcon();
            } else {
                ENG_LOGE_AT(kLogTag, "day %d names food %d, which config/Food.json lacks; nothing granted", _claimDay,
                            row->getBonusID());
            }
        } else {
            ENG_LOGE_AT(kLogTag, "day %d has bonus type %d; nothing granted", _claimDay, row->getBonusType());
        }
    }

    // Until the item-received pop-up is tapped away the board stays: closing it earlier (a close
    // tapped just before the claim ran) would take the pop-up, the refresh and the report along.
    _awaitingPopup = true;
    // Runs from the pop-up's tap, or directly when no pop-up could be made. The extra reference
    // keeps the form alive to the end, even if an observer or the callback removes it.
    // _awaitingPopup must be cleared before closeForm, which would otherwise drop the close and
    // leave the board open.
    auto finish = [this] {
        eng::RefPtr<LoginRewardForm> keep(this);
        _awaitingPopup = false;
        eng::NotificationCenter::getInstance()->postNotification("ENotify_Refresh");
        if (_subWindowCallback) _subWindowCallback(true);
        closeForm(nullptr);
    };
    BuySuccessForm* popup = BuySuccessForm::create(
        icon, eng::ui::TextureResType::LOCAL, 1.0f, [finish](eng::Ref*) { finish(); }, amount);
    if (popup) {
        addChild(popup, 10);
    } else {
        ENG_LOGE_AT(kLogTag, "item-received pop-up not built; day %d finished at once", _claimDay);
        finish();
    }
}

// The flag is up only while the base class handles the key, so closeForm can tell a call made from
// the back key from any other. Other keys leave it false.
void LoginRewardForm::onKeyReleased(eng::EventKeyboard::KeyCode code, eng::Event* event) {
    _inBackKey = code == eng::EventKeyboard::KeyCode::KEY_BACK;
    Form::onKeyReleased(code, event);
    _inBackKey = false;
}

void LoginRewardForm::closeForm(eng::Ref* /*sender*/) {
    // The delayed call runs after onKeyReleased has cleared the flag, so it does not come back
    // into this branch and wait again.
    if (_inBackKey) {
        // Closing at once would drop a claim "Btn_Get" queued a moment ago; the close button's
        // delay lets that claim run first.
        delayExecute(this, rewardui::kButtonActionDelay, [this] { onClose(); });
        return;
    }
    if (_closing) return;
    // Tested before _closing is set, so a dropped attempt leaves no trace and the close that
    // follows the pop-up still works.
    if (_awaitingPopup) {
        ENG_LOGI(kLogTag, "close dropped: the claimed day's pop-up is still shown");
        return;
    }
    _closing = true;
    // Without a board there is nothing to animate, so the form is removed directly.
    if (!_root) {
        removeFromParent();
        return;
    }
    closeFormAction(_root, true, "Panel_Game", "Img_Center", nullptr);
}
