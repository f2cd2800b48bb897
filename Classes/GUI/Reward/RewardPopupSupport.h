#pragma once
// Small helpers shared by the reward pop-ups of this folder (and the race reward boards):
// loading and fitting a layout, showing, building and closing a pop-up, and the common button
// press. Game thread only.

#include <functional>
#include <new>
#include <string>

#include "GUI/Form.h"
#include "engine/2d/Scene.h"
#include "engine/ui/Helper.h"
#include "engine/ui/Widget.h"

namespace rewardui {

// Seconds from a button's touch end to its action (bindButton).
constexpr float kButtonActionDelay = 0.2f;

// A new scene holding a new initialised T (autoreleased); the scene stays empty when T cannot
// be made or initialised.
template <class T>
eng::Scene* sceneWith();

// Loads the layout `file` and adds it as a child of `form`; the root, or null when the file
// cannot be loaded (logged with the file and `consequence`, what the caller does instead).
eng::Node* loadLayout(Form* form, const char* file, const char* consequence);
// loadLayout, then "Img_Bg" scaled to the screen and `center` (when not null) centred.
eng::Node* loadBoard(Form* form, const char* file, const char* center, const char* consequence);

// The usual onEnter body of a pop-up built on its first entry: `build` runs once (`built` set
// before it), then the banner ad is hidden, on every entry.
void buildOnFirstEntry(bool& built, const std::function<void()>& build);

// Adds `form` to `owner` at z order `z`; a null owner is logged (`what` names the pop-up) and
// the form is not shown.
void addToOwner(Form* form, Form* owner, int z, const char* what);

// Closing of a pop-up whose board is `center` below `root`: the close animation (the form
// leaves its parent at its end); without the root or the board, the form leaves its parent on
// the next frame instead of staying behind invisibly.
void closeBoard(Form* form, eng::Node* root, const char* center);

// Hides the opt and the banner ads, as the boards do once they are built.
void hideOptAndBannerAds();

// A plain close button: touchable, and a touch that ends on it plays sound 50 and closes `form`
// (no press effect, no lock). Nothing for a null button.
void bindTapToClose(Form* form, eng::ui::Widget* button);

// Centres "Img_Dot_Light" and turns "Img_Light_1" (2 s a turn) and "Img_Light_2" (5 s) forever.
void spinLights(eng::Node* root);

// Adds `form` on its owner: through GameLayer::addPopLayer when the owner is the care hub,
// otherwise (logged) as the owner's own child at the same z order. A form without an owner is
// logged and not shown. `what` names the pop-up in log lines.
void showOnOwnerHub(Form* form, int z, const char* what);

// Binds the usual reward-pop-up button: touch began plays the press effect (when `press`) and
// sound 50; touch ended locks the button for 0.5 s and runs `action` 0.2 s later as an action
// on `form`. Nothing for a null button (the layout lacks it: logged by the caller's lookup).
void bindButton(Form* form, eng::ui::Widget* button, bool press, std::function<void()> action);

// Logs a widget a layout lacks, with the file and the name.
void logMissing(const char* file, const std::string& widget);

}  // namespace rewardui

template <class T>
eng::Scene* rewardui::sceneWith() {
    eng::Scene* scene = eng::Scene::create();
    auto* form = new (std::nothrow) T();
    if (form && form->init()) {
        form->autorelease();
        scene->addChild(form);
    } else {
        delete form;
    }
    return scene;
}
