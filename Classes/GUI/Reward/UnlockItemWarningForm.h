#pragma once
// The level warning pop-up (WINDOW_ID 12): the icon of a locked horse, food, piece of
// equipment or race map and the level at which it unlocks, with one OK button. The level
// comparison is the opener's. It grants nothing and reports nothing (a sub-window callback set
// on it is never called).
//
// Opening: construct, init(), setModuleID(kind), setItemID(id), then add it to a parent at z
// order 10. Built on the first entry into the scene, so both ids must be set before. OK closes
// it; the form removes itself at the end of its close animation. The back key does nothing
// while it is open.

#include "GUI/Form.h"

namespace eng {
class Scene;
}

class UnlockItemWarningForm : public Form {
public:
    static constexpr const char* kLayoutFile = "ui/UI_UnlockWarning.csb";

    // A new scene holding a new initialised warning (autoreleased); its ids are 0.
    static eng::Scene* scene();

    UnlockItemWarningForm();

    // Kind of item: 0 horse, 1 food, 2 equipment, 3 race map.
    virtual int getModuleID() const { return _moduleID; }
    virtual void setModuleID(int id) { _moduleID = id; }
    // ItemID of the record.
    virtual int getItemID() const { return _itemID; }
    virtual void setItemID(int id) { _itemID = id; }

    // Builds the screen on the first entry.
    void onEnter() override;
    // The close animation; only the first call acts.
    void closeForm(eng::Ref* obj) override;

    eng::Node* getLayoutRoot() const { return _root; }

private:
    void createUI();

    int _moduleID = 0;
    int _itemID = 0;
    eng::Node* _root = nullptr;
    bool _built = false;
    bool _closing = false;
};
