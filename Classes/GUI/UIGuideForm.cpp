/*
 * Lays three animated pointers, a hand, a click mark and an indicator, over the screen without
 * taking touches. init() builds them hidden; the show methods place and reveal them, and the hide
 * methods conceal them. Only the hand travels, by a repeating action under kTrackActionTag that a
 * new track or swipe replaces. A pointer whose animation could not be built stays null, and its
 * methods then do nothing.
 */
#include "GUI/UIGuideForm.h"

#include "Entity/AniList.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/Timeline.h"

namespace {

constexpr const char* kLogTag = "UIGuideForm";

}  // namespace

UIGuideForm* UIGuideForm::create() {
    auto* form = new (std::nothrow) UIGuideForm();
    if (form && form->init()) {
        form->autorelease();
        return form;
    }
    delete form;
    return nullptr;
}

// The overlay leaves the back key to the forms beneath it.
UIGuideForm::UIGuideForm() : Form(WINDOW_ID_UI_GUIDE_FORM) { _backKeyEnabled = false; }

UIGuideForm::~UIGuideForm() {
    // An overlay that never entered a scene still has its fixed-priority listener, which would
    // otherwise outlive it.
    removeTouchListener();
}

bool UIGuideForm::init() {
    if (!Form::init()) return false;

    if (eng::Node* layout = eng::LayoutReader::createNode(kLayoutFile)) {
        addChild(layout);
    } else {
        ENG_LOGE_AT(kLogTag, "cannot load %s", kLayoutFile);
    }

    // Claims nothing: every touch goes on to the forms below.
    _touchListener = eng::EventListenerTouchOneByOne::create();
    _touchListener->setSwallowTouches(true);
    _touchListener->onTouchBegan = [](eng::Touch*, eng::Event*) { return false; };
    // The form holds its own reference, so removeTouchListener() can still query the listener
    // after the dispatcher has let go of it.
    _touchListener->retain();
    getEventDispatcher()->addEventListenerWithFixedPriority(_touchListener, -2);

    _hand = addPointer(kHandAniID);
    _click = addPointer(kClickAniID);
    _indicator = addPointer(kIndicatorAniID);
    return true;
}

eng::Node* UIGuideForm::addPointer(int aniID) {
    AniList* anis = AniList::getInstance();
    eng::Node* node = anis->getAnimationByID(aniID);
    if (!node) {
        ENG_LOGE_AT(kLogTag, "animation %d cannot be built: pointer left out", aniID);
        return nullptr;
    }
    addChild(node);
    // A pointer without a timeline is still usable; it just shows no animation of its own.
    if (eng::Timeline* timeline = anis->getActionTimeByID(aniID, true, true)) node->runAction(timeline);
    node->setVisible(false);
    return node;
}

void UIGuideForm::onExit() {
    Form::onExit();
    removeTouchListener();
}

void UIGuideForm::removeTouchListener() {
    if (!_touchListener) return;
    eng::EventListenerTouchOneByOne* listener = _touchListener;
    // Cleared first, so the destructor's call after onExit() finds null and the reference is
    // released once.
    _touchListener = nullptr;
    if (listener->isRegistered()) getEventDispatcher()->removeEventListener(listener);
    // Balances the retain() in init(), whether or not the listener was still registered.
    listener->release();
}

void UIGuideForm::showSlideGuide(const eng::Vec2& from, const eng::Vec2& to) {
    if (!_hand) return;
    _hand->setPosition(from);
    _hand->setVisible(true);
    startTrack({from, to});
}

// Sends the hand through the points in order, over and over. An empty list only stops it and
// leaves its visibility alone.
void UIGuideForm::startTrack(const std::vector<eng::Vec2>& points) {
    if (!_hand) return;
    _hand->stopAllActions();
    if (points.empty()) return;

    std::vector<eng::FiniteTimeAction*> steps;
    // Each round starts by jumping to the first point; without this the hand would glide back from
    // the last one.
    steps.push_back(eng::Place::create(points.front()));
    for (size_t i = 1; i < points.size(); ++i) {
        // Time follows the length of the leg, so the hand keeps one speed along uneven points; two
        // equal points in a row take no time.
        const float seconds = points[i - 1].distance(points[i]) / kTrackSpeed;
        steps.push_back(eng::MoveTo::create(seconds, points[i]));
    }
    // Rests at the last point before the next round; a single-point track consists of just the
    // placement and this pause.
    steps.push_back(eng::DelayTime::create(kTrackPause));

    _hand->stopActionByTag(kTrackActionTag);
    eng::Action* travel = eng::RepeatForever::create(eng::Sequence::create(steps));
    travel->setTag(kTrackActionTag);
    _hand->runAction(travel);
}

void UIGuideForm::showSwipeGuide(const eng::Vec2& point) {
    if (!_hand) return;
    const eng::Vec2 left(point.x - kSwipeHalfWidth, point.y);
    const eng::Vec2 right(point.x + kSwipeHalfWidth, point.y);
    _hand->setPosition(left);
    _hand->setVisible(true);
    // Stops only the tagged movement, so other actions on the hand, such as its timeline, go on.
    _hand->stopActionByTag(kTrackActionTag);
    eng::Action* swipe = eng::RepeatForever::create(
        eng::Sequence::create(eng::MoveTo::create(kSwipeSeconds, right), eng::MoveTo::create(kSwipeSeconds, left)));
    swipe->setTag(kTrackActionTag);
    _hand->runAction(swipe);
}

void UIGuideForm::showClick(const eng::Vec2& point) {
    if (!_click) return;
    _click->setPosition(point);
    _click->setVisible(true);
}

void UIGuideForm::showIndicator(const eng::Vec2& point) {
    if (!_indicator) return;
    _indicator->setPosition(point);
    _indicator->setVisible(true);
}

void UIGuideForm::hideTrack() {
    if (!_hand) return;
    _hand->stopActionByTag(kTrackActionTag);
    _hand->stopAllActions();
    _hand->setVisible(false);
}

void UIGuideForm::hideGuide() {
    // Only hides the hand: a running track goes on unseen. hideTrack() stops it as well.
    if (_hand) _hand->setVisible(false);
}

void UIGuideForm::hideClick() {
    if (_click) _click->setVisible(false);
}

void UIGuideForm::hideIndicator() {
    if (_indicator) _indicator->setVisible(false);
}

void UIGuideForm::autoHideGuide() {
    hideClick();
    hideIndicator();
    // Uses hideTrack() rather than hideGuide(), so the hand's actions end along with its display.
    hideTrack();
}
