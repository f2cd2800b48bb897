/*
 * Shows one row for each track that carries a bonus and pays that bonus when the row's button is
 * tapped. init builds the screen at once, splitting the tracks by the permission flag stored under
 * their item key, so the saved flag and not the row decides what can be claimed. A tap goes to
 * claimBonus, which checks the track again, saves coins and flag together and opens a pop-up;
 * closing the pop-up moves the row to the end of the list. Button tags carry the track id from the
 * build step to the claim.
 */
#include "GUI/Race/RaceLevelRewardForm.h"

#include <vector>

#include "Core/JorSDK.h"
#include "Core/Permission.h"
#include "Core/SaveManage.h"
#include "Core/SoundManage.h"
#include "Entity/ItemList.h"
#include "Entity/MapTrack.h"
#include "GUI/BuySuccessForm.h"
#include "GUI/Race/RaceListArrows.h"
#include "GUI/Reward/RewardPopupSupport.h"
#include "GUI/WidgetTools.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/UserDefault.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

namespace {

const char* const kLogTag = "RaceLevelRewardForm";
const char* const kCoinIcon = "imgs/Common/ui_reward_0.png";
constexpr int kPopupZOrder = 10;
const eng::Color4B kTextOutline(28, 133, 162, 255);

// The flag is read afresh on each call, so claimBonus also sees a claim made after the list was
// built.
bool isClaimed(MapTrack* track) { return Permission::getInstance()->getItemPermission(track->getItemKey()); }

void fillRow(eng::ui::Widget* row, MapTrack* track) {
    gui::setText(row, "Txt_Level", gui::format("%d-%d", track->getItemClass(), track->getItemIndex()));
    gui::setText(row, "Txt_Coins", gui::format("%d", track->getBonus()));
    for (const char* name : {"Txt_Title", "Txt_Level", "Txt_Coins"}) {
        if (auto* text = dynamic_cast<eng::ui::Text*>(gui::seek(row, name))) text->enableOutline(kTextOutline, 2);
    }
}

// Serves both a fresh clone in createUI and a row claimed a moment ago; either node may be absent
// from the layout.
void markClaimed(eng::ui::Widget* row) {
    if (eng::Node* get = gui::seek(row, "Btn_Get")) get->setVisible(false);
    if (eng::Node* got = gui::seek(row, "Img_GotIt")) got->setVisible(true);
    row->setColor(eng::Color3B::GRAY);
}

}  // namespace

RaceLevelRewardForm::RaceLevelRewardForm() : Form(WINDOW_ID_RACE_LEVEL_REWARD_FORM) {
    _MapID = 1;
    JorSDK::getInstance()->hideBannerAD();
}

bool RaceLevelRewardForm::init() {
    if (Form::init()) {
        createUI();
        JorSDK::getInstance()->hideBannerAD();
    }
    return true;
}

