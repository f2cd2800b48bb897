/*
 * Keeps one static pointer to the live application and turns the outcome of the launch hooks into
 * run()'s return code.
 */
#include "engine/platform/Application.h"

#include "engine/base/Log.h"

namespace eng {

namespace {

constexpr const char* kLogTag = "Application";
Application* g_application = nullptr;
}  // namespace

Application::Application() {
    if (g_application) ENG_LOGW(kLogTag, "a second application replaces the first as the instance");
    g_application = this;
}

Application::~Application() {
    // A replaced application that dies later leaves the pointer alone, so its successor stays
    // registered.
    if (g_application == this) g_application = nullptr;
}

Application* Application::getInstance() { return g_application; }

int Application::run() {
    initGLContextAttrs();
    if (!applicationDidFinishLaunching()) {
        ENG_LOGE(kLogTag, "launch failed");
        return 1;
    }
    return 0;
}

}  // namespace eng
