/*
 * Checks the sizes, copies and lookups of the widget kinds: images, buttons, loading bars and the
 * several text classes. Most tests need no scene, since a widget works out its content size as
 * soon as its image, string or font changes. Expected sizes come from the fixture images, whose
 * names carry their dimensions, or from the text estimate. Where an asset is missing, a
 * ScopedLogCapture set up beforehand shows that the problem was logged while the widget stayed
 * usable.
 */
#include <cmath>
#include <limits>

#include "engine/2d/Sprite.h"
#include "engine/2d/Texture2D.h"
#include "engine/base/Log.h"
#include "engine/ui/TextMetrics.h"
#include "engine/ui/ui_fixture.h"

using namespace uitest;
using namespace eng;
using namespace eng::ui;

namespace {

class WidgetTest : public UITest {};

// An image view keeps two sizes, that of its image and a custom one, and the adapt flag picks
// which of them counts. Setting a size while adapting only records the custom one, which comes
// into force once the flag is turned off.
TEST_F(WidgetTest, ImageViewTakesTheImageSizeUnlessGivenOne) {
    ImageView* iv = ImageView::create("imgs/icon_40x30.png");
    EXPECT_TRUE(iv->isIgnoreContentAdaptWithSize());
    EXPECT_EQ(iv->getContentSize(), Size(40, 30));
    // Its own size follows every new image...
    iv->loadTexture("imgs/button_120x50.png");
    EXPECT_EQ(iv->getContentSize(), Size(120, 50));
    // ...and a content size set while adapting does not stick.
    iv->setContentSize(Size(10, 10));
    EXPECT_EQ(iv->getContentSize(), Size(120, 50));

    iv->ignoreContentAdaptWithSize(false);
    EXPECT_EQ(iv->getContentSize(), Size(10, 10));  // the custom size recorded above
    // With a custom size in force, a new image changes what is drawn but not the size; turning
    // adapting on again brings back the image's 40 x 30.
    iv->loadTexture("imgs/icon_40x30.png");
    EXPECT_EQ(iv->getContentSize(), Size(10, 10));
    iv->ignoreContentAdaptWithSize(true);
    EXPECT_EQ(iv->getContentSize(), Size(40, 30));

    // Switching to a custom size without one keeps the current size.
    ImageView* fresh = ImageView::create("imgs/icon_40x30.png");
    fresh->ignoreContentAdaptWithSize(false);
    EXPECT_EQ(fresh->getContentSize(), Size(40, 30));
}

// A frame has its own size of 24 x 16 while its texture is the whole 64 x 64 atlas page, so the
// two sizes must not be mixed up.
TEST_F(WidgetTest, ImageViewFromAtlasFrameAndMissingImages) {
    ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("atlas.plist"));
    ImageView* iv = ImageView::create("star.png", TextureResType::PLIST);
    EXPECT_EQ(iv->getContentSize(), Size(24, 16));
    ASSERT_NE(iv->getTexture(), nullptr);
    EXPECT_EQ(iv->getTexture()->getContentSize(), Size(64, 64));
    EXPECT_EQ(iv->getRenderResType(), TextureResType::PLIST);

    ScopedLogCapture log;
    // The widget is named so that the log message can be tied to it as well as to the image.
    iv->setName("Img_Icon");
    iv->loadTexture("nope.png", TextureResType::PLIST);
    EXPECT_TRUE(log.contains("Img_Icon"));
    EXPECT_TRUE(log.contains("nope.png"));
    // The size of the former image must not linger: a failed load leaves 0 x 0.
    EXPECT_EQ(iv->getContentSize(), Size(0, 0));
    iv->loadTexture("imgs/missing.png");
    EXPECT_TRUE(log.contains("imgs/missing.png"));
    EXPECT_EQ(iv->getContentSize(), Size(0, 0));
}

