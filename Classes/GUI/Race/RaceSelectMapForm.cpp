/*
 * Lists the tracks of one map and lets the player pick an open one. On the first entry createUI
 * loads the board, takes the row templates out of the list, clones one row per track, selects a
 * row and binds the buttons, in that order, since selection needs the rows in place. Row tags hold
 * track ids, and openLimit decides both which rows take touches and whether OK is enabled. OK and
 * the close button share the _leaving flag, so only the first of them acts, and only OK reports
 * through the sub-window callback.
 */
#include "GUI/Race/RaceSelectMapForm.h"

#include <algorithm>
#include <cmath>

#include "Core/GTools.h"
#include "Core/JorSDK.h"
#include "Core/NodeUserData.h"
#include "Core/SoundManage.h"
#include "Entity/ItemList.h"
#include "Entity/MapItem.h"
#include "Entity/MapTrack.h"
#include "GUI/Race/RaceListArrows.h"
#include "GUI/Reward/RewardPopupSupport.h"
#include "GUI/UIGuideDialog.h"
#include "GUI/WidgetTools.h"
#include "engine/base/Log.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

namespace {

const char* const kLogTag = "RaceSelectMapForm";
constexpr float kButtonLock = 0.5f;
constexpr float kGuideDelay = 0.5f;
const eng::Color4B kScoreOutline(0, 0, 0, 0);

void outline(eng::Node* root, const char* name) {
    if (auto* text = dynamic_cast<eng::ui::Text*>(gui::seek(root, name))) text->enableOutline(kScoreOutline, 2);
}

// The row's best distance, hidden for a track past `shownUpTo`; both texts outlined.
void showScore(eng::Node* row, int id, int shownUpTo) {
    if (eng::Node* score = gui::seek(row, "Txt_Score")) {
        if (id > shownUpTo) {
            score->setVisible(false);
        } else {
            gui::setText(row, "Txt_Score", gui::format("%dm", ItemList::getInstance()->getTrackScore(id)));
        }
    }
    outline(row, "Txt_Level_Num");
    outline(row, "Txt_Score");
}

}  // namespace

// The training track 0 must be passed before anything else opens. A last passed track of -1 gives
// 0, 0 gives 1, 12 gives 13, and 40 stays at 40 because of the cap.
int RaceSelectMapForm::openLimit(int lastPassed) {
    if (lastPassed < 0) return 0;
    return std::min(lastPassed + 1, kMaxOpenTrack);
}

RaceSelectMapForm::RaceSelectMapForm() : Form(WINDOW_ID_RACE_SELECT_MAP_FORM) {
    _MapID = 1;
    JorSDK::getInstance()->hideBannerAD();
}

void RaceSelectMapForm::onEnter() {
    Form::onEnter();
    // Built on the first entry only, once MapID is known.
    if (!_built) {
        _built = true;
        createUI();
    }
    JorSDK::getInstance()->hideBannerAD();
}

std::vector<eng::ui::Widget*> RaceSelectMapForm::getRows() const {
    if (!_listView) return {};
    return _listView->getItems();
}

void RaceSelectMapForm::createUI() {
    MapItem* map = ItemList::getInstance()->getMapByID(_MapID);
    if (!map) ENG_LOGE(kLogTag, "no map %d in config/Map.json; its header stays empty", _MapID);

    _root = rewardui::loadBoard(this, kLayoutFile, "Img_Center", "the track list closes");
    if (!_root) {
        // The removal runs as an action, so the form is not taken out of its parent in the middle
        // of onEnter, which called createUI.
        runAction(eng::CallFunc::create([this] {
            if (getParent()) removeFromParent();
        }));
        return;
    }
    if (map) showMapHeader(map);

    _listView = dynamic_cast<eng::ui::ListView*>(gui::seek(_root, "ListView_1"));
    if (!_listView) ENG_LOGE(kLogTag, "%s: no list 'ListView_1'; no tracks shown", kLayoutFile);
    // Templates: kept alive out of the list while rows are cloned from them.
    RowTemplates templates = takeRowTemplates();
    // Stays 0 when no row qualifies, so the first row is then the selected one.
    int preselected = 0;
    const int rows = addTrackRows(templates, &preselected);
    if (_listView) {
        _listView->setScrollBarEnabled(false);
        _listView->doLayout();
    }
    if (rows > 0) {
        preselectRow(preselected, rows);
    } else {
        // A map without listed tracks: nothing to choose, OK stays off.
        ENG_LOGW(kLogTag, "map %d has no track rows", _MapID);
        // No track has been chosen, so the id is set to a value that no listed track uses as its
        // default.
        _SelectTrackID = -1;
        if (eng::ui::Widget* ok = gui::seek(_root, "Btn_OK")) {
            ok->setEnabled(false);
            ok->setColor(eng::Color3B::GRAY);
        }
    }
    bindButtons(rows > 0);
    // Balances the retain in takeRowTemplates; from here on only the clones in the list remain.
    for (eng::ui::Widget* t : templates) {
        if (t) t->release();
    }

    showFormAction(_root, "Panel_Game", "Img_Center", 1.0f);
    pointGuideAtOk();
}

