/*
 * Runs the gift box: a panel with an animated box that opens on a tap, rolls a reward by player
 * level, pays it and shows it floating up. playSingleGiftBox schedules addBox, whose tap listener
 * starts the opening animation; giveReward then rolls and pays, and after a delay runs the
 * caller's follow-up. The panel's tag blocks further taps, while a shared BoxState keeps the
 * several reward triggers down to one payment. rollGiftBoxReward can also be used alone, with or
 * without paying, and finishGiftBoxAndClose clears the panel, reports and closes the form.
 */
#include "GUI/Reward/GiftBoxReward.h"

#include <cstdlib>
#include <memory>
#include <vector>

#include "Core/GTools.h"
#include "Core/SaveManage.h"
#include "Core/SoundManage.h"
#include "Entity/FoodItem.h"
#include "Entity/ItemList.h"
#include "Entity/Player.h"
#include "Entity/VideoRewardItem.h"
#include "GUI/Form.h"
#include "GUI/WidgetTools.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/Widget.h"

namespace {

const char* const kLogTag = "GiftBox";
const char* const kSkeletonJson = "skeleton/giftbox/baohe.json";
const char* const kSkeletonAtlas = "skeleton/giftbox/baohe.atlas";
const char* const kIdleAnimation = "baohe04";
const char* const kOpenAnimation = "baohe03";
const char* const kCoinIcon = "imgs/Common/ui_reward_0.png";
const char* const kFont = "fonts/ARLRDBD.TTF";
const char* const kPanelName = "Panel_Spine";
const char* const kSkeletonName = "GiftBox_Skeleton";
const char* const kFloatName = "GiftBox_Float";

constexpr float kAppearDelay = 0.1f;
constexpr float kFloatSeconds = 2.0f;
// As long as the float's movement, so the follow-up comes when the reward text has finished
// rising.
constexpr float kFollowUpDelay = 2.0f;

// Panel tag while the box is closed; any other value means it has been opened.
constexpr int kBoxClosed = 0;
constexpr int kBoxOpened = 1;

// Shared by the tap and the skeleton listeners of one box: the reward is given at most once,
// however many events the opening animation carries, so the follow-up (and the opener's
// report) runs exactly once too.
struct BoxState {
    bool rewarded = false;
};

void showRewardFloat(eng::ui::Widget* panel, eng::Node* box, const GiftBoxReward& reward) {
    eng::Node* floatNode = eng::Node::create();
    floatNode->setName(kFloatName);
    floatNode->setPosition(GTools::getInstance()->toWorldPoint(box));
    panel->addChild(floatNode, 10);

    std::string icon = kCoinIcon;
    float iconScale = 1.0f;
    // Item id 0 stands for coins; other ids are looked up as food, whose icon is drawn at one and
    // a half times its size.
    if (reward.itemId != 0) {
        FoodItem* food = ItemList::getInstance()->getFoodByID(reward.itemId);
        icon = food ? food->getUIIcon() : std::string();
        iconScale = 1.5f;
    }
    eng::ui::ImageView* image = eng::ui::ImageView::create(icon, eng::ui::TextureResType::LOCAL);
    image->setScale(iconScale);
    floatNode->addChild(image, 1);

    char text[32];
    snprintf(text, sizeof(text), "+%d", reward.amount);
    eng::ui::Label* label = eng::ui::Label::createWithTTF(text, kFont, 50);
    label->enableOutline(eng::Color4B::BLACK, 1);
    label->setTextColor(eng::Color4B(255, 255, 0, 255));
    // Centres the text 25 points below the icon's unscaled lower edge: an icon 100 high puts it at
    // y = -75.
    label->setPosition(eng::Vec2(0, -(image->getContentSize().height / 2) - 25));
    floatNode->addChild(label, 2);

    floatNode->runAction(eng::Spawn::create(
        {eng::MoveBy::create(kFloatSeconds, eng::Vec2(0, 200)), eng::FadeOut::create(kFloatSeconds)}));
}

// Rolls, grants and shows the reward once, then schedules the follow-up.
void giveReward(Form* form, eng::ui::Widget* panel, eng::Node* box, const std::shared_ptr<BoxState>& state,
                const std::function<void()>& followUp) {
    if (state->rewarded) return;
    // Set before the roll, so an event or completion arriving later finds the reward already
    // given.
    state->rewarded = true;
    // Pays at once, before the float and the delay, so the reward does not depend on the follow-up
    // being reached.
    GiftBoxReward reward = rollGiftBoxReward(GiftBoxAmountRule::AlwaysDraw, true);
    showRewardFloat(panel, box, reward);
    form->delayExecute(form, kFollowUpDelay, followUp);
}

void addBox(Form* form, eng::ui::Widget* panel, std::function<void()> followUp) {
    // Shared ownership is needed because the listeners outlive this function and must all see the
    // same flag.
    auto state = std::make_shared<BoxState>();
    eng::Node* box = eng::SkeletonAnimation::createWithJsonFile(kSkeletonJson, kSkeletonAtlas, 1.0f);
    auto* skeleton = dynamic_cast<eng::SkeletonAnimation*>(box);
    if (skeleton) {
        skeleton->setAnimation(0, kIdleAnimation, true);
    } else {
        // Without the box the player could never open it and the pop-up would never close.
        ENG_LOGE(kLogTag, "gift box '%s' / '%s' not loaded; an empty box opens at once on a tap", kSkeletonJson,
                 kSkeletonAtlas);
        box = eng::Node::create();
    }
    box->setName(kSkeletonName);
    panel->setVisible(true);
    panel->setTouchEnabled(true);
    eng::Size win = eng::Director::getInstance()->getWinSize();
    box->setPosition(eng::Vec2(win.width / 2, win.height / 2));
    panel->addChild(box, 1);

    panel->addTouchEventListener([form, panel, box, skeleton, state, followUp](eng::Ref*,
                                                                               eng::ui::Widget::TouchEventType type) {
        if (type != eng::ui::Widget::TouchEventType::ENDED) return;
        // The tag blocks repeated taps from the first one on, while the rewarded flag is set only
        // when the animation reaches its event.
        if (panel->getTag() != kBoxClosed) return;
        panel->setTag(kBoxOpened);
        SoundManage::getInstance()->playSound(RES_SOUND_ID_REWARD_SHOW);
        // With no skeleton no event or completion will ever arrive, so the tap itself has to give
        // the reward.
        if (!skeleton) {
            giveReward(form, panel, box, state, followUp);
            return;
        }
        eng::TrackEntry* entry = skeleton->setAnimation(0, kOpenAnimation, false);
        // The normal route: the first event inside the opening animation marks the moment the
        // reward appears. Later events only log a warning.
        skeleton->setEventListener([form, panel, box, state, followUp](eng::TrackEntry*, eng::SkeletonEvent* event) {
            ENG_LOGD(kLogTag, "event.name=%s", event ? event->getName().c_str() : "");
            if (state->rewarded) {
                ENG_LOGW(kLogTag, "'%s' carries more than one event; the reward was already given", kOpenAnimation);
                return;
            }
            giveReward(form, panel, box, state, followUp);
        });
        // An opening animation without any event (or a missing one) still pays out when it ends.
        if (!entry) {
            ENG_LOGE(kLogTag, "'%s' has no animation '%s'; the reward is given at once", kSkeletonJson, kOpenAnimation);
            giveReward(form, panel, box, state, followUp);
            return;
        }
        // The fallback for an animation that ends without an event; after a normal opening the
        // flag makes it do nothing.
        skeleton->setCompleteListener([form, panel, box, state, followUp](eng::TrackEntry*) {
            if (state->rewarded) return;
            ENG_LOGW(kLogTag, "'%s' ended without an event; the reward is given now", kOpenAnimation);
            giveReward(form, panel, box, state, followUp);
        });
    });
}

}  // namespace

