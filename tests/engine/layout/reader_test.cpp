/*
 * Builds node trees and timelines from the test layouts and compares them, and the log written on
 * the way, with what each file should give. A capture has to exist before the load whose messages
 * it checks. The tests cover default values, the full set of properties, embedded files, broken
 * input, the cache of parsed files and touches on a loaded tree. The last one takes its input from
 * the documentation instead of the layout assets.
 */
#include <fstream>
#include <regex>
#include <sstream>

#include "engine/2d/ParticleSystem.h"
#include "engine/2d/Sprite.h"
#include "engine/base/Log.h"
#include "engine/layout/Timeline.h"
#include "engine/ui/ui_fixture.h"

using namespace uitest;
using namespace eng;
using namespace eng::ui;

namespace {

// Adds a typed lookup and a count of layout warnings to UITest, whose scene, dispatcher and list
// of events the touch test uses.
class LayoutReaderTest : public UITest {
protected:
    template <class T>
    static T* find(Node* root, const std::string& name) {
        // The ASSERT macros work only in functions returning void, so the checks here are EXPECTs
        // and null can come back after a failure has been reported. A missing name reports both
        // checks, a node of the wrong kind only the second.
        Node* n = findNodeByName(root, name);
        EXPECT_NE(n, nullptr) << name;
        auto* t = dynamic_cast<T*>(n);
        EXPECT_NE(t, nullptr) << name << " is of another kind";
        return t;
    }
    static size_t layoutWarnings(const ScopedLogCapture& log) {
        size_t n = 0;
        // The cast is there only to reach the sink through a const reference; the lines are read,
        // not changed.
        for (const auto& line : const_cast<ScopedLogCapture&>(log).sink().lines()) {
            // Filtering by tag keeps messages from other parts of the engine out of the count.
            // Errors count as well, being at or above Warn.
            if (line.tag == "layout" && line.level >= LogLevel::Warn) ++n;
        }
        return n;
    }
};

TEST_F(LayoutReaderTest, DefaultsMakeTheSmallestLayoutAFullScreenPanel) {
    ScopedLogCapture log;
    Widget* root = LayoutReader::createWidget("minimal.csb");
    // This must be a fatal check, because the lines below use the pointer.
    ASSERT_NE(root, nullptr);
    auto* panel = dynamic_cast<Layout*>(root);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getContentSize(), Size(960, 640));
    // With anchor and position both at the origin and a scale of 1, the panel covers the area from
    // (0, 0) to (960, 640).
    EXPECT_EQ(panel->getAnchorPoint(), Vec2(0, 0));
    EXPECT_EQ(panel->getPosition(), Vec2(0, 0));
    EXPECT_EQ(panel->getName(), "");
    EXPECT_EQ(panel->getTag(), Node::INVALID_TAG);
    EXPECT_FLOAT_EQ(panel->getScaleX(), 1);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->getOpacity(), 255);
    // Touch is off here, while the layout of the next test has a root panel with touch on, so the
    // flag is something a file can turn on.
    EXPECT_FALSE(panel->isTouchEnabled());
    EXPECT_TRUE(panel->isCascadeOpacityEnabled());
    EXPECT_EQ(panel->getBackGroundColorType(), Layout::BackGroundColorType::NONE);
    EXPECT_FALSE(panel->isClippingEnabled());
    EXPECT_EQ(log.errors(), 0u);
}

