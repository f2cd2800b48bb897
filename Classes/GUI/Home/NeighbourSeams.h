#pragma once
// Where the home screen, the scene switch and the care hub build the screens of the neighbouring
// subsystems (care modules, race page and race, login reward), so that those screens are named
// in one place and tests can reach them.
//
// Ownership: every function returns an autoreleased object, or null; the caller adds it to its
// tree (or runs the scene). Game thread only.

#include <string>

#include "GUI/Form.h"

namespace eng {
class Scene;
}

// A stand-in screen (used where a screen is needed but its content is not, e.g. in tests):
// registered under the window id of the screen it stands for, shows nothing
// and takes no touch; the back key acts by that id (Form). closeForm (the back key of pop-up
// ids) removes it from its parent and reports nothing to its opener, as closing a pop-up
// without finishing it does.
class PlaceholderForm : public Form {
public:
    // Initialised and autoreleased; null when the layer cannot be initialised.
    // `what` names the real screen in log lines; `argument` is what it was built with.
    static PlaceholderForm* create(WINDOW_ID id, const std::string& what, int argument = 0);

    PlaceholderForm(WINDOW_ID id, std::string what, int argument);
    void closeForm(eng::Ref* obj) override;

    const std::string& getWhat() const { return _what; }
    int getArgument() const { return _argument; }
    // The login-reward pop-up's game-playing flag (stored, read by nothing).
    void setIsGamePlaying(bool playing) { _isGamePlaying = playing; }
    bool getIsGamePlaying() const { return _isGamePlaying; }

private:
    std::string _what;
    int _argument = 0;
    bool _isGamePlaying = true;
};

// The module form of a ModuleID (0..5: horses, foods, equipment, race page, cleaning, health),
// constructed and initialised; null (logged) for any other id.
Form* createModuleForm(int moduleId);

// The scene of the race on a track (0: the training run), as the race's own scene() builds it.
eng::Scene* createRaceScene(int trackId);

// The seven-day login-reward pop-up (WINDOW_ID 26), initialised, its game-playing flag set.
// The opener adds it, sets its sub-window callback (true once per claim) and owns it.
Form* createLoginRewardForm(bool gamePlaying);
