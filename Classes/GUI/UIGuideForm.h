#pragma once
// The tutorial pointer overlay: three looping pointers for hints outside the step-by-step
// tutorial (the hoof sub-screen slides the hand from the pliers to a nail).
//
// The care hub creates one overlay (WINDOW_ID 6) above its module forms (z order 2); screens
// find it with UIManager::findForm(WINDOW_ID_UI_GUIDE_FORM). The pointers are the nodes of
// animation-table entries 1 (hand), 2 (click ring) and 4 (indicator), each playing its
// animation in a loop, all hidden at first. An entry that cannot be built is logged and its
// pointer left out (the calls for it do nothing).
//
// Points are in the overlay's own coordinates, which are the hub's (and the world's, as the
// overlay sits at the hub's origin and the hub at the scene's). The overlay never takes a touch
// and lets the back key through. Pointer motions are actions on the pointer nodes.
// Game thread only.

#include <vector>

#include "GUI/Form.h"
#include "engine/base/Geometry.h"

namespace eng {
class EventListenerTouchOneByOne;
}

class UIGuideForm : public Form {
public:
    static constexpr const char* kLayoutFile = "ui/UI_Guide.csb";
    // Animation-table ids of the pointers.
    static constexpr int kHandAniID = 1;
    static constexpr int kClickAniID = 2;
    static constexpr int kIndicatorAniID = 4;
    // Tag of the hand's travel: a new travel replaces the old one.
    static constexpr int kTrackActionTag = 1000;
    // Travel speed, points per second, and the wait at the end of a path, seconds.
    static constexpr float kTrackSpeed = 400.0f;
    static constexpr float kTrackPause = 1.0f;
    // Half-width of a swipe, points, and the time of one way, seconds.
    static constexpr float kSwipeHalfWidth = 100.0f;
    static constexpr float kSwipeSeconds = 0.5f;

    // A new, initialised, autoreleased overlay; null when initialisation fails.
    static UIGuideForm* create();

    UIGuideForm();
    ~UIGuideForm() override;

    // Loads the layout, the touch listener and the three pointers (hidden). A missing layout
    // is logged and skipped.
    bool init() override;
    // Removes the touch listener after the form's own exit handling.
    void onExit() override;

    // The hand at `from`, shown, travelling from -> to, forever.
    void showSlideGuide(const eng::Vec2& from, const eng::Vec2& to);
    // Moves the hand along the points at kTrackSpeed, waits kTrackPause, and starts again from
    // the first point, forever. Stops the hand's other actions first; does not show it. An
    // empty list only stops the hand.
    void startTrack(const std::vector<eng::Vec2>& points);
    // The hand, shown, swiping kSwipeHalfWidth to each side of the point, forever.
    void showSwipeGuide(const eng::Vec2& point);
    // The click ring / the indicator at the point, shown.
    void showClick(const eng::Vec2& point);
    void showIndicator(const eng::Vec2& point);
    // Stops the hand's travel and all its actions, and hides it.
    void hideTrack();
    // Hides the hand only; its travel keeps running until a later hideTrack or startTrack.
    void hideGuide();
    void hideClick();
    void hideIndicator();
    // Hides click ring and indicator, stops and hides the hand.
    void autoHideGuide();

    // The pointers (children of the overlay), null when their entry could not be built.
    eng::Node* getHand() const { return _hand; }
    eng::Node* getClick() const { return _click; }
    eng::Node* getIndicator() const { return _indicator; }
    eng::EventListenerTouchOneByOne* getTouchListener() const { return _touchListener; }

private:
    eng::Node* addPointer(int aniID);
    void removeTouchListener();

    eng::Node* _hand = nullptr;
    eng::Node* _click = nullptr;
    eng::Node* _indicator = nullptr;
    eng::EventListenerTouchOneByOne* _touchListener = nullptr;  // retained while registered
};
