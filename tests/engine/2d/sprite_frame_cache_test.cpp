/*
 * Checks how property lists become named sprite frames. A test loads a plist from a file or from
 * text, then looks frames up by name and compares rectangles, sizes, offsets, textures and log
 * lines. The tests work on the shared cache instance, so exact counts such as zero hold only when
 * a test starts with an empty cache. Ownership runs from sprite to frame to texture, with the
 * autorelease pool as a further holder. That is why drain() has to come before the checks on what
 * counts as unused.
 */
#include <gtest/gtest.h>

#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrame.h"
#include "engine/2d/Texture2D.h"
#include "engine/base/Log.h"
#include "support/SpritesFixture.h"

using eng::Rect;
using eng::ScopedLogCapture;
using eng::Size;
using eng::SpriteFrame;
using eng::SpriteFrameCache;
using eng::Vec2;
using spritetest::SpritesTest;

class SpriteFrameCacheTest : public SpritesTest {
protected:
    SpriteFrameCache* cache() { return SpriteFrameCache::getInstance(); }
};

TEST_F(SpriteFrameCacheTest, Format2FramesWithRotationTrimAndTheImageBesideThePlist) {
    ScopedLogCapture log;
    ASSERT_TRUE(cache()->addSpriteFramesWithFile("atlas/icons.plist"));
    EXPECT_TRUE(cache()->isSpriteFramesWithFileLoaded("atlas/icons.plist"));

    // The raw pointer is borrowed from the cache. It is kept to compare identity further down, not
    // to own the frame.
    SpriteFrame* hero = cache()->getSpriteFrameByName("hero.png");
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->getRect(), Rect(0, 0, 4, 3));
    EXPECT_FALSE(hero->isRotated());
    EXPECT_EQ(hero->getOriginalSize(), Size(4, 3));
    // The sheet beside the plist (8 x 8), not the search path's icons_sheet.png (3 x 2).
    ASSERT_NE(hero->getTexture(), nullptr);
    EXPECT_EQ(hero->getTexture()->getPath(), fixture("atlas/icons_sheet.png"));
    EXPECT_EQ(hero->getTexture()->getPixelsWide(), 8);

    SpriteFrame* rotated = cache()->getSpriteFrameByName("rotated.png");
    ASSERT_NE(rotated, nullptr);
    EXPECT_TRUE(rotated->isRotated());
    // The rectangle keeps the upright size, 2 x 3, even though the frame lies turned in the sheet.
    EXPECT_EQ(rotated->getRect(), Rect(4, 0, 2, 3));
    // In the sheet the turned frame takes 3 x 2 pixels from the same origin, so it covers x 4 to 7
    // and y 0 to 2. Reading the texture with the upright size would pick the wrong pixels.
    EXPECT_EQ(rotated->getRegionInTexture(), Rect(4, 0, 3, 2));
    // The offset runs between the centres of the trimmed and untrimmed images. With 2 x 3 kept out
    // of 6 x 5, the left margin is (6 - 2) / 2 + 1 = 3 and the bottom margin is (5 - 3) / 2 - 1 =
    // 0.
    EXPECT_EQ(rotated->getOffset(), Vec2(1, -1));
    EXPECT_EQ(rotated->getOriginalSize(), Size(6, 5));
    // Pointer equality: both frames share one texture object rather than loading the sheet twice.
    EXPECT_EQ(rotated->getTexture(), hero->getTexture());

    // The frame with an unreadable rectangle is skipped and named in the log.
    EXPECT_EQ(cache()->getSpriteFrameByName("broken.png"), nullptr);
    // The load above still returned true, so one bad frame does not fail its file. The log names
    // both the frame and the plist so that the entry can be found.
    EXPECT_TRUE(log.contains("broken.png"));
    EXPECT_TRUE(log.contains("atlas/icons.plist"));

    // A sprite from a frame name takes the untrimmed size.
    EXPECT_EQ(eng::Sprite::createWithSpriteFrameName("rotated.png")->getContentSize(), Size(6, 5));
}

