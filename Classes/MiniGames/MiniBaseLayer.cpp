/*
 * Runs the frame around a mini-game's play: HUD labels, pausing, the pause and game-over panels,
 * restart and quit. _panelState decides what the back key does, and _isLeaving lets one way out
 * win. Pausing saves the player's volumes and mutes, so each way out puts them back before the
 * scene changes. Nodes handed to addActor are paused and resumed along with the layer. Panels are
 * loaded from layout files, hung on the scene and retained here until they are closed, replaced or
 * the layer dies.
 */
#include "MiniGames/MiniBaseLayer.h"

#include "GUI/WidgetTools.h"
#include "MiniGames/MiniGTools.h"
#include "MiniGames/MiniGame.h"
#include "MiniGames/MiniLayout.h"
#include "MiniGames/MiniPlayFx.h"
#include "engine/2d/Scene.h"
#include "engine/actions/ActionManager.h"
#include "engine/actions/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/base/Scheduler.h"
#include "engine/input/EventDispatcher.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/Widget.h"

namespace {
const char* const kLogTag = "MiniBaseLayer";
const char* const kPauseLayout = "Minigames/Mini_Game_Pause.json";
const char* const kGameOverLayout = "Minigames/Mini_Game_GameOver.json";
constexpr int kSoundButton = 12;
constexpr int kSoundWin = 20;
constexpr int kSoundLose = 21;
constexpr float kAdDelay = 0.5f;

// A panel widget by name; a layout that lacks it is logged and the step skipped.
eng::ui::Widget* panelWidget(eng::Node* root, const char* file, const char* name) {
    return MiniPlayFx::widget(root, name, file);
}

void playButtonSound() { MiniGTools::getInstance()->playEffect((EFFECT_MUSIC)kSoundButton, false); }

// Panel buttons act on touch ended only, after the module's button sound.
void onEnded(eng::ui::Widget* button, std::function<void()> action) {
    // A missing button is accepted, so callers can pass panelWidget results straight in.
    if (!button) return;
    button->addTouchEventListener([action](eng::Ref*, eng::ui::Widget::TouchEventType type) {
        if (type != eng::ui::Widget::TouchEventType::ENDED) return;
        playButtonSound();
        action();
    });
}

void showNumber(eng::ui::Widget* w, int value) { gui::setText(w, gui::format("%d", value)); }

// The fail title holds one text per game, "Text_Fail_<gameName>", each saying how that game is
// lost (the clock, a wrong box): only the playing game's shows.
void showLoseTitle(eng::ui::Widget* title, const MiniGameInfo* info) {
    const std::string prefix = "Text_Fail_";
    // Without info no name can match, so all the fail texts are hidden. With a gameName of "Abc",
    // "Text_Fail_Abc" shows, other "Text_Fail_" children hide, and children without the prefix are
    // left as they are.
    const std::string mine = info ? prefix + info->gameName : std::string();
    bool shown = false;
    for (eng::Node* child : title->getChildren()) {
        const std::string& name = child->getName();
        if (name.compare(0, prefix.size(), prefix) != 0) continue;
        child->setVisible(name == mine);
        shown = shown || name == mine;
    }
    if (info && !shown)
        ENG_LOGE(kLogTag, "%s: \"%s\" has no \"%s\"", kGameOverLayout, title->getName().c_str(), mine.c_str());
}
}  // namespace

// Gives back the references taken by addActor and by the two panel functions.
MiniBaseLayer::~MiniBaseLayer() {
    for (eng::Node* actor : _actors) actor->release();
    _actors.clear();
    if (_pausePanel) _pausePanel->release();
    if (_gameOverPanel) _gameOverPanel->release();
}

bool MiniBaseLayer::initAndAutorelease(MiniBaseLayer* layer) {
    if (!layer) return false;
    if (!layer->init()) {
        // A failed layer has not been autoreleased yet, so it is deleted here and the caller must
        // not touch it again.
        delete layer;
        return false;
    }
    layer->autorelease();
    return true;
}

eng::Scene* MiniBaseLayer::sceneWith(MiniBaseLayer* layer) {
    // Null passes through, which is how restartGame learns that the new play could not be built.
    if (!layer) return nullptr;
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(layer);
    return scene;
}

