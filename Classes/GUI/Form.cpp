/*
 * Gives forms their shared behaviour: registering with the manager, hooking up input on entering
 * the scene and undoing it on leaving, and a set of timed effects and reward flows. Most timing is
 * done with engine actions, so a wait ends with the node it runs on, and stopping that node's
 * actions also cancels its callbacks. Results from outside come back as notifications (finished
 * video, offer wall, refreshed tips) or through the hook handed to the mini-game module. Two
 * file-wide variables tie such answers to a form: s_videoAsker names the one to reward, and
 * s_openMiniGame marks a visit in progress. Listeners for video and offer wall are added and
 * removed by explicit calls, not by onEnter and onExit.
 */
#include "GUI/Form.h"

#include <memory>

#include "Core/JorSDK.h"
#include "Core/JorUtils.h"
#include "Core/NodeUserData.h"
#include "Core/SaveManage.h"
#include "Core/SoundManage.h"
#include "GUI/AlertDialog.h"
#include "GUI/BuySuccessForm.h"
#include "GUI/Item/ItemWidget.h"
#include "GUI/MiniGameLauncher.h"
#include "GUI/UIGuideDialog.h"
#include "GUI/UIManager.h"
#include "GUI/WidgetTools.h"
#include "engine/2d/ParticleSystem.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/input/EventDispatcher.h"
#include "engine/ui/Helper.h"
#include "engine/ui/Widget.h"

using eng::CallFunc;
using eng::DelayTime;
using eng::FiniteTimeAction;
using eng::RepeatForever;
using eng::ScaleTo;
using eng::Sequence;

namespace {

const char* const kLogTag = "Form";
const char* const kNotifyRefreshTips = "ENotify_RefreshTips";
const char* const kNotifyWatchVideo = "ENotify_Finish_WatchVideo";
const char* const kNotifyOfferWall = "ENotify_OfferWall_Reward";
const char* const kNotifyGoBackMenu = "ENotify_Finish_GoBackMenu";
const char* const kNotifyRefresh = "ENotify_Refresh";

// Form.h quotes this amount and the 0.1 s delay in its description of playMiniGame, so change them
// together.
constexpr int kMiniGameWinCoins = 150;
constexpr float kMiniGameResultDelay = 0.1f;
constexpr float kOfferWallPopupDelay = 0.5f;

// The form whose video request is the latest one; only it is rewarded when a video ends.
Form* s_videoAsker = nullptr;

// The enum has a fixed int base, so a caller can pass any int; the range check comes before the
// table lookup. Speed 2 gives 0.15 s, while 3 or -1 falls back to 0.1 s.
float showStepTime(FORM_SHOW_SPEED speed) {
    static const float kSteps[] = {0.05f, 0.1f, 0.15f};
    int i = static_cast<int>(speed);
    return (i >= 0 && i <= 2) ? kSteps[i] : 0.1f;
}

// Null for a null node and for a node that is not a widget, so callers test the result before
// touching it.
eng::ui::Widget* asWidget(eng::Node* node) { return dynamic_cast<eng::ui::Widget*>(node); }

// The three squash steps of the press effects.
Sequence* pressSteps(float ax, float ay, float bx, float by) {
    // The steps set absolute scales and end at 1, so the press effects suit nodes whose resting
    // scale is 1.
    return Sequence::create(ScaleTo::create(0.1f, ax, ay), ScaleTo::create(0.1f, bx, by),
                            ScaleTo::create(0.1f, 1.f, 1.f));
}

// The touch block of a modal node: claims every touch while the node is shown. A class of its
// own so that a node's block can be recognised among its listeners.
class TouchBlock : public eng::EventListenerTouchOneByOne {
public:
    // The callback keeps a bare pointer to the node, which holds because the listener is
    // registered on that same node and goes with it. Returning true claims the touch and, with
    // swallowing on, stops it there; returning false lets it pass to what lies beneath.
    static TouchBlock* create(eng::Node* node) {
        auto* block = new TouchBlock();
        block->autorelease();
        block->setSwallowTouches(true);
        block->onTouchBegan = [node](eng::Touch*, eng::Event*) { return shownInTree(node); };
        return block;
    }

private:
    // A node's own flag stays true when a parent is hidden, so the walk goes up to the root. A
    // shown overlay inside a hidden panel gives false and blocks nothing.
    static bool shownInTree(const eng::Node* node) {
        for (const eng::Node* n = node; n; n = n->getParent()) {
            if (!n->isVisible()) return false;
        }
        return true;
    }
};

}  // namespace

