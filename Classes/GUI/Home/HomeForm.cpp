/*
 * Builds the title screen from one layout file and ties its widgets to sound, pop-ups, mini-games
 * and the switch to the care hub. init() calls createUI(), which loads the root first, since the
 * widget lookups search below it, then sets up each part and queues the timed steps as actions on
 * the form. Touch handlers mostly pass through pressFeedback(), which lets them act only when a
 * touch ends. Widgets are kept as plain pointers into the form's own tree, and a missing one
 * leaves its pointer null, so the code tests before use.
 */
#include "GUI/Home/HomeForm.h"

#include <cstdlib>

#include "Core/GTools.h"
#include "Core/JorSDK.h"
#include "Core/JorUtils.h"
#include "Core/NodeUserData.h"
#include "Core/ResourceManager.h"
#include "Core/SoundManage.h"
#include "Entity/HorseData.h"
#include "Entity/ItemList.h"
#include "GUI/Home/GameLoadingScene.h"
#include "GUI/Home/NeighbourSeams.h"
#include "GUI/Home/RoleArmature.h"
#include "GUI/UIManager.h"
#include "GUI/WidgetTools.h"
#include "engine/2d/ParticleSystem.h"
#include "engine/2d/Scene.h"
#include "engine/actions/Actions.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/Timeline.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/ui/Helper.h"

using eng::ui::Widget;
using TouchType = eng::ui::Widget::TouchEventType;

namespace {

const char* const kLogTag = "HomeForm";

// The running horses: horse id, local z order on the root (1 in front), and how each point of
// the track is shifted (r is drawn per point, 0..29).
struct RunnerLane {
    int horseId;
    int zOrder;
    bool shiftX;  // x + r + xBase
    float xBase;
    float yShift;
};
// With r from 0 to 29, horse 1 is shifted by -30 to -1 in x and -30 in y, horse 3 by 0 to 29 in x
// and +30 in y, while horse 2 keeps to the points themselves.
const RunnerLane kLanes[] = {
    {1, 3, true, -30.f, -30.f},
    {2, 2, false, 0.f, 0.f},
    {3, 1, true, 0.f, 30.f},
};

// A new r is drawn on each call, so the four points of one horse move by different amounts and its
// curve is bent a little, not just displaced. A lane without shiftX returns before drawing a
// number.
eng::Vec2 shifted(const eng::Vec2& p, const RunnerLane& lane) {
    if (!lane.shiftX) return eng::Vec2(p.x, p.y + lane.yShift);
    float r = static_cast<float>(std::rand() % 30);
    return eng::Vec2(p.x + r + lane.xBase, p.y + lane.yShift);
}

// Seconds in hundredths from the C generator: base + (rand() mod 100) / 100.
float randomSeconds(float base) { return base + static_cast<float>(std::rand() % 100) / 100.f; }

}  // namespace

eng::Scene* HomeForm::scene() {
    eng::Scene* scene = eng::Scene::create();
    if (HomeForm* form = createInst()) {
        scene->addChild(form);
    } else {
        ENG_LOGE_AT(kLogTag, "home screen failed to initialise");
    }
    return scene;
}

HomeForm* HomeForm::createInst() {
    auto* form = new HomeForm();
    if (!form->init()) {
        // Gives up the reference held since construction; the form has not been autoreleased yet.
        form->release();
        return nullptr;
    }
    form->autorelease();
    return form;
}

HomeForm::HomeForm() : Form(WINDOW_ID_HOME_FORM) {}

HomeForm::~HomeForm() {
    ResourceManager::getInstance()->delayClearMemory();
    JorSDK::getInstance()->hideOptAD();
}

bool HomeForm::init() {
    if (!Form::init()) return false;
    createUI();
    // Queued even when createUI() stopped early over a missing layout, because init() succeeds in
    // that case too.
    delayExecute(this, kOnLoadAdDelay, [] { JorSDK::getInstance()->showOnLoadAd(); });
    return true;
}

void HomeForm::update(float /*dt*/) {}

// Logs the missing name in one place, so callers only have to test the result for null.
Widget* HomeForm::widget(const char* name) const {
    Widget* w = gui::seek(_root, name);
    if (!w) ENG_LOGW(kLogTag, "layout '%s' lacks widget '%s'; that part of the screen is left out", kLayoutFile, name);
    return w;
}