void MiniBaseLayer::layoutTopBar(eng::Node* root, const char* layout) {
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    minilayout::topBar(MiniPlayFx::widget(root, "Panel_Top", layout));
    minilayout::spanWidth(MiniPlayFx::widget(root, "Img_Bar_Bg", layout));
    if (auto* pause = MiniPlayFx::widget(root, "Button_Pause", layout)) {
        // Keeps the button 33 points from the right edge at any window width: 640 gives x = 607.
        pause->setPositionX(win.width - 33);
        pause->addTouchEventListener([this](eng::Ref*, eng::ui::Widget::TouchEventType type) {
            if (type != eng::ui::Widget::TouchEventType::ENDED) return;
            MiniPlayFx::sound(kSoundButton);
            // The qualified name skips virtual dispatch, so the button runs this class's version
            // even if a subclass overrides it.
            MiniBaseLayer::showPausePanel();
        });
        // Taken after the bar and the button have been moved; read earlier, it would hold the
        // layout's old spot and the pause panel's close button would appear there.
        _pauseButtonPos = MiniGTools::getInstance()->toWorldPoint(pause);
    }
}

void MiniBaseLayer::bindHud(eng::Node* root, const char* layout, bool clock) {
    // Without a clock _timeLabel is not set here and refresh skips the time text. A missing label,
    // or one of another kind, becomes null, which the text setters accept.
    if (clock) _timeLabel = dynamic_cast<eng::ui::TextAtlas*>(MiniPlayFx::widget(root, "Label_Time", layout));
    _coinLabel = dynamic_cast<eng::ui::TextAtlas*>(MiniPlayFx::widget(root, "Label_Coin", layout));
    const MiniGameInfo* info = getMiniGameInfo(_gameIndex);
    // With no table row the target label keeps the layout's own text.
    if (!info) return;
    showNumber(MiniPlayFx::widget(root, "Label_Target", layout), info->targetCoins);
}

void MiniBaseLayer::addActor(eng::Node* node) {
    if (!node) return;
    // The reference keeps the pointer valid for the pause and resume loops even after the node has
    // left the tree. Duplicates are not filtered: a node added twice is retained twice and
    // released twice.
    node->retain();
    _actors.push_back(node);
}

// ---- enter / exit / back key ----

void MiniBaseLayer::onEnter() {
    eng::Layer::onEnter();
    _backKey.attach(this, [this](eng::EventKeyboard::KeyCode code, eng::Event* event) { onKeyReleased(code, event); });
}

void MiniBaseLayer::onExit() {
    eng::Layer::onExit();
    // Does nothing if quitGame has already dropped the listener.
    disableKeyboard();
}

void MiniBaseLayer::disableKeyboard() { _backKey.detach(this); }

void MiniBaseLayer::onKeyReleased(eng::EventKeyboard::KeyCode code, eng::Event*) {
    if (code != eng::EventKeyboard::KeyCode::KEY_BACK) return;
    // The state decides, not the panel pointer, so the back key still resumes or quits when a
    // panel's layout failed to load.
    switch (_panelState) {
        case MINI_PANEL_NONE: showPausePanel(); break;
        case MINI_PANEL_PAUSE: resumeGame(); break;
        case MINI_PANEL_GAMEOVER: quitGame(); break;
        default: break;
    }
}

// ---- pausing ----

void MiniBaseLayer::pauseMiniGame() {
    eng::AudioEngine* audio = eng::AudioEngine::getInstance();
    // Paused twice, the second save would read the muted volumes and lose the player's.
    if (!_isPaused) {
        // For example, with music at 0.7, a second pause leaves 0.7 saved although the engine now
        // reports 0, and resuming restores 0.7.
        _musicVolume = audio->getBackgroundMusicVolume();
        _effectsVolume = audio->getEffectsVolume();
    }
    _isPaused = true;
    audio->setBackgroundMusicVolume(0.f);
    audio->setEffectsVolume(0.f);
    // Schedules and actions only: the layer's back key must keep working on the pause panel.
    eng::Scheduler* scheduler = getScheduler();
    eng::ActionManager* actions = getActionManager();
    scheduler->pauseTarget(this);
    actions->pauseTarget(this);
    // Each target is paused by itself, so a moving node that was not passed to addActor goes on
    // running behind the panel.
    for (eng::Node* actor : _actors) {
        scheduler->pauseTarget(actor);
        actions->pauseTarget(actor);
    }
    _panelState = MINI_PANEL_PAUSE;
}

// Call only after pauseMiniGame: the saved volumes are written back without checking that a pause
// took place.
void MiniBaseLayer::resumeMiniGame() {
    _isPaused = false;
    eng::AudioEngine* audio = eng::AudioEngine::getInstance();
    audio->setBackgroundMusicVolume(_musicVolume);
    audio->setEffectsVolume(_effectsVolume);
    eng::Scheduler* scheduler = getScheduler();
    eng::ActionManager* actions = getActionManager();
    scheduler->resumeTarget(this);
    actions->resumeTarget(this);
    for (eng::Node* actor : _actors) {
        scheduler->resumeTarget(actor);
        actions->resumeTarget(actor);
    }
    _panelState = MINI_PANEL_NONE;
    MiniGTools::getInstance()->hideNativeAd();
}