// Builds a row with widgets, plain nodes and a sprite, copies it and compares the copy piece by
// piece. The values set are meant to stand out, so that a property left at its default is noticed.
TEST_F(WidgetTest, CloneCopiesTreeNamesTagsTexturesAndCallbacks) {
    Layout* row = Layout::create();
    row->setName("Panel_Row");
    row->setTag(5);
    row->setContentSize(Size(300, 120));
    row->setColor(Color3B::GRAY);
    row->setBackGroundColorType(Layout::BackGroundColorType::SOLID);
    ImageView* icon = ImageView::create("imgs/icon_40x30.png");
    icon->setName("Img_Icon");
    icon->setTag(42);
    icon->setPosition(Vec2(60, 60));
    icon->setScale(1.5f);
    icon->setTouchEnabled(true);
    icon->setSwallowTouches(false);
    int taps = 0;
    Ref* lastSender = nullptr;
    // The listener counts ended touches and notes the sender. Both variables are shared by the
    // original and the copy, so the sender is what tells them apart.
    icon->addTouchEventListener([&](Ref* s, TouchType t) {
        if (t == TouchType::ENDED) {
            ++taps;
            lastSender = s;
        }
    });
    row->addChild(icon, 3);
    Text* text = Text::create("X3", "fonts/Round.ttf", 24);
    text->setName("Text_Number");
    text->enableOutline(Color4B::BLACK, 1);
    row->addChild(text);
    Node* group = Node::create();
    group->setName("Group");
    Node* inGroup = Node::create();
    inGroup->setName("InGroup");
    group->addChild(inGroup);
    row->addChild(group);
    Sprite* sprite = Sprite::create("imgs/icon_40x30.png");  // a kind without a copy: left out
    row->addChild(sprite);

    ScopedLogCapture log;
    Widget* copy = row->clone();
    ASSERT_NE(copy, nullptr);
    auto* rowCopy = dynamic_cast<Layout*>(copy);
    ASSERT_NE(rowCopy, nullptr);
    EXPECT_EQ(rowCopy->getName(), "Panel_Row");
    EXPECT_EQ(rowCopy->getTag(), 5);
    EXPECT_EQ(rowCopy->getContentSize(), Size(300, 120));
    EXPECT_EQ(rowCopy->getColor(), Color3B::GRAY);
    EXPECT_EQ(rowCopy->getBackGroundColorType(), Layout::BackGroundColorType::SOLID);
    // Icon, text and group are copied; of the row's four children the sprite is missing.
    EXPECT_EQ(rowCopy->getChildrenCount(), 3u);

    auto* iconCopy = dynamic_cast<ImageView*>(Helper::seekWidgetByName(rowCopy, "Img_Icon"));
    ASSERT_NE(iconCopy, nullptr);
    // The copy is a new object, yet it draws from the same texture as the original.
    EXPECT_NE(iconCopy, icon);
    EXPECT_EQ(iconCopy->getTag(), 42);
    EXPECT_EQ(iconCopy->getLocalZOrder(), 3);
    EXPECT_EQ(iconCopy->getPosition(), Vec2(60, 60));
    EXPECT_FLOAT_EQ(iconCopy->getScaleX(), 1.5f);
    EXPECT_EQ(iconCopy->getTexture(), icon->getTexture());
    EXPECT_EQ(iconCopy->getContentSize(), Size(40, 30));
    EXPECT_TRUE(iconCopy->isTouchEnabled());
    EXPECT_FALSE(iconCopy->isSwallowTouches());
    auto* textCopy = dynamic_cast<Text*>(Helper::seekWidgetByName(rowCopy, "Text_Number"));
    ASSERT_NE(textCopy, nullptr);
    EXPECT_EQ(textCopy->getString(), "X3");
    EXPECT_EQ(textCopy->getFontName(), "fonts/Round.ttf");
    EXPECT_EQ(textCopy->getOutlineSize(), 1);
    EXPECT_EQ(textCopy->getContentSize(), text->getContentSize());
    // Plain nodes are copied along with their own children, so the inner one must exist and be a
    // different object.
    ASSERT_NE(findNodeByName(rowCopy, "InGroup"), nullptr);
    EXPECT_NE(findNodeByName(rowCopy, "InGroup"), inGroup);

    // The copy is independent and its callback reports the copy as sender.
    icon->setPosition(Vec2(0, 0));
    EXPECT_EQ(iconCopy->getPosition(), Vec2(60, 60));
    rowCopy->setPosition(Vec2(500, 0));
    scene->addChild(rowCopy);
    // The copied icon sits at 500 + 60 = 560, y 60. The original row was not added to the scene,
    // so only the copy can answer this tap.
    dispatcher()->tapAt(Vec2(560, 60));
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(lastSender, iconCopy);
    // Leaving out the sprite does not count as an error in the log.
    EXPECT_EQ(log.errors(), 0u);
}

