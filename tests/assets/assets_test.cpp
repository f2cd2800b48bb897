// The sample assets are complete: every file a layout or a configuration table names is in the
// tree and loads through the engine without a "not found" line, and a tour of every screen
// through the host finds every file the game asks for.
#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "Core/SoundList.h"
#include "Host.h"
#include "engine/2d/ParticleSystem.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/2d/Texture2D.h"
#include "engine/base/Log.h"
#include "engine/layout/LayoutReader.h"
#include "engine/platform/PropertyList.h"
#include "engine/spine/SkeletonAnimation.h"
#include "host/host_test_files.h"
#include "support/EngineTestSupport.h"

namespace {

namespace fs = std::filesystem;

const std::string kRes = std::string(STABLEMATE_ASSETS_DIR) + "/res";

// A file name and the file that names it.
struct Named {
    std::string file, source;
    bool operator<(const Named& o) const { return file < o.file || (file == o.file && source < o.source); }
};

struct Names {
    std::set<Named> files;
    std::vector<std::pair<std::string, std::string>> skeletons;  // json and atlas of one table row
};

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && std::equal(tail.rbegin(), tail.rend(), s.rbegin());
}

bool isFileName(const std::string& s) {
    for (const char* ext : {".png", ".jpg", ".plist", ".fnt", ".ttf", ".TTF", ".atlas", ".json", ".csb"})
        if (endsWith(s, ext)) return true;
    return false;
}

// Every string value that names a file, under `v`. Images of "plist" texture type are frame
// names, not files. A row naming both a skeleton file and an atlas is a skeleton to load.
void walk(const rapidjson::Value& v, const std::string& source, Names& out) {
    if (v.IsArray()) {
        for (const auto& e : v.GetArray()) walk(e, source, out);
    } else if (v.IsObject()) {
        const bool frames = v.HasMember("texType") && v["texType"].IsString() && v["texType"] == "plist";
        std::string json, atlas;
        for (const auto& m : v.GetObject()) {
            if (m.value.IsString()) {
                const std::string s = m.value.GetString();
                if (!isFileName(s) || frames) continue;
                out.files.insert({s, source});
                if (endsWith(s, ".atlas")) atlas = s;
                if (endsWith(s, ".json")) json = s;
            } else {
                walk(m.value, source, out);
            }
        }
        if (!json.empty() && !atlas.empty()) out.skeletons.emplace_back(json, atlas);
    }
}

std::vector<std::string> filesIn(const std::string& dir, const std::string& ext) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(kRes + "/" + dir))
        if (e.path().extension() == ext) out.push_back(dir + "/" + e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

// The screens' layouts (ui/*.csb, the mini-games' Minigames/*.json) and the configuration tables.
std::vector<std::string> layouts() {
    std::vector<std::string> out = filesIn("ui", ".csb");
    for (const std::string& f : filesIn("Minigames", ".json")) out.push_back(f);
    return out;
}

Names namedFiles() {
    Names names;
    std::vector<std::string> sources = layouts();
    for (const std::string& f : filesIn("config", ".json")) sources.push_back(f);
    for (const std::string& f : sources) {
        rapidjson::Document d;
        const std::string text = hosttest::readFile(kRes + "/" + f);
        d.Parse<rapidjson::kParseCommentsFlag | rapidjson::kParseTrailingCommasFlag>(text.c_str(), text.size());
        EXPECT_FALSE(d.HasParseError()) << f << " is not valid JSON";
        if (!d.HasParseError()) walk(d, f, names);
    }
    return names;
}

// The game's asset set-up: the repo's assets/ as the root, searched under res/ and
// res/Minigames/ as the start-up adds them.
class SampleAssets : public ::testing::Test {
protected:
    void SetUp() override {
        engtest::director()->reset();
        engtest::useWindow(960, 640);
        engtest::useAssets(STABLEMATE_ASSETS_DIR, {"res/Minigames", "res"});
        engtest::runNewScene();
    }
    void TearDown() override {
        engtest::director()->reset();
        eng::AutoreleasePool::getInstance()->clear();
        eng::TextureCache::getInstance()->removeAllTextures();
        eng::SpriteFrameCache::getInstance()->removeSpriteFrames();
        eng::FileUtils::getInstance()->reset();
    }
};

// The distinct "not found" lines, each once.
std::vector<std::string> notFoundLines(eng::ScopedLogCapture& log) {
    std::set<std::string> out;
    for (const auto& l : log.sink().lines())
        if (l.text.find("not found") != std::string::npos) out.insert(l.tag + ": " + l.text);
    return {out.begin(), out.end()};
}

std::string joined(const std::vector<std::string>& lines) {
    std::string s;
    for (const std::string& l : lines) s += "\n  " + l;
    return s;
}

}  // namespace