TEST_F(SpriteFrameCacheTest, Format3FramesAliasesAndTheDefaultImageName) {
    ASSERT_TRUE(cache()->addSpriteFramesWithFile("atlas/items_v3.plist"));
    SpriteFrame* coin = cache()->getSpriteFrameByName("coin.png");
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->getRect(), Rect(1, 1, 3, 2));
    EXPECT_TRUE(coin->isRotated());
    // One column of the 4 wide original is trimmed away, leaving 3. The centre of what remains
    // therefore moves by (4 - 3) / 2 = 0.5.
    EXPECT_EQ(coin->getOffset(), Vec2(0.5f, 0));
    EXPECT_EQ(coin->getOriginalSize(), Size(4, 2));
    // No texture name in the metadata: the plist's own name with ".png".
    EXPECT_EQ(coin->getTexture()->getPath(), fixture("atlas/items_v3.png"));
    EXPECT_EQ(coin->getTexture()->getPixelsWide(), 6);

    // An alias leads to the same frame object, not to a copy, hence the comparison of pointers.
    EXPECT_EQ(cache()->getSpriteFrameByName("coin_alias.png"), coin);
    EXPECT_EQ(cache()->getSpriteFrameByName("money.png"), coin);
    EXPECT_EQ(cache()->getSpriteFrameByName("gem.png")->getRect(), Rect(4, 0, 2, 2));
    EXPECT_FALSE(cache()->getSpriteFrameByName("gem.png")->isRotated());
}

// A missed lookup gives null rather than an empty frame, so callers have to test the result. The
// log line carries the name that was asked for.
TEST_F(SpriteFrameCacheTest, LookupMissIsNullAndLogged) {
    ScopedLogCapture log;
    EXPECT_EQ(cache()->getSpriteFrameByName("fish_ani_zengyi_01.png"), nullptr);
    EXPECT_TRUE(log.contains("fish_ani_zengyi_01.png"));
}

TEST_F(SpriteFrameCacheTest, UnreadableFilesAreLoggedAndNotRemembered) {
    struct Case {
        // Path handed to the cache, which the log must also mention.
        const char* plist;
        // Further text the log must hold, telling the kinds of failure apart.
        const char* inLog;
    } cases[] = {
        {"atlas/missing.plist", "atlas/missing.plist"},
        {"atlas/broken.plist", "offset"},  // the XML error says where
        {"atlas/unknown_format.plist", "format 7"},
        {"not_an_image.png", "not_an_image.png"},  // text, but no property list
    };
    for (const Case& c : cases) {
        // A fresh capture for each case, so a line logged by an earlier file cannot satisfy the
        // checks of a later one.
        ScopedLogCapture log;
        EXPECT_FALSE(cache()->addSpriteFramesWithFile(c.plist)) << c.plist;
        // A failed file must not be marked as loaded, since loading a marked file again does
        // nothing.
        EXPECT_FALSE(cache()->isSpriteFramesWithFileLoaded(c.plist)) << c.plist;
        EXPECT_TRUE(log.contains(c.plist)) << c.plist;
        EXPECT_TRUE(log.contains(c.inLog)) << c.plist;
    }
    // None of the four failures may leave frames behind, not even part of a file.
    EXPECT_EQ(cache()->getSpriteFrameCount(), 0u);
}

