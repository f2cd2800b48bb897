#include "engine/platform/Application.h"

#include "engine/base/Log.h"

namespace eng {

namespace {
Application* g_application = nullptr;
}

Application::Application() {
    if (g_application) ENG_LOGW("Application", "a second application replaces the first as the instance");
    g_application = this;
}

Application::~Application() {
    if (g_application == this) g_application = nullptr;
}

Application* Application::getInstance() { return g_application; }

int Application::run() {
    initGLContextAttrs();
    if (!applicationDidFinishLaunching()) {
        ENG_LOGE("Application", "launch failed");
        return 1;
    }
    return 0;
}

}  // namespace eng