TEST_F(SampleAssets, EveryFileALayoutOrTableNamesIsThere) {
    const Names names = namedFiles();
    ASSERT_GT(names.files.size(), 100u) << "the walk found no file names: is the asset root right?";
    eng::FileUtils* files = eng::FileUtils::getInstance();
    std::vector<std::string> missing;
    for (const Named& n : names.files)
        if (!files->isFileExist(n.file)) missing.push_back(n.source + " names " + n.file);
    for (Sound* s : SoundList::getInstance()->getAllSounds())
        if (!s->soundFile().empty() && !files->isFileExist(s->soundFile()))
            missing.push_back("config/Sound.json names " + s->soundFile());
    EXPECT_TRUE(missing.empty()) << missing.size() << " missing:" << joined(missing);
}

// Loading follows the names one step further: layouts embed layouts and particle files,
// frame and particle plists name their textures, atlases their pages.
TEST_F(SampleAssets, EveryNamedFileLoadsWithoutANotFoundLine) {
    const Names names = namedFiles();
    eng::ScopedLogCapture log;
    for (const std::string& f : layouts()) EXPECT_NE(eng::LayoutReader::createNode(f), nullptr) << f;
    for (const Named& n : names.files) {
        if (endsWith(n.file, ".plist")) {
            eng::PlistValue root;
            if (!eng::PropertyList::readFile(n.file, &root)) continue;  // logged "not found"
            if (root.has("frames")) {
                EXPECT_TRUE(eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(n.file)) << n.file;
            } else {
                EXPECT_NE(eng::ParticleSystemQuad::create(n.file), nullptr) << n.file;
            }
        } else if (endsWith(n.file, ".png") || endsWith(n.file, ".jpg")) {
            eng::Texture2D* t = eng::TextureCache::getInstance()->addImage(n.file);
            EXPECT_TRUE(t && t->isValid()) << n.source << " names " << n.file << ": no readable image";
        }
    }
    for (const auto& [json, atlas] : names.skeletons)
        EXPECT_NE(eng::SkeletonAnimation::createWithJsonFile(json, atlas, 1.f), nullptr) << json;
    const std::vector<std::string> lines = notFoundLines(log);
    EXPECT_TRUE(lines.empty()) << lines.size() << " lines:" << joined(lines);
}

// The tour crosses every screen, the pop-ups, a race and each mini-game; whatever file the game
// looks for on the way must be there. It starts as tests/host/scripts/tour.script says.
TEST(SampleAssetsTour, TheTourLogsNoNotFoundLine) {
    const std::string dir = hosttest::tempDir();
    host::HostOptions o;
    o.assetsDir = STABLEMATE_ASSETS_DIR;
    o.saveFile = dir + "/save.db";
    o.scriptFile = hosttest::hostFile("scripts/tour.script");
    for (const char* save : {"tutorial-done", "rich", "race-ready"})
        o.presets.push_back(hosttest::hostFile(std::string("saves/") + save + ".save"));
    o.seconds = 300;
    o.seed = 1;
    o.date = 1718000000;
    o.logLevel = "info";
    eng::ScopedLogCapture log;
    host::Host h;
    std::string err;
    ASSERT_TRUE(h.start(o, err)) << err;
    h.run();
    const std::vector<std::string> lines = notFoundLines(log);
    EXPECT_TRUE(lines.empty()) << lines.size() << " lines:" << joined(lines);
    eng::Director::getInstance()->reset();
    fs::remove_all(dir);
}
