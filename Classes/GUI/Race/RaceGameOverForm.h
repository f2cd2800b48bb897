#pragma once
// The pop-up that ends every race (WINDOW_ID 46): success or failure, the distance, the coins
// and the experience earned. Closing it (OK, or the gift box after the social button) pays the
// coins and the experience, charges the race's care costs to the selected horse, records the
// track as passed and the best distance, runs the level-up chain and goes back through the
// loading screen to the care hub's race page.
//
// Use: construct (or create()), init(), set the five properties, add it to the race layer; the
// screen is built when it enters the scene. The result is applied once, whichever way out is
// taken first. No owner form or sub-window callback is needed.
// Game thread only.

#include <string>

#include "Core/Property.h"
#include "GUI/Form.h"

class RaceGameOverForm : public Form {
public:
    static constexpr const char* kLayoutFile = "ui/UI_Race_GameOver.csb";
    static constexpr int kFirstRaceFoodID = 1;
    static constexpr int kFirstRaceFoodGift = 3;
    static constexpr int kFirstRacePower = 5;
    static constexpr int kSecondRaceCareValue = 3;

    // How closeForm charges the horse, fixed when the result is applied.
    enum CloseCase : int {
        CLOSE_CASE_NORMAL = 0,
        CLOSE_CASE_FIRST_RACE = 1,   // last passed track below 0 and the training track run
        CLOSE_CASE_SECOND_RACE = 2,  // last passed track 0 and track 1 run
    };

    // Initialised and autoreleased; null when the layer fails.
    static RaceGameOverForm* create();

    // Hides the banner ad and listens for rewarded videos.
    RaceGameOverForm();
    ~RaceGameOverForm() override;

    // Builds the screen on the first entry.
    void onEnter() override;
    // "Video_Reward" doubles the reward with a counting text and then closes through the
    // item-received pop-up. Nothing in the game asks for that video.
    void finishVideoWatch(std::string tag) override;
    // Applies the result (only the first call does) and then either closes at once or shows
    // the level-up pop-up first.
    void closeForm(eng::Ref* obj) override;

    JOR_PROPERTY(int, TrackID)  // the MapTrack raced; 0 is the training track
    JOR_PROPERTY(bool, IsSuccess)
    JOR_PROPERTY(int, Distance)  // metres
    JOR_PROPERTY(int, Reward)    // coins
    JOR_PROPERTY(int, Exps)

public:
    void createUI();
    // The closing animation, then the loading screen to the care hub on the race page.
    void closeFWindow();
    // Opens the single gift box; its end applies the result like OK.
    void finishReward();
    // Adds the form to the running scene at z order 20.
    void show();

    // The closing case for the current save and TrackID.
    CloseCase closeCase() const;
    // The quarter of a cost (truncated toward zero) and a value charged by it (0 at most down).
    static int costShare(int cost) { return cost / 4; }
    static int chargeValue(int value, int share) { return value > share ? value - share : 0; }

    // ---- state, for tests ----
    eng::Node* getRootWidget() const { return _root; }
    bool isResultApplied() const { return _resultApplied; }

private:
    void applyCosts(CloseCase closeCase);
    void onLevelUpClosed(bool confirmed, CloseCase closeCase);

    eng::Node* _root = nullptr;
    bool _built = false;
    bool _resultApplied = false;
    bool _giftBoxOpened = false;
    bool _leaving = false;
};
