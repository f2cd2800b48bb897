/*
 * Takes the rewards of the player's current level, queues a tip for each key, and fills a fixed
 * row of picture blocks from them. All of this happens once, in createUI, and _rewards keeps the
 * list for getRewards. Pressing OK, or failing to load the layout, leads to confirmAndClose, which
 * reports and then calls closeForm. The two steps have separate flags, so a direct closeForm call
 * closes without reporting.
 */
#include "GUI/Reward/LevelUpUnlockItemsForm.h"

#include <string>

#include "Core/JorSDK.h"
#include "Core/SoundManage.h"
#include "Core/TaskTips.h"
#include "Entity/Player.h"
#include "GUI/Reward/RewardItemIcon.h"
#include "GUI/Reward/RewardPopupSupport.h"
#include "GUI/WidgetTools.h"
#include "engine/2d/Scene.h"
#include "engine/base/Log.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Widget.h"

namespace {

const char* const kLogTag = "LevelUpUnlockItemsForm";
constexpr float kButtonShowDelay = 0.5f;

// The unlock sound of the first entry's kind; equipment has none.
int unlockSound(int type) {
    // A result of 0 means silence; the caller tests for it before playing anything.
    switch (type) {
        case LevelReward::HORSE: return RES_SOUND_ID_UNLOCK_HORSE_MAP;
        case LevelReward::FOOD: return RES_SOUND_ID_UNLOCK_FOOD;
        case LevelReward::MAP: return RES_SOUND_ID_UNLOCK_EQUIP;  // sound 1016
        default: return 0;
    }
}

}  // namespace

eng::Scene* LevelUpUnlockItemsForm::scene() { return rewardui::sceneWith<LevelUpUnlockItemsForm>(); }

LevelUpUnlockItemsForm::LevelUpUnlockItemsForm() : Form(WINDOW_ID_LEVEL_UP_UNLOCK_ITEMS_FORM) {
    JorSDK::getInstance()->hideBannerAD();
}

void LevelUpUnlockItemsForm::onEnter() {
    Form::onEnter();
    // Built once, so the tips and the sound are not repeated on a re-entry.
    rewardui::buildOnFirstEntry(_built, [this] { createUI(); });
}

void LevelUpUnlockItemsForm::show(Form* owner) { rewardui::addToOwner(this, owner, 100, "the unlock list"); }

void LevelUpUnlockItemsForm::createUI() {
    const int level = Player::getInstance()->getLv();
    _rewards = ItemList::getInstance()->getLevelReward(level);

    // The tips do not depend on the screen: the player is told of the new items either way.
    std::vector<std::string> keys;
    keys.reserve(_rewards.size());
    // Takes in the whole list, so entries beyond the last block still get their tip.
    for (const LevelReward& reward : _rewards) keys.push_back(reward.key);
    if (!keys.empty()) TaskTips::getInstance()->addTaskTipsBatch(keys);

    _root = rewardui::loadBoard(this, kLayoutFile, "Img_Center", "the unlock list is confirmed at once");
    if (!_root) {
        // Queued as an action, so the callback and the close do not run in the middle of createUI.
        runAction(eng::CallFunc::create([this] { confirmAndClose(); }));
        return;
    }
    rewardui::spinLights(_root);
    eng::ui::Widget* center = eng::ui::Helper::seekWidgetByName(_root, "Img_Center");

    for (int k = 1; k <= kBlockCount; ++k) {
        char name[32];
        snprintf(name, sizeof(name), "Img_Block_%d", k);
        eng::ui::Widget* block = gui::seek(center, name);
        // The icon is looked up inside its own block because the name is the same in every block.
        // A node of another type fails the cast and is treated like a missing one.
        auto* icon =
            block ? dynamic_cast<eng::ui::ImageView*>(eng::ui::Helper::seekWidgetByName(block, "Img_Icon")) : nullptr;
        if (!icon) {
            ENG_LOGW(kLogTag, "%s: no '%s' with an 'Img_Icon' under 'Img_Center'", kLayoutFile, name);
            continue;
        }
        // Hidden before the reward is known, so a block without an entry or without a picture
        // stays empty. With two rewards, blocks 1 and 2 read entries 0 and 1, while 3 and 4 stop
        // at the size test below.
        icon->setVisible(false);
        if (k > static_cast<int>(_rewards.size())) continue;
        const LevelReward& reward = _rewards[k - 1];
        const std::string path = rewardItemIcon(reward.type, reward.id);
        if (path.empty()) {
            ENG_LOGW(kLogTag, "level %d: no icon for item %d of kind %d; block %d left empty", level, reward.id,
                     reward.type, k);
            continue;
        }
        icon->loadTexture(path, eng::ui::TextureResType::LOCAL);
        icon->setVisible(true);
    }

    // The empty test has to come first, since front() on an empty vector is undefined. With
    // several rewards only the first one picks the sound: a food followed by a horse plays the
    // food sound.
    if (_rewards.empty()) {
        ENG_LOGW(kLogTag, "level %d unlocks nothing; the list is shown empty and silent", level);
    } else if (int sound = unlockSound(_rewards.front().type)) {
        SoundManage::getInstance()->playSound(sound);
    }

    eng::ui::Widget* ok = eng::ui::Helper::seekWidgetByName(_root, "Btn_Ok");
    if (ok) {
        rewardui::bindButton(this, ok, true, [this] { confirmAndClose(); });
        delayShowNode(ok, kButtonShowDelay, FORM_SHOW_SPEED_NORMAL, false);
    } else {
        ENG_LOGW(kLogTag, "%s: no 'Btn_Ok'", kLayoutFile);
    }

    showFormAction(_root, "Panel_Game", "Img_Center", 1.0f);
    JorSDK::getInstance()->hideBannerAD();
}

void LevelUpUnlockItemsForm::closeForm(eng::Ref*) {
    if (_closing) return;
    _closing = true;
    JorSDK::getInstance()->hideNativeAd();
    rewardui::closeBoard(this, _root, "Img_Center");
}

// The flag is set before the callback, so a second press or a call from within the callback does
// nothing. The callback runs while the form is still open, and the close animation starts after it
// returns.
void LevelUpUnlockItemsForm::confirmAndClose() {
    if (_confirmed) return;
    _confirmed = true;
    std::function<void(bool)> callback = _subWindowCallback;
    if (callback) callback(true);
    closeForm(nullptr);
}
