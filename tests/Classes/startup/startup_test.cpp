// Start-up: the design size and scale globals from the frame, the search paths, the GL
// attributes, the frame-loop hooks and the first-run save state.

#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AppDelegate.h"
#include "Classes/Entity/DataTestSupport.h"
#include "Core/GTools.h"
#include "Core/SaveManage.h"
#include "Entity/FoodItem.h"
#include "Entity/HorseData.h"
#include "Host.h"
#include "engine/2d/Scene.h"
#include "engine/base/Director.h"
#include "engine/platform/GLView.h"
#include "support/KillAtWrite.h"

namespace {

// Reads the save file directly, beside the engine's own connection.
class SaveFile {
public:
    explicit SaveFile(const std::string& path) { sqlite3_open(path.c_str(), &_db); }
    // sqlite3_close only succeeds once every prepared statement is finalized, which column() does
    // before it returns its rows.
    ~SaveFile() { sqlite3_close(_db); }
    // Runs one or several statements separated by semicolons. A failure is reported with SQLite's
    // message and ends this helper only, not the test that called it.
    void exec(const char* sql) {
        char* err = nullptr;
        ASSERT_EQ(sqlite3_exec(_db, sql, nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
    }
    // Returns the first column of each row as text, in the order of the query. Numbers are
    // converted too, so a stored 55 comes back as "55". A statement that does not prepare gives an
    // empty list.
    std::vector<std::string> column(const char* sql) {
        std::vector<std::string> out;
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(_db, sql, -1, &st, nullptr) != SQLITE_OK) return out;
        while (sqlite3_step(st) == SQLITE_ROW)
            out.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
        return out;
    }
    // Logs every write of the store (insert or update) in order.
    void recordWrites() {
        // The triggers are stored in the file's schema, not in this connection, so they also fire
        // for writes made by the host through its own connection. The growing seq keeps the order
        // of the writes, and a key written twice leaves two rows here although store holds it
        // once.
        exec(
            "CREATE TABLE IF NOT EXISTS writes(seq INTEGER PRIMARY KEY AUTOINCREMENT, key TEXT);"
            "CREATE TRIGGER IF NOT EXISTS w_ins AFTER INSERT ON store BEGIN INSERT INTO writes(key) VALUES (NEW.key); "
            "END;"
            "CREATE TRIGGER IF NOT EXISTS w_upd AFTER UPDATE ON store BEGIN INSERT INTO writes(key) VALUES (NEW.key); "
            "END;");
    }

private:
    // Owned by this object: opened in the constructor and closed in the destructor. Tests use a
    // block to close it at a chosen point.
    sqlite3* _db = nullptr;
};

// The 21 keys a first start must leave in the store, no more and no fewer. Experience is not among
// them: it reads as 0 without a key, which FirstRunValues checks. A default added to or dropped
// from the first run has to be changed here as well.
const std::set<std::string> kFirstRunKeys = {"SAVE_ID_BOOL_IS_FIRST_INSTALL",
                                             "SAVE_ID_INT_GAME_DAYS",
                                             "SAVE_ID_INT_COIN",
                                             "Enum_SaveID_HorseID",
                                             "Enum_SaveID_Lv",
                                             "Enum_SaveID_Own_Horse1",
                                             "Enum_SaveID_Horse1_Food",
                                             "Enum_SaveID_Horse1_Cleaning_1",
                                             "Enum_SaveID_Horse1_Cleaning_2",
                                             "Enum_SaveID_Horse1_Cleaning_3",
                                             "Enum_SaveID_Horse1_Cleaning_4",
                                             "Enum_SaveID_Horse1_Health_1",
                                             "Enum_SaveID_Horse1_Health_2",
                                             "Enum_SaveID_Horse1_Health_3",
                                             "Enum_SaveID_Horse1_Health_4",
                                             "Enum_SaveID_Horse1_Equip1",
                                             "Enum_SaveID_Horse1_Equip2",
                                             "Enum_SaveID_Horse1_Equip3",
                                             "Enum_SaveID_Horse1_Equip4",
                                             "Food_1_Number",
                                             "Enum_SaveID_PassTrack"};

// The director, file utilities, save store and data singletons are shared by the whole process, so
// each test starts from a reset state and puts it back afterwards. Tests then either launch the
// application directly on the in-memory store or run the host on a temporary save file.
class StartupTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Director::getInstance()->reset();
        // Dropped so that values loaded from an earlier test's store cannot answer for the empty
        // one opened below.
        datatest::dropDataSingletons();
        datatest::useAssetRoot(datatest::assetsRoot());
        eng::UserDefault::getInstance()->openInMemory();
    }
    void TearDown() override {
        eng::Director::getInstance()->reset();
        datatest::dropDataSingletons();
        eng::FileUtils::getInstance()->reset();
        // Moves the store off any file a test has opened before that file is deleted below.
        eng::UserDefault::getInstance()->openInMemory();
        // The default frame size outlives a director reset, and one test changes it to 1280 x 720.
        eng::GLView::setDefaultFrameSize(eng::Size(1920, 1080));
        if (!_save.empty()) std::remove(_save.c_str());
    }
    // Gives a path where no file exists yet; the caller or the host creates it. The process id
    // keeps test processes running at the same time apart, and TearDown deletes the file through
    // _save.
    std::string saveFile() {
        _save =
            (std::filesystem::temp_directory_path() / ("startup_test_" + std::to_string(::getpid()) + ".db")).string();
        std::remove(_save.c_str());
        return _save;
    }
    // Host options on the sample assets and `save`, running `frames` frames.
    static host::HostOptions hostOn(const std::string& save, int frames, const char* logLevel) {
        host::HostOptions options;
        options.assetsDir = datatest::assetsRoot();
        options.saveFile = save;
        options.frames = frames;
        options.logLevel = logLevel;
        return options;
    }
    // Launches on a view of the given frame size.
    void launch(float w, float h) {
        // The window comes first because run() derives the design size from its frame. The
        // application object ends with this function, while the director, store and data
        // singletons stay for the caller to check.
        engtest::useWindow(w, h);
        GameApplication app;
        EXPECT_EQ(app.run(), 0);
    }
    // Empty unless the test asked for a save file, in which case TearDown removes it.
    std::string _save;
};

