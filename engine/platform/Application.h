#pragma once
// The application base: the game derives its app delegate from it and overrides the hooks.
//
// Exactly one Application exists at a time; it registers itself on construction. The host
// calls eng_app_init() once (the game creates its delegate there), then run(), then steps
// the director's main loop and calls the background / foreground hooks.

namespace eng {

class Application {
public:
    Application();
    virtual ~Application();
    // The live application, nullptr when none.
    static Application* getInstance();

    // Called first by run(); the place to set GLView::setGLContextAttrs.
    virtual void initGLContextAttrs() {}
    // Build the first scene here; false means the launch failed.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() {}
    virtual void applicationWillEnterForeground() {}

    // Calls initGLContextAttrs then applicationDidFinishLaunching. Returns 0 after a good
    // launch, 1 when the launch failed. Does not loop: the host steps the frames.
    int run();

private:
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
};

}  // namespace eng

// The app-init entry, defined by the game, called once by the host before run().
void eng_app_init();