// Counts calls of playVideo across all forms. It goes up before the prompt is answered, so it is
// not a count of videos watched.
int Form::_iVideoPlayCount = 0;

// Registration happens before any subclass constructor has run, so a virtual call made on the form
// at that moment would reach Form's own version.
Form::Form(WINDOW_ID id) : _windowID(id), _modal(isModalWindow(id)) { UIManager::getInstance()->createForm(id, this); }

// Static, so the constructor can use it while the object is still being built. An id missing from
// this list gives a non-modal form, so a new pop-up has to be added here or set _modal in its
// constructor.
bool Form::isModalWindow(WINDOW_ID id) {
    switch (static_cast<int>(id)) {
        case WINDOW_ID_ALERT_DIALOG:
        case WINDOW_ID_COVER_LAYER_FORM:
        case WINDOW_ID_UNLOCK_ITEM_FORM:
        case WINDOW_ID_UNLOCK_ITEM_WARNING_FORM:
        case WINDOW_ID_LEVEL_UP_FORM:
        case WINDOW_ID_LEVEL_UP_UNLOCK_ITEMS_FORM:
        case WINDOW_ID_BUY_SUCCESS_FORM:
        case WINDOW_ID_REWARD_FORM:
        case WINDOW_ID_LOGIN_REWARD_FORM:
        case WINDOW_ID_VIDEO_REWARD_FORM:
        case WINDOW_ID_VIDEO_GET_GIFT_FORM:
        case WINDOW_ID_USER_INFO_FORM:
        case WINDOW_ID_PHOTO_FORM:
        case WINDOW_ID_WELLDONE_FORM:
        case WINDOW_ID_MODULE_RACE_MAP_FORM:
        case WINDOW_ID_RACE_SELECT_MAP_FORM:
        case WINDOW_ID_RACE_LEVEL_REWARD_FORM:
        case WINDOW_ID_RACE_GAME_OVER_FORM: return true;
        default: return false;
    }
}

// Modal forms come through here on each entry into the scene. The search by listener type keeps a
// node that re-enters from collecting a second block.
void Form::blockTouchesBeneath(eng::Node* node) {
    if (!node) return;
    eng::EventDispatcher* dispatcher = node->getEventDispatcher();
    if (!dispatcher) return;
    for (eng::EventListener* l : dispatcher->getListenersForTarget(node)) {
        if (dynamic_cast<TouchBlock*>(l)) return;
    }
    dispatcher->addEventListenerWithSceneGraphPriority(TouchBlock::create(node), node);
}

Form::~Form() {
    // Only its own slot: a newer live form of the same id must stay findable.
    UIManager* ui = UIManager::getInstance();
    if (ui->findForm(_windowID) == this) ui->releaseForm(_windowID);
    // Otherwise the pointer would dangle, and a later form allocated at the same address could be
    // taken for the one that asked.
    if (s_videoAsker == this) s_videoAsker = nullptr;
    _ownerForm = nullptr;
    _subWindowCallback = nullptr;
}

bool Form::init() {
    if (!eng::Layer::init()) return false;
    _winSize = eng::Director::getInstance()->getWinSize();
    return true;
}

void Form::onEnter() {
    eng::Layer::onEnter();
    // The pointer doubles as the "installed" mark: onExit resets it to null, so each entry
    // installs one fresh listener.
    if (_backKeyEnabled && !_keyboardListener) {
        _keyboardListener = eng::EventListenerKeyboard::create();
        _keyboardListener->onKeyReleased = [this](eng::EventKeyboard::KeyCode code, eng::Event* event) {
            onKeyReleased(code, event);
        };
        getEventDispatcher()->addEventListenerWithSceneGraphPriority(_keyboardListener, this);
    }
    // Read on entry rather than at construction, so a subclass constructor that changes _modal is
    // respected. onExit leaves the block in place.
    if (_modal) blockTouchesBeneath(this);
    if (_unlockTipsEnabled) {
        addUnlockTipsListenter();
        // Remembers that this entry added the observer. onExit goes by this and not by
        // _unlockTipsEnabled, so the two stay paired even if the flag changes in between.
        _tipsObserved = true;
        // This is a virtual call, so a subclass's refreshTips runs inside Form::onEnter, before
        // the rest of that subclass's own onEnter. Whatever it redraws must exist by then.
        refreshTips(nullptr);
    }
}