TEST_F(LayoutReaderTest, EveryPropertyIsRead) {
    // Loaded first because Img_Frame takes its picture from this atlas; without it the load would
    // log warnings. It also comes before the capture, so its own messages are not collected.
    ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("atlas.plist"));
    ScopedLogCapture log;
    Node* root = LayoutReader::createNode("all_props.json");
    ASSERT_NE(root, nullptr);
    // A misspelt key draws a warning, as the test of bad values shows, so zero means the reader
    // knew every key in this file and accepted its value.
    EXPECT_EQ(layoutWarnings(log), 0u);

    auto* panel = dynamic_cast<Layout*>(root);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getName(), "Root");
    EXPECT_EQ(panel->getBackGroundColorType(), Layout::BackGroundColorType::SOLID);
    EXPECT_EQ(panel->getBackGroundColor(), Color3B(10, 20, 30));
    EXPECT_EQ(panel->getBackGroundColorOpacity(), 128);
    EXPECT_EQ(panel->getBackGroundImageFile(), "imgs/bar_200x20.png");
    EXPECT_TRUE(panel->isClippingEnabled());
    EXPECT_TRUE(panel->isTouchEnabled());

    Node* group = findNodeByName(root, "Group");
    ASSERT_NE(group, nullptr);
    // typeid asks for exactly Node. A dynamic_cast would also accept a panel or any other
    // subclass.
    EXPECT_EQ(typeid(*group), typeid(Node));
    EXPECT_EQ(group->getTag(), 7);
    EXPECT_EQ(group->getLocalZOrder(), 3);
    EXPECT_EQ(group->getPosition(), Vec2(10, 20));
    EXPECT_EQ(group->getAnchorPoint(), Vec2(0.25f, 0.75f));
    EXPECT_EQ(group->getContentSize(), Size(50, 60));
    // The two scales differ, as do the two skews below, so a reader that mixed up the axes would
    // be caught.
    EXPECT_FLOAT_EQ(group->getScaleX(), 2);
    EXPECT_FLOAT_EQ(group->getScaleY(), 3);
    EXPECT_FLOAT_EQ(group->getRotation(), 45);
    EXPECT_FLOAT_EQ(group->getSkewX(), 5);
    EXPECT_FLOAT_EQ(group->getSkewY(), 6);
    EXPECT_FALSE(group->isVisible());
    EXPECT_EQ(group->getOpacity(), 100);
    EXPECT_EQ(group->getColor(), Color3B(0x11, 0x22, 0x33));
    EXPECT_TRUE(group->isCascadeOpacityEnabled());
    EXPECT_TRUE(group->isCascadeColorEnabled());

    auto* icon = find<ImageView>(root, "Img_Icon");
    EXPECT_EQ(icon->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(icon->getContentSize(), Size(40, 30));
    EXPECT_FLOAT_EQ(icon->getScaleX(), 1.5f);
    EXPECT_FLOAT_EQ(icon->getScaleY(), 1.5f);
    EXPECT_TRUE(icon->isTouchEnabled());
    EXPECT_FALSE(icon->isSwallowTouches());
    EXPECT_FALSE(icon->isPropagateTouchEvents());
    // Enabled and bright are separate flags: the icon is disabled here but still has its normal
    // look.
    EXPECT_FALSE(icon->isEnabled());
    EXPECT_TRUE(icon->isBright());
    EXPECT_FALSE(icon->isCascadeOpacityEnabled());
    EXPECT_FALSE(icon->isCascadeColorEnabled());

    auto* sized = find<ImageView>(root, "Img_Sized");
    // While a widget adapts to its content its picture decides the size, so this must be off for
    // the 80 by 90 to hold.
    EXPECT_FALSE(sized->isIgnoreContentAdaptWithSize());
    EXPECT_EQ(sized->getContentSize(), Size(80, 90));
    EXPECT_TRUE(sized->isScale9Enabled());
    EXPECT_EQ(sized->getCapInsets(), Rect(1, 2, 3, 4));
    auto* frame = find<ImageView>(root, "Img_Frame");
    // PLIST marks a picture taken from a loaded sprite frame rather than from an image file of its
    // own.
    EXPECT_EQ(frame->getRenderResType(), TextureResType::PLIST);
    EXPECT_EQ(frame->getContentSize(), Size(24, 16));

    auto* btn = find<Button>(root, "Btn_OK");
    EXPECT_EQ(btn->getContentSize(), Size(120, 50));
    EXPECT_EQ(btn->getPressedImage().getFile(), "imgs/button_pressed_120x50.png");
    EXPECT_EQ(btn->getDisabledImage().getFile(), "imgs/button_pressed_120x50.png");
    EXPECT_EQ(btn->getTitleText(), "OK");
    EXPECT_EQ(btn->getTitleFontName(), "fonts/ARLRDBD.TTF");
    EXPECT_FLOAT_EQ(btn->getTitleFontSize(), 24);
    EXPECT_EQ(btn->getTitleColor(), Color3B(1, 2, 3));
    EXPECT_TRUE(btn->isPressedActionEnabled());
    EXPECT_FLOAT_EQ(btn->getZoomScale(), 0.2f);
    EXPECT_TRUE(btn->isScale9Enabled());
    EXPECT_EQ(btn->getCapInsets(), Rect(5, 6, 7, 8));
    EXPECT_FALSE(btn->isTouchEnabled());

    auto* title = find<Text>(root, "Text_Title");
    EXPECT_EQ(title->getString(), "Hello");
    EXPECT_EQ(title->getFontName(), "fonts/ARLRDBD.TTF");
    EXPECT_FLOAT_EQ(title->getFontSize(), 30);
    EXPECT_EQ(title->getTextColor(), Color4B(9, 8, 7, 6));
    EXPECT_TRUE(title->isOutlineEnabled());
    EXPECT_EQ(title->getOutlineColor(), Color4B(1, 2, 3, 4));
    EXPECT_EQ(title->getOutlineSize(), 2);
    EXPECT_EQ(title->getTextHorizontalAlignment(), TextHAlignment::CENTER);
    EXPECT_EQ(title->getTextVerticalAlignment(), TextVAlignment::BOTTOM);
    auto* plain = find<Text>(root, "Text_Plain");
    // 20 is also the size the test of bad values falls back to, so a text with no usable font size
    // ends up the same either way.
    EXPECT_FLOAT_EQ(plain->getFontSize(), 20);
    EXPECT_FALSE(plain->isOutlineEnabled());

    auto* coin = find<TextBMFont>(root, "Text_Coin");
    EXPECT_EQ(coin->getFntFile(), "digits.fnt");
    EXPECT_EQ(coin->getContentSize(), Size(62, 36));
    auto* atlas = find<TextAtlas>(root, "Label_Coin");
    EXPECT_EQ(atlas->getString(), "123");
    // The start character fixes which cell of the strip a character uses: '1' is code 49 and '.'
    // is 46, so "1" is drawn from cell 3.
    EXPECT_EQ(atlas->getStartChar(), '.');
    // Cells are equally wide, so three characters over 42 points make 14 each.
    EXPECT_EQ(atlas->getContentSize(), Size(42, 20));

    auto* bar = find<LoadingBar>(root, "LoadingBar_LV");
    EXPECT_FLOAT_EQ(bar->getPercent(), 40);
    EXPECT_EQ(bar->getDirection(), LoadingBar::Direction::RIGHT);
    EXPECT_EQ(bar->getContentSize(), Size(200, 20));
    EXPECT_TRUE(bar->isScale9Enabled());

    auto* scroll = find<ScrollView>(root, "Scroll");
    EXPECT_EQ(scroll->getDirection(), ScrollView::Direction::HORIZONTAL);
    EXPECT_EQ(scroll->getInnerContainerSize(), Size(300, 100));
    EXPECT_TRUE(scroll->isBounceEnabled());
    EXPECT_FALSE(scroll->isScrollBarEnabled());
    EXPECT_FALSE(scroll->isInertiaScrollEnabled());
    EXPECT_FALSE(scroll->isClippingEnabled());
    EXPECT_TRUE(scroll->isTouchEnabled());
    // The child is found by asking the scroll view itself, without going through its inner
    // container.
    EXPECT_NE(scroll->getChildByName("InScroll"), nullptr);

    auto* list = find<ListView>(root, "ListView_1");
    EXPECT_EQ(list->getDirection(), ScrollView::Direction::HORIZONTAL);
    EXPECT_FLOAT_EQ(list->getItemsMargin(), 5);
    EXPECT_EQ(list->getGravity(), ListView::Gravity::TOP);
    EXPECT_TRUE(list->isClippingEnabled());
    ASSERT_EQ(list->getItems().size(), 2u);
    EXPECT_EQ(list->getItem(1)->getName(), "Row_B");
    // The list places its rows itself, so these values come from direction, margin and gravity and
    // not from a position of the row.
    EXPECT_FLOAT_EQ(list->getItem(1)->getPositionX(), 65);
    EXPECT_FLOAT_EQ(list->getItem(1)->getPositionY(), 60);

    auto* sprite = find<Sprite>(root, "Spr");
    EXPECT_EQ(sprite->getContentSize(), Size(40, 30));
    EXPECT_EQ(sprite->getPosition(), Vec2(5, 5));

    auto* particle = find<ParticleSystem>(root, "Particle_1");
    EXPECT_EQ(particle->getPositionType(), ParticleSystem::PositionType::FREE);
    EXPECT_TRUE(particle->isAutoRemoveOnFinish());
    EXPECT_EQ(particle->getPosition(), Vec2(7, 8));
}

