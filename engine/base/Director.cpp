/*
 * Steps the game one frame at a time and moves scenes on and off a stack. A scene call edits the
 * stack at once and notes the target in _nextScene or _popToEmpty; setNextScene, called from
 * mainLoop, does the exit and enter. Each stack entry holds a reference to its scene and the
 * running scene holds one more, so a popped scene lives until it has exited.
 */
#include "engine/base/Director.h"

#include <algorithm>

#include "engine/2d/Scene.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/base/Ref.h"
#include "engine/base/Scheduler.h"
#include "engine/base/Trace.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/GLView.h"

namespace eng {

namespace {
constexpr const char* kLogTag = "Director";
}

Director* Director::getInstance() {
    // Never destroyed: nodes still alive at exit talk to it from their destructors.
    static Director* instance = new Director();
    return instance;
}

Director::Director()
    : _scheduler(new Scheduler()), _actionManager(new ActionManager()), _eventDispatcher(new EventDispatcher()) {}

void Director::setOpenGLView(GLView* view) {
    // A new view is stored before the old one is released, so anything the release triggers
    // already sees the new view.
    if (view == _view) return;
    if (view) view->retain();
    GLView* old = _view;
    _view = view;
    if (old) old->release();
}

Size Director::getWinSize() const { return _view ? _view->getDesignResolutionSize() : Size::ZERO; }

Size Director::getVisibleSize() const { return _view ? _view->getVisibleSize() : Size::ZERO; }

Vec2 Director::getVisibleOrigin() const { return _view ? _view->getVisibleOrigin() : Vec2::ZERO; }

void Director::setAnimationInterval(double seconds) {
    // The negated comparison also refuses NaN, which `seconds <= 0` would let through. The old
    // interval stays.
    if (!(seconds > 0)) {
        ENG_LOGE(kLogTag, "animation interval %g ignored", seconds);
        return;
    }
    _animationInterval = seconds;
}

// ---- scenes ----

void Director::runWithScene(Scene* scene) {
    if (!scene) {
        ENG_LOGE(kLogTag, "runWithScene: null scene");
        return;
    }
    // The two differ until the switch happens: a scene pushed before the first frame is on the
    // stack but not running, and after the last pop the old scene still runs with an empty stack.
    if (_runningScene || !_sceneStack.empty()) {
        ENG_LOGW(kLogTag, "runWithScene: a scene already runs; replacing it");
        replaceScene(scene);
        return;
    }
    pushScene(scene);
}

void Director::replaceScene(Scene* scene) {
    if (!scene) {
        ENG_LOGE(kLogTag, "replaceScene: null scene");
        return;
    }
    if (_sceneStack.empty()) {
        pushScene(scene);
        return;
    }
    // Retained before the old top is released, so replacing a scene with itself cannot destroy it.
    scene->retain();
    Scene* top = _sceneStack.back();
    _sceneStack.back() = scene;
    _nextScene = scene;
    _popToEmpty = false;
    releaseFromStack(top);
}

void Director::pushScene(Scene* scene) {
    if (!scene) {
        ENG_LOGE(kLogTag, "pushScene: null scene");
        return;
    }
    scene->retain();
    _sceneStack.push_back(scene);
    _nextScene = scene;
    // Cancels a pending switch to nothing: popping the only scene A and then pushing B in the same
    // frame goes straight from A to B.
    _popToEmpty = false;
}

void Director::popScene() {
    if (_sceneStack.empty()) {
        ENG_LOGW(kLogTag, "popScene: no scene to pop");
        return;
    }
    Scene* top = _sceneStack.back();
    _sceneStack.pop_back();
    if (_sceneStack.empty()) {
        _nextScene = nullptr;
        // A null _nextScene alone means that no switch is pending, so the empty target needs its
        // own flag.
        _popToEmpty = true;
    } else {
        _nextScene = _sceneStack.back();
    }
    releaseFromStack(top);
}

void Director::popToRootScene() {
    if (_sceneStack.size() <= 1) return;
    // With [A, B, C] and C running, B is cleaned up here at once, while C waits for the switch to
    // A.
    while (_sceneStack.size() > 1) {
        Scene* top = _sceneStack.back();
        _sceneStack.pop_back();
        releaseFromStack(top);
    }
    _nextScene = _sceneStack.back();
    _popToEmpty = false;
}

void Director::releaseFromStack(Scene* scene) {
    // The running scene is cleaned up when it exits at the switch. Any other scene leaving the
    // stack (covered, or pushed and never entered) never runs again: its paused actions retain
    // its nodes, so without a cleanup they and their timers would outlive it.
    bool stillOnStack = std::find(_sceneStack.begin(), _sceneStack.end(), scene) != _sceneStack.end();
    // One scene may be on the stack twice: with [A, B, A], dropping the top A must not stop the
    // actions of the lower one.
    if (scene != _runningScene && !stillOnStack) scene->cleanup();
    scene->release();
}

void Director::setNextScene() {
    Scene* next = _nextScene;
    // The request is cleared before any scene callback runs, so a scene change made in onExit or
    // onEnter survives and is handled next frame.
    _nextScene = nullptr;
    _popToEmpty = false;
    Scene* old = _runningScene;
    if (next == old) return;  // e.g. pushed and popped again before the switch
    ENG_TRACE("scene", "switch depth %zu%s", _sceneStack.size(), next ? "" : " (none)");
    if (next) next->retain();

    if (old) {
        old->onExitTransitionDidStart();
        old->onExit();
        // Off the stack means done for good: stop its actions and schedules before it goes.
        bool onStack = std::find(_sceneStack.begin(), _sceneStack.end(), old) != _sceneStack.end();
        if (!onStack) old->cleanup();
    }
    _runningScene = next;
    if (old) old->release();
    if (next) {
        next->onEnter();
        // onEnter may itself end the scene, for example through reset(). The pointers are compared
        // first so that a scene already freed is not dereferenced.
        if (next == _runningScene && next->isRunning()) next->onEnterTransitionDidFinish();
    }
}

// ---- loop ----

void Director::mainLoop(float dt) {
    _deltaTime = dt;
    Clock::advance(dt);
    MainThreadQueue::getInstance()->runPending();
    if (_animating) {
        _scheduler->beginFrame();
        _actionManager->update(dt);
        _scheduler->update(dt);
        // Runs after actions and schedules, so a new scene gets its first update in the next
        // frame.
        if (isSceneSwitchPending()) setNextScene();
        ++_totalFrames;
        if (_frameHook) _frameHook();
    }
    AutoreleasePool::getInstance()->clear();
}

Vec2 Director::convertToGL(const Vec2& viewPoint) const {
    return _view ? _view->convertFrameToDesign(viewPoint) : viewPoint;
}

Vec2 Director::convertToUI(const Vec2& worldPoint) const {
    return _view ? _view->convertDesignToFrame(worldPoint) : worldPoint;
}

void Director::reset() {
    Scene* running = _runningScene;
    _runningScene = nullptr;
    _nextScene = nullptr;
    _popToEmpty = false;
    // Scene callbacks below may touch _sceneStack; the loops walk this private list instead.
    std::vector<Scene*> stack;
    stack.swap(_sceneStack);

    if (running && running->isRunning()) {
        running->onExitTransitionDidStart();
        running->onExit();
    }
    if (running) running->cleanup();
    // Covered scenes still hold paused actions, which retain their nodes.
    for (Scene* s : stack) {
        if (s != running) s->cleanup();
    }
    for (Scene* s : stack) s->release();
    if (running) running->release();

    _actionManager->removeAllActions();
    _scheduler->unscheduleAll();
    _eventDispatcher->removeAllEventListeners();
    setOpenGLView(nullptr);
    AutoreleasePool::getInstance()->clear();

    // These repeat the member initialisers in the header and have to change together with them.
    _animationInterval = 1.0 / 60.0;
    _displayStats = false;
    _animating = true;
    _totalFrames = 0;
    _deltaTime = 0;
    _frameHook = nullptr;
}

}  // namespace eng