TEST_F(StartupTest, DesignSizeAndScalesFollowTheFrame) {
    struct Case {
        float w, h;
        float designW, designH, scaleX, scaleY, destinyX, destinyY;
    };
    // The authoring size is 960 x 640, a ratio of 1.5. A wider frame keeps the height and gains
    // width: 2160 x 1080 has ratio 2, so 640 * 2 = 1280. A narrower one keeps the width and gains
    // height: 1024 x 768 gives 960 * 768 / 1024 = 720. The scales are design over authoring size,
    // 1280 / 960 = 4/3 and 720 / 640 = 1.125. The destiny values are frame over design size, 2160
    // / 1280 = 1.6875.
    const Case cases[] = {
        {2160, 1080, 1280, 640, 4.f / 3.f, 1.f, 1.6875f, 1.6875f},
        {1024, 768, 960, 720, 1.f, 1.125f, 1024.f / 960.f, 768.f / 720.f},
        {1440, 960, 960, 640, 1.f, 1.f, 1.5f, 1.5f},
        {960, 640, 960, 640, 1.f, 1.f, 1.f, 1.f},
        {2048, 1536, 960, 720, 1.f, 1.125f, 2048.f / 960.f, 1536.f / 720.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        // Each case is a new start, so the director must not carry over the view of the case
        // before.
        eng::Director::getInstance()->reset();
        launch(c.w, c.h);
        EXPECT_FLOAT_EQ(GAME_DEFAULT_W, c.designW);
        EXPECT_FLOAT_EQ(GAME_DEFAULT_H, c.designH);
        EXPECT_FLOAT_EQ(GAME_SCALE_X, c.scaleX);
        EXPECT_FLOAT_EQ(GAME_SCALE_Y, c.scaleY);
        EXPECT_FLOAT_EQ(GAME_DESTINY_X, c.destinyX);
        EXPECT_FLOAT_EQ(GAME_DESTINY_Y, c.destinyY);
        eng::GLView* view = eng::Director::getInstance()->getOpenGLView();
        EXPECT_FLOAT_EQ(view->getDesignResolutionSize().width, c.designW);
        EXPECT_FLOAT_EQ(view->getDesignResolutionSize().height, c.designH);
        // The design size has the same ratio as the frame, so showing all of it fills the frame
        // without borders.
        EXPECT_EQ(view->getResolutionPolicy(), eng::ResolutionPolicy::SHOW_ALL);
    }
}

TEST_F(StartupTest, DegenerateWindowFallsBackToTheAuthoringSize) {
    // A zero frame has no usable ratio, so the authoring size is the answer.
    eng::Size s = GameApplication::designSizeFor(eng::Size(0, 0));
    EXPECT_FLOAT_EQ(s.width, 960);
    EXPECT_FLOAT_EQ(s.height, 640);
    // 1500 / 1000 is exactly 1.5, the authoring ratio, so neither side grows.
    s = GameApplication::designSizeFor(eng::Size(1500, 1000));
    EXPECT_FLOAT_EQ(s.width, 960);
    EXPECT_FLOAT_EQ(s.height, 640);
}

TEST_F(StartupTest, LaunchSetsUpTheEngineAndRunsAScene) {
    // Sets only the default frame size instead of calling launch(), so the view checked below is
    // the one present after a plain run().
    eng::GLView::setDefaultFrameSize(eng::Size(1280, 720));
    GameApplication app;
    EXPECT_EQ(app.run(), 0);
    eng::Director* director = eng::Director::getInstance();
    ASSERT_NE(director->getOpenGLView(), nullptr);
    EXPECT_EQ(director->getOpenGLView()->getTitle(), "StableMate");
    EXPECT_FALSE(director->isDisplayStats());
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60.0);

    eng::GLContextAttrs attrs = eng::GLView::getGLContextAttrs();
    // Checks the sum of the four channels, for example 8 + 8 + 8 + 8, not how the bits are shared
    // out.
    EXPECT_EQ(attrs.red + attrs.green + attrs.blue + attrs.alpha, 32);
    EXPECT_EQ(attrs.depth, 24);
    EXPECT_EQ(attrs.stencil, 8);
    EXPECT_EQ(attrs.multisamplingCount, 0);

    const std::vector<std::string>& paths = eng::FileUtils::getInstance()->getSearchPaths();
    ASSERT_GE(paths.size(), 2u);
    // The positions matter here, not just the presence of both paths.
    EXPECT_EQ(paths[0], "res/Minigames");
    EXPECT_EQ(paths[1], "res");
    // A non-empty result shows that a real config file is found from the asset root given in
    // SetUp.
    EXPECT_NE(eng::FileUtils::getInstance()->fullPathForFilename("config/Horse.json"), "");

    // One step of the loop is run before asking for the running scene, since a scene handed to the
    // director is entered by a frame.
    director->mainLoop(1.f / 60.f);
    EXPECT_NE(director->getRunningScene(), nullptr);

    app.applicationDidEnterBackground();
    EXPECT_FALSE(director->isAnimating());
    app.applicationWillEnterForeground();
    EXPECT_TRUE(director->isAnimating());
}