void Form::onExit() {
    eng::Layer::onExit();
    if (_keyboardListener) {
        getEventDispatcher()->removeEventListener(_keyboardListener);
        _keyboardListener = nullptr;
    }
    if (_tipsObserved) {
        removeUnlockTipsListenter();
        _tipsObserved = false;
    }
}

void Form::onKeyReleased(eng::EventKeyboard::KeyCode code, eng::Event* event) {
    ENG_LOGD(kLogTag, "Form::onKeyReleased   _ID=%d", (int)_windowID);
    // Other keys leave before stopPropagation, so they still travel on to further listeners.
    if (code != eng::EventKeyboard::KeyCode::KEY_BACK) return;
    // Consumed whatever the id, so the forms below never see it.
    if (event) event->stopPropagation();
    switch (static_cast<int>(_windowID)) {
        case WINDOW_ID_MODULE_HORSE_FORM:
        case WINDOW_ID_MODULE_EQUIP_FORM:
        case WINDOW_ID_MODULE_FOODS_FORM:
        case WINDOW_ID_MODULE_CLEANING_FORM:
        case WINDOW_ID_MODULE_HEALTH_FORM:
        case WINDOW_ID_MODULE_RACE_FORM:
        case WINDOW_ID_MODULE_RACE_MAP_FORM:
        case WINDOW_ID_RACE_GAME_LAYER:
            eng::NotificationCenter::getInstance()->postNotification(kNotifyGoBackMenu);
            break;
        case 10:
        case WINDOW_ID_UNLOCK_ITEM_FORM:
        case WINDOW_ID_BUY_SUCCESS_FORM:
        case WINDOW_ID_REWARD_FORM:
        case WINDOW_ID_LOGIN_REWARD_FORM:
        case WINDOW_ID_VIDEO_REWARD_FORM:
        // closeForm is empty in Form, so an id listed here closes on the back key once its
        // subclass overrides it.
        case WINDOW_ID_PHOTO_FORM: closeForm(nullptr); break;
        case WINDOW_ID_LOADING_FORM:
        case WINDOW_ID_HOME_FORM: JorSDK::getInstance()->exitAD(); break;
        // Modal ids such as WINDOW_ID_LEVEL_UP_FORM end up here: the key has been consumed, yet
        // the form stays open and the screen below does not react.
        default: break;
    }
}

void Form::refreshTips(eng::Ref* /*obj*/) { ENG_LOGD(kLogTag, "11"); }

// A call made by hand does not set _tipsObserved, so onExit will not undo it; the caller pairs it
// with removeUnlockTipsListenter.
void Form::addUnlockTipsListenter() {
    eng::NotificationCenter::getInstance()->addObserver(this, kNotifyRefreshTips,
                                                        [this](eng::Ref* obj) { refreshTips(obj); });
}

void Form::removeUnlockTipsListenter() {
    eng::NotificationCenter::getInstance()->removeObserver(this, kNotifyRefreshTips);
}

// ---- button feedback ----

void Form::ButtonAction(eng::Node* node, std::function<void()> after) {
    if (!node) return;
    // This also drops a pending delayExecute, delayEnableWidget or delayShowReddot on the same
    // node, together with its promise to restore touch or the dot. Start those after the press
    // effect, not before.
    node->stopAllActions();
    Sequence* steps = pressSteps(1.3f, 0.7f, 0.7f, 1.3f);
    // With a callback the three steps become one part of a longer sequence, so it runs at 0.3 s,
    // once the scale is back to 1.
    if (after) {
        node->runAction(Sequence::create(steps, CallFunc::create(std::move(after))));
    } else {
        node->runAction(steps);
    }
}

void Form::ButtonAction2(eng::Node* node, std::function<void()> after) {
    if (!node) return;
    node->stopAllActions();
    Sequence* steps = pressSteps(1.2f, 1.2f, 0.8f, 0.8f);
    if (after) {
        node->runAction(Sequence::create(steps, CallFunc::create(std::move(after))));
    } else {
        node->runAction(steps);
    }
}

void Form::RepeatButtonAction(eng::Node* node) {
    if (!node) return;
    node->stopAllActions();
    // One round takes 1.3 s: 0.3 s of squashing and a 1 s rest. It never finishes, so something
    // has to stop it.
    node->runAction(
        RepeatForever::create(Sequence::create(pressSteps(1.3f, 0.7f, 0.7f, 1.3f), DelayTime::create(1.f))));
}

void Form::ButtonBreathAction(eng::Node* node) {
    if (!node) return;
    node->stopAllActions();
    node->runAction(RepeatForever::create(Sequence::create(ScaleTo::create(1.f, 1.1f), ScaleTo::create(1.f, 1.f))));
}

