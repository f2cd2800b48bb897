#pragma once
// CareSubScreen: what the health module's close-up screens (hoof, nose) share.
//
// A sub-screen is opened by the health module: constructed (the banner ad is hidden), init(),
// then added as a child; the screen itself is built on its first entry into the scene by
// createUI. It reports its result once through the sub-window callback, grants and saves
// nothing and never removes itself: the opener does, possibly from inside the report.
// Ownership: the layout (`_rootNode`) is a child of the form. Game thread only.

#include <string>

#include "GUI/Form.h"
#include "engine/2d/Scene.h"

namespace eng::ui {
class Widget;
}

class CareSubScreen : public Form {
public:
    // Form::onEnter, then createUI (first entry only), then the banner ad is hidden.
    void onEnter() override;
    // Builds the screen; called once, on the first entry.
    virtual void createUI() = 0;

    // Kept for completeness; the game does not call them.
    void showGameResult() {}
    void canelOperation(eng::Ref*);
    // Reports `done` and schedules the texture purge, keeping this form alive across the report.
    virtual void finishModuleWork(bool done);

    eng::ui::Widget* getRootNode() const { return _rootNode; }

protected:
    // Hides the banner ad.
    explicit CareSubScreen(WINDOW_ID id);

    // A new scene holding a new, initialised `Screen` (dropped when init fails).
    template <class Screen>
    static eng::Scene* sceneWith() {
        eng::Scene* scene = eng::Scene::create();
        auto* form = new Screen();
        if (form->init()) {
            form->autorelease();
            scene->addChild(form);
        } else {
            delete form;
        }
        return scene;
    }

    // Loads `file` as `_rootNode` (child of the form); false (logged with `logTag`) when the
    // file cannot be loaded.
    bool loadScreenLayout(const char* logTag, const std::string& file);
    // Calls the sub-window callback with `done` when set, keeping this form alive across it.
    void report(bool done);

    eng::ui::Widget* _rootNode = nullptr;
};
