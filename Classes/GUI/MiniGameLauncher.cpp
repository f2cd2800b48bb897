#include "GUI/MiniGameLauncher.h"

#include <string>

#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/base/Scheduler.h"

namespace {

const char* const kLogTag = "MiniGame";

// A function-local static is built on first use, so a launcher can be installed even during
// another file's static initialisation.
MiniGameLauncher& installed() {
    static MiniGameLauncher launcher;
    return launcher;
}

// Scheduler target of the stand-in's one-shot answers.
int s_standInTarget;
unsigned s_standInCount;

void standIn(const MiniGameHooks& hooks) {
    ENG_LOGI(kLogTag, "no mini-game module installed: answering result %d next frame", (int)MINI_GAME_RESULT_NONE);
    // Copied because the caller's hooks may be gone when the scheduled answer runs.
    std::function<void(int)> onResult = hooks.onResult;
    // A key per launch, so two launches in one frame both answer.
    std::string key = "MiniGameStandIn" + std::to_string(++s_standInCount);
    eng::Director::getInstance()->getScheduler()->schedule(
        [onResult](float) {
            if (onResult) onResult(MINI_GAME_RESULT_NONE);
        },
        &s_standInTarget, 0.f, 0, 0.f, false, key);
}

}  // namespace

void setMiniGameLauncher(MiniGameLauncher launcher) { installed() = std::move(launcher); }

void launchMiniGame(const MiniGameHooks& hooks) {
    if (installed()) {
        installed()(hooks);
    } else {
        standIn(hooks);
    }
}
