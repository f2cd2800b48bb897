/*
 * Connects the module to the host: it installs launchMiniGameModule as the launcher, and each
 * launch turns host services into hooks on the shared MiniGTools before pushing the entry scene.
 */
#include "MiniGames/MiniGameHost.h"

#include "Core/GTools.h"
#include "Core/JorSDK.h"
#include "Core/SoundManage.h"
#include "GUI/MiniGameLauncher.h"
#include "MiniGames/MiniGTools.h"
#include "MiniGames/MiniGame.h"
#include "engine/base/Director.h"

void installMiniGameLauncher() { setMiniGameLauncher(launchMiniGameModule); }

void launchMiniGameModule(const MiniGameHooks& hooks) {
    MiniGTools* tools = MiniGTools::getInstance();
    // The value is copied out so that the lambda, which runs long after this call, does not depend
    // on the hooks reference.
    bool leaveAd = hooks.leaveAd;
    // Every launch refills every hook: nothing of an earlier launch stays.
    tools->isShowAdLeaveGameHook = [leaveAd] { return leaveAd; };
    tools->isSoundEnabledHook = [] { return SoundManage::getInstance()->isSoundOn(); };
    tools->showNativeAdHook = [](eng::Rect rect) { GTools::getInstance()->showNativeWithRect(rect, true); };
    tools->showLoadingNativeAdHook = [] { JorSDK::getInstance()->showNativeAdForLoading(); };
    tools->hideNativeAdHook = [] { JorSDK::getInstance()->hideNativeAd(); };
    tools->isNativeAdLoadedHook = [] { return JorSDK::getInstance()->haveNativeAd(); };
    tools->isRejectPopAndNativeHook = [] { return false; };
    // The empty bodies make these steps do nothing under this host while still replacing earlier
    // hooks.
    tools->showPop1Hook = [] {};
    tools->showPop2Hook = [] {};
    tools->showNormalPopAdHook = [] {};
    tools->isShowRandomPopAvailableHook = [] { return GTools::getInstance()->canShowRandomPopAd(); };
    tools->confirmPop2Hook = [] { GTools::getInstance()->endRandomPopAd(); };
    tools->hidePopAdHook = [] { JorSDK::getInstance()->exitAD(); };

    // Passing true clears the started-game flag, since a launch begins a new visit.
    eng::Director::getInstance()->pushScene(MiniGame::loadMiniGame(true));
    tools->SetResultCallback(hooks.onResult);
}
