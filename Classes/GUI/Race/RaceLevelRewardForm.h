#pragma once
// The track bonus list (WINDOW_ID 45): every track whose Bonus is above 0. Unclaimed bonuses
// come first (claimable once the track is passed, greyed and untouchable before), claimed ones
// after them, greyed and marked as got. Claiming pays the bonus into the saved coins at once,
// stores the claim flag (Permission, under the track's ItemKey) and shows the item-received
// pop-up; when that closes, "ENotify_Refresh" is posted and the row moves to the end, greyed.
//
// Use: construct, init() (builds the list), set the owner, add it (the map board adds it to
// the care hub at z order 99). The sub-window callback is never called.
// Game thread only.

#include "Core/Property.h"
#include "GUI/Form.h"

namespace eng {
namespace ui {
class ListView;
class Widget;
}  // namespace ui
}  // namespace eng

class RaceLevelRewardForm : public Form {
public:
    static constexpr const char* kLayoutFile = "ui/UI_Race_Reward.csb";

    RaceLevelRewardForm();

    // Form::init, then the list.
    bool init() override;
    // The closing animation; the form goes.
    void closeForm(eng::Ref* obj) override;

    JOR_PROPERTY(int, MapID)          // 1 by default; not used
    JOR_PROPERTY(int, SelectTrackID)  // not used

public:
    void createUI();
    // Claims the bonus of track `trackId` from the row's button. Does nothing for a track
    // without a bonus, not yet passed or already claimed.
    void claimBonus(int trackId, eng::ui::Widget* button);

    // ---- state, for tests ----
    eng::Node* getRootWidget() const { return _root; }
    eng::ui::ListView* getListView() const { return _listView; }

private:
    eng::Node* _root = nullptr;
    eng::ui::ListView* _listView = nullptr;
    bool _closing = false;
};
