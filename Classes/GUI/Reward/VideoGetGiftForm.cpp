/*
 * Runs a pick-one-of-four gift on a fixed timeline. createUI() pairs each block with a skeleton, a
 * touch leads to pick(), and pick() queues one action sequence per box that calls reveal() and,
 * for the chosen box, finish(). The reward is rolled in reveal(), not at the tap, and is granted
 * for the picked box alone. When no block could be set up, onEnter() takes a second route that
 * grants a reward at once and ends in the same finish(). _picked guards both routes, so one form
 * grants one reward.
 */
#include "GUI/Reward/VideoGetGiftForm.h"

#include <cstdio>
#include <string>

#include "Core/GTools.h"
#include "Core/JorSDK.h"
#include "Core/SoundManage.h"
#include "Entity/FoodItem.h"
#include "Entity/ItemList.h"
#include "GUI/BuySuccessForm.h"
#include "GUI/Reward/GiftBoxReward.h"
#include "GUI/Reward/RewardPopupSupport.h"
#include "GUI/WidgetTools.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace {

const char* const kLogTag = "VideoGetGiftForm";
const char* const kSkeletonJson = "skeleton/baohe/baohe.json";
const char* const kSkeletonAtlas = "skeleton/baohe/baohe.atlas";
const char* const kLightImage = "imgs/Common/ani_common_light.png";
const char* const kCoinImage = "imgs/Common/ui_reward_0.png";
// Indexed by the box number in createUI(). If kBoxCount grows, add a skin for each new box,
// because entries left out of the initialiser are null pointers.
const char* const kSkins[VideoGetGiftForm::kBoxCount] = {"skins", "skins1", "skins2", "skins3"};

}  // namespace

VideoGetGiftForm::VideoGetGiftForm() : Form(WINDOW_ID_VIDEO_GET_GIFT_FORM) { JorSDK::getInstance()->hideBannerAD(); }

bool VideoGetGiftForm::init() {
    if (!Form::init()) return false;
    createUI();
    rewardui::hideOptAndBannerAds();
    return true;
}

void VideoGetGiftForm::show() { rewardui::showOnOwnerHub(this, 10, "VideoGetGiftForm"); }

void VideoGetGiftForm::onEnter() {
    Form::onEnter();
    // _picked is tested too because a form that is taken off and added again enters a second time;
    // giveWithoutBoxes() has set it to 0 by then, so the reward is not granted twice.
    if (_blocks.empty() && _picked < 0) giveWithoutBoxes();
}

void VideoGetGiftForm::giveWithoutBoxes() {
    ENG_LOGE_AT(kLogTag, "%s has no box to pick; the reward is given at once", kLayoutFile);
    _picked = 0;
    // An itemId other than 0 means food with that id; 0 means coins, which keep the coin icon set
    // below.
    const GiftBoxReward reward = rollGiftBoxReward(GiftBoxAmountRule::DrawWhenNeeded, true);
    std::string icon = kCoinImage;
    if (reward.itemId != 0) {
        FoodItem* food = ItemList::getInstance()->getFoodByID(reward.itemId);
        icon = food ? food->getUIIcon() : std::string();
    }
    // The gift ends on the frame after the tap, so the pop-up has left this form by then.
    auto end = [this](eng::Ref*) { runAction(eng::CallFunc::create([this] { finish(); })); };
    if (BuySuccessForm* popup =
            BuySuccessForm::create(icon, eng::ui::TextureResType::LOCAL, 1.0f, end, reward.amount)) {
        addChild(popup, 10);
    } else {
        // With no pop-up there is no tap to wait for, so the ending is started here; otherwise the
        // form would stay open for good.
        end(nullptr);
    }
}

void VideoGetGiftForm::createUI() {
    _root = rewardui::loadLayout(this, kLayoutFile, "the pop-up stays empty");
    if (!_root) return;

    if (auto* center = gui::seekAs<eng::ui::Widget>(_root, "Img_Center")) {
        // Cascading is switched off first so that opacity 0 hides the panel's own picture and not
        // the blocks inside it.
        center->setCascadeOpacityEnabled(false);
        center->setOpacity(0);
        GTools::getInstance()->layoutCenter(center);
        // Set after layoutCenter() so that this position is the one that holds: the middle across
        // and 58 % of the height, for example y = 580 in a window 1000 high.
        center->setPosition(eng::Vec2(_winSize.width * 0.5f, _winSize.height * 0.58f));
    } else {
        rewardui::logMissing(kLayoutFile, "Img_Center");
    }

    // Kept before any reveal: a name lookup later would find the first clone, inside a block.
    _rewardTemplate = getChildWidgetByName(_root, "Img_Reward");
    if (!_rewardTemplate) rewardui::logMissing(kLayoutFile, "Img_Reward");

    for (int i = 0; i < kBoxCount; ++i) {
        const std::string name = "Block_" + std::to_string(i + 1);
        auto* block = gui::seekAs<eng::ui::Widget>(_root, name);
        if (!block) {
            rewardui::logMissing(kLayoutFile, name);
            continue;
        }
        block->setTag(i);
        block->setTouchEnabled(true);
        // One listener body serves all the blocks; the tag on the sender tells which was touched.
        // Acting on ENDED means a touch dragged off the block picks nothing.
        block->addTouchEventListener([this](eng::Ref* sender, eng::ui::Widget::TouchEventType type) {
            if (type != eng::ui::Widget::TouchEventType::ENDED) return;
            if (auto* w = dynamic_cast<eng::ui::Widget*>(sender)) pick(w->getTag());
        });
        delayShowNode(block, 0.6f, FORM_SHOW_SPEED_NORMAL, false);

        eng::SkeletonAnimation* box = eng::SkeletonAnimation::createWithJsonFile(kSkeletonJson, kSkeletonAtlas, 0.8f);
        if (box) {
            box->setAnimation(0, "baohe01", true);
            box->setPosition(eng::Vec2(block->getContentSize().width / 2, block->getContentSize().height / 2));
            block->addChild(box);
            box->setSkin(kSkins[i]);
        } else {
            ENG_LOGE_AT(kLogTag, "box %d without skeleton '%s'", i, kSkeletonJson);
        }
        // Both lists grow together, even when box is null, because pick() uses the same index for
        // a block and its skeleton.
        _blocks.push_back(block);
        _boxes.push_back(box);
    }
}