TEST_F(SpriteFrameCacheTest, RemovingAFileRemovesOnlyTheFramesItOwns) {
    ASSERT_TRUE(cache()->addSpriteFramesWithFile("atlas/icons.plist"));
    // Kept to tell the two frames named "hero.png" apart by identity, as the name alone would not
    // show whose frame is cached.
    SpriteFrame* hero = cache()->getSpriteFrameByName("hero.png");
    // items_v3 also has a "hero.png": the one loaded first stays.
    ASSERT_TRUE(cache()->addSpriteFramesWithFile("atlas/items_v3.plist"));
    EXPECT_EQ(cache()->getSpriteFrameByName("hero.png"), hero);

    // Removal goes by the file a frame came from, not by the names listed in the plist. Going by
    // names would also take the "hero.png" that belongs to icons.plist.
    cache()->removeSpriteFramesFromFile("atlas/items_v3.plist");
    EXPECT_FALSE(cache()->isSpriteFramesWithFileLoaded("atlas/items_v3.plist"));
    EXPECT_EQ(cache()->getSpriteFrameByName("coin.png"), nullptr);
    // An alias has to go with its frame, or the name would still lead to a removed frame.
    EXPECT_EQ(cache()->getSpriteFrameByName("money.png"), nullptr);
    EXPECT_EQ(cache()->getSpriteFrameByName("hero.png"), hero);

    cache()->removeSpriteFramesFromFile("atlas/icons.plist");
    EXPECT_EQ(cache()->getSpriteFrameCount(), 0u);
    // Once the frames are gone (and the frame's pool references with them), nothing holds
    // the two atlas images.
    drain();
    EXPECT_EQ(eng::TextureCache::getInstance()->removeUnusedTextures(), 2u);
}

TEST_F(SpriteFrameCacheTest, LoadingTwiceIsANoOpAndReloadRestoresRemovedFrames) {
    ASSERT_TRUE(cache()->addSpriteFramesWithFile("atlas/items_v3.plist"));
    const size_t count = cache()->getSpriteFrameCount();
    SpriteFrame* gem = cache()->getSpriteFrameByName("gem.png");
    // The shorter and the longer path resolve to one file, so the cache must compare resolved
    // paths and not the strings it is given.
    ASSERT_TRUE(cache()->addSpriteFramesWithFile("sprites/atlas/items_v3.plist"));  // same file
    EXPECT_EQ(cache()->getSpriteFrameCount(), count);
    // The same pointer shows that the frames were not rebuilt, which an equal count alone would
    // not prove.
    EXPECT_EQ(cache()->getSpriteFrameByName("gem.png"), gem);

    cache()->removeSpriteFrameByName("gem.png");
    EXPECT_EQ(cache()->getSpriteFrameByName("gem.png"), nullptr);
    // Taking out a single frame does not clear the file's loaded mark. Being loaded therefore does
    // not promise that all of a file's frames are still there.
    EXPECT_TRUE(cache()->isSpriteFramesWithFileLoaded("atlas/items_v3.plist"));

    // A sprite keeps its frame after the cache lets go of it.
    eng::Sprite* s = eng::Sprite::createWithSpriteFrameName("coin.png");
    s->retain();
    // This clears the loaded mark, so the load below reads the file again and brings back gem.png,
    // which was removed by name above.
    cache()->removeSpriteFramesFromFile("atlas/items_v3.plist");
    EXPECT_EQ(s->getSpriteFrame()->getRect(), Rect(1, 1, 3, 2));
    ASSERT_TRUE(cache()->addSpriteFramesWithFile("atlas/items_v3.plist"));
    EXPECT_NE(cache()->getSpriteFrameByName("gem.png"), nullptr);
    s->release();
}

TEST_F(SpriteFrameCacheTest, ExplicitTextureAndHandAddedFrames) {
    // The second argument takes the place of the sheet that the plist would otherwise lead to. The
    // 4 x 3 rectangle of hero.png fits inside this 7 x 5 image.
    ASSERT_TRUE(cache()->addSpriteFramesWithFile("atlas/icons.plist", "colour_7x5.jpg"));
    EXPECT_EQ(cache()->getSpriteFrameByName("hero.png")->getTexture()->getPath(), fixture("colour_7x5.jpg"));

    SpriteFrame* mine = SpriteFrame::create("gray_4x3.jpg", Rect(0, 0, 4, 3));
    // Adding by hand differs from loading a file, where the frame already cached under a name
    // stays.
    cache()->addSpriteFrame(mine, "hero.png");  // by hand: replaces
    EXPECT_EQ(cache()->getSpriteFrameByName("hero.png"), mine);
    cache()->removeSpriteFramesFromFile("atlas/icons.plist");  // no longer the file's
    EXPECT_EQ(cache()->getSpriteFrameByName("hero.png"), mine);

    // Until the pool is drained, its reference to the new frame counts as a use and the frame
    // would be kept. Afterwards the cache is the sole holder, so the next call removes exactly
    // one, and the pointer must not be read again.
    drain();
    EXPECT_EQ(cache()->removeUnusedSpriteFrames(), 1u);
    EXPECT_EQ(cache()->getSpriteFrameCount(), 0u);
}