void MiniBaseLayer::restoreVolumes() {
    // Without a pause nothing was muted and the saved values are not the current ones, so the
    // volumes are left alone. Schedules and actions stay paused, as this is for leaving the play.
    if (!_isPaused) return;
    eng::AudioEngine* audio = eng::AudioEngine::getInstance();
    audio->setBackgroundMusicVolume(_musicVolume);
    audio->setEffectsVolume(_effectsVolume);
}

// ---- panels ----

void MiniBaseLayer::delayShowNode(eng::Node* node, float delay, MINI_FORM_SHOW_SPEED speed) {
    if (!node) return;
    float step = 0.1f;
    switch (speed) {
        case MINI_FORM_SHOW_FAST: step = 0.05f; break;
        case MINI_FORM_SHOW_NORMAL: step = 0.1f; break;
        case MINI_FORM_SHOW_SLOW: step = 0.15f; break;
        default: break;
    }
    // Drops any running pop-in first, so that two do not fight over the scale. The node then waits
    // at scale 0 and overshoots before settling: delay 0.2 at normal speed ends after 0.2 + 3 *
    // 0.1 = 0.5 seconds.
    node->stopAllActions();
    node->setScale(0.f);
    node->runAction(eng::Sequence::create(eng::DelayTime::create(delay), eng::ScaleTo::create(step, 1.3f),
                                          eng::ScaleTo::create(step, 0.9f), eng::ScaleTo::create(step, 1.0f)));
}

eng::Node* MiniBaseLayer::panelHost() const {
    // Prefers the scene this layer is in and falls back to the running one; the result can be
    // null, so callers check it.
    if (eng::Scene* scene = getScene()) return scene;
    return eng::Director::getInstance()->getRunningScene();
}

// The result is not retained here; each caller takes its own reference before storing it.
eng::ui::Widget* MiniBaseLayer::buildPanel(const char* file) {
    eng::ui::Widget* panel = eng::LayoutReader::createWidget(file);
    if (!panel) {
        ENG_LOGE_AT(kLogTag, "cannot load %s", file);
        return nullptr;
    }
    // Modal: the panel covers the window and takes every touch, so the play below (its pause
    // button among others) cannot be reached while it is open.
    panel->setContentSize(eng::Director::getInstance()->getWinSize());
    panel->setTouchEnabled(true);
    panel->setSwallowTouches(true);
    eng::Size win = eng::Director::getInstance()->getWinSize();
    // The panel now has the window's size, so its centre is the window's: (480, 320) for 960x640.
    if (eng::ui::Widget* center = panelWidget(panel, file, "Img_Center")) {
        center->setPosition(win.width / 2, win.height / 2);
    }
    if (eng::ui::Widget* board = panelWidget(panel, file, "Panel_Board")) board->setCascadeOpacityEnabled(false);
    return panel;
}