// One block for each kind, setting properties that lie outside the common ones. A button has touch
// on when created, for instance, so it is turned off here to see the copy follow.
TEST_F(WidgetTest, CloneOfEveryKindKeepsItsProperties) {
    LoadingBar* bar = LoadingBar::create("imgs/bar_200x20.png", 30);
    bar->setDirection(LoadingBar::Direction::RIGHT);
    auto* barCopy = dynamic_cast<LoadingBar*>(bar->clone());
    ASSERT_NE(barCopy, nullptr);
    EXPECT_FLOAT_EQ(barCopy->getPercent(), 30);
    EXPECT_EQ(barCopy->getDirection(), LoadingBar::Direction::RIGHT);
    EXPECT_EQ(barCopy->getContentSize(), Size(200, 20));

    Button* b = Button::create("imgs/button_120x50.png", "imgs/button_pressed_120x50.png");
    b->setTitleText("OK");
    b->setTouchEnabled(false);
    auto* bCopy = dynamic_cast<Button*>(b->clone());
    ASSERT_NE(bCopy, nullptr);
    EXPECT_EQ(bCopy->getTitleText(), "OK");
    EXPECT_EQ(bCopy->getPressedImage().getFile(), "imgs/button_pressed_120x50.png");
    EXPECT_FALSE(bCopy->isTouchEnabled());

    TextAtlas* atlas = TextAtlas::create("123", "imgs/digits_140x20.png", 14, 20, ".");
    auto* atlasCopy = dynamic_cast<TextAtlas*>(atlas->clone());
    ASSERT_NE(atlasCopy, nullptr);
    // Three characters of 14 x 20 give 42 x 20, so the cell size was copied along with the string.
    EXPECT_EQ(atlasCopy->getContentSize(), Size(42, 20));
    EXPECT_EQ(atlasCopy->getStartChar(), '.');

    ImageView* sized = ImageView::create("imgs/icon_40x30.png");
    // Adapting is turned off before the size is set; otherwise the size would just be recorded and
    // not yet apply.
    sized->ignoreContentAdaptWithSize(false);
    sized->setContentSize(Size(7, 8));
    sized->setScale9Enabled(true);
    auto* sizedCopy = dynamic_cast<ImageView*>(sized->clone());
    ASSERT_NE(sizedCopy, nullptr);
    EXPECT_EQ(sizedCopy->getContentSize(), Size(7, 8));
    EXPECT_TRUE(sizedCopy->isScale9Enabled());
}

// Percentages are kept within 0..100. NaN needs its own care, since comparisons with it are false
// and a plain range check would let it through; it counts as 0.
TEST_F(WidgetTest, LoadingBarClampsPercent) {
    LoadingBar* bar = LoadingBar::create("imgs/bar_200x20.png");
    EXPECT_EQ(bar->getContentSize(), Size(200, 20));
    struct Case {
        float in, out;
    };
    const Case cases[] = {{-5, 0},
                          {0, 0},
                          {50.5f, 50.5f},
                          {100, 100},
                          {150, 100},
                          {std::numeric_limits<float>::quiet_NaN(), 0},
                          {std::numeric_limits<float>::infinity(), 100}};
    for (const Case& c : cases) {
        bar->setPercent(c.in);
        EXPECT_FLOAT_EQ(bar->getPercent(), c.out) << c.in;
    }
    bar->setPercent(25);
    // A quarter of 200 is 50. Filling from the right keeps that width and moves the start to 200 -
    // 50 = 150.
    EXPECT_EQ(bar->getFilledRect(), Rect(0, 0, 50, 20));
    bar->setDirection(LoadingBar::Direction::RIGHT);
    EXPECT_EQ(bar->getFilledRect(), Rect(150, 0, 50, 20));
}

