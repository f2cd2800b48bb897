#pragma once
// Set-up shared by the benchmarks: a fresh director with a window and a running scene.

#include "engine/2d/Scene.h"
#include "engine/base/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLView.h"

namespace benchsupport {

// A running (entered) scene on a fresh director whose window is `frameW` x `frameH` pixels;
// with a design size given (> 0) that is the design resolution, shown whole.
inline eng::Scene* startScene(float frameW, float frameH, float designW = 0, float designH = 0) {
    eng::Director* d = eng::Director::getInstance();
    d->reset();
    eng::GLView* view = eng::GLView::create("bench");
    view->setFrameSize(frameW, frameH);
    if (designW > 0 && designH > 0) view->setDesignResolutionSize(designW, designH, eng::ResolutionPolicy::SHOW_ALL);
    d->setOpenGLView(view);
    eng::Scene* scene = eng::Scene::create();
    d->runWithScene(scene);
    d->mainLoop(1.0f / 60);
    return scene;
}

// Files from the sample assets, found through the game's search paths.
inline void useSampleAssets() {
    eng::FileUtils* files = eng::FileUtils::getInstance();
    files->reset();
    files->setAssetRoot(STABLEMATE_ASSETS_DIR);
    files->setSearchPaths({"res/Minigames", "res"});
}

}  // namespace benchsupport