void MiniBaseLayer::showPausePanel() {
    // Pausing now would overwrite the game-over state, and the back key would then resume a
    // finished play.
    if (_panelState == MINI_PANEL_GAMEOVER || _isLeaving) {
        ENG_LOGW(kLogTag, "pause ignored: the play is over");
        return;
    }
    // Comes before the layout is loaded, so the play stands still even if the panel cannot be
    // built.
    pauseMiniGame();
    _panelState = MINI_PANEL_PAUSE;
    // A repeated call while paused replaces the old panel instead of stacking a second one.
    if (_pausePanel) {
        _pausePanel->removeFromParent();
        _pausePanel->release();
        _pausePanel = nullptr;
    }

    MiniGTools* tools = MiniGTools::getInstance();
    bool popAllowed = tools->isShowRandomPopAvailable();
    bool nativeAd = tools->isNativeAdLoaded();
    // When pops are allowed and the reject flag is set, the pops win and the native ad is dropped;
    // without pops the flag has no effect here.
    if (popAllowed && tools->isRejectPopAndNative()) nativeAd = false;

    eng::ui::Widget* panel = buildPanel(kPauseLayout);
    if (!panel) return;  // still paused: the back key resumes
    _pausePanel = panel;
    _pausePanel->retain();

    eng::ui::Widget* title = panelWidget(panel, kPauseLayout, "Img_Title");
    eng::ui::Widget* restart = panelWidget(panel, kPauseLayout, "Button_Restart");
    eng::ui::Widget* quit = panelWidget(panel, kPauseLayout, "Button_Quit");
    eng::ui::Widget* close = panelWidget(panel, kPauseLayout, "Button_Close");
    eng::ui::Widget* board = panelWidget(panel, kPauseLayout, "Panel_Board");
    // The handlers hold a bare this, so the panel must not outlive the layer.
    onEnded(restart, [this] { restartFromPanel(); });
    onEnded(quit, [this] { quitGame(); });
    onEnded(close, [this] { resumeGame(); });
    // The saved point is in world space and has to be converted to the button's own parent, so
    // that close appears where the pause button was.
    if (close && close->getParent()) close->setPosition(close->getParent()->convertToNodeSpace(_pauseButtonPos));

    if (popAllowed) tools->showPop1();

    delayShowNode(title, 0.2f, MINI_FORM_SHOW_NORMAL);
    delayShowNode(restart, 0.6f, MINI_FORM_SHOW_NORMAL);
    delayShowNode(quit, 0.6f, MINI_FORM_SHOW_NORMAL);
    delayShowNode(close, 0.8f, MINI_FORM_SHOW_NORMAL);

    if (eng::Node* host = panelHost()) host->addChild(panel);
    if (board) {
        // The two flags are captured by value: the callback runs half a second later, when these
        // locals are gone, and uses the answers read when the panel opened.
        board->runAction(eng::Sequence::create(eng::DelayTime::create(kAdDelay),
                                               eng::CallFuncN::create([nativeAd, popAllowed](eng::Node* n) {
                                                   MiniGTools* t = MiniGTools::getInstance();
                                                   if (nativeAd) t->showNativeAd(n);
                                                   if (popAllowed) t->showPop2AndConfirm();
                                               })));
    }
}

void MiniBaseLayer::showGameOverPanel() {
    if (_gameOverPanel) {
        _gameOverPanel->removeFromParent();
        _gameOverPanel->release();
        _gameOverPanel = nullptr;
    }
    _gameState = kMiniGameStateOver;
    // Set before the panel is loaded: from here on showPausePanel refuses and the back key quits,
    // whether or not a panel appears.
    _panelState = MINI_PANEL_GAMEOVER;
    refresh();

    MiniGTools* tools = MiniGTools::getInstance();
    // Here the reject flag alone rules out the native ad, as the pops below are requested in any
    // case.
    bool nativeAd = tools->isRejectPopAndNative() ? false : tools->isNativeAdLoaded();

    const MiniGameInfo* info = getMiniGameInfo(_gameIndex);
    int target = info ? info->targetCoins : 0;
    // Reaching the target exactly wins: 50 of 50 is a win, 49 a loss. With no table row the target
    // is 0, so any count from 0 up wins.
    bool won = _coins >= target;
    tools->playEffect((EFFECT_MUSIC)(won ? kSoundWin : kSoundLose), false);

    eng::ui::Widget* panel = buildPanel(kGameOverLayout);
    if (!panel) return;  // the back key still quits
    _gameOverPanel = panel;
    _gameOverPanel->retain();

    eng::ui::Widget* success = panelWidget(panel, kGameOverLayout, "Img_Success_Title");
    eng::ui::Widget* fail = panelWidget(panel, kGameOverLayout, "Img_Fail_Title");
    if (success) success->setVisible(won);
    if (fail) fail->setVisible(!won);
    if (fail && !won) showLoseTitle(fail, info);
    eng::ui::Widget* title = won ? success : fail;

    eng::ui::Widget* boardBg = panelWidget(panel, kGameOverLayout, "Img_Board_Bg");
    eng::ui::Widget* bonus = panelWidget(panel, kGameOverLayout, "Img_Bonus");
    eng::ui::Widget* targetImg = panelWidget(panel, kGameOverLayout, "Img_Target");
    eng::ui::Widget* ticket1 = panelWidget(panel, kGameOverLayout, "Label_Ticket_1");
    eng::ui::Widget* ticket2 = panelWidget(panel, kGameOverLayout, "Label_Ticket_2");
    eng::ui::Widget* ticket3 = panelWidget(panel, kGameOverLayout, "Label_Ticket_3");
    showNumber(ticket1, _coins);
    showNumber(ticket2, _coins);
    showNumber(ticket3, target);
    // Two labels carry the same coin count, one for each outcome; only the matching one stays
    // visible and is animated below.
    if (ticket1) ticket1->setVisible(won);
    if (ticket2) ticket2->setVisible(!won);
    eng::ui::Widget* coinLabel = won ? ticket1 : ticket2;

    eng::ui::Widget* retry = panelWidget(panel, kGameOverLayout, "Button_Retry");
    eng::ui::Widget* quit = panelWidget(panel, kGameOverLayout, "Button_Quit");
    eng::ui::Widget* board = panelWidget(panel, kGameOverLayout, "Panel_Board");
    onEnded(retry, [this] { restartFromPanel(); });
    onEnded(quit, [this] { quitGame(); });
    // A win offers no retry, so quit moves to the middle of the board: x = 200 on a board 400
    // wide.
    if (won) {
        if (retry) retry->setVisible(false);
        if (quit && board) quit->setPositionX(board->getContentSize().width / 2);
    }

    tools->showPop1();

    delayShowNode(title, 0.2f, MINI_FORM_SHOW_NORMAL);
    delayShowNode(boardBg, 0.2f, MINI_FORM_SHOW_NORMAL);
    delayShowNode(bonus, 0.6f, MINI_FORM_SHOW_NORMAL);
    delayShowNode(coinLabel, 0.7f, MINI_FORM_SHOW_NORMAL);
    delayShowNode(targetImg, 0.8f, MINI_FORM_SHOW_NORMAL);
    delayShowNode(ticket3, 0.9f, MINI_FORM_SHOW_NORMAL);
    // Changes only the scale, so after a win the button stays hidden.
    delayShowNode(retry, 1.0f, MINI_FORM_SHOW_NORMAL);
    delayShowNode(quit, 1.0f, MINI_FORM_SHOW_NORMAL);

    if (eng::Node* host = panelHost()) host->addChild(panel);
    if (board) {
        board->runAction(
            eng::Sequence::create(eng::DelayTime::create(kAdDelay), eng::CallFuncN::create([nativeAd](eng::Node* n) {
                                      MiniGTools* t = MiniGTools::getInstance();
                                      if (nativeAd) t->showNativeAd(n);
                                      t->showPop2();
                                  })));
    }
}