TEST_F(LayoutReaderTest, EmbeddedFilesKeepTheirOwnValuesUnlessOverridden) {
    ScopedLogCapture log;
    Node* root = LayoutReader::createNode("all_props.json");
    ASSERT_NE(root, nullptr);
    auto* embedded = find<Layout>(root, "FileNode_1");
    // Position, tag and name are taken from the embedding node, while a value it does not give,
    // here the anchor, stays as the embedded file has it.
    EXPECT_EQ(embedded->getPosition(), Vec2(300, 200));       // given by the embedding node
    EXPECT_EQ(embedded->getAnchorPoint(), Vec2(0.5f, 0.5f));  // the embedded root's own
    EXPECT_EQ(embedded->getTag(), 11);
    EXPECT_NE(Helper::seekWidgetByName(embedded, "Img_Inner"), nullptr);
    EXPECT_EQ(findNodeByName(root, "InnerRoot"), nullptr);  // renamed by the embedding node

    // A file embedding itself stops, logged, without crashing.
    Node* self = LayoutReader::createNode("self_embed.csb");
    // Running into the depth limit does not discard the result; the outer levels are still
    // returned.
    ASSERT_NE(self, nullptr);
    EXPECT_TRUE(log.contains("deeper than 16"));
    EXPECT_TRUE(log.contains("self_embed.csb"));
}

