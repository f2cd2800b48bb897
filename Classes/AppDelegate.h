#pragma once
// The game's application object: the engine drives the start-up through it.
//
// eng_app_init() (defined in AppDelegate.cpp) creates the one GameApplication and keeps it in
// a file-level holder until the process ends. The launch handler sizes the design space from
// the frame's aspect ratio (640 high for frames wider than 3:2, otherwise 960 wide), publishes
// the start-up globals of Core/GTools.h, sets the search paths, writes the first-run save
// state once per installation and runs the first scene. Game thread only.

#include "engine/base/Geometry.h"
#include "engine/platform/Application.h"

class GameApplication : public eng::Application {
public:
    GameApplication() = default;
    ~GameApplication() override = default;

    void initGLContextAttrs() override;
    // Always true.
    bool applicationDidFinishLaunching() override;
    // Stop / restart the frame loop; nothing else (every value is saved when it changes).
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // Random seed, search paths, tip store, first-run defaults.
    void initGameConfig();

    // The design size for a window of w x h: (640 * w / h, 640) when w / h > 1.5, otherwise
    // (960, 960 * h / w). A degenerate window (zero or negative side) gives 960 x 640.
    static eng::Size designSizeFor(const eng::Size& window);

    // Writes the first-run defaults that the save lacks, in one batch, the first-install flag
    // last. A key already present keeps its value whatever it holds (even a value of another
    // type), so a flag the store cannot read as a bool never resets progress.
    static void writeFirstRunDefaults();
};