// Three names reach the coin frame: coin.png, coin_alias.png and money.png. Those names must not
// pass for outside users, or a frame with aliases could not be cleaned up.
TEST_F(SpriteFrameCacheTest, RemoveUnusedCountsAliasesAsTheCachesOwn) {
    ASSERT_TRUE(cache()->addSpriteFramesWithFile("atlas/items_v3.plist"));
    eng::Sprite* s = eng::Sprite::createWithSpriteFrameName("gem.png");
    // Needed before drain(): without this reference the sprite would go with the pool, and gem.png
    // would lose the one user that keeps it cached.
    s->retain();
    drain();
    cache()->removeUnusedSpriteFrames();
    // coin.png and its two aliases were held by nothing else.
    EXPECT_EQ(cache()->getSpriteFrameByName("money.png"), nullptr);
    EXPECT_EQ(cache()->getSpriteFrameByName("coin.png"), nullptr);
    EXPECT_NE(cache()->getSpriteFrameByName("gem.png"), nullptr);
    s->release();
}

TEST_F(SpriteFrameCacheTest, PropertyListTextFromMemory) {
    // The two frames use different layouts: a.png gives its rectangle as one string, b.png as four
    // separate integers. The blanks inside "{ 3 , 1 }" must not stop the size from being read.
    const std::string text = R"(<?xml version="1.0"?><plist><dict>
        <key>frames</key><dict>
          <key>a.png</key><dict><key>frame</key><string>{{1,2},{3,1}}</string>
             <key>offset</key><string>{0,0}</string><key>rotated</key><false/>
             <key>sourceSize</key><string>{ 3 , 1 }</string></dict>
          <key>b.png</key><dict><key>x</key><integer>0</integer><key>y</key><integer>0</integer>
             <key>width</key><integer>2</integer><key>height</key><integer>2</integer></dict>
        </dict></dict></plist>)";
    // The last argument is the name the frames are registered under. It stands in for a file path
    // in later queries and need not exist on disk.
    ASSERT_TRUE(cache()->addSpriteFramesWithFileContent(text, "atlas/icons_sheet.png", "inline-atlas"));
    EXPECT_EQ(cache()->getSpriteFrameByName("a.png")->getRect(), Rect(1, 2, 3, 1));
    EXPECT_EQ(cache()->getSpriteFrameByName("a.png")->getOriginalSize(), Size(3, 1));
    // Without a format in the metadata, each frame's keys tell its layout.
    EXPECT_EQ(cache()->getSpriteFrameByName("b.png")->getRect(), Rect(0, 0, 2, 2));
    EXPECT_TRUE(cache()->isSpriteFramesWithFileLoaded("inline-atlas"));
    // The comparison is sensitive to order. Here document order and alphabetical order agree, so
    // the check does not tell which of them is used.
    EXPECT_EQ(cache()->getSpriteFrameNamesOfFile("inline-atlas"), (std::vector<std::string>{"a.png", "b.png"}));
}