TEST_F(LayoutReaderTest, MissingAndBrokenFilesGiveNullWithOneClearLine) {
    // One file that must fail, with the pieces of text that all have to appear in its log.
    struct Case {
        const char* path;
        std::vector<std::string> needles;
    };
    const Case cases[] = {
        {"ui/UI_Nowhere.csb", {"cannot find", "ui/UI_Nowhere.csb"}},
        {"broken.csb", {"broken.csb", "offset 31", "Missing a comma"}},
        {"no_root.json", {"no_root.json", "\"root\""}},
    };
    for (const Case& c : cases) {
        // Names the file in failure messages, since the same checks run for every case.
        SCOPED_TRACE(c.path);
        {
            // Each block has a capture of its own, so the warnings of the first load are not
            // counted in the second.
            ScopedLogCapture log;
            EXPECT_EQ(LayoutReader::createNode(c.path), nullptr);
            EXPECT_EQ(log.sink().count(LogLevel::Warn), 1u);
            for (const std::string& n : c.needles) EXPECT_TRUE(log.contains(n)) << n;
        }
        {
            ScopedLogCapture log;
            EXPECT_EQ(LayoutReader::createWidget(c.path), nullptr);
            EXPECT_EQ(LayoutReader::createTimeline(c.path), nullptr);
            // Two calls, one warning each: a file that fails is reported again on every call, not
            // just on the first.
            EXPECT_EQ(log.sink().count(LogLevel::Warn), 2u);
        }
    }
    ScopedLogCapture log;
    EXPECT_NE(LayoutReader::createNode("plain_root.json"), nullptr);
    // createNode accepts this root but createWidget needs a Widget, so the same file gives a node
    // from one and null from the other.
    EXPECT_EQ(LayoutReader::createWidget("plain_root.json"), nullptr);
    EXPECT_TRUE(log.contains("not a widget"));
    // This is valid JSON, but an array at the top cannot hold a root. The second argument is the
    // name used in messages, as there is no path.
    EXPECT_EQ(LayoutReader::createNodeFromString("[1, 2]", "inline"), nullptr);
    EXPECT_TRUE(log.contains("'inline'"));
}

