#pragma once
// The board of the four race maps (WINDOW_ID 42), opened by the race page over itself. Each map
// shows its lock (by level alone) and a red dot while it carries a new-item tip; the gift button
// pulses while a passed track's bonus waits to be claimed. A map tap checks, in this order, the
// map's lock (LockType > 0 and level below UnlockLevel), the selected horse's power, cleaning and
// health against the map's costs (equal values pass); a failed check opens the level warning or
// a message box that offers the care module that fixes it, and when all pass the map's track
// list opens, whose OK starts the race through the loading screen.
//
// Use: construct, init(), set the owner (the care hub) and the sub-window callback (called with
// true when "Img_Close" closes the board), add it. While it exists it follows "ENotify_Refresh"
// (gift pulse) and "ENotify_RefreshTips" (red dots).
// Game thread only.

#include <vector>

#include "GUI/Form.h"

namespace eng {
namespace ui {
class Widget;
}
}  // namespace eng

class RaceSelectMapForm;

class ModuleRaceMapForm : public Form {
public:
    static constexpr const char* kLayoutFile = "ui/UI_Module_RaceMap.csb";
    static constexpr int kMapCount = 4;
    static constexpr int kGuideFirstMapItem = 4006;
    // Message boxes of the failed cost checks.
    static constexpr int kMsgHealth = 12;
    static constexpr int kMsgCleaning = 13;
    static constexpr int kMsgPower = 14;

    // Initialised and autoreleased; null when the layer fails.
    static ModuleRaceMapForm* create();

    ModuleRaceMapForm();
    ~ModuleRaceMapForm() override;

    bool init() override;
    // The gift button's pulse.
    void refresh(eng::Ref* obj) override;
    // The maps' red dots.
    void refreshTips(eng::Ref* obj) override;

    void createUI();
    // Whether some track with a bonus is passed and its bonus not yet claimed.
    static bool isGiftDue();
    // The map tap of map panel `tag` (map id tag + 1).
    void onMapTapped(eng::ui::Widget* panel);
    // The track list's report: starts the race on its chosen track when the table knows it.
    static void startRace(RaceSelectMapForm* trackList, bool confirmed);

    // ---- state, for tests ----
    eng::Node* getRootWidget() const { return _root; }
    const std::vector<eng::ui::Widget*>& getMapImages() const { return _mapImages; }

private:
    // The steps of createUI.
    void playMapAnimations(eng::Node* mapArt);
    void bindCloseButton(eng::ui::Widget* close);
    void bindGiftButton(eng::ui::Widget* gift);
    void bindMapPanel(int k);
    void showMapImage(int k);

    void openBonusList();
    void openTrackList(int mapId);
    void askCareModule(int msgId, int moduleId, int guideStep);

    eng::Node* _root = nullptr;
    std::vector<eng::ui::Widget*> _mapImages;  // children of _root, map 1..4
    bool _observing = false;
};