// Level 5 gives tier 0, levels 6 and 10 give tier 1, and level 11 gives tier 2.
int giftBoxTierForLevel(int level) {
    if (level < 6) return 0;
    if (level < 11) return 1;
    return 2;
}

// Picks a random row of the player's tier and an amount within its range. With `grant` false
// nothing is saved and no refresh is posted: the caller only gets the result. An empty tier
// returns the default reward.
GiftBoxReward rollGiftBoxReward(GiftBoxAmountRule rule, bool grant) {
    GiftBoxReward reward;
    const int tier = giftBoxTierForLevel(Player::getInstance()->getLv());
    std::vector<VideoRewardItem*> rows = ItemList::getInstance()->getVideoRewardByLv(tier);
    if (rows.empty()) {
        ENG_LOGE(kLogTag, "config/VideoReward.json: no row for tier %d; nothing rolled", tier);
        return reward;
    }
    VideoRewardItem* row = rows[static_cast<size_t>(rand()) % rows.size()];
    int extra = row->getAddCount();
    // A negative value would make the modulus below zero or negative; -1 would divide by zero.
    if (extra < 0) {
        ENG_LOGW(kLogTag, "config/VideoReward.json: ItemID %d of tier %d has AddCount %d; taken as 0", row->getItemID(),
                 tier, extra);
        extra = 0;
    }
    reward.itemId = row->getItemID();
    reward.amount = row->getMinCount();
    // The upper bound is included: a minimum of 2 with extra 3 adds 0 to 3 and gives 2 to 5. With
    // extra 0 both rules give the minimum, but AlwaysDraw still uses up one rand call.
    if (rule == GiftBoxAmountRule::AlwaysDraw || extra >= 1) reward.amount += rand() % (extra + 1);

    if (!grant) return reward;
    if (reward.itemId != 0) {
        FoodItem* food = ItemList::getInstance()->getFoodByID(reward.itemId);
        // An unknown food cannot be stored, so the function returns before the refresh notice.
        if (!food) {
            ENG_LOGE(kLogTag,
                     "config/VideoReward.json: tier %d names food %d, which config/Food.json lacks; not granted", tier,
                     reward.itemId);
            return reward;
        }
        food->addFoodNumber(reward.amount);
    } else {
        SaveManage* save = SaveManage::getInstance();
        save->addCoins(reward.amount);
    }
    // Posted after the food or coins have been added, so listeners read the new totals.
    eng::NotificationCenter::getInstance()->postNotification("ENotify_Refresh", nullptr);
    return reward;
}

