#pragma once
// Where the navigation bar opens the reward pop-ups of the progression subsystem: the level-up
// pop-up (LevelUpForm, WINDOW_ID 13), the list of the items a level unlocks
// (LevelUpUnlockItemsForm, 14), the player-info pop-up (UserInfoForm, 29) and the video reward
// offer (VideoRewardForm, 27).
//
// Each function creates and initialises the pop-up, makes `owner` its owner, sets the closing
// callback (a function of one boolean, called at most once, when the pop-up closes) and shows
// it: the level-up pop-up on `owner` at z order 10, the unlock list at z order 100, the
// player-info and video reward pop-ups through the owner hub's GameLayer::addPopLayer at z order
// 10 (on `owner` itself, logged, when it is not the hub). A null owner opens nothing (logged) and
// returns null, as does a pop-up that cannot be initialised. Otherwise the pop-up is returned; it
// belongs to its parent. The level-up pop-up only ever reports true; the video offer reports
// whether a video was asked for.
// Game thread only.

#include <functional>

#include "GUI/Form.h"

namespace navseams {

Form* showLevelUpForm(Form* owner, std::function<void(bool)> onClosed);
Form* showLevelUpUnlockItemsForm(Form* owner, std::function<void(bool)> onClosed);
Form* showUserInfoForm(Form* owner);
Form* showVideoRewardForm(Form* owner, std::function<void(bool)> onClosed);

// Test hook, for tests about the bar that must decide a pop-up's answer themselves. While a
// factory is set, each function above (after its null-owner check) calls
// `factory(id, owner, onClosed)` instead of opening the real pop-up and returns what it returns;
// the factory places the pop-up itself. `onClosed` is empty for the player-info pop-up. An empty
// factory restores the real pop-ups. Never set by the game.
using PopupFactory = std::function<Form*(WINDOW_ID id, Form* owner, std::function<void(bool)> onClosed)>;
void setFactoryForTests(PopupFactory factory);

}  // namespace navseams
