#pragma once
// The coin purchase pop-up (WINDOW_ID 11): one horse, food pack or piece of equipment with its
// property and price, bought with coins. The level and ownership checks are the opener's; a
// horse or piece of equipment owned already is still refused at the purchase (nothing charged,
// nothing reported, the pop-up closes).
//
// Opening: construct, init(), setModuleID(kind), setItemID(id), optionally
// setSubWindowCallback(...), then add it to a parent (the care modules: the hub, z order 10).
// Built on the first entry into the scene, so both ids must be set before; the price is read
// then. A purchase takes the coins and saves the item in one save (a kill keeps both or
// neither), then shows the item-received pop-up; when that is dismissed "ENotify_Refresh" is
// posted, the callback (when set) gets true and the pop-up closes. Closing without buying
// (close button, back key, or OK on the not-enough-coins message) reports nothing. The form
// removes itself at the end of its close animation.

#include "GUI/Form.h"

class UnlockItemForm : public Form {
public:
    static constexpr const char* kLayoutFile = "ui/UI_UnlockHorse.csb";

    UnlockItemForm();

    // Kind of item: 0 horse, 1 food, 2 equipment.
    virtual int getModuleID() const { return _moduleID; }
    virtual void setModuleID(int id) { _moduleID = id; }
    // ItemID of the record.
    virtual int getItemID() const { return _itemID; }
    virtual void setItemID(int id) { _itemID = id; }

    // Builds the screen on the first entry.
    void onEnter() override;
    // The close animation (no report); only the first call acts.
    void closeForm(eng::Ref* obj) override;

    int getPrice() const { return _price; }
    eng::Node* getLayoutRoot() const { return _root; }

private:
    void createUI();
    void onButton(eng::ui::Widget* button, bool buy);
    void buy();
    void onBoughtDismissed();

    int _moduleID = 0;
    int _itemID = 0;
    eng::Node* _root = nullptr;
    int _price = 0;
    bool _built = false;
    bool _busy = false;  // a purchase or a close is under way: further taps are ignored
    bool _closing = false;
};