// Returns true once the box is scheduled. On false the follow-up will never run, so the caller has
// to carry on by itself.
bool playSingleGiftBox(Form* form, eng::Node* layoutRoot, std::function<void()> followUp) {
    if (!form) return false;
    eng::ui::Widget* panel = gui::seek(layoutRoot, kPanelName);
    if (!panel) {
        ENG_LOGE(kLogTag, "no '%s' in the layout of window %d; no gift box", kPanelName,
                 static_cast<int>(form->getWindowID()));
        return false;
    }
    panel->setVisible(true);
    // Resets the tag so the tap listener accepts a tap, even if the panel has been used before.
    panel->setTag(kBoxClosed);
    form->delayExecute(form, kAppearDelay,
                       [form, panel, followUp = std::move(followUp)] { addBox(form, panel, followUp); });
    return true;
}

// Meant as the last step after the reward: removing the panel's children drops the box and the
// floating reward together.
void finishGiftBoxAndClose(Form* form, eng::Node* layoutRoot) {
    if (!form) return;
    if (eng::ui::Widget* panel = gui::seek(layoutRoot, kPanelName)) {
        panel->setVisible(false);
        panel->removeAllChildren();
    }
    // A copy: the callback may replace the form's own.
    std::function<void(bool)> callback = form->getSubWindowCallback();
    // The report comes before closeForm, so the form has to be still alive when the callback
    // returns.
    if (callback) callback(true);
    form->closeForm(nullptr);
}