// Every optional key that is present but unreadable keeps its default and is logged with the
// file, the frame and the key; the frame still loads.
TEST_F(SpriteFrameCacheTest, UnreadableOptionalKeysAreLoggedWithTheFrameAndKey) {
    // The bad values differ in kind: a word where a number belongs, too few or too many parts, a
    // nan, a dict in place of a flag, and 1e39, which is above the largest float of about 3.4e38.
    const std::string text = R"(<plist><dict><key>frames</key><dict>
          <key>v2.png</key><dict><key>frame</key><string>{{1,2},{3,1}}</string>
             <key>offset</key><string>{0,x}</string><key>rotated</key><string>maybe</string>
             <key>sourceSize</key><string>{3}</string></dict>
          <key>v3.png</key><dict><key>textureRect</key><string>{{0,0},{2,2}}</string>
             <key>spriteSize</key><string>{2,2,2}</string><key>spriteOffset</key><string>{nan,0}</string>
             <key>spriteSourceSize</key><string>{1e39,2}</string><key>textureRotated</key><dict/></dict>
          <key>v0.png</key><dict><key>x</key><integer>0</integer><key>y</key><integer>0</integer>
             <key>width</key><integer>2</integer><key>height</key><integer>2</integer>
             <key>offsetX</key><string>left</string><key>originalHeight</key><real>1e39</real></dict>
        </dict></dict></plist>)";
    ScopedLogCapture log;
    ASSERT_TRUE(cache()->addSpriteFramesWithFileContent(text, "atlas/icons_sheet.png", "keys-atlas"));
    SpriteFrame* v2 = cache()->getSpriteFrameByName("v2.png");
    ASSERT_NE(v2, nullptr);
    EXPECT_EQ(v2->getOffset(), Vec2(0, 0));
    EXPECT_FALSE(v2->isRotated());
    // The unreadable source size falls back to the frame's own 3 x 1, as if nothing had been
    // trimmed.
    EXPECT_EQ(v2->getOriginalSize(), Size(3, 1));
    SpriteFrame* v3 = cache()->getSpriteFrameByName("v3.png");
    ASSERT_NE(v3, nullptr);
    EXPECT_EQ(v3->getRect(), Rect(0, 0, 2, 2));
    EXPECT_EQ(v3->getOriginalSize(), Size(2, 2));
    SpriteFrame* v0 = cache()->getSpriteFrameByName("v0.png");
    ASSERT_NE(v0, nullptr);
    // The original height falls back to the frame's height of 2, and the absent original width
    // does the same.
    EXPECT_EQ(v0->getOriginalSize(), Size(2, 2));
    const std::pair<const char*, const char*> bad[] = {
        {"v2.png", "offset"},         {"v2.png", "rotated"},      {"v2.png", "sourceSize"},
        {"v3.png", "spriteSize"},     {"v3.png", "spriteOffset"}, {"v3.png", "spriteSourceSize"},
        {"v3.png", "textureRotated"}, {"v0.png", "offsetX"},      {"v0.png", "originalHeight"},
    };
    for (const auto& [frame, key] : bad) {
        EXPECT_TRUE(log.contains(std::string("keys-atlas: frame '") + frame + "': \"" + key + "\"")) << key;
    }
    // Nine bad keys and nine warnings: none is reported twice and no readable key is complained
    // about.
    EXPECT_EQ(log.sink().count(eng::LogLevel::Warn), std::size(bad));
}

