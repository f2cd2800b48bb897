#pragma once
// A test double for the reward pop-ups the bar opens, installed through
// navseams::setFactoryForTests: registered under the window id of the pop-up it stands for,
// shows nothing, takes no touch, and answers only when the test calls answer(). Tests use it
// where the bar's reaction to an answer matters and the real pop-up cannot give that answer
// (the level-up pop-up never reports false) or would pull in unrelated screens (the video
// offer's gift boxes).

#include <functional>
#include <new>
#include <string>
#include <utility>

#include "GUI/Form.h"
#include "GUI/Home/GameLayer.h"
#include "GUI/Home/NavSeams.h"

namespace navtest {

class RewardPopupStandIn : public Form {
public:
    static RewardPopupStandIn* create(WINDOW_ID id) {
        auto* popup = new (std::nothrow) RewardPopupStandIn(id);
        if (!popup) return nullptr;
        if (!popup->init()) {
            delete popup;
            return nullptr;
        }
        popup->autorelease();
        return popup;
    }

    explicit RewardPopupStandIn(WINDOW_ID id) : Form(id) {}

    // Reports `confirmed` through the sub-window callback (when set), then leaves its parent.
    // Only the first call counts.
    void answer(bool confirmed) {
        if (_answered) return;
        _answered = true;
        eng::RefPtr<RewardPopupStandIn> keep(this);
        if (getSubWindowCallback()) {
            std::function<void(bool)> report = getSubWindowCallback();
            report(confirmed);
        }
        if (getParent()) removeFromParent();
    }
    // The back key: the video offer closes without a video.
    void closeForm(eng::Ref* /*obj*/) override { answer(false); }

    bool hasAnswered() const { return _answered; }

    // Makes the bar's seams open stand-ins, placed where the real pop-ups go.
    static void install() {
        navseams::setFactoryForTests([](WINDOW_ID id, Form* owner, std::function<void(bool)> onClosed) -> Form* {
            RewardPopupStandIn* popup = create(id);
            if (!popup) return nullptr;
            popup->setOwnerForm(owner);
            if (onClosed) popup->setSubWindowCallback(std::move(onClosed));
            if (id == WINDOW_ID_LEVEL_UP_FORM) {
                owner->addChild(popup, 10);
            } else if (id == WINDOW_ID_LEVEL_UP_UNLOCK_ITEMS_FORM) {
                owner->addChild(popup, 100);
            } else if (auto* hub = dynamic_cast<GameLayer*>(owner)) {
                hub->addPopLayer(popup, GameLayer::kPopLayerZOrder);
            } else {
                owner->addChild(popup, GameLayer::kPopLayerZOrder);
            }
            return popup;
        });
    }
    static void uninstall() { navseams::setFactoryForTests(nullptr); }

private:
    bool _answered = false;
};

}  // namespace navtest
