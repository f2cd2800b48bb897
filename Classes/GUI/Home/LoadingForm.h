#pragma once
// The start-up loading screen (WINDOW_ID 0), the game's first scene: it shows the loading
// layout for 0.2 s and then replaces itself with the home screen. The back key hands the exit
// to the activity (Form).
//
// The layout root is a child of the form. The 0.2 s delay is an action on the form, counted
// from the moment its scene runs. A layout that cannot be loaded is logged and the screen stays
// blank; the hand-over to the home screen happens all the same.

#include "GUI/Form.h"

namespace eng {
class Scene;
}

class LoadingForm : public Form {
public:
    // Shared with the scene switch (GameLoadingScene).
    static constexpr const char* kLayoutFile = "ui/UI_Loading.csb";
    static constexpr float kHomeDelay = 0.2f;

    // A new scene holding one new, initialised, autoreleased loading screen.
    static eng::Scene* scene();

    LoadingForm();
    // Schedules the purge of unused textures.
    ~LoadingForm() override;

    // Form::init, then createUI().
    bool init() override;
    void createUI();
    // Replaces the running scene with a new home screen.
    void goHome();

    // The layout root, null when the layout could not be loaded.
    eng::Node* getRootNode() const { return _root; }

    // Adds the loading layout to `form` at z order 1: the background scaled to cover the
    // window, the centre piece centred, the timelines "animation0" and "aniLoading" looping on
    // the root. Returns the root (owned by `form`), or null (logged) when the file fails.
    static eng::Node* addLoadingLayout(Form* form);

private:
    eng::Node* _root = nullptr;
};