void Form::delayEnableWidget(eng::ui::Widget* widget, float seconds) {
    if (!widget) return;
    widget->setTouchEnabled(false);
    // The newest call decides. A 3 s lock followed half a second later by a 1 s lock frees the
    // widget 1.5 s after the first call, not at 3 s.
    widget->stopActionByTag(kTouchLockActionTag);
    auto* lock =
        Sequence::create(DelayTime::create(seconds), CallFunc::create([widget] { widget->setTouchEnabled(true); }));
    lock->setTag(kTouchLockActionTag);
    widget->runAction(lock);
}

// ---- pop-up animations ----

void Form::showFormAction(eng::Node* root, const std::string& /*panelName*/, const std::string& boardName,
                          float finalScale) {
    // With a null root or an unknown board name the animation is skipped and the layout keeps its
    // scale, so the form still appears.
    eng::Node* board = root ? eng::ui::findNodeByName(root, boardName) : nullptr;
    if (board) {
        board->setScale(0.f);
        board->runAction(Sequence::create(ScaleTo::create(0.1f, 1.05f), ScaleTo::create(0.1f, finalScale)));
    }
    SoundManage::getInstance()->playSound(RES_SOUND_ID_FORM_OPEN);
}

void Form::closeFormAction(eng::Node* root, bool removeForm, const std::string& /*panelName*/,
                           const std::string& boardName, std::function<void(eng::Node*)> onClosed) {
    SoundManage::getInstance()->playSound(RES_SOUND_ID_FORM_CLOSE);
    eng::Node* board = root ? eng::ui::findNodeByName(root, boardName) : nullptr;
    if (!board) {
        ENG_LOGW(kLogTag, "closeFormAction: board '%s' not found in form %d; the form stays", boardName.c_str(),
                 (int)_windowID);
        return;
    }
    board->setScale(0.8f);
    // One step for the callback and the removal: the callback may remove this form itself,
    // and nothing may touch the form after that unless it is still held.
    auto finish = CallFunc::create([this, board, removeForm, onClosed = std::move(onClosed)] {
        eng::RefPtr<Form> keep(this);
        // This step runs as an action on the board, and the callback may tear down the tree around
        // it. The hold keeps the board valid for the getParent() call that follows.
        eng::RefPtr<eng::Node> keepBoard(board);
        if (onClosed) onClosed(board);
        if (removeForm) {
            // The parent is checked again because onClosed may already have taken the form out.
            if (getParent()) removeFromParent();
        } else if (eng::Node* panel = board->getParent()) {
            if (panel->getParent()) panel->removeFromParent();
        }
    });
    board->runAction(Sequence::create(ScaleTo::create(0.1f, 1.05f), ScaleTo::create(0.2f, 0.f), finish));
}

void Form::delayShowNode(eng::Node* node, float delay, FORM_SHOW_SPEED speed, bool breathe) {
    if (!node) return;
    node->stopAllActions();
    node->setScale(0.f);
    float step = showStepTime(speed);
    std::vector<FiniteTimeAction*> steps{DelayTime::create(delay), ScaleTo::create(step, 1.3f),
                                         ScaleTo::create(step, 0.9f), ScaleTo::create(step, 1.f)};
    // ButtonBreathAction stops every action on the node, this sequence included, so it has to stay
    // the last step.
    if (breathe) steps.push_back(CallFunc::create([this, node] { ButtonBreathAction(node); }));
    // With a delay of 0.5 s and the fast speed, the node reaches its resting scale at 0.5 + 3 x
    // 0.05 = 0.65 s.
    node->runAction(Sequence::create(steps));
}

// ---- delayed execution ----

void Form::delayExecute(eng::Node* node, float seconds, std::function<void()> fn) {
    if (!node) return;
    eng::ui::Widget* widget = asWidget(node);
    // Only a widget that took touches gets them back; turning touch on for a plain image or
    // panel would make it swallow touches meant for what lies beneath.
    bool relock = widget && widget->isTouchEnabled();
    // The earlier touch state must be read before this line. Calls carry no tag and do not cancel
    // each other: with a 1 s and a 3 s call started together on a touchable widget, the first one
    // alone saw touch on, so touch returns at 1 s and both callbacks run.
    if (widget) widget->setTouchEnabled(false);
    node->runAction(Sequence::create(DelayTime::create(seconds), CallFunc::create([widget, relock, fn] {
                                         // Touch comes back before fn, so a callback that switches
                                         // it off again has the last word.
                                         if (relock) widget->setTouchEnabled(true);
                                         if (fn) fn();
                                     })));
}

