#pragma once
// The seam between Form::playMiniGame and the mini-game module.
//
// The module installs its launcher with setMiniGameLauncher(); the launcher takes the hooks,
// pushes the module's entry scene over the running scene and, when the player leaves, pops it
// and calls `onResult` once with the result code. Until a launcher is installed a stand-in
// answers MINI_GAME_RESULT_NONE on the next frame (logged), as if the player left at once.
// Game thread only.

#include <functional>

enum MiniGameResult : int {
    MINI_GAME_RESULT_PLAYED = 0,  // at least one game was started
    MINI_GAME_RESULT_WON = 1,     // the game's target was reached
    MINI_GAME_RESULT_NONE = 2,    // no game was started
};

struct MiniGameHooks {
    bool soundOn = true;   // whether the game's sound switch is on
    bool leaveAd = false;  // what the module's leave-ad hook answers
    // Call once, with a MiniGameResult, after the module's scene has been popped. Calls after
    // the first are ignored.
    std::function<void(int)> onResult;
};

using MiniGameLauncher = std::function<void(const MiniGameHooks&)>;

// An empty launcher restores the stand-in.
void setMiniGameLauncher(MiniGameLauncher launcher);
// Hands the hooks to the installed launcher (or the stand-in).
void launchMiniGame(const MiniGameHooks& hooks);