TEST_F(LayoutReaderTest, BadValuesFallBackToDefaultsAndNameFileNodeAndKey) {
    ScopedLogCapture log;
    Node* root = LayoutReader::createNode("bad_values.json");
    ASSERT_NE(root, nullptr);
    auto* img = find<ImageView>(root, "Img_Bad");
    EXPECT_EQ(img->getPosition(), Vec2(0, 0));
    EXPECT_EQ(img->getOpacity(), 255);
    EXPECT_FLOAT_EQ(img->getScaleX(), 1);
    EXPECT_TRUE(img->isVisible());
    EXPECT_EQ(img->getColor(), Color3B::WHITE);
    EXPECT_TRUE(img->getRenderFile().empty());
    // Six keys with a bad value and one misspelt key; each has to be reported.
    for (const char* key :
         {"\"position\"", "\"opacity\"", "\"scale\"", "\"visible\"", "\"color\"", "\"image\"", "\"posiiton\""}) {
        bool named = false;
        for (const auto& line : log.sink().lines()) {
            // File, node and key must all be in the same line. Finding them spread over several
            // lines would not tell a layout author where to look.
            named = named || (line.text.find(key) != std::string::npos &&
                              line.text.find("'bad_values.json'") != std::string::npos &&
                              line.text.find("'Img_Bad'") != std::string::npos);
        }
        EXPECT_TRUE(named) << key;
    }
    // Unlike the misspelt key above, a key called _comment passes without a message, so notes can
    // be kept in a layout.
    EXPECT_FALSE(log.contains("_comment"));

    auto* strange = find<Layout>(root, "Strange");  // unknown type: a panel
    EXPECT_NE(strange, nullptr);
    EXPECT_TRUE(log.contains("\"type\""));
    auto* text = find<Text>(root, "Text_Bad");
    EXPECT_FLOAT_EQ(text->getFontSize(), 20);
    EXPECT_FALSE(text->isOutlineEnabled());
    EXPECT_EQ(text->getTextHorizontalAlignment(), TextHAlignment::LEFT);
    EXPECT_TRUE(log.contains("\"hAlign\""));

    // Missing embedded files leave an empty node of that name in place.
    Node* missingFile = findNodeByName(root, "Missing_File");
    ASSERT_NE(missingFile, nullptr);
    EXPECT_EQ(missingFile->getChildrenCount(), 0u);
    EXPECT_EQ(missingFile->getPosition(), Vec2(3, 4));
    EXPECT_TRUE(log.contains("nowhere.csb"));
    Node* missingParticle = findNodeByName(root, "Missing_Particle");
    ASSERT_NE(missingParticle, nullptr);
    // Without its particle file the entry becomes an ordinary node, so code that looks it up as a
    // ParticleSystem gets null.
    EXPECT_EQ(dynamic_cast<ParticleSystem*>(missingParticle), nullptr);
    EXPECT_TRUE(log.contains("nowhere.plist"));
    EXPECT_TRUE(log.contains("child 5"));  // the bare number among the children
    // The bare number adds no child at all, whereas the entries with missing files each leave a
    // node behind.
    EXPECT_EQ(root->getChildrenCount(), 5u);
}

TEST_F(LayoutReaderTest, NamesALayoutLacksAreNullLookups) {
    ScopedLogCapture quiet;  // the atlas frame is not loaded here
    Node* root = LayoutReader::createNode("all_props.json");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(Helper::seekWidgetByName(root, "Img_NotThere"), nullptr);
    EXPECT_EQ(findNodeByName(root, "Img_NotThere"), nullptr);
    EXPECT_EQ(Helper::seekByName<Button>(root, "Img_Icon"), nullptr);  // there, but no button
    // findNodeByName does find this node in the test of all properties; the widget lookup passes
    // over it because it is a plain Node.
    EXPECT_EQ(Helper::seekWidgetByName(root, "Group"), nullptr);       // there, but no widget
}