// Frames that do not fit their texture (8 x 8 here), or hold negative values or values beyond
// the int range, are skipped as an atlas reader skips its regions: one warning each, with the
// file, the frame and the key. A format that is no number is warned about and each frame's
// keys tell its own. The good frame beside them loads.
TEST_F(SpriteFrameCacheTest, FramesOffTheirTextureOrOutOfRangeAreWarnedOnceAndSkipped) {
    // Opening shared by the cases below. It leaves the string element open, so a case supplies the
    // value and the closing tag.
    const std::string v2 = "<key>frame</key><string>";
    // The limit is the far edge: x 6 plus width 4 gives 10, beyond 8. A rotated 4 x 2 frame is 4
    // high in the sheet, so from y 6 it reaches 10 and is refused, while the same frame unrotated
    // ends at 8 and fits.
    struct Case {
        std::string frame;  // the dict of frame "bad.png"
        bool loads;
        // Start of the reason given in the warning, or null when the frame loads and nothing is to
        // be logged.
        const char* logged;
    } cases[] = {
        {v2 + "{{6,0},{4,4}}</string>", false, "'frame' (6, 0, 4 x 4) lies outside its 8 x 8 texture"},
        {v2 + "{{0,6},{4,2}}</string><key>rotated</key><true/>", false, "'frame' (0, 6, 4 x 2) rotated lies outside"},
        {v2 + "{{0,6},{4,2}}</string><key>rotated</key><false/>", true, nullptr},
        {v2 + "{{-1,0},{2,2}}</string>", false, "'frame' (-1, 0, 2 x 2) is negative"},
        {v2 + "{{0,0},{-2,2}}</string>", false, "'frame' (0, 0, -2 x 2) is negative"},
        {v2 + "{{0,0},{3e9,2}}</string>", false, "'frame' holds a value beyond the int range"},
        {v2 + "{{0,0},{2,2}}</string><key>offset</key><string>{-3e9,0}</string>", false,
         "'offset' holds a value beyond the int range"},
        {v2 + "{{0,0},{2,2}}</string><key>sourceSize</key><string>{-3,2}</string>", false, "'sourceSize' is negative"},
        {v2 + "{{0x1,0},{2,2}}</string>", false, "no readable 'frame'"},
        {"<key>textureRect</key><string>{{7,7},{2,2}}</string>", false, "'textureRect' (7, 7, 2 x 2) lies outside"},
        {"<key>x</key><integer>7</integer><key>y</key><integer>0</integer><key>width</key><integer>4</integer>"
         "<key>height</key><integer>1</integer>",
         false, "'x, y, width, height' (7, 0, 4 x 1) lies outside"},
        {"<key>x</key><string>0x1</string><key>y</key><integer>0</integer><key>width</key><integer>1</integer>"
         "<key>height</key><integer>1</integer>",
         false, "no x/y/width/height"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        const std::string file = "odd" + std::to_string(++n) + ".plist";
        // The good frame covers the full 8 x 8 sheet, which also shows that touching the far edges
        // is allowed.
        const std::string text = "<plist><dict><key>frames</key><dict><key>good.png</key><dict>" + v2 +
                                 "{{0,0},{8,8}}</string></dict><key>bad.png</key><dict>" + c.frame +
                                 "</dict></dict></dict></plist>";
        ScopedLogCapture log;
        ASSERT_TRUE(cache()->addSpriteFramesWithFileContent(text, "atlas/icons_sheet.png", file));
        EXPECT_NE(cache()->getSpriteFrameByName("good.png"), nullptr);
        // Asked with hasSpriteFrame because a missed getSpriteFrameByName writes its own log line,
        // which could upset the warning count below.
        EXPECT_EQ(cache()->hasSpriteFrame("bad.png"), c.loads);
        EXPECT_EQ(log.sink().count(eng::LogLevel::Warn), c.loads ? 0u : 1u);
        if (c.logged) {
            EXPECT_TRUE(log.contains("'" + file + "': frame 'bad.png' skipped (" + c.logged)) << c.logged;
        }
        // Without this, good.png from one case would stay cached, and its check in the next case
        // would pass even if nothing had loaded.
        cache()->removeSpriteFrames();
    }

    ScopedLogCapture log;
    // A format that is a number but unknown, such as 7 in an earlier test, refuses the whole file.
    // Text that is no number costs one warning, and the layout is taken from the frame's keys.
    ASSERT_TRUE(cache()->addSpriteFramesWithFileContent(
        "<plist><dict><key>metadata</key><dict><key>format</key><string>0x2</string></dict><key>frames</key><dict>"
        "<key>a.png</key><dict>" +
            v2 + "{{1,1},{2,2}}</string></dict></dict></dict></plist>",
        "atlas/icons_sheet.png", "hexformat.plist"));
    EXPECT_EQ(cache()->getSpriteFrameByName("a.png")->getRect(), Rect(1, 1, 2, 2));
    EXPECT_EQ(log.sink().count(eng::LogLevel::Warn), 1u);
    EXPECT_TRUE(log.contains("hexformat.plist: metadata: \"format\" (\"0x2\") is not a number"));
}