void Form::delayExecuteWithNode(eng::Node* node, float seconds, std::function<void(eng::Node*)> fn) {
    if (!node) return;
    eng::ui::Widget* widget = asWidget(node);
    bool relock = widget && widget->isTouchEnabled();
    if (widget) widget->setTouchEnabled(false);
    node->runAction(Sequence::create(DelayTime::create(seconds), CallFunc::create([node, widget, relock, fn] {
                                         if (relock) widget->setTouchEnabled(true);
                                         if (fn) fn(node);
                                     })));
}

// ---- saved home positions ----

namespace {

// False (logged) when the node has no saved home position: moving it to the origin would
// throw it off screen.
bool homePosition(eng::Node* node, eng::Vec2* out) {
    // The node must not be null; callers check that first. *out is written on success alone, so a
    // caller leaves on false without using it.
    std::string text = NodeUserData::getText(node);
    if (text.empty()) {
        ENG_LOGW(kLogTag, "no saved home position on node '%s'; left in place", node->getName().c_str());
        return false;
    }
    *out = jor::JorUtils::toPoint(text);
    return true;
}

}  // namespace

void Form::restoreWidgetPosition(eng::Node* node, float seconds) {
    if (!node) return;
    eng::Vec2 home;
    if (!homePosition(node, &home)) return;
    // A zero duration is handled without an action, so the node is home before the call returns.
    if (seconds <= 0.f) {
        node->setPosition(home);
    } else {
        node->runAction(eng::MoveTo::create(seconds, home));
    }
}

void Form::restoreAndDisableWidget(eng::ui::Widget* widget, float seconds, float /*unused*/) {
    if (!widget) return;
    widget->setTouchEnabled(false);
    // Shared by the three ways through this method (no saved position, instant, animated), so the
    // widget is made usable again in each of them.
    auto arrive = [widget] {
        widget->setTouchEnabled(true);
        widget->setVisible(true);
        widget->setOpacity(255);
        // This 1000 is a tag on a child node. kRedDotActionTag has the same value but marks an
        // action, and the two are looked up separately.
        widget->removeChildByTag(1000);
    };
    eng::Vec2 home;
    if (!homePosition(widget, &home)) {
        arrive();
        return;
    }
    if (seconds <= 0.f) {
        widget->setPosition(home);
        arrive();
    } else {
        widget->runAction(Sequence::create(eng::MoveTo::create(seconds, home), CallFunc::create(arrive)));
    }
}

// ---- widget helpers ----

void Form::hideWidgetItem(eng::Node* node) {
    // The node's own visibility is left alone. showWidgetItem is not an exact undo: it shows every
    // direct child, including those that were hidden before.
    if (!node) return;
    for (eng::Node* child : node->getChildren()) child->setVisible(false);
}

void Form::showWidgetItem(eng::Node* node) {
    if (!node) return;
    for (eng::Node* child : node->getChildren()) child->setVisible(true);
}

void Form::showSubWidgetByName(eng::Node* root, const std::string& name) {
    if (eng::ui::Widget* w = getChildWidgetByName(root, name)) w->setVisible(true);
}

void Form::hideSubWidgetByName(eng::Node* root, const std::string& name) {
    if (eng::ui::Widget* w = getChildWidgetByName(root, name)) w->setVisible(false);
}

eng::ui::Widget* Form::getChildWidgetByName(eng::Node* root, const std::string& name) { return gui::seek(root, name); }

void Form::showSubNodeByName(eng::Node* root, const std::string& name) {
    if (eng::Node* n = root ? root->getChildByName(name) : nullptr) n->setVisible(true);
}

void Form::hideSubNodeByName(eng::Node* root, const std::string& name) {
    if (eng::Node* n = root ? root->getChildByName(name) : nullptr) n->setVisible(false);
}

eng::Node* Form::addParticleOnWidget(const std::string& plistFile, eng::Node* widget) {
    if (!widget) return nullptr;
    const eng::Size& size = widget->getContentSize();
    eng::Vec2 at(size.width * widget->getScaleX() / 2, size.height * widget->getScaleY() / 2);
    return addParticleOnNode(plistFile, widget, at, 10);
}

