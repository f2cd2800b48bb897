/*
 * Turns a request for a reward pop-up into a form shown for its owner, or into null. The four
 * openers share one path: refuse a null owner, let a test factory take over if one is set,
 * otherwise build the pop-up, link it to its owner and show it. The factory is the only state kept
 * between calls.
 */
#include "GUI/Home/NavSeams.h"

#include <new>
#include <utility>

#include "GUI/Reward/LevelUpForm.h"
#include "GUI/Reward/LevelUpUnlockItemsForm.h"
#include "GUI/Reward/UserInfoForm.h"
#include "GUI/Reward/VideoRewardForm.h"
#include "engine/base/Log.h"

namespace {

const char* const kLogTag = "NavSeams";

// The static lives inside the function, so it is built on first use. Returning a reference lets
// setFactoryForTests replace it; while it is empty it tests false and the real pop-ups open.
navseams::PopupFactory& testFactory() {
    static navseams::PopupFactory factory;
    return factory;
}

// Constructed, initialised and autoreleased; null (logged) when init fails.
template <class T>
T* makePopup(const char* what) {
    T* popup = new (std::nothrow) T();
    if (!popup) return nullptr;
    // Autorelease comes only after a successful init, so on failure this function still holds the
    // sole reference and may delete the object directly.
    if (!popup->init()) {
        ENG_LOGE(kLogTag, "%s could not be initialised; not opened", what);
        delete popup;
        return nullptr;
    }
    popup->autorelease();
    return popup;
}

bool hasOwner(Form* owner, const char* what) {
    if (owner) return true;
    ENG_LOGW(kLogTag, "%s not opened: no owner form", what);
    return false;
}

}  // namespace

namespace navseams {

void setFactoryForTests(PopupFactory factory) { testFactory() = std::move(factory); }

Form* showLevelUpForm(Form* owner, std::function<void(bool)> onClosed) {
    if (!hasOwner(owner, "LevelUpForm")) return nullptr;
    if (testFactory()) return testFactory()(WINDOW_ID_LEVEL_UP_FORM, owner, std::move(onClosed));
    auto* popup = makePopup<LevelUpForm>("LevelUpForm");
    if (!popup) return nullptr;
    popup->setOwnerForm(owner);
    // Set before show(), so the callback is already in place when the pop-up enters the scene.
    if (onClosed) popup->setSubWindowCallback(std::move(onClosed));
    popup->show(owner);
    return popup;
}

Form* showLevelUpUnlockItemsForm(Form* owner, std::function<void(bool)> onClosed) {
    if (!hasOwner(owner, "LevelUpUnlockItemsForm")) return nullptr;
    if (testFactory()) return testFactory()(WINDOW_ID_LEVEL_UP_UNLOCK_ITEMS_FORM, owner, std::move(onClosed));
    auto* popup = makePopup<LevelUpUnlockItemsForm>("LevelUpUnlockItemsForm");
    if (!popup) return nullptr;
    popup->setOwnerForm(owner);
    if (onClosed) popup->setSubWindowCallback(std::move(onClosed));
    popup->show(owner);
    return popup;
}

Form* showUserInfoForm(Form* owner) {
    if (!hasOwner(owner, "UserInfoForm")) return nullptr;
    if (testFactory()) return testFactory()(WINDOW_ID_USER_INFO_FORM, owner, nullptr);
    auto* popup = makePopup<UserInfoForm>("UserInfoForm");
    if (!popup) return nullptr;
    popup->setOwnerForm(owner);
    // show() gets no parent here, so the owner has to be set first: the pop-up finds its place
    // through it.
    popup->show();
    return popup;
}

Form* showVideoRewardForm(Form* owner, std::function<void(bool)> onClosed) {
    if (!hasOwner(owner, "VideoRewardForm")) return nullptr;
    if (testFactory()) return testFactory()(WINDOW_ID_VIDEO_REWARD_FORM, owner, std::move(onClosed));
    auto* popup = makePopup<VideoRewardForm>("VideoRewardForm");
    if (!popup) return nullptr;
    popup->setOwnerForm(owner);
    // The offer's contract: the callback after show().
    popup->show();
    if (onClosed) popup->setSubWindowCallback(std::move(onClosed));
    return popup;
}

}  // namespace navseams