void HomeForm::createUI() {
    // Started before the layout is loaded, so the music plays even when the screen stays blank.
    SoundManage::getInstance()->playMusic(RES_SOUND_ID_MUSIC_HOME);

    _root = eng::LayoutReader::createNode(kLayoutFile);
    if (!_root) {
        ENG_LOGE_AT(kLogTag, "layout '%s' missing; the home screen stays blank", kLayoutFile);
        // Nothing below runs without a root: the widget pointers stay null and no step of this
        // method is queued.
        return;
    }
    addChild(_root, 2);

    GTools* tools = GTools::getInstance();
    tools->setWidgetZOrder(_root, "Img_Bg", 0);
    tools->setWidgetZOrder(_root, "Img_Horse_HoldPlace", 50);
    tools->setWidgetZOrder(_root, "Panel_Btn", 99);

    // Two timelines of one file, one segment each, so leaf and horse loop independently.
    const char* const segments[][2] = {{"ani_Leaf", "Img_Leaf"}, {"ani_Horse", "Img_Horse"}};
    for (const auto& segment : segments) {
        Widget* target = widget(segment[1]);
        eng::Timeline* timeline = target ? eng::LayoutReader::createTimeline(kLayoutFile) : nullptr;
        if (!timeline) continue;
        timeline->play(segment[0], true);
        target->runAction(timeline);
    }

    tools->layoutScale(widget("Img_Bg"));

    if (Widget* hold = widget("Img_Horse_HoldPlace")) {
        tools->autoLayoutNode(hold, LAYOUT_BOTTOM, LAYOUT_RIGHT);
        // The text is taken before the shift below, so it records the resting position and not the
        // one off to the right.
        NodeUserData::setText(hold, jor::JorUtils::pointToString(hold->getPosition()));
        const float half = _winSize.width / 2;
        // Moves the piece half a window to the right; the delayed slide takes it back by the same
        // amount. In a window 1000 wide it goes 500 out and 500 back, ending exactly where the
        // layout step left it.
        hold->setPositionX(hold->getPositionX() + half);
        delayExecute(this, kHoldPlaceDelay,
                     [hold, half] { hold->runAction(eng::MoveBy::create(kHoldPlaceSlide, eng::Vec2(-half, 0))); });
    }

    setupSoundButtons();
    _btnParent = widget("Btn_Parent");
    setupLoginReward();
    if (Widget* mini = widget("Img_MiniGame")) {
        mini->addTouchEventListener([this](eng::Ref* s, TouchType t) { onMiniGameTouch(s, t); });
    }
    setupMoreGame();
    if (Widget* gift = widget("Img_Giftbox")) {
        gift->setTouchEnabled(true);
        // A tap here only gives the press feedback and hands the widget to delayEnableWidget(); no
        // screen is opened.
        gift->addTouchEventListener([this, gift](eng::Ref* s, TouchType t) {
            if (pressFeedback(s, t)) delayEnableWidget(gift, kButtonLock);
        });
    }
    if (_btnParent) {
        _btnParent->addTouchEventListener([this](eng::Ref* s, TouchType t) { onClickToParenetsCallback(s, t); });
    }
    _btnMoreGame = widget("Btn_MoreGame");
    if (_btnMoreGame) _btnMoreGame->setVisible(false);

    setupStart();
    delayExecute(this, kStartLoopDelay, [this] {
        // Runs 1 s after the screen starts and replaces whatever the start skeleton is playing on
        // track 0, even an appearing animation that has not finished.
        if (!_startSkeleton) return;
        _startSkeleton->setAnimation(0, "xunhuan", true);
        // Clears the end listener only. The complete listener set in setupStart() must stay,
        // because it is what lets the button take touches.
        _startSkeleton->setEndListener(nullptr);
    });
    delayExecute(this, kLogoDelay, [this] { showLogo(); });

    // Has to follow the scaling of Img_Bg: the track points are children of that image and their
    // world positions are read just once, here.
    startRunningHorses();

    // Both widgets are fully set up above and hidden only now, so showing one again needs no
    // further wiring.
    hideSubWidgetByName(_root, "Img_Giftbox");
    hideSubWidgetByName(_root, "Img_MoreGame");
    if (JorSDK::getInstance()->isPhone() && _btnParent) _btnParent->setVisible(false);
}

// ---- buttons ----