void RaceLevelRewardForm::createUI() {
    _root = rewardui::loadBoard(this, kLayoutFile, "Img_Center", "the bonus list closes");
    if (!_root) {
        // Removal waits for an action because createUI runs inside init, when the form has no
        // parent yet: a direct removal would have nothing to leave.
        runAction(eng::CallFunc::create([this] {
            if (getParent()) removeFromParent();
        }));
        return;
    }

    _listView = dynamic_cast<eng::ui::ListView*>(gui::seek(_root, "ListView"));
    ItemList* items = ItemList::getInstance();
    std::vector<MapTrack*> unclaimed;
    std::vector<MapTrack*> claimed;
    // Splitting first lets the rows be appended as unclaimed, then claimed, with each group
    // keeping the order of getTracks.
    for (MapTrack* track : items->getTracks()) {
        if (track->getBonus() <= 0) continue;
        (isClaimed(track) ? claimed : unclaimed).push_back(track);
    }

    eng::ui::Widget* rowTemplate = _listView ? gui::seek(_listView, "Img_Item1") : nullptr;
    if (!rowTemplate) {
        ENG_LOGE(kLogTag, "%s: no list 'ListView' with the row 'Img_Item1'; no bonus shown", kLayoutFile);
    } else {
        _listView->setScrollBarEnabled(false);
        // removeItem makes the list drop its reference, so the template is held by hand while rows
        // are cloned from it; the release after both loops balances this.
        rowTemplate->retain();
        _listView->removeItem(_listView->getIndex(rowTemplate));
        const int last = items->getLastPassTrack();
        for (MapTrack* track : unclaimed) {
            eng::ui::Widget* row = rowTemplate->clone();
            row->setTag(track->getItemID());
            if (eng::Node* got = gui::seek(row, "Img_GotIt")) got->setVisible(false);
            fillRow(row, track);
            if (eng::ui::Widget* get = gui::seek(row, "Btn_Get")) {
                get->setTag(track->getItemID());
                get->addTouchEventListener([this, get](eng::Ref*, eng::ui::Widget::TouchEventType type) {
                    if (type == eng::ui::Widget::TouchEventType::ENDED) claimBonus(get->getTag(), get);
                });
                // Progress is compared by id: with last passed track 4, the button of track 4 can
                // be tapped, while that of track 5 is grey and takes no touch.
                if (track->getItemID() > last) {
                    get->setTouchEnabled(false);
                    get->setColor(eng::Color3B::GRAY);
                } else {
                    get->setTouchEnabled(true);
                    get->setVisible(true);
                }
            }
            _listView->pushBackCustomItem(row);
        }
        for (MapTrack* track : claimed) {
            eng::ui::Widget* row = rowTemplate->clone();
            row->setTag(track->getItemID());
            if (eng::ui::Widget* get = gui::seek(row, "Btn_Get")) {
                get->setTag(track->getItemID());
                get->setTouchEnabled(false);
            }
            markClaimed(row);
            fillRow(row, track);
            _listView->pushBackCustomItem(row);
        }
        rowTemplate->release();
        _listView->doLayout();
    }

    racelist::bindArrows(this, _listView, gui::seek(_root, "Img_Arrow_Left"), gui::seek(_root, "Img_Arrow_Right"));
    rewardui::bindTapToClose(this, gui::seek(_root, "Btn_Close"));
    showFormAction(_root, "Panel_Game", "Img_Center", 1.0f);
}

void RaceLevelRewardForm::claimBonus(int trackId, eng::ui::Widget* button) {
    ItemList* items = ItemList::getInstance();
    MapTrack* track = items->getTrackByID(trackId);
    // A bonus is paid once, and only for a passed track.
    if (!track || track->getBonus() <= 0 || isClaimed(track) || trackId > items->getLastPassTrack()) {
        ENG_LOGW(kLogTag, "track %d: no bonus to claim", trackId);
        return;
    }
    {
        // The coins and the claimed flag together: a kill between them would let the bonus be
        // claimed again.
        eng::UserDefault::Batch batch;
        SaveManage::getInstance()->addCoins(track->getBonus());
        Permission::getInstance()->unlockItemPermission(track->getItemKey());
    }
    // Stops a second tap while the pop-up is open; the claimed check above would refuse it as
    // well.
    if (button) button->setTouchEnabled(false);

    // The direct parent is only the fallback, used when no ancestor of the button is an item of
    // the list.
    eng::ui::Widget* row = button ? dynamic_cast<eng::ui::Widget*>(button->getParent()) : nullptr;
    // Find the row among the list's items: the button may sit deeper than one level.
    for (eng::Node* n = button; n && _listView; n = n->getParent()) {
        auto* w = dynamic_cast<eng::ui::Widget*>(n);
        if (w && _listView->getIndex(w) >= 0) {
            row = w;
            break;
        }
    }
    // The closure holds a reference, so the row survives removeItem until pushBackCustomItem hands
    // it back to the list.
    eng::RefPtr<eng::ui::Widget> keptRow(row);
    auto onClosed = [this, keptRow](eng::Ref*) {
        eng::NotificationCenter::getInstance()->postNotification("ENotify_Refresh");
        eng::ui::Widget* r = keptRow.get();
        if (!r || !_listView) return;
        markClaimed(r);
        const ssize_t index = _listView->getIndex(r);
        if (index >= 0) {
            _listView->removeItem(index);
            _listView->pushBackCustomItem(r);
            _listView->doLayout();
        }
    };
    BuySuccessForm* popup =
        BuySuccessForm::create(kCoinIcon, eng::ui::TextureResType::LOCAL, 1.0f, onClosed, track->getBonus());
    if (popup) {
        addChild(popup, kPopupZOrder);
    } else {
        // With no pop-up nothing else would run the closing step. The bonus is already saved, so
        // the row still has to be marked and moved.
        onClosed(nullptr);
    }
}

void RaceLevelRewardForm::closeForm(eng::Ref*) {
    if (_closing) return;
    _closing = true;
    // Without a board there is nothing to animate, so the form leaves directly.
    if (!_root) {
        if (getParent()) removeFromParent();
        return;
    }
    closeFormAction(_root, true, "Panel_Game", "Img_Center", nullptr);
}
