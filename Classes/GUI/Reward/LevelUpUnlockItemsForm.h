#pragma once
// The unlock list (WINDOW_ID 14): up to four blocks with the horses, foods, maps and pieces of
// equipment that the player's new level unlocks, after the level-up pop-up.
//
// Opening: construct, init(), setSubWindowCallback(...), show(owner); openers show it only when
// ItemList::getLevelReward(Player::getLv()) is not empty. Built on the first entry into the
// scene: every listed item's key becomes a new-item tip at once. OK reports true (when a
// callback is set) exactly once and closes; the form removes itself at the end of its close
// animation. The back key does nothing while it is open.

#include <vector>

#include "Entity/ItemList.h"
#include "GUI/Form.h"

namespace eng {
class Scene;
}

class LevelUpUnlockItemsForm : public Form {
public:
    static constexpr const char* kLayoutFile = "ui/UI_LevelUp_Reward.csb";
    static constexpr int kBlockCount = 4;

    // A new scene holding a new initialised pop-up (autoreleased).
    static eng::Scene* scene();

    LevelUpUnlockItemsForm();

    // Builds the screen on the first entry.
    void onEnter() override;
    // Hides the native ad and plays the close animation; only the first call acts.
    void closeForm(eng::Ref* obj) override;

    // Adds the pop-up to `owner` at z order 100. A null owner is logged and ignored.
    void show(Form* owner);

    // The entries of the level, in ItemList's order (empty before building).
    const std::vector<LevelReward>& getRewards() const { return _rewards; }
    eng::Node* getLayoutRoot() const { return _root; }

private:
    void createUI();
    // Reports true (when a callback is set) and closes; only the first call acts.
    void confirmAndClose();

    eng::Node* _root = nullptr;
    std::vector<LevelReward> _rewards;
    bool _built = false;
    bool _confirmed = false;
    bool _closing = false;
};