bool HomeForm::pressFeedback(eng::Ref* sender, TouchType type) {
    // A touch that begins gives the effect and sound but returns false; events other than the
    // beginning and the end also return false. A handler that returns early on false therefore
    // acts once per completed tap.
    if (type == TouchType::BEGAN) {
        ButtonAction(dynamic_cast<eng::Node*>(sender));
        SoundManage::getInstance()->playSound(RES_SOUND_ID_BUTTON);
        return false;
    }
    return type == TouchType::ENDED;
}

void HomeForm::setupSoundButtons() {
    GTools* tools = GTools::getInstance();
    _btnSoundOn = widget("Btn_SoundOn");
    _btnSoundOff = widget("Btn_SoundOff");
    if (_btnSoundOn) {
        _btnSoundOn->addTouchEventListener([this](eng::Ref* s, TouchType t) { onClickSoundOnCallback(s, t); });
    }
    if (_btnSoundOff) {
        _btnSoundOff->addTouchEventListener([this](eng::Ref* s, TouchType t) { onClickSoundOffCallback(s, t); });
    }
    refreshSoundButtons();
    tools->autoLayoutNode(_btnSoundOn, LAYOUT_TOP);
    tools->autoLayoutNode(_btnSoundOff, LAYOUT_TOP);
}

void HomeForm::refreshSoundButtons() {
    bool on = SoundManage::getInstance()->isSoundOn();
    // The two buttons are shown in turn, with the current sound setting deciding which. Every
    // change of the setting must be followed by this call, or the visible button contradicts the
    // sound.
    if (_btnSoundOn) _btnSoundOn->setVisible(on);
    if (_btnSoundOff) _btnSoundOff->setVisible(!on);
}

// This button is visible while the sound is on, so tapping it switches the sound off; its
// counterpart below does the reverse.
void HomeForm::onClickSoundOnCallback(eng::Ref* sender, TouchType type) {
    if (!pressFeedback(sender, type)) return;
    // Returns the button to full size before it is hidden, so it does not reappear at a scale left
    // over from the press effect.
    if (auto* node = dynamic_cast<eng::Node*>(sender)) node->setScale(1.0f);
    SoundManage::getInstance()->setSoundOn(false);
    refreshSoundButtons();
}

void HomeForm::onClickSoundOffCallback(eng::Ref* sender, TouchType type) {
    if (!pressFeedback(sender, type)) return;
    if (auto* node = dynamic_cast<eng::Node*>(sender)) node->setScale(1.0f);
    SoundManage* sound = SoundManage::getInstance();
    // Scene 0: switching on restarts the home music.
    sound->setDefaultScene(0);
    sound->setSoundOn(true);
    refreshSoundButtons();
}

void HomeForm::onClickToParenetsCallback(eng::Ref* sender, TouchType type) {
    if (!pressFeedback(sender, type)) return;
    if (auto* node = dynamic_cast<eng::Node*>(sender)) node->setScale(1.0f);
    JorSDK::getInstance()->showParentsMail();
}

// ---- login reward ----

void HomeForm::setupLoginReward() {
    _imgLoginReward = widget("Img_LoginReward");
    if (!_imgLoginReward) return;
    _imgLoginReward->setTouchEnabled(true);
    _imgLoginReward->addTouchEventListener([this](eng::Ref* s, TouchType t) { onLoginRewardTouch(s, t); });
    GTools::getInstance()->autoLayoutNode(_imgLoginReward, LAYOUT_TOP, LAYOUT_LEFT);
    // Checked once, while the screen is being built: the same answer decides both the red dot and
    // the automatic opening.
    if (ItemList::getInstance()->isLoginRewardAvailable()) {
        showSubWidgetByName(_imgLoginReward, "Img_RedDot");
        delayExecute(this, kLoginRewardDelay, [this] { showLoginRewardForm(); });
    } else {
        hideSubWidgetByName(_imgLoginReward, "Img_RedDot");
    }
}

void HomeForm::onLoginRewardTouch(eng::Ref* sender, TouchType type) {
    if (!pressFeedback(sender, type)) return;
    delayEnableWidget(_imgLoginReward, kButtonLock);
    showLoginRewardForm();
}

Form* HomeForm::getLoginRewardForm() const {
    Form* popup = UIManager::getInstance()->findForm(WINDOW_ID_LOGIN_REWARD_FORM);
    // The registry looks up by window id alone, so the parent test is needed to leave out a pop-up
    // that belongs to another form.
    return popup && popup->getParent() == this ? popup : nullptr;
}