// ---- panel actions ----

void MiniBaseLayer::resumeGame() {
    // Runs even when there is no panel, which is the back key's way out after a failed layout
    // load.
    resumeMiniGame();
    if (_pausePanel) {
        _pausePanel->removeFromParent();
        _pausePanel->release();
        _pausePanel = nullptr;
    }
}

void MiniBaseLayer::restartFromPanel() {
    // Quit pops the module's scene at once; a restart after it (a second finger on the other
    // button, in the same frame) would replace the host's own scene.
    if (_isLeaving) return;
    // Set before the restart begins, so a quit tapped in the same frame is ignored.
    _isLeaving = true;
    restartGame();
}

void MiniBaseLayer::restartGame() {
    // Must come before the new play is built: the audio engine is shared, so the new game would
    // start muted and its first pause would save 0 as the player's volume.
    restoreVolumes();
    MiniGTools::getInstance()->hideNativeAd();
    eng::Scene* scene = sceneWith(newPlay());
    if (!scene) {
        ENG_LOGE(kLogTag, "restart failed: the new game could not be built");
        // Reopens the way out, so that another restart or a quit still works from the panel.
        _isLeaving = false;
        return;
    }
    eng::Director::getInstance()->replaceScene(scene);
}

void MiniBaseLayer::refresh() {
    // The clock never shows less than zero: a step to -1 is stored as 0, and so is whatever is
    // left once isTimeOver reports the end.
    if (_time < 0 || isTimeOver()) _time = 0;
    if (_timeLabel) gui::setText(_timeLabel, MiniGTools::getInstance()->intToTime(_time));
    showNumber(_coinLabel, _coins);
}

void MiniBaseLayer::quitGame() {
    // A second quit before the scene switch (a double tap, the back key with a tap) would pop
    // the host's own scene too.
    if (_isLeaving) return;
    _isLeaving = true;
    restoreVolumes();
    MiniGTools* tools = MiniGTools::getInstance();
    tools->hideNativeAd();
    disableKeyboard();
    const MiniGameInfo* info = getMiniGameInfo(_gameIndex);
    // Uses the same test as the win on the game-over panel, except that a missing table row counts
    // as not reached. The test looks at coins alone, so quitting from the pause panel with enough
    // of them also returns MINI_RESULT_TARGET.
    if (info && _coins >= info->targetCoins) {
        tools->returnGameMainScene(MINI_RESULT_TARGET);
        return;
    }
    // Below the target the scene from loadMiniGame takes this one's place, and no result is
    // reported here.
    eng::Director::getInstance()->replaceScene(MiniGame::loadMiniGame(false));
}