void RaceSelectMapForm::showMapHeader(MapItem* map) {
    if (auto* icon = dynamic_cast<eng::ui::ImageView*>(gui::seek(_root, "Img_Icon_Map"))) {
        icon->loadTexture(map->getIcon(), eng::ui::TextureResType::LOCAL);
    }
    gui::setText(_root, "Text_Map_Name", map->getNickyName());
    gui::setText(_root, "Text_Cost", gui::format("-%d", map->getPowerCost()));
}

// Takes the three sample rows out of the list so that they do not show up as tracks. Each one
// found is retained before removeItem, which would otherwise free it, and the caller has to
// release it. A missing one leaves null in its slot, and makeRow then skips the tracks that need
// it.
RaceSelectMapForm::RowTemplates RaceSelectMapForm::takeRowTemplates() {
    RowTemplates templates = {nullptr, nullptr, nullptr};
    for (int i = 0; i < 3 && _listView; ++i) {
        const std::string name = gui::format("Img_Item_%d", i + 1);
        eng::ui::Widget* t = gui::seek(_listView, name);
        if (!t) {
            ENG_LOGW(kLogTag, "%s: no template '%s'", kLayoutFile, name.c_str());
            continue;
        }
        t->retain();
        _listView->removeItem(_listView->getIndex(t));
        // The order is set on the template before any cloning: the shadow goes behind the row's
        // other children and the lock in front of them.
        if (eng::Node* shadow = gui::seek(t, "Img_Shadow")) shadow->setLocalZOrder(-1);
        if (eng::Node* lock = gui::seek(t, "Img_Lock")) lock->setLocalZOrder(10);
        templates[i] = t;
    }
    return templates;
}

int RaceSelectMapForm::addTrackRows(const RowTemplates& templates, int* preselected) {
    ItemList* items = ItemList::getInstance();
    const int last = items->getLastPassTrack();
    const int limit = openLimit(last);
    *preselected = 0;
    // Counts only the rows really added. A track without a row takes no position, so positions
    // match the list's item indexes.
    int position = 0;
    for (MapTrack* track : _listView ? items->getTrackTrackByMap(_MapID) : std::vector<MapTrack*>()) {
        eng::ui::Widget* row = makeRow(track, templates, last, limit);
        if (!row) continue;
        row->setTag(track->getItemID());
        _listView->pushBackCustomItem(row);
        // Each open row overwrites the previous choice, so the last open row in list order is the
        // one preselected.
        if (bindRow(row, limit)) *preselected = position;
        NodeUserData::setInt1(row, position);
        ++position;
    }
    return position;
}

// A copy of the track's template with its texts; null for a level type without a row.
eng::ui::Widget* RaceSelectMapForm::makeRow(MapTrack* track, const RowTemplates& templates, int last, int limit) {
    const int id = track->getItemID();
    eng::ui::Widget* row = nullptr;
    // The level type picks the template. Type 0 shows its score up to the open limit, type 1 only
    // up to the last passed track: with track 4 passed, a type 0 track 5 shows a score and a type
    // 1 track 5 hides it.
    switch (track->getLevelType()) {
        case 0:
            if (!templates[1]) break;
            row = templates[1]->clone();
            gui::setText(row, "Txt_Level_Num", std::to_string(track->getItemIndex()));
            showScore(row, id, limit);
            break;
        case 1:
            if (!templates[2]) break;
            row = templates[2]->clone();
            showScore(row, id, last);
            break;
        case 2:
            // The training row is listed only until a first track has been passed; after that the
            // row stays null and is skipped.
            if (last < 0 && templates[0]) row = templates[0]->clone();
            break;
        default: break;
    }
    return row;
}

// Touch, tint and star of a listed row; true for an open row other than the training one.
bool RaceSelectMapForm::bindRow(eng::ui::Widget* row, int limit) {
    const int id = row->getTag();
    // The training track can be tapped whatever the limit. Returning false keeps it from being
    // recorded as preselected, but when it is the first row the default position 0 selects it
    // anyway.
    if (id == 0) {
        row->setTouchEnabled(true);
        row->addTouchEventListener([this, row](eng::Ref*, eng::ui::Widget::TouchEventType type) {
            if (type != eng::ui::Widget::TouchEventType::ENDED) return;
            ENG_LOGD(kLogTag, "item.TAG=%d  ,isEnable=%d", row->getTag(), row->isTouchEnabled() ? 1 : 0);
            SoundManage::getInstance()->playSound(RES_SOUND_ID_BUTTON);
            onSelectTrackCallback(row->getTag());
        });
        return false;
    }
    if (id > limit) {
        row->setTouchEnabled(false);
        // Cascading must be on for the grey tint to reach the row's children as well.
        row->setCascadeColorEnabled(true);
        row->setColor(eng::Color3B::GRAY);
        if (eng::Node* star = gui::seek(row, "Img_Star")) star->setVisible(false);
        return false;
    }
    row->setTouchEnabled(true);
    row->addTouchEventListener([this, row](eng::Ref*, eng::ui::Widget::TouchEventType type) {
        if (type != eng::ui::Widget::TouchEventType::ENDED) return;
        SoundManage::getInstance()->playSound(RES_SOUND_ID_BUTTON);
        onSelectTrackCallback(row->getTag());
    });
    // With track 4 passed the limit is 5: track 5 can be chosen but shows no star, while tracks 1
    // to 4 keep theirs.
    if (id == limit) {
        if (eng::Node* star = gui::seek(row, "Img_Star")) star->setVisible(false);
    }
    return true;
}

