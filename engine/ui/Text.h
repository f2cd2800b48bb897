#pragma once
// A text widget: string, font name, font size, text colour and an optional outline. Nothing is
// rasterised: with its size ignored (the default) the content size is the estimate of
// TextMetrics.h for the string, font size and outline; with a custom size (text area) it keeps
// that size. The font name is kept as given (a font file or a system font name); it is not
// looked up. Anchored at its centre by default; touch off by default.

#include <string>

#include "engine/ui/Widget.h"

namespace eng::ui {

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

class Text : public Widget {
public:
    static Text* create();
    static Text* create(const std::string& text, const std::string& fontName, float fontSize);

    void setString(const std::string& text);
    const std::string& getString() const { return _text; }
    // Characters (code points), not bytes.
    size_t getStringLength() const;
    void setFontName(const std::string& name) { _fontName = name; }
    const std::string& getFontName() const { return _fontName; }
    // Points; values below 0 are taken as 0.
    void setFontSize(float size);
    float getFontSize() const { return _fontSize; }

    void setTextColor(const Color4B& color) { _textColor = color; }
    const Color4B& getTextColor() const { return _textColor; }

    // Outline of `size` points (at least 1) in `color`.
    void enableOutline(const Color4B& color, int size = 1);
    // Removes the outline (the only effect a text has).
    void disableEffect();
    bool isOutlineEnabled() const { return _outlineEnabled; }
    const Color4B& getOutlineColor() const { return _outlineColor; }
    int getOutlineSize() const { return _outlineEnabled ? _outlineSize : 0; }

    void setTextHorizontalAlignment(TextHAlignment a) { _hAlignment = a; }
    TextHAlignment getTextHorizontalAlignment() const { return _hAlignment; }
    void setTextVerticalAlignment(TextVAlignment a) { _vAlignment = a; }
    TextVAlignment getTextVerticalAlignment() const { return _vAlignment; }
    // A fixed text area; Size::ZERO goes back to the estimated size.
    void setTextAreaSize(const Size& size);

    Size getVirtualRendererSize() const override;
    std::string getDescription() const override { return "Text"; }

protected:
    Text() = default;
    bool init() override;
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;

    std::string _text;
    std::string _fontName;
    float _fontSize = 20;
    Color4B _textColor = Color4B::WHITE;
    bool _outlineEnabled = false;
    Color4B _outlineColor = Color4B::BLACK;
    int _outlineSize = 1;
    TextHAlignment _hAlignment = TextHAlignment::LEFT;
    TextVAlignment _vAlignment = TextVAlignment::TOP;
};

}  // namespace eng::ui