eng::Node* Form::addParticleOnNode(const std::string& plistFile, eng::Node* node, const eng::Vec2& position, int z) {
    if (!node) return nullptr;
    eng::ParticleSystem* particles = eng::ParticleSystem::create(plistFile);
    if (!particles) {
        ENG_LOGW(kLogTag, "particle effect '%s' not loaded; skipped (form %d)", plistFile.c_str(), (int)_windowID);
        return nullptr;
    }
    // The effect takes itself off the node when it ends, so the pointer returned below should not
    // be kept past that point.
    particles->setAutoRemoveOnFinish(true);
    particles->setPosition(position);
    node->addChild(particles, z);
    return particles;
}

// ---- rewarded video ----

void Form::addVideoListener() {
    // The callback captures this form, and neither onExit nor the destructor removes the observer.
    // Whoever adds it calls removeVideoListener before the form goes away.
    eng::NotificationCenter::getInstance()->addObserver(this, kNotifyWatchVideo,
                                                        [this](eng::Ref* obj) { watchVideoSuccess(obj); });
}

void Form::removeVideoListener() { eng::NotificationCenter::getInstance()->removeObserver(this, kNotifyWatchVideo); }

void Form::showRewardVideo(const std::string& tag) {
    _rewardVideoName = tag;
    // Set before the request goes out, so the asker is known however soon the answer comes. If
    // form A asks and then form B, a finished video rewards B, and A gets just its refresh.
    s_videoAsker = this;
    JorSDK::getInstance()->playVideo();
}

void Form::watchVideoSuccess(eng::Ref* /*obj*/) {
    ENG_LOGD(kLogTag, " Form::watchVideoSuccess");
    // One finished video rewards the one request it answers: the form that asked last.
    if (s_videoAsker == this && !_rewardVideoName.empty()) {
        // Cleared before the reward is given, so finishVideoWatch may start another request
        // without having it wiped afterwards. The tag is passed by value, so a new request inside
        // does not change the one being handled.
        s_videoAsker = nullptr;
        eng::RefPtr<Form> keep(this);
        finishVideoWatch(_rewardVideoName);
    }
    refresh(nullptr);
}

void Form::playVideo(const std::string& tag, eng::ui::Widget* /*widget*/) {
    _rewardVideoName = tag;
    ++_iVideoPlayCount;
    // The dialog's callback holds this reference, so the form outlives the wait for an answer even
    // if it leaves the scene meanwhile.
    eng::RefPtr<Form> self(this);
    AlertDialog* box = AlertDialog::createWatchVideoDialog([self, tag](AlertDialogButtonEnum) {
        // Availability is asked when the prompt is answered, not when it opens, since it may
        // change while the player decides.
        if (JorSDK::getInstance()->canPlayVideo()) {
            self->showRewardVideo(tag);
        } else if (AlertDialog* none = AlertDialog::createDialog(5, false, nullptr)) {
            none->show();
        }
    });
    if (box) box->show();
}

// ---- offer wall ----

void Form::addOfferWallListener() {
    eng::NotificationCenter::getInstance()->addObserver(this, kNotifyOfferWall,
                                                        [this](eng::Ref* obj) { offerWallReward(obj); });
}

void Form::removeOfferWallListener() { eng::NotificationCenter::getInstance()->removeObserver(this, kNotifyOfferWall); }

void Form::offerWallReward(eng::Ref* obj) {
    auto* amountObj = dynamic_cast<eng::Integer*>(obj);
    // A notification with no object, or with one of another type, gives null here and changes no
    // coins.
    if (!amountObj) {
        ENG_LOGW(kLogTag, "offerWallReward: no amount carried; ignored");
        return;
    }
    int amount = amountObj->getValue();
    SaveManage* save = SaveManage::getInstance();
    // The coins are saved at once and just the pop-up waits, so leaving the form within the 0.5 s
    // costs the player nothing. Each form running this body adds the amount, so one form should be
    // listening at a time.
    save->addCoins(amount);
    ENG_LOGD(kLogTag, "111111111111111111111111111111111111111111111111111111111111111111     coin=%d", amount);
    runAction(Sequence::create(DelayTime::create(kOfferWallPopupDelay), CallFunc::create([this, amount] {
                                   BuySuccessForm* popup =
                                       BuySuccessForm::create("imgs/Common/ui_reward_0.png",
                                                              eng::ui::TextureResType::LOCAL, 1.f, nullptr, amount);
                                   if (popup) addChild(popup, 10);
                               })));
}

// ---- ads ----

void Form::showPopAD() {
    UIGuideDialog* guide = gui::guideDialog();
    // Without a guide dialog the ad is requested as usual.
    if (guide && guide->isGuideEnable()) return;
    JorSDK::getInstance()->showPopAD();
}