void HomeForm::showLoginRewardForm() {
    // The automatic opening and a tap just before it must not stack two pop-ups.
    if (getLoginRewardForm()) {
        ENG_LOGI(kLogTag, "login reward already open");
        return;
    }
    Form* popup = createLoginRewardForm(false);
    if (!popup) {
        ENG_LOGW(kLogTag, "login-reward pop-up could not be built");
        return;
    }
    addChild(popup, kLoginRewardZOrder);
    JorSDK::getInstance()->hideOptAD();
    // Closing without a claim reports false and keeps the red dot, so the player still sees that a
    // reward is waiting.
    popup->setSubWindowCallback([this](bool claimed) {
        if (claimed) hideSubWidgetByName(_imgLoginReward, "Img_RedDot");
    });
}

// ---- mini-games, more games ----

void HomeForm::onMiniGameTouch(eng::Ref* sender, TouchType type) {
    if (!pressFeedback(sender, type)) return;
    // The lock time of 0.5 s is longer than the 0.2 s before the mini-game starts, so it covers
    // the whole wait.
    delayEnableWidget(dynamic_cast<Widget*>(sender), kButtonLock);
    delayExecute(this, kMiniGameDelay, [this] {
        playMiniGame(false, [] { SoundManage::getInstance()->playMusic(RES_SOUND_ID_MUSIC_HOME); });
    });
}

void HomeForm::setupMoreGame() {
    Widget* more = widget("Img_MoreGame");
    if (!more) return;
    more->setTouchEnabled(true);
    // As with the gift box, a tap gives feedback and the lock but leads nowhere.
    more->addTouchEventListener([this, more](eng::Ref* s, TouchType t) {
        if (pressFeedback(s, t)) delayEnableWidget(more, kButtonLock);
    });
    eng::Node* effect = eng::LayoutReader::createNode(kParticleLayoutFile);
    if (!effect) return;  // logged by the reader
    const eng::Size& size = more->getContentSize();
    // A child's position is measured in its parent's own space, so half the content size is the
    // centre: a widget of 100 by 80 puts the effect at (50, 40).
    effect->setPosition(size.width / 2, size.height / 2);
    more->addChild(effect);
    // Free: the trail stays where it was emitted while the emitter circles.
    if (auto* particles = dynamic_cast<eng::ParticleSystem*>(eng::ui::findNodeByName(effect, "Particle_1"))) {
        particles->setPositionType(eng::ParticleSystem::PositionType::FREE);
    }
    if (eng::Timeline* timeline = eng::LayoutReader::createTimeline(kParticleLayoutFile)) {
        timeline->gotoFrameAndPause(0);
        timeline->play("animation0", true);
        effect->runAction(timeline);
    }
}

// ---- start button and logo ----

void HomeForm::setupStart() {
    _panelStart = widget("Panel_Start");
    if (!_panelStart) return;
    // Touches stay off until the skeleton's complete listener turns them on, or the branch for a
    // missing skeleton does.
    _panelStart->setTouchEnabled(false);
    _panelStart->setPositionX(_winSize.width / 2);
    _panelStart->addTouchEventListener([this](eng::Ref* s, TouchType t) { onStartTouch(s, t); });

    _startSkeleton = eng::SkeletonAnimation::createWithJsonFile(kStartSkeleton, kStartAtlas, 1.0f);
    if (!_startSkeleton) {
        // Without the skeleton nothing would ever switch the button on.
        ENG_LOGW(kLogTag, "start skeleton '%s' missing; the start button takes touches at once", kStartSkeleton);
        _panelStart->setTouchEnabled(true);
        return;
    }
    // Played once, not looped; createUI() queues the change to the looping animation.
    _startSkeleton->setAnimation(0, "chuxian", false);
    // Every completion, loops included, lets the button take touches again.
    _startSkeleton->setCompleteListener([this](eng::TrackEntry*) {
        if (_panelStart) _panelStart->setTouchEnabled(true);
    });
    const eng::Size& size = _panelStart->getContentSize();
    _startSkeleton->setPosition(size.width / 2, size.height / 2);
    _panelStart->addChild(_startSkeleton);
}

void HomeForm::onStartTouch(eng::Ref* /*sender*/, TouchType type) {
    // Does without pressFeedback(), because this button has its own sound and answers with a
    // skeleton animation.
    if (type != TouchType::ENDED) return;
    SoundManage::getInstance()->playSound(RES_SOUND_ID_HOME_START);
    _panelStart->setTouchEnabled(false);
    if (_startSkeleton) _startSkeleton->setAnimation(0, "start", false);
    // The wait gives the "start" animation a second on screen before the scene is replaced. The
    // parameter -1 asks the hub for no particular module.
    delayExecute(this, kStartSwitchDelay, [] {
        eng::Director::getInstance()->replaceScene(GameLoadingScene::scene(GameLoadingScene::TARGET_HUB, -1));
    });
}

