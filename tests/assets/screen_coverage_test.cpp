// Every phone and tablet shape is covered: at each frame size the main screens (home, the care
// hub with each module, the race page and its map board, a race, each mini-game) are drawn
// edge to edge, with no pixel left in the clear colour, and the hub's awning reaches both
// edges. The screens are reached by tapping the widgets by name, so one walk fits every size.
//
// The coin board holds the largest coin count, ten digits, clear of its coin, at the desktop and
// tablet sizes.
//
// With STABLEMATE_SCREENS_DIR set, every screen is also saved there as <size>/<NN>-<name>.png
// (scripts/screens.sh does so for the gallery).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Host.h"
#include "engine/2d/Scene.h"
#include "engine/base/Director.h"
#include "engine/platform/GLView.h"
#include "engine/platform/Image.h"
#include "engine/render/Canvas.h"
#include "engine/render/ImageIO.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "host/host_test_files.h"

namespace {

struct FrameSize {
    int width, height;
};

std::string sizeName(const FrameSize& s) { return std::to_string(s.width) + "x" + std::to_string(s.height); }
void PrintTo(const FrameSize& s, std::ostream* os) { *os << sizeName(s); }

bool shown(eng::Node* n) {
    for (; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

// The last shown node of that name in drawing order: the one on top.
void topmost(eng::Node* n, const std::string& name, eng::Node*& found) {
    if (!n->isVisible()) return;
    if (n->getName() == name) found = n;
    for (eng::Node* c : n->getChildren()) topmost(c, name, found);
}

eng::Node* onScreen(const std::string& name) {
    eng::Node* found = nullptr;
    if (eng::Node* scene = eng::Director::getInstance()->getRunningScene()) topmost(scene, name, found);
    return found && shown(found) ? found : nullptr;
}

// A node and its children drawn alone on a clear frame.
eng::Canvas drawnAlone(eng::Node* node, const FrameSize& size) {
    const eng::GLView& view = *eng::Director::getInstance()->getOpenGLView();
    eng::Canvas canvas(size.width, size.height);
    canvas.clear(eng::Color4B(0, 0, 0, 0));
    eng::Renderer::getInstance()->drawNode(node, canvas, eng::Renderer::worldToFrame(view));
    return canvas;
}

// The box of frame pixels a node drawn alone covers.
struct Ink {
    int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
    bool empty() const { return maxX < 0; }
};

Ink inkOf(eng::Node* node, const FrameSize& size) {
    const eng::Canvas canvas = drawnAlone(node, size);
    Ink ink;
    for (int y = 0; y < size.height; ++y)
        for (int x = 0; x < size.width; ++x)
            if (canvas.getPixel(x, y).a > 8)
                ink.minX = std::min(ink.minX, x), ink.maxX = std::max(ink.maxX, x), ink.minY = std::min(ink.minY, y),
                ink.maxY = std::max(ink.maxY, y);
    return ink;
}

class Walk {
public:
    // `preset`: "key = value" lines written over the prepared saves.
    explicit Walk(const FrameSize& size, const std::string& preset = "") : _size(size) {
        host::HostOptions o;
        o.assetsDir = STABLEMATE_ASSETS_DIR;
        o.saveFile = _dir.path + "/save.db";
        o.frameWidth = size.width;
        o.frameHeight = size.height;
        o.seconds = 1e6;  // stepped by hand
        o.seed = 1;
        o.date = 1718000000;
        o.logLevel = "error";
        for (const char* save : {"tutorial-done", "rich", "race-ready"})
            o.presets.push_back(hosttest::hostFile(std::string("saves/") + save + ".save"));
        if (!preset.empty()) {
            o.presets.push_back(_dir.path + "/extra.save");
            hosttest::writeFile(o.presets.back(), preset);
        }
        std::string err;
        _started = _host.start(o, err);
        EXPECT_TRUE(_started) << err;
        if (const char* dir = std::getenv("STABLEMATE_SCREENS_DIR")) {
            _saveDir = std::string(dir) + "/" + sizeName(size);
            std::filesystem::create_directories(_saveDir);
        }
    }
    ~Walk() { eng::Director::getInstance()->reset(); }

    bool started() const { return _started; }

    void wait(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) _host.step();
    }

    // Taps the middle of the topmost shown widget of that name, then lets the screen settle.
    bool tap(const std::string& name, double settle = 2.0) {
        eng::Node* n = onScreen(name);
        EXPECT_NE(n, nullptr) << sizeName(_size) << ": no '" << name << "' on screen to tap";
        if (!n) return false;
        const eng::Size s = n->getContentSize();
        const eng::Vec2 p = n->convertToWorldSpace(eng::Vec2(s.width / 2, s.height / 2));
        host::ScriptCommand c;
        c.name = "tap";
        c.args = {std::to_string(p.x), std::to_string(p.y)};
        _host.execute(c);
        wait(settle);
        return true;
    }

    // The screen as the player sees it, drawn over two clear colours: wherever the two differ,
    // the clear colour shows through (bare or only partly covered).
    void check(const std::string& screen) {
        eng::Director* director = eng::Director::getInstance();
        const eng::AffineTransform toFrame = eng::Renderer::worldToFrame(*director->getOpenGLView());
        eng::Canvas over[2];
        const eng::Color4B clear[2] = {eng::Color4B(0, 0, 0, 255), eng::Color4B(255, 0, 255, 255)};
        for (int i = 0; i < 2; ++i) {
            over[i].resize(_size.width, _size.height);
            over[i].clear(clear[i]);
            eng::Renderer::getInstance()->drawNode(director->getRunningScene(), over[i], toFrame);
        }
        long bare = 0;
        int minX = _size.width, minY = _size.height, maxX = -1, maxY = -1;
        const uint8_t* a = over[0].pixels();
        const uint8_t* b = over[1].pixels();
        for (int y = 0; y < _size.height; ++y)
            for (int x = 0; x < _size.width; ++x, a += 4, b += 4) {
                if (a[0] == b[0] && a[1] == b[1] && a[2] == b[2]) continue;
                ++bare;
                minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
            }
        EXPECT_EQ(bare, 0) << sizeName(_size) << " " << screen << ": the clear colour shows in " << bare
                           << " pixels, within x " << minX << ".." << maxX << ", y " << minY << ".." << maxY;
        if (!_saveDir.empty()) {
            eng::Image image;
            over[0].toImage(&image);
            char file[64];
            std::snprintf(file, sizeof file, "/%02d-%s.png", ++_shots, screen.c_str());
            eng::writeImageFile(_saveDir + file, image, eng::imageFormatForFileName(file), true);
        }
    }

    // One layer drawn alone (the awning, a dimming mask): over its top `rows` it reaches both
    // edges with at least `alpha` (255: opaque), or, for a mask, every pixel of the frame.
    void checkLayer(const std::string& screen, const std::string& within, const std::string& layer, int rows, int alpha,
                    bool everyColumn) {
        eng::Node* node = nullptr;
        if (eng::Node* root = onScreen(within)) topmost(root, layer, node);
        ASSERT_NE(node, nullptr) << sizeName(_size) << " " << screen << ": no " << within << "/" << layer;
        const eng::Canvas canvas = drawnAlone(node, _size);
        long thin = 0;
        int firstX = -1, firstY = -1;
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < _size.width; x += everyColumn ? 1 : _size.width - 1)
                if (canvas.getPixel(x, y).a < alpha && !thin++) firstX = x, firstY = y;
        EXPECT_EQ(thin, 0) << sizeName(_size) << " " << screen << ": " << within << "/" << layer << " leaves " << thin
                           << " pixels uncovered, the first at (" << firstX << ", " << firstY << ")";
    }
    void checkAwning(const std::string& screen) {
        checkLayer(screen, "UI_NavMenu", "Img_Bg", _size.height / 8, 255, false);
    }
    void checkMask(const std::string& screen, const std::string& within, const std::string& mask) {
        checkLayer(screen, within, mask, _size.height, 1, true);
    }

private:
    FrameSize _size;
    hosttest::TempDir _dir;
    host::Host _host;
    bool _started = false;
    std::string _saveDir;
    int _shots = 0;
};

class ScreenCoverage : public ::testing::TestWithParam<FrameSize> {};

TEST_P(ScreenCoverage, EveryMainScreenIsDrawnEdgeToEdge) {
    Walk walk(GetParam());
    ASSERT_TRUE(walk.started());
    walk.wait(5.5);
    walk.check("login-reward");
    walk.checkMask("login-reward", "UI_Reward_Login", "Img_Bg");
    walk.tap("Btn_Get");
    walk.tap("Btn_Get");  // the reward notice's own button, or nothing when it closed itself
    walk.check("home");

    // The mini-games, each from its preview, then back to home.
    walk.tap("Img_MiniGame", 4);
    walk.check("minigame-list");
    for (const char* game : {"Item_1", "Item_2", "Item_3"}) {
        if (!walk.tap(game, 4)) continue;
        walk.check(std::string("minigame-preview-") + game);
        walk.tap("Button_Start", 4);
        walk.check(std::string("minigame-") + game);
        walk.tap("Button_Pause", 1);
        walk.check(std::string("minigame-pause-") + game);
        walk.checkMask(std::string("minigame-pause-") + game, "Panel_Pause", "Panel_Pause");
        walk.tap("Button_Quit", 4);
    }
    walk.tap("Button_Close", 3);

    // The care hub: each module under the awning, and the player's board over it.
    walk.tap("Panel_Start", 5);
    const char* modules[] = {"horse", "foods", "equip", "race", "cleaning", "health"};
    for (int n = 1; n <= 6; ++n) {
        walk.tap("Img_Nav_" + std::to_string(n), 2.5);
        walk.check(std::string("hub-") + modules[n - 1]);
        walk.checkAwning(std::string("hub-") + modules[n - 1]);
    }

    walk.tap("Panel_UserInfo");
    walk.check("user-info");
    walk.tap("Button_OK");

    // The race page's map board, a track and a race under way.
    walk.tap("Img_Nav_4", 2.5);
    walk.tap("Panel_Map");
    walk.check("map-board");
    walk.tap("Panel_Map_1");
    walk.check("select-track");
    walk.checkMask("select-track", "UI_Race_SelectMap", "Img_Bg");
    walk.tap("Btn_OK", 4);
    walk.check("race-guide");
    walk.tap("Img_StartGame", 6);
    walk.check("race");
    walk.tap("Img_Pause", 1);
    walk.check("race-pause");
    walk.checkMask("race-pause", "UI_Race_Pause", "UI_Race_Pause");
}

class CoinBoard : public ::testing::TestWithParam<FrameSize> {};

TEST_P(CoinBoard, TenDigitsStayOnTheBoardClearOfItsCoin) {
    Walk walk(GetParam(), "SAVE_ID_INT_COIN = 2147483647\n");
    ASSERT_TRUE(walk.started());
    walk.wait(5.5);
    walk.tap("Btn_Get");
    walk.tap("Btn_Get");
    walk.tap("Panel_Start", 5);
    walk.check("hub-coins");
    eng::Node* board = onScreen("Img_Coin_Board");
    ASSERT_NE(board, nullptr);
    auto* text = dynamic_cast<eng::ui::Text*>(onScreen("Text_Coin"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), "2147483647");
    const Ink digits = inkOf(text, GetParam());
    text->setVisible(false);
    const Ink plate = inkOf(board, GetParam());
    text->setVisible(true);
    ASSERT_FALSE(digits.empty());
    ASSERT_FALSE(plate.empty());
    // The coin fills the board's first 48 of its 210 points.
    const int coinEnd = plate.minX + (plate.maxX - plate.minX) * 48 / 210;
    EXPECT_GT(digits.minX, coinEnd) << sizeName(GetParam()) << ": the digits run over the coin";
    EXPECT_LT(digits.maxX, plate.maxX) << sizeName(GetParam()) << ": the digits run off the board";
    EXPECT_GT(digits.minY, plate.minY);
    EXPECT_LT(digits.maxY, plate.maxY);
}

INSTANTIATE_TEST_SUITE_P(FrameSizes, CoinBoard, ::testing::Values(FrameSize{1920, 1080}, FrameSize{1024, 768}),
                         [](const ::testing::TestParamInfo<FrameSize>& info) { return sizeName(info.param); });

INSTANTIATE_TEST_SUITE_P(FrameSizes, ScreenCoverage,
                         ::testing::Values(FrameSize{2520, 1080}, FrameSize{2400, 1080}, FrameSize{1280, 800},
                                           FrameSize{1024, 768}),
                         [](const ::testing::TestParamInfo<FrameSize>& info) { return sizeName(info.param); });

}  // namespace
