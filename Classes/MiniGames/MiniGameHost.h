#pragma once
// The host's side of the mini-game module: the launcher behind Form::playMiniGame.
//
// installMiniGameLauncher() is called once at start-up. From then on each launch fills every
// hook of MiniGTools with the host's operations (sound switch, ad steps), pushes the module's
// entry scene over the running scene and hands the launch's result callback to the module,
// which calls it once, just before it pops its scene. Game thread only.

struct MiniGameHooks;

void installMiniGameLauncher();
// One launch; what the installed launcher runs.
void launchMiniGameModule(const MiniGameHooks& hooks);
