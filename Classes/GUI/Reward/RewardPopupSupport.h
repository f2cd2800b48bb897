#pragma once
// Small helpers shared by the reward pop-ups of this folder: showing a pop-up on the care hub,
// typed widget lookups and the common button press. Game thread only.

#include <string>

#include "GUI/Form.h"
#include "engine/ui/Widget.h"

namespace rewardui {

// Adds `form` on its owner: through GameLayer::addPopLayer when the owner is the care hub,
// otherwise (logged) as the owner's own child at the same z order. A form without an owner is
// logged and not shown. `what` names the pop-up in log lines.
void showOnOwnerHub(Form* form, int z, const char* what);

// The named widget anywhere below `root` as T, or null (also for a null root).
template <class T>
T* find(eng::Node* root, const std::string& name);

// Binds the usual reward-pop-up button: touch began plays the press effect (when `press`) and
// sound 50; touch ended locks the button for 0.5 s and runs `action` 0.2 s later as an action
// on `form`. Nothing for a null button (the layout lacks it: logged by the caller's lookup).
void bindButton(Form* form, eng::ui::Widget* button, bool press, std::function<void()> action);

// Logs a widget a layout lacks, with the file and the name.
void logMissing(const char* file, const std::string& widget);

}  // namespace rewardui

#include "engine/ui/Helper.h"

template <class T>
T* rewardui::find(eng::Node* root, const std::string& name) {
    if (!root) return nullptr;
    return dynamic_cast<T*>(eng::ui::Helper::seekWidgetByName(root, name));
}
