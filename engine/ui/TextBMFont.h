#pragma once
// A bitmap-font text: a string shown with the glyphs of a ".fnt" file (the AngelCode text
// form). Nothing is drawn; the file is read only for its metrics: "common lineHeight=" and,
// per "char id=", its "xadvance=". The content size (size ignored, the default) is the sum of
// the advances of the widest line by the line height times the number of lines. Characters the
// font lacks advance by half the line height. A missing or unreadable file is logged with the
// widget's name and file; the text then measures every character at 0.6 x 20 points by 20 x 1.2.
// Parsed fonts are kept for the whole run. Anchored at its centre by default.

#include <memory>
#include <string>

#include "engine/ui/Widget.h"

namespace eng::ui {

struct BMFontMetrics;

class TextBMFont : public Widget {
public:
    static TextBMFont* create();
    static TextBMFont* create(const std::string& text, const std::string& fntFile);

    void setFntFile(const std::string& fntFile);
    const std::string& getFntFile() const { return _fntFile; }
    // True when the font file was found and read.
    bool isFontLoaded() const { return _metrics != nullptr; }
    void setString(const std::string& text);
    const std::string& getString() const { return _text; }
    size_t getStringLength() const;

    Size getVirtualRendererSize() const override;
    std::string getDescription() const override { return "TextBMFont"; }

protected:
    TextBMFont() = default;
    bool init() override;
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;

    std::string _fntFile;
    std::string _text;
    std::shared_ptr<const BMFontMetrics> _metrics;
};

}  // namespace eng::ui
