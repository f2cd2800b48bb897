#pragma once
// The four video gift boxes (WINDOW_ID 28). The player picks one: it opens at once, shows its
// reward after 1 s (rolled and granted, draw-when-needed rule) and the pop-up removes itself
// 5 s after the pick, reporting true just before. The other three open after 2 s and show,
// after 3 s, rolled rewards that are never granted. One pick per pop-up; the back key does
// nothing.
//
// Opening: construct, init(), setOwnerForm(hub), show() (GameLayer::addPopLayer, z 10).
// Layout "ui/UI_Reward_Video_GetGift.csb"; skeleton "skeleton/baohe/baohe". Game thread only.

#include <vector>

#include "GUI/Form.h"

namespace eng {
class SkeletonAnimation;
namespace ui {
class Widget;
}
}  // namespace eng

class VideoGetGiftForm : public Form {
public:
    static constexpr const char* kLayoutFile = "ui/UI_Reward_Video_GetGift.csb";
    static constexpr int kBoxCount = 4;
    // Tag of the turning light behind the picked box's reward.
    static constexpr int kLightTag = 1000;

    VideoGetGiftForm();

    bool init() override;
    // Without a box to pick (the layout or its blocks missing) the reward is rolled and granted
    // on entry and shown in the item-received pop-up; tapping that away reports true and
    // removes the form.
    void onEnter() override;
    void show();

    // ---- for tests: boxes by index (0..3; a box whose skeleton is missing has a null entry) ----
    const std::vector<eng::ui::Widget*>& getBlocks() const { return _blocks; }
    const std::vector<eng::SkeletonAnimation*>& getBoxes() const { return _boxes; }
    int getPickedIndex() const { return _picked; }
    eng::Node* getRootWidget() const { return _root; }

private:
    void createUI();
    void pick(int index);
    void reveal(int index, bool picked);
    void finish();
    void giveWithoutBoxes();
    eng::Node* _root = nullptr;
    eng::ui::Widget* _rewardTemplate = nullptr;   // hidden in the layout
    std::vector<eng::ui::Widget*> _blocks;        // children of the layout
    std::vector<eng::SkeletonAnimation*> _boxes;  // children of their blocks
    int _picked = -1;
};