void VideoGetGiftForm::pick(int index) {
    // A second touch that ended in the same frame as the pick must not pick again.
    if (_picked >= 0 || index < 0 || index >= static_cast<int>(_blocks.size())) return;
    _picked = index;
    SoundManage::getInstance()->playSound(RES_SOUND_ID_BUTTON);
    for (eng::ui::Widget* block : _blocks) block->setTouchEnabled(false);

    // Timeline from the tap: the picked box reveals at 1 s and finishes at 1 + 4 = 5 s; the others
    // open at 2 s and reveal at 2 + 1 = 3 s. Their rewards are full size at 3.5 s, so lengthening
    // these delays must still leave them done before finish() removes the form at 5 s.
    for (int i = 0; i < static_cast<int>(_blocks.size()); ++i) {
        eng::SkeletonAnimation* box = _boxes[i];
        // A box without its skeleton still runs its timing on the block, so the gift completes.
        eng::Node* runner = box ? static_cast<eng::Node*>(box) : _blocks[i];
        const bool picked = i == index;
        // The index and the flag are captured by value since the loop is long over when the action
        // runs.
        auto show = eng::CallFunc::create([this, i, picked] { reveal(i, picked); });
        if (picked) {
            if (box) box->setAnimation(0, "baohe03", false);
            runner->runAction(eng::Sequence::create(eng::DelayTime::create(1.f), show, eng::DelayTime::create(4.f),
                                                    eng::CallFunc::create([this] { finish(); })));
        } else {
            auto open = eng::CallFunc::create([box] {
                if (box) box->setAnimation(0, "baohe04", false);
            });
            runner->runAction(
                eng::Sequence::create(eng::DelayTime::create(2.f), open, eng::DelayTime::create(1.f), show));
        }
    }
}

void VideoGetGiftForm::reveal(int index, bool picked) {
    eng::ui::Widget* block = _blocks[index];
    // The roll comes before the template check on purpose of order: with picked true it grants, so
    // the player gets the reward even if the layout has nothing to show it with. With picked false
    // the result is for display.
    GiftBoxReward reward = rollGiftBoxReward(GiftBoxAmountRule::DrawWhenNeeded, picked);
    if (!_rewardTemplate) return;
    // Each box gets its own clone, so the amount, icon and tint set below do not leak into the
    // template or another box. The template is hidden, which the clone copies, hence
    // setVisible(true).
    eng::ui::Widget* shown = _rewardTemplate->clone();
    shown->setVisible(true);
    shown->setPosition(eng::Vec2(block->getContentSize().width * 0.5f * block->getScaleX(),
                                 block->getContentSize().height * 0.5f * block->getScaleY()));
    block->addChild(shown, 10);

    if (picked) {
        // A jump with no displacement: the reward rises 150 and lands where it started after 1 s.
        shown->runAction(eng::JumpBy::create(1.f, eng::Vec2(0, 0), 150.f, 1));
        auto* light = eng::ui::ImageView::create(kLightImage, eng::ui::TextureResType::LOCAL);
        light->setPosition(eng::Vec2(shown->getContentSize().width / 2, shown->getContentSize().height / 2));
        light->setTag(kLightTag);
        // The negative z order draws the light behind the reward although it is the reward's
        // child; that way it also follows the jump.
        shown->addChild(light, -1);
        light->runAction(eng::RepeatForever::create(eng::RotateBy::create(2.f, 360.f)));
        SoundManage::getInstance()->playSound(RES_SOUND_ID_REWARD_SHOW);
    } else {
        // It must start at 0 for the growth to full size to be seen.
        shown->setScale(0.f);
        shown->runAction(eng::ScaleTo::create(0.5f, 1.f));
    }

    // Ample for an int: the longest 32-bit value, -2147483648, takes 11 characters and the
    // terminator.
    char amount[32];
    std::snprintf(amount, sizeof amount, "%d", reward.amount);
    if (auto* number = gui::seekAs<eng::ui::Text>(shown, "Text_Number")) number->setString(amount);
    auto* icon = gui::seekAs<eng::ui::ImageView>(shown, "Img_Reward_Icon");
    if (reward.itemId != 0) {
        FoodItem* food = ItemList::getInstance()->getFoodByID(reward.itemId);
        // If the food record is missing, the amount is still shown and the icon stays as the
        // layout has it. The yellow tint is for food; coins keep their own colours.
        if (icon && food) {
            icon->loadTexture(food->getUIIcon(), eng::ui::TextureResType::LOCAL);
            icon->setColor(eng::Color3B::YELLOW);
        }
    } else if (icon) {
        icon->loadTexture(kCoinImage, eng::ui::TextureResType::LOCAL);
    }
}

void VideoGetGiftForm::finish() {
    // The callback or the removal may release the last other reference to the form; keep holds it
    // until this method returns.
    eng::RefPtr<VideoGetGiftForm> keep(this);
    if (_subWindowCallback) _subWindowCallback(true);
    removeFromParent();
}