// ---- mini-games ----

namespace {
// A launch waiting for the module's answer: the form is held until then, and only the first
// answer counts.
struct PendingMiniGame {
    eng::RefPtr<Form> form;
    std::function<void()> done;
};
// The open visit; it closes when the module answers or lets go of the launch unanswered.
std::weak_ptr<PendingMiniGame> s_openMiniGame;
}  // namespace

void Form::playMiniGame(bool leaveAd, std::function<void()> done) {
    // A second launch (two buttons in one frame) would push a second module over the first.
    std::shared_ptr<PendingMiniGame> open = s_openMiniGame.lock();
    // A visit already answered has its form reset, so it no longer counts as open even if the
    // module still holds the hook. That lets a new launch follow a finished one.
    if (open && open->form) {
        ENG_LOGW(kLogTag, "mini-game launch from form %d ignored: a visit is open", (int)_windowID);
        return;
    }
    JorSDK* sdk = JorSDK::getInstance();
    sdk->hideOptAD();
    sdk->hideBannerAD();
    SoundManage* sound = SoundManage::getInstance();
    sound->stopMusic();
    sound->stopSound();

    auto pending = std::make_shared<PendingMiniGame>(PendingMiniGame{eng::RefPtr<Form>(this), std::move(done)});
    // Kept weakly, so this variable does not hold the form. Once the module drops its hook without
    // answering, the record dies and the next launch is accepted. It is set before launching, so
    // the guard above already covers the launch itself.
    s_openMiniGame = pending;
    MiniGameHooks hooks;
    hooks.soundOn = sound->isSoundOn();
    hooks.leaveAd = leaveAd;
    hooks.onResult = [pending](int result) {
        if (!pending->form) return;
        eng::RefPtr<Form> form = pending->form;
        // Emptied before the result is handled, so a repeated answer returns early and the visit
        // counts as closed by then. The local reference keeps the form alive through the call.
        pending->form.reset();
        form->onMiniGameResult(result, std::move(pending->done));
    };
    launchMiniGame(hooks);
    sdk->showUmEvent("UMEVENT_MINIGAME");
}

void Form::onMiniGameResult(int result, std::function<void()> done) {
    ENG_LOGI(kLogTag, "mini-game result %d (form %d)", result, (int)_windowID);
    JorSDK::getInstance()->hideNativeAd();
    if (result == MINI_GAME_RESULT_WON) {
        SaveManage* save = SaveManage::getInstance();
        // Paid before the check for a parent, so a win counts even if the form has left its
        // screen.
        save->addCoins(kMiniGameWinCoins);
    }
    if (!getParent()) {
        // Taken out of its screen meanwhile: delays on it would never run and would keep it
        // alive for good.
        ENG_LOGW(kLogTag, "mini-game result for form %d, which has left its screen; no pop-up, no done call",
                 (int)_windowID);
        return;
    }
    if (result == MINI_GAME_RESULT_WON) {
        runAction(Sequence::create(
            DelayTime::create(kMiniGameResultDelay), CallFunc::create([this] {
                BuySuccessForm* popup = BuySuccessForm::create(
                    "imgs/Common/ui_reward_2.png", eng::ui::TextureResType::LOCAL, 1.f,
                    [](eng::Ref*) { eng::NotificationCenter::getInstance()->postNotification(kNotifyRefresh); }, 0);
                if (popup) addChild(popup, 10);
            })));
    }
    // A separate action from the pop-up, so done also runs after a loss, and after a win whose
    // pop-up could not be created.
    if (done) {
        runAction(Sequence::create(DelayTime::create(kMiniGameResultDelay), CallFunc::create(std::move(done))));
    }
}

// ---- animation helpers ----

void Form::PulseNode(eng::Node* node, float scaleA, float scaleB, float time, bool repeat, bool stopFirst) {
    if (!node) return;
    // Without stopFirst the pulse runs alongside whatever is already active, and two scale actions
    // on one node would both write its scale.
    if (stopFirst) node->stopAllActions();
    // A full pulse lasts twice `time`, and a single one leaves the node at scaleB.
    auto* pulse = Sequence::create(eng::EaseExponentialIn::create(ScaleTo::create(time, scaleA)),
                                   eng::EaseExponentialOut::create(ScaleTo::create(time, scaleB)));
    if (repeat) {
        node->runAction(RepeatForever::create(pulse));
    } else {
        node->runAction(pulse);
    }
}