void HomeForm::showLogo() {
    SoundManage::getInstance()->playSound(RES_SOUND_ID_HOME_LOGO);
    // Counted from the logo, not from the start of the screen: 0.5 s + 1.0 s puts the voice at 1.5
    // s. It is queued before the skeleton is loaded, so both sounds play even when the logo is
    // missing.
    delayExecute(this, kLogoVoiceDelay, [] { SoundManage::getInstance()->playSound(RES_SOUND_ID_HOME_LOGO_VOICE); });
    _logo = eng::SkeletonAnimation::createWithJsonFile(kLogoSkeleton, kLogoAtlas, 1.0f);
    if (!_logo) {
        ENG_LOGW(kLogTag, "logo skeleton '%s' missing; no logo", kLogoSkeleton);
        return;
    }
    _logo->setAnimation(0, "chuxian", false);
    // Adding, unlike setting, queues the loop behind the appearing animation; with a delay of 0 it
    // takes over when that one ends.
    _logo->addAnimation(0, "xunhuan", true, 0);
    // Placed from the top edge, so the gap stays the same at any window height: 640 high gives y =
    // 475.
    _logo->setPosition(_winSize.width / 2, _winSize.height - kLogoTopOffset);
    addChild(_logo, 3);
}

// ---- running horses ----

void HomeForm::startRunningHorses() {
    Widget* bg = widget("Img_Bg");
    if (!bg) return;
    // The curve needs all four points, a start, two controls and an end, so a single missing dot
    // cancels every horse and not just one lane.
    eng::Node* dots[4];
    for (int k = 0; k < 4; ++k) {
        std::string name = "Img_Dot_" + std::to_string(k + 1);
        dots[k] = gui::seek(bg, name);
        if (!dots[k]) {
            ENG_LOGW(kLogTag, "layout '%s' lacks '%s' under Img_Bg; no running horses", kLayoutFile, name.c_str());
            return;
        }
    }
    GTools* tools = GTools::getInstance();
    for (const RunnerLane& lane : kLanes) {
        // track holds the plain points and lap the shifted ones. The shift is applied in world
        // space, before the conversion to the root's space.
        eng::Vec2 track[4];
        eng::Vec2 lap[4];
        for (int k = 0; k < 4; ++k) {
            // World points brought into the root's space, where the horse lives.
            track[k] = _root->convertToNodeSpace(tools->toWorldPoint(dots[k]));
            lap[k] = _root->convertToNodeSpace(shifted(tools->toWorldPoint(dots[k]), lane));
        }
        RoleArmature* horse = RoleArmature::create(lane.horseId);
        if (!horse) continue;  // logged by RoleArmature
        horse->setIsSkinEnabled(true);
        horse->setIsShowDirty(false);
        horse->setIsShowWound(false);
        horse->setHorseData(HorseData::create());
        horse->playRunAnimation();
        _root->addChild(horse, lane.zOrder);
        horse->setScale(0.3f);
        // The first lap starts from the shifted point, in line with the rest of its curve.
        horse->setPosition(lap[0]);

        // Gives a wait of 0.00 to 0.99 s and a run of 3.00 to 3.99 s. Both are drawn once per
        // horse and repeated on each lap: draws of 25 and 50 make 0.25 s + 3.50 s, a lap of 3.75
        // s, so horses with different draws drift apart.
        float delay = randomSeconds(0.f);
        float duration = randomSeconds(3.f);
        eng::BezierConfig curve;
        // The two middle points only pull the curve towards them, while the last one is where the
        // run ends. These are absolute positions, so each lap finishes at the same spot wherever
        // it began.
        curve.controlPoint1 = lap[1];
        curve.controlPoint2 = lap[2];
        curve.endPosition = lap[3];
        // Later laps start from the unshifted first point.
        horse->runAction(eng::RepeatForever::create(eng::Sequence::create(
            eng::DelayTime::create(delay), eng::BezierTo::create(duration, curve), eng::Place::create(track[0]))));
        // A horse that could not be created is skipped above, so an index in this list need not
        // match the lane's index.
        _runningHorses.push_back(horse);
    }
}