// The estimate takes 0.6 of the font size for a narrow character, the full size for a CJK one, and
// 1.2 for a line's height. "abc" at 20 is 3 * 12 = 36 by 24, and an outline of 2 adds 2 on each
// side: 40 by 28. With several lines the longest one sets the width: 4 * 6 = 24.
TEST_F(WidgetTest, TextSizesAreEstimatedFromSizeAndCharacters) {
    struct Case {
        const char* text;
        float fontSize;
        int outline;
        Size size;
    };
    const Case cases[] = {
        {"abc", 20, 0, Size(36, 24)},
        {"abc", 20, 2, Size(40, 28)},
        {"ab\nabcd", 10, 0, Size(24, 24)},
        {"", 10, 0, Size(0, 12)},
        {"\xE9\xA9\xAC\xE5\x84\xBF", 10, 0, Size(20, 12)},  // two CJK characters
        {"\xC3\xA9t\xC3\xA9", 10, 0, Size(18, 12)},         // "ete" with accents: narrow
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Text* t = Text::create(c.text, "Arial", c.fontSize);
        if (c.outline) t->enableOutline(Color4B::BLACK, c.outline);
        EXPECT_NEAR(t->getContentSize().width, c.size.width, 1e-3);
        EXPECT_NEAR(t->getContentSize().height, c.size.height, 1e-3);
        Label* l = Label::createWithTTF(c.text, "fonts/Round.ttf", c.fontSize);
        if (c.outline) l->enableOutline(Color4B::BLACK, c.outline);
        // A Label with a real font and a Text with another font name agree, as the estimate does
        // not depend on the font.
        EXPECT_EQ(l->getContentSize(), t->getContentSize());
    }
    Text* t = Text::create("abc", "Arial", 20);
    t->enableOutline(Color4B::BLACK, 2);
    // Dropping the outline must also take back the 4 points it added.
    t->disableEffect();
    EXPECT_NEAR(t->getContentSize().width, 36, 1e-3);
    EXPECT_NEAR(t->getContentSize().height, 24, 1e-3);
    // A fixed text area replaces the estimate, so a longer string no longer changes the size.
    t->setTextAreaSize(Size(100, 40));
    t->setString("a much longer text than before");
    EXPECT_EQ(t->getContentSize(), Size(100, 40));
    // The three-byte character, the letter and the invalid byte count as one each. The literal is
    // split because 'a' is a hex digit and would otherwise be read as part of the escape before
    // it.
    EXPECT_EQ(utf8Length("\xE9\xA9\xAC"
                         "a\xFF"),
              3u);
}

// A missing font is logged but still gives a label, whose size comes from the estimate and follows
// later changes of the string.
TEST_F(WidgetTest, LabelLooksUpItsFontAndStaysUsableWithoutIt) {
    Label* found = Label::createWithTTF("Power is full!", "fonts/Round.ttf", 30);
    EXPECT_TRUE(found->isFontFound());
    EXPECT_EQ(found->getAnchorPoint(), Vec2(0.5f, 0.5f));
    found->enableOutline(Color4B::BLACK, 1);
    found->setTextColor(Color4B(251, 70, 108, 255));
    EXPECT_EQ(found->getOutlineSize(), 1);
    EXPECT_EQ(found->getTextColor(), Color4B(251, 70, 108, 255));

    ScopedLogCapture log;
    Label* missing = Label::createWithTTF("Exps +5", "fonts/NOPE.TTF", 30);
    ASSERT_NE(missing, nullptr);
    EXPECT_FALSE(missing->isFontFound());
    EXPECT_TRUE(log.contains("fonts/NOPE.TTF"));
    EXPECT_EQ(missing->getContentSize(), estimateTextSize("Exps +5", 30));
    scene->addChild(missing);
    missing->setString("Exps +10");
    EXPECT_EQ(missing->getContentSize(), estimateTextSize("Exps +10", 30));
}