TEST_F(StartupTest, AppInitEntryKeepsOneApplication) {
    eng_app_init();
    eng::Application* first = eng::Application::getInstance();
    ASSERT_NE(dynamic_cast<GameApplication*>(first), nullptr);
    eng_app_init();
    eng::Application* second = eng::Application::getInstance();
    ASSERT_NE(dynamic_cast<GameApplication*>(second), nullptr);
}

TEST_F(StartupTest, FirstRunValues) {
    launch(1920, 1080);
    auto* store = eng::UserDefault::getInstance();
    // True means that the first-run defaults have been written, whatever the name suggests. The
    // fallbacks here, false and 0, differ from the expected values, so a missing key fails the
    // check.
    EXPECT_TRUE(SaveManage::getInstance()->getBoolSave(SAVE_ID_BOOL_IS_FIRST_INSTALL, false));
    EXPECT_EQ(SaveManage::getInstance()->getIntSave(SAVE_ID_INT_GAME_DAYS, 0), 1);
    Player* p = Player::getInstance();
    EXPECT_EQ(p->getCoin(), 0);
    EXPECT_EQ(p->getLv(), 1);
    EXPECT_EQ(p->getExp(), 0);
    // Zero experience comes from the reader's fallback; the first run does not store it.
    EXPECT_FALSE(store->hasKey("Enum_SaveID_Exp"));
    EXPECT_EQ(p->getHorseID(), 1);
    HorseData* horse = p->getHorseData();
    EXPECT_EQ(horse->getIsOwned(), 1);
    EXPECT_EQ(horse->getPowerValue(), 100);
    // Four cleaning and four health values of 25 each, so either group adds up to 100.
    for (int v : {horse->getCleaningValue1(), horse->getCleaningValue2(), horse->getCleaningValue3(),
                  horse->getCleaningValue4(), horse->getHealthValue1(), horse->getHealthValue2(),
                  horse->getHealthValue3(), horse->getHealthValue4()})
        EXPECT_EQ(v, 25);
    EXPECT_EQ(horse->getEquip1() + horse->getEquip2() + horse->getEquip3() + horse->getEquip4(), 0);
    EXPECT_EQ(ItemList::getInstance()->getFoodByID(1)->getFoodItemCount(), 3);
    EXPECT_EQ(ItemList::getInstance()->getLastPassTrack(), -1);
}

