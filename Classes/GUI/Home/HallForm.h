#pragma once
// The hall form (WINDOW_ID 8): a bare form showing the layout "ui/UI_Module_Horse.csb". It is
// complete, but no screen calls scene().
//
// The layout is loaded on the first entry into the scene only, so a scene pushed over it and
// popped again finds the same screen. Game thread only.

#include <vector>

#include "GUI/Form.h"

namespace eng {
class Scene;
namespace ui {
class Widget;
}
}  // namespace eng

class HallForm : public Form {
public:
    static constexpr const char* kLayoutFile = "ui/UI_Module_Horse.csb";

    // A new scene holding a new, initialised hall form.
    static eng::Scene* scene();

    HallForm();
    // Stops observing "ENotify_FinishDailyTask" and schedules the texture purge.
    ~HallForm() override;

    // The form base's entering; the first time, the layout is loaded and added.
    void onEnter() override;

    // Loads the layout as the layout root and adds it (another copy when one is shown already).
    void createUI();

    eng::Node* getRootWidget() const { return _root; }

private:
    eng::Node* _root = nullptr;  // child of the form; null until loaded
    bool _layoutLoaded = false;
    // Declared for the hall's lists; never filled.
    eng::ui::Widget* _listView = nullptr;
    std::vector<eng::ui::Widget*> _items;
};
