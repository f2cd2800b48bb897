/*
 * Brings the game up: eng_app_init creates the application object, and the launch callback then
 * runs the start-up in one pass. That pass picks a design size which keeps one side of the 960x640
 * authoring space, derives the global layout and frame factors from it, seeds and configures the
 * game, and runs the first scene last, so the scene finds all of this in place. A save without the
 * install flag is filled with starting values on the way.
 */
#include "AppDelegate.h"

#include <cstdlib>
#include <memory>

#include "Core/GTools.h"
#include "Core/SaveManage.h"
#include "Core/TaskTips.h"
#include "GUI/Home/LoadingForm.h"
#include "MiniGames/MiniGameHost.h"
#include "engine/2d/Scene.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/base/RandomSeed.h"
#include "engine/base/UserDefault.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLView.h"

namespace {

const char* const kLogTag = "main";
// GTools::applyLayoutCode holds the same 960 and 640 as literals, so a change here has to be made
// there as well.
constexpr float kAuthorW = 960.f;
constexpr float kAuthorH = 640.f;

// Owns the application until the process ends.
std::unique_ptr<GameApplication> g_application;

// The first scene: the start-up loading screen, which hands over to the home screen.
eng::Scene* createFirstScene() { return LoadingForm::scene(); }

}  // namespace

void eng_app_init() {
    ENG_LOGD(kLogTag, "app init: creating the game application");
    // Store the new one first, then let the older one (if any) go.
    std::unique_ptr<GameApplication> previous = std::move(g_application);
    // The move has emptied the holder, so this reset destroys nothing; the older object stays
    // alive in previous while the new one is constructed.
    g_application.reset(new GameApplication());
    previous.reset();
}

void GameApplication::initGLContextAttrs() {
    eng::GLContextAttrs attrs;
    attrs.red = 8;
    attrs.green = 8;
    attrs.blue = 8;
    attrs.alpha = 8;
    attrs.depth = 24;
    attrs.stencil = 8;
    attrs.multisamplingCount = 0;
    eng::GLView::setGLContextAttrs(attrs);
}

eng::Size GameApplication::designSizeFor(const eng::Size& window) {
    float w = window.width;
    float h = window.height;
    // The negated tests also catch NaN, which fails a plain comparison and would otherwise flow
    // into the ratio.
    if (!(w > 0.f) || !(h > 0.f)) return eng::Size(kAuthorW, kAuthorH);
    float r = w / h;
    // 1.5 is the ratio of 960x640, so neither side falls below its authored length: 1920x1080
    // (about 1.78) gives about 1138x640, and 1024x768 (about 1.33) gives 960x720.
    if (r > 1.5f) return eng::Size(kAuthorH * r, kAuthorH);
    return eng::Size(kAuthorW, kAuthorW * h / w);
}

bool GameApplication::applicationDidFinishLaunching() {
    eng::Director* director = eng::Director::getInstance();
    eng::GLView* view = director->getOpenGLView();
    if (!view) {
        view = eng::GLView::create("StableMate");
        director->setOpenGLView(view);
    }
    eng::Size frame = view->getFrameSize();

    director->setDisplayStats(false);
    director->setAnimationInterval(1.0 / 60.0);

    eng::Size window = director->getWinSize();
    if (!(window.width > 0.f) || !(window.height > 0.f))
        ENG_LOGE(kLogTag, "window size %gx%g is degenerate, design size 960x640", window.width, window.height);
    eng::Size design = designSizeFor(window);

    // A window and frame of 2304x1280 give a design of 1152x640: the scales become 1.2 and 1, and
    // both frame factors become 2.
    GAME_DEFAULT_W = design.width;
    GAME_DEFAULT_H = design.height;
    GAME_SCALE_X = design.width / kAuthorW;
    GAME_SCALE_Y = design.height / kAuthorH;
    GAME_DESTINY_X = frame.width / design.width;
    GAME_DESTINY_Y = frame.height / design.height;

    view->setDesignResolutionSize(design.width, design.height, eng::ResolutionPolicy::SHOW_ALL);

    initGameConfig();

    director->runWithScene(createFirstScene());
    return true;
}

void GameApplication::applicationDidEnterBackground() { eng::Director::getInstance()->stopAnimation(); }

void GameApplication::applicationWillEnterForeground() { eng::Director::getInstance()->startAnimation(); }

void GameApplication::initGameConfig() {
    // GTools::randomIndexFromList draws from std::rand; without a seed it would repeat the same
    // sequence in each run.
    std::srand(eng::RandomSeed::get());

    eng::FileUtils* files = eng::FileUtils::getInstance();
    // The configuration paths are relative to these entries, so they are added before the first
    // scene can open a table.
    files->addSearchPath("res", true);
    files->addSearchPath("res/Minigames", true);

    TaskTips::getInstance();
    installMiniGameLauncher();

    // Despite its name, a true flag means the defaults have already been written; an absent one
    // reads false and leads to the write below.
    if (SaveManage::getInstance()->getBoolSave(SAVE_ID_BOOL_IS_FIRST_INSTALL, false)) return;
    writeFirstRunDefaults();
}

void GameApplication::writeFirstRunDefaults() {
    eng::UserDefault* store = eng::UserDefault::getInstance();
    // All of them or none: a start killed half-way leaves the save as it was.
    eng::UserDefault::Batch batch;
    // Both helpers skip keys that exist, so a save holding 250 coins but no install flag keeps its
    // 250.
    auto setInt = [store](const std::string& key, int value) {
        if (!store->hasKey(key)) store->setIntegerForKey(key, value);
    };
    auto setBool = [store](const std::string& key, bool value) {
        if (!store->hasKey(key)) store->setBoolForKey(key, value);
    };
    setInt(SaveMapping::getSaveKey(SAVE_ID_INT_GAME_DAYS), 1);
    setInt(SaveMapping::getSaveKey(SAVE_ID_INT_COIN), 0);
    setInt("Enum_SaveID_HorseID", 1);
    setInt("Enum_SaveID_Lv", 1);
    setBool("Enum_SaveID_Own_Horse1", true);
    setInt("Enum_SaveID_Horse1_Food", 100);
    for (int i = 1; i <= 4; ++i) {
        setInt("Enum_SaveID_Horse1_Cleaning_" + std::to_string(i), 25);
    }
    for (int i = 1; i <= 4; ++i) {
        setInt("Enum_SaveID_Horse1_Health_" + std::to_string(i), 25);
    }
    // These keys have no underscore before the number (Enum_SaveID_Horse1_Equip1), unlike the two
    // groups above; another spelling would create separate entries.
    for (int i = 1; i <= 4; ++i) {
        setInt("Enum_SaveID_Horse1_Equip" + std::to_string(i), 0);
    }
    setInt("Food_1_Number", 3);
    setInt("Enum_SaveID_PassTrack", -1);
    // Last: only a complete set of defaults marks the installation as done.
    setBool(SaveMapping::getSaveKey(SAVE_ID_BOOL_IS_FIRST_INSTALL), true);
}