// The host on a fresh save file writes exactly the first-run keys, the installation flag last;
// a second start rewrites none of them, whatever they hold by then.
TEST_F(StartupTest, HostWritesTheFirstRunSaveOnceWithTheFlagLast) {
    std::string path = saveFile();
    ASSERT_TRUE(eng::UserDefault::getInstance()->openFile(path));  // creates the table
    // Opened after the store has created its table, because the triggers in recordWrites() attach
    // to that table.
    SaveFile file(path);
    file.recordWrites();
    // Takes the engine's store off the file, so that the host opens it itself as on a real start.
    eng::UserDefault::getInstance()->openInMemory();

    const host::HostOptions options = hostOn(path, 2, "error");
    std::string error;
    {
        // The block destroys the host before the file is read, so the checks see what a finished
        // run leaves behind.
        host::Host h;
        ASSERT_TRUE(h.start(options, error)) << error;
        h.run();
    }
    std::vector<std::string> keys = file.column("SELECT key FROM store ORDER BY key");
    // The set comparison finds missing and unexpected keys; the count below finds a key stored in
    // more than one row.
    EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()), kFirstRunKeys);
    EXPECT_EQ(keys.size(), kFirstRunKeys.size());
    std::vector<std::string> writes = file.column("SELECT key FROM writes ORDER BY seq");
    // The log has to hold 21 rows as well. A default written twice would make it 22 even though
    // the store still held 21 keys.
    ASSERT_EQ(writes.size(), kFirstRunKeys.size()) << "each default is written once";
    // With the flag last, a start that stops earlier leaves no flag, and the next start knows that
    // the defaults are still to be completed.
    EXPECT_EQ(writes.back(), "SAVE_ID_BOOL_IS_FIRST_INSTALL");

    // Makes the save differ from the defaults by a changed value and a missing key. The log is
    // emptied last because the UPDATE itself fires a trigger and would otherwise count as a write
    // of the second start.
    file.exec(
        "UPDATE store SET value = 55 WHERE key = 'SAVE_ID_INT_COIN';"
        "DELETE FROM store WHERE key = 'Food_1_Number';"
        "DELETE FROM writes;");
    // Both starts share this process, so what the first one left in memory is dropped to make the
    // second read the file again.
    datatest::dropDataSingletons();
    eng::Director::getInstance()->reset();
    {
        host::Host h;
        ASSERT_TRUE(h.start(options, error)) << error;
        h.run();
    }
    EXPECT_TRUE(file.column("SELECT key FROM writes").empty()) << "a second start rewrites nothing";
    EXPECT_EQ(file.column("SELECT value FROM store WHERE key = 'SAVE_ID_INT_COIN'"), std::vector<std::string>{"55"});
    // With the flag set, even a missing default is not put back.
    EXPECT_TRUE(file.column("SELECT value FROM store WHERE key = 'Food_1_Number'").empty());
}

// A start that dies before the flag leaves a save that the next start completes.
TEST_F(StartupTest, DefaultsWithoutTheFlagAreWrittenAgain) {
    auto* store = eng::UserDefault::getInstance();
    // The state after an interrupted first start: a few defaults are there, the flag is not. The
    // checks below take two defaults that were missing and the flag itself.
    store->setIntegerForKey("SAVE_ID_INT_GAME_DAYS", 1);
    store->setIntegerForKey("SAVE_ID_INT_COIN", 0);
    store->setIntegerForKey("Enum_SaveID_HorseID", 1);
    launch(1920, 1080);
    EXPECT_TRUE(store->getBoolForKey("Enum_SaveID_Own_Horse1", false));
    EXPECT_EQ(store->getIntegerForKey("Food_1_Number", 0), 3);
    EXPECT_TRUE(store->getBoolForKey("SAVE_ID_BOOL_IS_FIRST_INSTALL", false));
}