// The first scroll puts the preselected row in view.
void RaceSelectMapForm::preselectRow(int position, int rows) {
    onSelectTrackCallback(_listView->getItem(position)->getTag());
    const float range = racelist::scrollRange(_listView);
    // The first three positions fit at the left end and the last three at the right. Between them
    // the row before the chosen one goes to the left edge: with 10 rows in a list 600 wide the
    // range is 890, so position 5 jumps to 4 * 149 / 890, about 67 percent. The range test avoids
    // a division by zero.
    if (position <= 2) {
        _listView->jumpToLeft();
    } else if (position < rows - 3 && range > 0.f) {
        _listView->jumpToPercentHorizontal(std::fabs((position - 1) * racelist::kRowWidth) / range * 100.f);
    } else {
        _listView->jumpToRight();
    }
}

void RaceSelectMapForm::bindButtons(bool anyRow) {
    racelist::bindArrows(this, _listView, gui::seek(_root, "Img_Arrow_Left"), gui::seek(_root, "Img_Arrow_Right"));
    rewardui::bindTapToClose(this, gui::seek(_root, "Btn_Close"));
    if (eng::ui::Widget* ok = gui::seek(_root, "Btn_OK")) {
        ok->setTouchEnabled(anyRow);
        ok->addTouchEventListener([this, ok](eng::Ref*, eng::ui::Widget::TouchEventType type) {
            // The flag is set on the first accepted tap, so neither another tap nor closeForm can
            // start a second closing animation.
            if (type != eng::ui::Widget::TouchEventType::ENDED || _leaving) return;
            _leaving = true;
            delayEnableWidget(ok, kButtonLock);
            SoundManage::getInstance()->playSound(RES_SOUND_ID_BUTTON);
            closeFormAction(_root, true, "Panel_Game", "Img_Center", [this](eng::Node*) {
                // Called through a local copy, which stays valid even if the callback replaces the
                // form's own or ends the form.
                std::function<void(bool)> callback = _subWindowCallback;
                if (callback) callback(true);
            });
        });
    }
}

// While the tutorial runs, its hand moves on to "Btn_OK" once the list has opened.
void RaceSelectMapForm::pointGuideAtOk() {
    UIGuideDialog* guide = gui::guideDialog();
    if (guide && guide->isGuideEnable()) {
        delayExecute(this, kGuideDelay, [this] {
            // The guide is fetched again because it may have gone during the delay; the button's
            // rectangle is likewise measured only now.
            UIGuideDialog* runner = gui::guideDialog();
            eng::ui::Widget* ok = gui::seek(_root, "Btn_OK");
            if (!runner || !ok) return;
            GameGuideStruct target;
            target.guideItemID = kGuideOkItem;
            target.guideItem = ItemList::getInstance()->getGuideItemByID(kGuideOkItem);
            target.targetRect = GTools::getInstance()->toWorldRect(ok);
            runner->setGuideRect(target);
        });
    }
}

void RaceSelectMapForm::onSelectTrackCallback(int trackId) {
    _SelectTrackID = trackId;
    for (eng::ui::Widget* row : getRows()) {
        ENG_LOGD(kLogTag, "item.Tag=%d   ,.Index=%d  ,isTouch=%d", row->getTag(), NodeUserData::getInt1(row),
                 row->isTouchEnabled() ? 1 : 0);
        // A locked row stays small even if its id is the one passed in.
        if (row->isTouchEnabled()) {
            row->setScale(row->getTag() == trackId ? 1.1f : 0.9f);
        } else {
            row->setScale(0.9f);
        }
    }
    eng::ui::Widget* ok = gui::seek(_root, "Btn_OK");
    if (!ok) return;
    // Checked against the current progress rather than the row's touch state, so OK follows the
    // same rule as the rows. Track 0 passes it at any progress, since the limit is never below 0.
    const bool open = trackId <= openLimit(ItemList::getInstance()->getLastPassTrack());
    ok->setEnabled(open);
    ok->setColor(open ? eng::Color3B::WHITE : eng::Color3B::GRAY);
}

void RaceSelectMapForm::closeForm(eng::Ref*) {
    // Also ignores a close request once OK has been tapped, so the report made at the end of its
    // animation is not cut short.
    if (_leaving) return;
    if (!_root) {
        if (getParent()) removeFromParent();
        return;
    }
    _leaving = true;
    closeFormAction(_root, true, "Panel_Game", "Img_Center", nullptr);
}
