#pragma once
// The care hub (WINDOW_ID 33): the scene in which the player looks after the current horse.
// It holds the navigation bar (z 3), the tutorial's pointer overlay (z 2) and runner (z 100)
// for its whole life, and exactly one module form at a time (z 1), switched by ModuleID
// (Home/ModuleID.h). Its pop-ups (player info, video reward, gift boxes) come in through
// addPopLayer at z 10; the message box adds itself (Form, AlertDialog).
//
// On entry the hub opens the module of the first unfinished tutorial step among steps 1 to 4
// and starts that step; once those steps are finished it opens the module the caller asked for
// (0 when none). Only the scene switch builds a hub, so at most one lives at a time.
//
// Ownership: the fixed children and the module belong to the hub's tree; the hub holds one
// extra reference on the current module, so a module that switches away from itself from
// inside its own callback stays alive until the call returns. Game thread only.

#include "Core/Property.h"
#include "GUI/Form.h"
#include "GUI/Home/ModuleID.h"
#include "engine/base/Ref.h"

class NavMenuForm;
class UIGuideDialog;
class UIGuideForm;

namespace eng {
class Scene;
}

class GameLayer : public Form {
public:
    static constexpr int kModuleZOrder = 1;
    static constexpr int kGuideFormZOrder = 2;
    static constexpr int kNavMenuZOrder = 3;
    static constexpr int kPopLayerZOrder = 10;
    static constexpr int kGuideDialogZOrder = 100;
    // The tutorial steps the hub starts from, in this order.
    static constexpr int kFirstGuideStep = 1;
    static constexpr int kLastGuideStep = 4;

    // A new scene holding one new hub (create(startModule)); empty (logged) when the hub
    // cannot be built.
    static eng::Scene* scene(int startModule);
    // A new, initialised, autoreleased hub; null when the initialisation fails.
    static GameLayer* create(int startModule);

    GameLayer();
    // Schedules the purge of unused textures.
    ~GameLayer() override;

    using Form::init;
    // Form::init, then: the start module and tutorial step (see the header comment), the fixed
    // children, the step started, the module shown. False only when Form::init fails.
    bool init(int startModule);

    JOR_PROPERTY(int, ModuleID)

public:
    // The fixed children: pointer overlay, tutorial runner, navigation bar (its tab on
    // `module`), and music 2.
    void createUI(int module);
    // Replaces the module shown with a new form of module `id` (0..5). Nothing when `id` is
    // shown already; an id outside 0..5 is logged and ignored.
    void showModule(int id);
    // Switches through the navigation bar, so that its tab follows (NavMenuForm).
    void showMainModule(int id);
    // Makes the hub `form`'s owner and adds it at z order `z`. Null is ignored.
    void addPopLayer(Form* form, int z);
    // showModule with the remembered module (which nothing sets), then forgets it.
    void returnMainModule();

    // ---- parts, for screens and tests ----
    Form* getCurrentModule() const { return _currentModule.get(); }
    NavMenuForm* getNavMenu() const { return _navMenu; }
    UIGuideForm* getGuideForm() const { return _guideForm; }
    UIGuideDialog* getGuideDialog() const { return _guideDialog; }
    // The tutorial step started on entry, 0 for none.
    int getStartedGuideStep() const { return _startedGuideStep; }

private:
    eng::RefPtr<Form> _currentModule;
    UIGuideForm* _guideForm = nullptr;  // children of the hub
    NavMenuForm* _navMenu = nullptr;
    UIGuideDialog* _guideDialog = nullptr;
    int _rememberedModule = MODULE_ID_NONE;
    int _startedGuideStep = 0;
};