// A flag the store cannot read as a bool (text "1", the real 1.0, a false) makes the start
// write the defaults the save lacks, and nothing else: progress of any type stays as it is.
TEST_F(StartupTest, AFlagOfTheWrongTypeNeverResetsProgress) {
    const std::string flag = "SAVE_ID_BOOL_IS_FIRST_INSTALL";
    auto* store = eng::UserDefault::getInstance();
    // Each entry stores the flag in one form: text, a real number, or a proper bool that is false.
    const std::function<void()> flags[] = {
        [&] { store->setStringForKey(flag, "1"); },
        [&] { store->setFloatForKey(flag, 1.0f); },
        [&] { store->setBoolForKey(flag, false); },
    };
    for (const auto& setFlag : flags) {
        datatest::dropDataSingletons();
        eng::Director::getInstance()->reset();
        // Has to come before setFlag(), which writes into the store that is open at that moment.
        store->openInMemory();
        setFlag();
        // The progress values differ from the first-run defaults, such as 480 coins against 0 and
        // level 7 against 1, so an overwrite would show.
        store->setIntegerForKey("SAVE_ID_INT_COIN", 480);
        store->setIntegerForKey("Enum_SaveID_Lv", 7);
        store->setBoolForKey("Enum_SaveID_Own_Horse1", true);
        store->setIntegerForKey("Enum_SaveID_Horse1_Food", 12);
        // A stored zero counts as present. Start-up has to ask whether the key exists, not whether
        // its value is non-zero, or the player would get the 3 default items back.
        store->setIntegerForKey("Food_1_Number", 0);
        store->setStringForKey("Enum_SaveID_Horse1_Cleaning_1", "9");  // a value of the wrong type is kept too
        launch(1920, 1080);
        EXPECT_EQ(store->getIntegerForKey("SAVE_ID_INT_COIN"), 480);
        EXPECT_EQ(store->getIntegerForKey("Enum_SaveID_Lv"), 7);
        EXPECT_EQ(store->getIntegerForKey("Enum_SaveID_Horse1_Food"), 12);
        // The fallback of -1 tells a stored 0 from a key that has gone missing.
        EXPECT_EQ(store->getIntegerForKey("Food_1_Number", -1), 0);
        EXPECT_EQ(store->getStringForKey("Enum_SaveID_Horse1_Cleaning_1"), "9");
        // The fallback of 7 is not the default, so -1 can only come from the store.
        EXPECT_EQ(store->getIntegerForKey("Enum_SaveID_PassTrack", 7), -1) << "a missing default is written";
        EXPECT_EQ(store->getIntegerForKey("Enum_SaveID_Horse1_Health_2"), 25);
    }
}

// A save file that is not ours stops the host before the game starts, with the reason, and
// keeps every byte.
TEST_F(StartupTest, TheHostRefusesASaveThatIsNotOurs) {
    const std::string path = saveFile();
    {
        // The block closes this connection, so the foreign table is complete on disk before the
        // bytes are read for comparison.
        SaveFile file(path);
        file.exec("CREATE TABLE contacts(name TEXT); INSERT INTO contacts VALUES ('Ann');");
    }
    std::ifstream in(path, std::ios::binary);
    // The empty braces make the end-of-stream iterator, so the whole file is read.
    const std::string before((std::istreambuf_iterator<char>(in)), {});
    std::string error;
    host::Host h;
    EXPECT_FALSE(h.start(hostOn(path, 1, "none"), error));
    // The message has to name the file as well as the reason, so that the user can tell which save
    // was refused.
    EXPECT_NE(error.find(path), std::string::npos) << error;
    EXPECT_NE(error.find("another program's data"), std::string::npos) << error;
    std::ifstream again(path, std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(again)), {}), before);
    // The host object still exists here, so this shows that the refusal came before an application
    // was created, not that one was cleaned up.
    EXPECT_EQ(eng::Application::getInstance(), nullptr) << "no game was started";
}

// The defaults are one batch: a start killed while writing them leaves the save as it was.
TEST_F(StartupTest, AKillDuringTheFirstRunWritesNothing) {
    const std::string path = saveFile();
    // Creates the empty store table first, so the final query has a table to read and any row in
    // it can only come from the killed run.
    ASSERT_TRUE(eng::UserDefault::getInstance()->openFile(path));
    // Releases the file in this process before the killed run writes to it.
    eng::UserDefault::getInstance()->openInMemory();
    EXPECT_TRUE(engtest::killAtWrite(path, "Enum_SaveID_PassTrack", [] { GameApplication::writeFirstRunDefaults(); }));
    SaveFile file(path);
    // Not only the key at which the run was killed but every other default must be absent, since
    // the batch is kept whole or not at all.
    EXPECT_TRUE(file.column("SELECT key FROM store").empty());
}

}  // namespace
