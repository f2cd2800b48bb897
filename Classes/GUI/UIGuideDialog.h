#pragma once
// The tutorial runner: plays the guide items of a tutorial step one after the other.
//
// The care hub creates one runner (WINDOW_ID 32) and keeps it above everything else on the hub
// (z order 100); screens find it with UIManager::findForm(WINDOW_ID_UI_GUIDE_DIALOG). Given a
// step (GuideManager), the runner waits each item's DelayNextTime and then, by GuideType:
//   0 pause      - nothing shown; waits for a screen's next();
//   1 text board - shows GuideText (and plays SoundID); a tap on the screen advances, but not
//                  within 0.3 s of the text appearing;
//   2 target     - points the hand at the target a screen registered for the item's id
//                  (setGuideRect), leaves only that rectangle touchable and waits for the
//                  screen's next() once the player used it;
//   3 event      - posts "ENotify_Guide_Event" with an eng::Integer holding EventID (when above
//                  0) and waits for a screen's next().
// When the step's items are done the step is saved as finished (IsAutoFinishStep), the next
// step runs at once (ContinueShowStep above 0, NextStep), or the runner switches off.
//
// Touches: while running, the runner swallows every touch except those of a type-2 item that
// begin inside its target rectangle and those of type-3 items; while off it takes none.
// A type-2 item whose target no screen registers (or registers without area) within
// kTargetWaitSeconds of being shown switches the runner off (logged once), so that bad data
// cannot hold the screen: the step is not saved as finished and starts again on the next
// visit. The back key passes through the runner. "Img_Skip" shows only while it is on.
//
// Rectangles are in world coordinates (GTools::toWorldRect of the target widget). The target
// registry keeps the first registration of each guide item id for the runner's whole life.
// Delays are actions on the runner and its label: they stop when the runner goes away.
// Game thread only.

#include <map>
#include <vector>

#include "Core/Property.h"
#include "GUI/Form.h"
#include "engine/base/Geometry.h"

class GuideItem;

namespace eng {
class ClippingNode;
class Touch;
class Event;
class EventListenerTouchOneByOne;
namespace ui {
class Widget;
}
}  // namespace eng

// The target a screen registers for one guide item (copied in and out by value).
struct GameGuideStruct {
    int guideItemID = 0;             // the guide item's ItemID
    GuideItem* guideItem = nullptr;  // ItemList::getGuideItemByID(guideItemID); stored only
    eng::Rect targetRect;            // world rect: stays touchable, the hand points at it
    eng::Rect slideToRect;           // world rect the hand slides to; zero for a tap prompt
};

class UIGuideDialog : public Form {
public:
    // The layout and its timelines ("animation0": tap, "animation1": drag, run on the hand).
    static constexpr const char* kLayoutFile = "ui/UI_GuideDialog.csb";
    // Hand speed of a drag prompt, points per second.
    static constexpr float kSlideSpeed = 400.0f;
    // How long a freshly shown text ignores taps.
    static constexpr float kTextLockSeconds = 0.3f;
    // How long a target item waits for its screen to register the target.
    static constexpr float kTargetWaitSeconds = 3.0f;

    // A new, initialised, autoreleased runner; null when initialisation fails.
    static UIGuideDialog* create();

    UIGuideDialog();
    ~UIGuideDialog() override;

    // Builds the layout. A missing layout is logged; the runner then still runs its steps
    // (touch rules, next, finished steps) without showing anything.
    bool init() override;

    // Never read by the runner.
    JOR_PROPERTY(int, GuideClassID)

public:
    // Starts `step`: its items in file order, runner on, first item after its delay.
    void startGameGuide(int step);
    // To the next item (or the end of the step); nothing while the runner is off. `obj` is
    // ignored. Also the observer of "ENotify_NextGuide".
    void next(eng::Ref* obj);
    // Registers a target unless its id already has one; shows it at once when it belongs to
    // the current item.
    void setGuideRect(const GameGuideStruct& target);
    // The registered target, or {0, null, zero, zero} (logged) when there is none.
    GameGuideStruct getStepRect(int guideItemID) const;
    // Shows the current item's target: mask hole, hand, tap or slide animation.
    void showGuideWithRect();
    // Hides board, text, hand and hole.
    void hideGuide();
    bool isGuideEnable() const { return _enabled; }
    // The current item; null before the first and after the last.
    GuideItem* getGuideStepItem() const;
    // Switch the runner off and hide everything (a pending delay is dropped).
    void finishGuide();
    void disableGuide();
    // Switches the runner on without items and registers an empty target under id 0.
    void enableGuide();

    // ---- state, for screens and tests ----
    int getStep() const { return _step; }
    bool isBusy() const { return _busy; }
    bool isTextLocked() const { return _textLock; }
    const eng::Rect& getCurrentRect() const { return _currentRect; }
    const std::vector<GuideItem*>& getGuideItems() const { return _items; }
    eng::Node* getRootWidget() const { return _root; }
    eng::ui::Widget* getHand() const { return _panelHand; }
    eng::ui::Widget* getBoard() const { return _board; }
    eng::ui::Widget* getContentLabel() const { return _label; }
    // The mask's hole (the clipping stencil), in the mask's space.
    eng::Node* getMaskHole() const { return _panelBlock; }
    eng::ClippingNode* getMask() const { return _mask; }
    eng::EventListenerTouchOneByOne* getTouchListener() const { return _touchListener; }

protected:
    // The rules of the touch listener (see the header comment).
    virtual bool onTouchBegan(eng::Touch* touch, eng::Event* event);
    virtual void onTouchEnded(eng::Touch* touch, eng::Event* event);

private:
    void createUI();
    bool stepInside() const { return _step >= 0 && _step < static_cast<int>(_items.size()); }
    // Shows the current item once its delay has passed.
    void showStepItem();
    void showText(GuideItem* item);
    void switchOff();
    // The mask and "Img_Skip" show exactly while the runner is on.
    void showRunning(bool on);
    // Switches off when the current target item still has no target (see the header comment).
    void giveUpUnregisteredTarget(unsigned generation);
    // Registered with a rectangle that can be touched.
    bool hasUsableTarget(int guideItemID) const;

    std::vector<GuideItem*> _items;
    int _step = -1;
    std::map<int, GameGuideStruct> _targets;
    eng::Rect _currentRect;
    bool _enabled = false;
    bool _busy = false;
    bool _textLock = false;
    // Bumped whenever an item's delay starts or the runner stops, so that only the latest
    // pending delay shows anything.
    unsigned _showGeneration = 0;

    eng::Node* _root = nullptr;  // the layout, a child of the runner
    eng::ui::Widget* _panelGame = nullptr;
    eng::ui::Widget* _panelTouch = nullptr;
    eng::ui::Widget* _panelHand = nullptr;
    eng::ui::Widget* _board = nullptr;
    eng::ui::Widget* _label = nullptr;
    eng::ui::Widget* _skip = nullptr;
    eng::Node* _panelBlock = nullptr;                           // held as the mask's stencil
    eng::ClippingNode* _mask = nullptr;                         // a child of Panel_Game (or of the runner)
    eng::EventListenerTouchOneByOne* _touchListener = nullptr;  // held by the dispatcher
};
