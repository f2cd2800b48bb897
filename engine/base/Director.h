#pragma once
// The director: owns the frame loop, the running scene and the scene stack, and the
// scheduler, action manager and event dispatcher every node uses.
//
// Nothing here reads the real clock or sleeps: the host (or a test) calls mainLoop(dt) once
// per frame with a fixed step. One frame, in order:
//   1. Clock::advance(dt); MainThreadQueue::runPending();
//   2. when animating: actions, then per-frame updates, then timers;
//      then the pending scene switch, if any; then the frame hook;
//   3. the autorelease pool is drained (always).
// Scene switches are never immediate: one requested from outside the loop (a touch, the host)
// or from an action or schedule takes effect at the switch point of the frame that runs next
// or is running. The leaving scene exits; when it is no longer on the scene stack (replace,
// pop) it is also cleaned up and released. A covered scene (push) exits without cleanup, so
// its actions and schedules wait, and enters again when the scene above it is popped.
// While the animation is stopped nothing of step 2 runs (no actions, schedules or switches).

#include <functional>
#include <vector>

#include "engine/base/Geometry.h"

namespace eng {

class GLView;
class Scene;
class Scheduler;
class ActionManager;
class EventDispatcher;

class Director {
public:
    static Director* getInstance();

    // Retains the view; replaces (and releases) a previous one.
    GLView* getOpenGLView() const { return _view; }
    void setOpenGLView(GLView* view);

    // The frame size until a design size is set, the design size after; zero without a view.
    Size getWinSize() const;
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;

    // Seconds per frame the host aims at (the loop itself is stepped from outside).
    void setAnimationInterval(double seconds);
    double getAnimationInterval() const { return _animationInterval; }
    void setDisplayStats(bool show) { _displayStats = show; }
    bool isDisplayStats() const { return _displayStats; }

    // The scene becomes the running one on the next frame. With a scene already running it
    // acts as replaceScene.
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    void pushScene(Scene* scene);
    // Popping the last scene leaves the director without a running scene.
    void popScene();
    // Pops every scene above the bottom one.
    void popToRootScene();
    // The scene that last entered; null before the first switch.
    Scene* getRunningScene() const { return _runningScene; }
    // Scenes on the stack, bottom first; the top one is running or about to.
    size_t getSceneCount() const { return _sceneStack.size(); }
    bool isSceneSwitchPending() const { return _nextScene != nullptr || _popToEmpty; }

    void stopAnimation() { _animating = false; }
    void startAnimation() { _animating = true; }
    bool isAnimating() const { return _animating; }

    void mainLoop(float dt);
    // Frames run while animating.
    unsigned getTotalFrames() const { return _totalFrames; }
    // The dt of the frame being run (or last run).
    float getDeltaTime() const { return _deltaTime; }

    Scheduler* getScheduler() const { return _scheduler; }
    ActionManager* getActionManager() const { return _actionManager; }
    EventDispatcher* getEventDispatcher() const { return _eventDispatcher; }

    // View points (pixels, y down from the frame's top) -> world points (design space, y up),
    // through the viewport of the resolution policy; and back.
    Vec2 convertToGL(const Vec2& viewPoint) const;
    Vec2 convertToUI(const Vec2& worldPoint) const;

    // Called after each animating frame, before the pool is drained (for a renderer).
    void setFrameHook(std::function<void()> hook) { _frameHook = std::move(hook); }

    // Tests: the running scene exits, every scene is cleaned up and released; the scheduler,
    // action manager and event dispatcher are emptied (the same objects stay); the view is
    // released; the autorelease pool is drained; animation on, 1/60 s, stats off, frame
    // count 0, no frame hook.
    void reset();

private:
    Director();
    ~Director() = delete;  // lives for the whole process
    void setNextScene();
    // Drops the stack's reference to a scene taken off it.
    void releaseFromStack(Scene* scene);

    GLView* _view = nullptr;
    Scheduler* _scheduler = nullptr;
    ActionManager* _actionManager = nullptr;
    EventDispatcher* _eventDispatcher = nullptr;

    Scene* _runningScene = nullptr;   // retained
    Scene* _nextScene = nullptr;      // held by the stack
    std::vector<Scene*> _sceneStack;  // each retained
    bool _popToEmpty = false;         // the last scene was popped

    double _animationInterval = 1.0 / 60.0;
    bool _displayStats = false;
    bool _animating = true;
    unsigned _totalFrames = 0;
    float _deltaTime = 0;
    std::function<void()> _frameHook;
};

}  // namespace eng