FiniteTimeAction* Form::genBounceShowAction() {
    // The zero-length first step drops the scale to 0 when the action starts, not when it is
    // created. The whole motion takes 0.3 + 0.4 = 0.7 s.
    return Sequence::create(ScaleTo::create(0.f, 0.f), ScaleTo::create(0.1f, 0.3f, 1.1f),
                            ScaleTo::create(0.1f, 0.8f, 1.1f), ScaleTo::create(0.1f, 1.1f, 0.6f),
                            eng::EaseElasticOut::create(ScaleTo::create(0.4f, 1.f)));
}

FiniteTimeAction* Form::genBounceDisappearAction() {
    return Sequence::create(ScaleTo::create(0.f, 1.f), ScaleTo::create(0.1f, 1.1f, 0.65f),
                            ScaleTo::create(0.1f, 0.75f, 1.1f), ScaleTo::create(0.1f, 0.3f, 1.1f),
                            ScaleTo::create(0.1f, 0.f));
}

namespace {

void runElastic(eng::Node* node, FiniteTimeAction* motion, std::function<void()> fn, float delay) {
    std::vector<FiniteTimeAction*> steps;
    // During the wait the node keeps its present scale. A delay of 0.2 s with the appear motion
    // calls fn at 0.9 s.
    if (delay > 0.f) steps.push_back(DelayTime::create(delay));
    steps.push_back(motion);
    if (fn) steps.push_back(CallFunc::create(std::move(fn)));
    node->runAction(Sequence::create(steps));
}

}  // namespace

void Form::NodeElasticAppear(eng::Node* node, std::function<void()> fn, float delay) {
    if (!node) return;
    // With a delay the node therefore shows at its present scale first; a caller who wants it
    // unseen until the bounce sets its scale to 0 beforehand.
    node->setVisible(true);
    runElastic(node, genBounceShowAction(), std::move(fn), delay);
}

void Form::NodeElasticDisAppear(eng::Node* node, std::function<void()> fn, float delay) {
    if (!node) return;
    // Shown first so the motion can be seen. The node ends at scale 0 but still flagged visible,
    // so a touch block on it keeps claiming touches until something hides or removes it.
    node->setVisible(true);
    runElastic(node, genBounceDisappearAction(), std::move(fn), delay);
}

void Form::elasticPanelAction(eng::Node* node, std::function<void()> fn) {
    if (!node) return;
    // Just the width starts at 0, so the panel opens sideways and settles after 0.3 s.
    node->setScaleX(0.f);
    std::vector<FiniteTimeAction*> steps{ScaleTo::create(0.1f, 1.1f, 1.f), ScaleTo::create(0.1f, 0.9f, 1.f),
                                         ScaleTo::create(0.1f, 1.f, 1.f)};
    if (fn) steps.push_back(CallFunc::create(std::move(fn)));
    node->runAction(Sequence::create(steps));
}

void Form::playItemEnterAnimation(eng::Node* /*from*/, eng::Node* to, eng::Node* item, std::function<void()> fn) {
    if (!item || !to) return;
    // Taken once, so a later move of `to` is not followed. The value is in the space of `to`'s
    // parent and is used in that of `item`'s parent, so the two spaces have to match.
    eng::Vec2 target = to->getPosition();
    std::vector<FiniteTimeAction*> steps{DelayTime::create(0.5f), eng::MoveTo::create(0.5f, target),
                                         CallFunc::create([item, target] {
                                             // An ItemWidget also gets the target as its default
                                             // position and is enabled, before fn runs; any other
                                             // node is just moved.
                                             if (auto* tool = dynamic_cast<ItemWidget*>(item)) {
                                                 tool->setDefaultPosition(target);
                                                 tool->setEnabled(true);
                                             }
                                         })};
    if (fn) steps.push_back(CallFunc::create(std::move(fn)));
    item->runAction(Sequence::create(steps));
}

void Form::delayShowReddot(eng::ui::Widget* widget) {
    if (!widget) return;
    // Cancels an earlier wait, so the 5 s count from the latest call: calls at 0 s and 3 s bring
    // the dot back at 8 s.
    widget->stopActionByTag(kRedDotActionTag);
    eng::Node* dot = widget->getChildByName("Img_RedDot");
    if (!dot) return;
    dot->setVisible(false);
    // The timer runs on the widget and refers to the dot by bare pointer, so the dot must stay its
    // child until the wait is over.
    auto* later = Sequence::create(DelayTime::create(5.f), CallFunc::create([dot] { dot->setVisible(true); }));
    later->setTag(kRedDotActionTag);
    widget->runAction(later);
}