// Bitmap fonts add up the advances of their characters, while an atlas uses one fixed cell of 14 x
// 20 for each.
TEST_F(WidgetTest, BitmapAndAtlasTextSizes) {
    TextBMFont* bm = TextBMFont::create("10m", "digits.fnt");
    EXPECT_TRUE(bm->isFontLoaded());
    EXPECT_EQ(bm->getContentSize(), Size(62, 36));  // advances 12 + 20 + 30, line height 36
    bm->setString("1\n00x");                        // 'x' is not in the font: half a line
    // The second line is the wider one: 20 + 20 + 18 = 58, where 18 is half the line height of 36.
    // Two lines make 72.
    EXPECT_EQ(bm->getContentSize(), Size(58, 72));

    ScopedLogCapture log;
    TextBMFont* lost = TextBMFont::create("12", "nope.fnt");
    EXPECT_FALSE(lost->isFontLoaded());
    EXPECT_TRUE(log.contains("nope.fnt"));
    // Without its font the text falls back to the estimate at size 20, here 2 * 12 = 24 by 24.
    EXPECT_EQ(lost->getContentSize(), estimateTextSize("12", 20));

    TextAtlas* atlas = TextAtlas::create("0123", "imgs/digits_140x20.png", 14, 20, "0");
    EXPECT_EQ(atlas->getContentSize(), Size(56, 20));
    atlas->setString("7");
    EXPECT_EQ(atlas->getContentSize(), Size(14, 20));
}

// The tree holds the name "Img_Horse" twice, first on a plain node and deeper down on an image
// view, to show which lookups skip nodes that are not widgets. The row sits in the list's inner
// container, one level below what the list's callers see.
TEST_F(WidgetTest, LookupsByNameAreRecursiveAndNullWhenAbsent) {
    Layout* root = Layout::create();
    root->setName("Root");
    Node* plain = Node::create();
    plain->setName("Img_Horse");  // not a widget
    root->addChild(plain);
    Layout* deep = Layout::create();
    deep->setName("Panel_Menu");
    plain->addChild(deep);
    ImageView* icon = ImageView::create();
    icon->setName("Img_Horse");
    icon->setTag(3);
    deep->addChild(icon);
    ListView* list = ListView::create();
    list->setName("ListView_1");
    deep->addChild(list);
    Layout* row = Layout::create();
    row->setName("Panel_Row");
    list->pushBackCustomItem(row);

    EXPECT_EQ(Helper::seekWidgetByName(root, "Root"), root);
    EXPECT_EQ(Helper::seekWidgetByName(root, "Img_Horse"), icon);  // passes over the plain node
    EXPECT_EQ(findNodeByName(root, "Img_Horse"), plain);
    EXPECT_EQ(Helper::seekWidgetByName(root, "Panel_Row"), row);
    EXPECT_EQ(list->getChildByName("Panel_Row"), row);  // the list looks in its content
    // The row was given no tag, so it is found under the default of -1.
    EXPECT_EQ(list->getChildByTag(-1), row);
    EXPECT_EQ(Helper::seekWidgetByTag(root, 3), icon);
    // The typed lookup takes the first node of that name and then checks its type; it does not go
    // on to the image view further down.
    EXPECT_EQ(Helper::seekByName<ImageView>(root, "Img_Horse"), nullptr);  // first node is plain
    EXPECT_EQ(Helper::seekByName<ListView>(root, "ListView_1"), list);
    EXPECT_EQ(Helper::seekWidgetByName(root, "Img_Missing"), nullptr);
    EXPECT_EQ(Helper::seekWidgetByName(root, ""), nullptr);
    // A null root is allowed and finds nothing, so lookups can be chained without a check in
    // between.
    EXPECT_EQ(Helper::seekWidgetByName(nullptr, "Root"), nullptr);
    EXPECT_EQ(findNodeByName(nullptr, "Root"), nullptr);
}

}  // namespace
