/*
 * Parses the options, loads and opens the window mode if asked for, then starts the host and runs
 * it, through the window or on its own. The exit code is 2 for bad options, 1 when the window or
 * the host cannot start, 3 when the run failed, else 0.
 */
#include <csignal>
#include <cstdio>
#include <memory>

#include "Host.h"
#include "HostOptions.h"
#include "WindowMode.h"

namespace {
// Set only while the started host runs, so a signal outside that time finds null.
host::Host* g_host = nullptr;
void onSignal(int) {
    if (g_host) g_host->stop();
}
}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    host::HostOptions options;
    std::string error;
    if (!host::parseHostOptions(args, options, error)) {
        std::fprintf(stderr, "stablemate: %s\n%s", error.c_str(), host::hostUsage().c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(host::hostUsage().c_str(), stdout);
        return 0;
    }
    host::Host h;
    std::unique_ptr<host::WindowMode> window;  // closed before the host goes
    // open is reached only when the load gave a window mode; either one leaves its message in
    // error.
    if (options.window && (!(window = host::loadWindowMode(error)) || !window->open(options, error))) {
        std::fprintf(stderr, "stablemate: %s\n", error.c_str());
        return 1;
    }
    if (!h.start(options, error)) {
        std::fprintf(stderr, "stablemate: %s\n", error.c_str());
        return 1;
    }
    g_host = &h;
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    if (window) window->run(h);
    else h.run();
    g_host = nullptr;
    return h.failed() ? 3 : 0;
}