TEST_F(LayoutReaderTest, FilesAreParsedOnceAndBuiltFreshEachTime) {
    Node* a = LayoutReader::createNode("minimal.csb");
    Node* b = LayoutReader::createNode("minimal.csb");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // The parsed file is shared but the nodes are not, so changing one tree leaves the other as it
    // was.
    EXPECT_NE(a, b);
    // The count covers the whole cache, so it is 1 only if the cache was empty when the test
    // began.
    EXPECT_EQ(LayoutReader::getCachedFileCount(), 1u);
    LayoutReader::createTimeline("minimal.csb");
    // Nodes and timelines are read from the same cached file, so asking for the timeline adds no
    // second entry.
    EXPECT_EQ(LayoutReader::getCachedFileCount(), 1u);
    LayoutReader::purgeCache();
    EXPECT_EQ(LayoutReader::getCachedFileCount(), 0u);
    // A file without a timeline gives an empty one.
    Timeline* t = LayoutReader::createTimeline("minimal.csb");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getDuration(), 0);
    EXPECT_TRUE(t->getAnimationNames().empty());
}

TEST_F(LayoutReaderTest, TouchFlagsFromTheFileWorkThroughTheDispatcher) {
    ScopedLogCapture quiet;
    Node* root = LayoutReader::createNode("all_props.json");
    ASSERT_NE(root, nullptr);
    // Listeners hear touches only while their node is running, so the tree has to be in the scene
    // before the tap.
    scene->addChild(root);
    auto* icon = find<ImageView>(root, "Img_Icon");  // touch on, but disabled
    // The file leaves the icon disabled. Enabling it here while leaving the touch flag alone shows
    // that the flag read from the file is enough.
    icon->setEnabled(true);
    record(icon, "icon");
    dispatcher()->tapAt(Vec2(105, 110));
    EXPECT_EQ(events, (std::vector<std::string>{"icon:began", "icon:ended"}));
}

// The examples of docs/layout-format.md are meant to be copied: each JSON block must load
// without a single layout warning.
TEST_F(LayoutReaderTest, DocumentationExamplesLoadCleanly) {
    std::ifstream in(std::string(STABLEMATE_ASSETS_DIR) + "/../docs/layout-format.md");
    // Without this check a document that had moved would only show up as a block count that is too
    // low.
    ASSERT_TRUE(in.good());
    std::stringstream ss;
    ss << in.rdbuf();
    std::string doc = ss.str();
    // [\s\S] also matches line breaks, which a dot does not, and the lazy *? ends each match at
    // the first closing fence instead of the last one in the document.
    std::regex block("```json\\n([\\s\\S]*?)```");
    int checked = 0;
    // The iterator points into doc, so the text has to be a named string that outlives the loop.
    for (auto it = std::sregex_iterator(doc.begin(), doc.end(), block); it != std::sregex_iterator(); ++it) {
        std::string json = (*it)[1].str();
        if (json.find("...") != std::string::npos) continue;  // the outline of a file
        std::string file;
        // The examples come in three shapes: a whole file, a lone timeline member, and a single
        // node. The last two are wrapped until they form a file the reader accepts.
        if (json.find("\"root\"") != std::string::npos) {
            file = json;
        } else if (json.find("\"timeline\"") == 0) {
            // "timeline" must stand at the very start of the block. A block of the form
            // "timeline": {...} becomes { "root": {}, "timeline": {...} }.
            file = "{ \"root\": {}, " + json + " }";
        } else {
            file = "{ \"root\": " + json + " }";
        }
        SCOPED_TRACE(json);
        // A new capture per block ties a warning to the example shown by the trace above.
        ScopedLogCapture log;
        EXPECT_NE(LayoutReader::createNodeFromString(file, "doc example"), nullptr);
        EXPECT_NE(LayoutReader::createTimelineFromString(file, "doc example"), nullptr);
        EXPECT_EQ(layoutWarnings(log), 0u);
        ++checked;
    }
    // A pattern that matched nothing would let the loop pass without a single check, hence the
    // lower limit.
    EXPECT_GE(checked, 4);
}

}  // namespace
