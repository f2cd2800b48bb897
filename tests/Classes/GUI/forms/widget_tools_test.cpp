// The screens' shared lookups and setters: typed lookups, every kind of text widget, and formats past the short
// buffer.

#include <gtest/gtest.h>

#include "GUI/WidgetTools.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/TextBMFont.h"

namespace {

TEST(WidgetTools, LookupsAreTypedAndNeverFailLoudly) {
    eng::ui::Layout* root = eng::ui::Layout::create();
    eng::ui::Text* label = eng::ui::Text::create();
    label->setName("Txt_A");
    root->addChild(label);

    EXPECT_EQ(gui::seek(root, "Txt_A"), label);
    EXPECT_EQ(gui::seekAs<eng::ui::Text>(root, "Txt_A"), label);
    // The node exists but is a Text, so asking for an ImageView gives null. Callers get the same
    // answer for a missing name and for a wrong type, and one null check covers both.
    EXPECT_EQ(gui::seekAs<eng::ui::ImageView>(root, "Txt_A"), nullptr);
    EXPECT_EQ(gui::seek(root, "Txt_B"), nullptr);
    // A null root is accepted too, so lookups can be chained without checking each step.
    EXPECT_EQ(gui::seek(nullptr, "Txt_A"), nullptr);
}

TEST(WidgetTools, EveryKindOfTextTakesItsString) {
    eng::ui::Layout* root = eng::ui::Layout::create();
    eng::ui::Text* text = eng::ui::Text::create();
    eng::ui::TextBMFont* bm = eng::ui::TextBMFont::create();
    eng::ui::TextAtlas* atlas = eng::ui::TextAtlas::create();
    eng::ui::ImageView* image = eng::ui::ImageView::create();
    text->setName("Text");
    bm->setName("BM");
    atlas->setName("Atlas");
    image->setName("Image");
    for (eng::Node* n : {static_cast<eng::Node*>(text), static_cast<eng::Node*>(bm), static_cast<eng::Node*>(atlas),
                         static_cast<eng::Node*>(image)})
        root->addChild(n);

    EXPECT_TRUE(gui::setText(root, "Text", "12"));
    EXPECT_TRUE(gui::setText(root, "BM", "34"));
    EXPECT_TRUE(gui::setText(root, "Atlas", "56"));
    // The result tells whether a text was really set: false for a widget that is found but carries
    // no text, and for a name that is not found.
    EXPECT_FALSE(gui::setText(root, "Image", "78"));
    EXPECT_FALSE(gui::setText(root, "None", "78"));
    // The cast selects the overload that takes the widget itself.
    EXPECT_FALSE(gui::setText(static_cast<eng::ui::Widget*>(nullptr), "78"));
    EXPECT_EQ(text->getString(), "12");
    EXPECT_EQ(bm->getString(), "34");
    EXPECT_EQ(atlas->getString(), "56");
}

TEST(WidgetTools, FormatsAnyLength) {
    EXPECT_EQ(gui::format("Lv.%d", 15), "Lv.15");
    EXPECT_EQ(gui::format("%s", ""), "");
    // 300 letters, a dash and ten digits make 311 characters, so a result cut at a smaller fixed
    // size would not compare equal.
    const std::string longer(300, 'x');
    EXPECT_EQ(gui::format("%s-%d", longer.c_str(), 2147483647), longer + "-2147483647");
}

}  // namespace
