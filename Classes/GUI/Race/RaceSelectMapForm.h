#pragma once
// The track list of one map (WINDOW_ID 44): the map's icon, name and power cost and a
// horizontal list of its tracks. Progress runs through all tracks by id, across maps: with L
// the last passed track, a track is open when its id is at most the open limit (0 while L is
// below 0, otherwise min(L + 1, 40)). "Btn_OK" closes the list and then reports true through
// the sub-window callback; "Btn_Close" closes it without a report.
//
// Use: construct, init(), setMapID, set the owner and the callback, add it (the map board adds
// it to the care hub at z order 99). The screen is built when it enters the scene.
// Game thread only.

#include <array>
#include <vector>

#include "Core/Property.h"
#include "GUI/Form.h"

class MapItem;
class MapTrack;

namespace eng {
namespace ui {
class ListView;
class Widget;
}  // namespace ui
}  // namespace eng

class RaceSelectMapForm : public Form {
public:
    static constexpr const char* kLayoutFile = "ui/UI_Race_SelectMap.csb";
    static constexpr int kMaxOpenTrack = 40;
    static constexpr int kGuideOkItem = 4007;

    // The highest open track id for a last passed track `lastPassed`.
    static int openLimit(int lastPassed);

    RaceSelectMapForm();

    void onEnter() override;
    // The closing animation; the form goes and nothing is reported.
    void closeForm(eng::Ref* obj) override;

    JOR_PROPERTY(int, MapID)          // 1 by default
    JOR_PROPERTY(int, SelectTrackID)  // the chosen track

public:
    void createUI();
    // Selects track `trackId`: row scales and the OK button's state follow.
    void onSelectTrackCallback(int trackId);

    // ---- state, for tests ----
    eng::Node* getRootWidget() const { return _root; }
    eng::ui::ListView* getListView() const { return _listView; }
    // The rows in list order.
    std::vector<eng::ui::Widget*> getRows() const;

private:
    // Templates of the rows: training, distance and level-type-1 tracks.
    using RowTemplates = std::array<eng::ui::Widget*, 3>;
    // The steps of createUI. addTrackRows gives the number of rows and the preselected position.
    void showMapHeader(MapItem* map);
    RowTemplates takeRowTemplates();
    int addTrackRows(const RowTemplates& templates, int* preselected);
    static eng::ui::Widget* makeRow(MapTrack* track, const RowTemplates& templates, int last, int limit);
    bool bindRow(eng::ui::Widget* row, int limit);
    void preselectRow(int position, int rows);
    void bindButtons(bool anyRow);
    void pointGuideAtOk();

    eng::Node* _root = nullptr;
    eng::ui::ListView* _listView = nullptr;
    bool _built = false;
    bool _leaving = false;
};
