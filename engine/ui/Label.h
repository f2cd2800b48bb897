#pragma once
// A text made in code from a TrueType font file: Label::createWithTTF(text, "fonts/X.TTF", 30).
// The font file is looked up through FileUtils once, when set; a file found nowhere is logged
// (with the file) and the label stays a normal, usable label (isFontFound() false). Nothing is
// rasterised: the content size is the estimate of TextMetrics.h for the string, size and
// outline, or the fixed dimensions when given. Anchored at its centre.
// Ownership: create functions return autoreleased labels.

#include <string>

#include "engine/2d/Node.h"
#include "engine/ui/Text.h"

namespace eng::ui {

class Label : public Node {
public:
    // dimensions: a fixed text box; Size::ZERO sizes the label to its text.
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                const Size& dimensions = Size::ZERO, TextHAlignment hAlignment = TextHAlignment::LEFT,
                                TextVAlignment vAlignment = TextVAlignment::TOP);
    static Label* create();

    void setString(const std::string& text);
    const std::string& getString() const { return _text; }
    size_t getStringLength() const;

    // Looks the file up again.
    void setFontFile(const std::string& fontFile);
    const std::string& getFontFile() const { return _fontFile; }
    // The resolved path, "" when the file was found nowhere.
    const std::string& getFontFullPath() const { return _fontFullPath; }
    bool isFontFound() const { return !_fontFullPath.empty(); }
    void setFontSize(float size);
    float getFontSize() const { return _fontSize; }

    void setTextColor(const Color4B& color) { _textColor = color; }
    const Color4B& getTextColor() const { return _textColor; }
    // Outline of `size` points (at least 1).
    void enableOutline(const Color4B& color, int size = 1);
    void disableEffect();
    bool isOutlineEnabled() const { return _outlineEnabled; }
    const Color4B& getOutlineColor() const { return _outlineColor; }
    int getOutlineSize() const { return _outlineEnabled ? _outlineSize : 0; }

    void setDimensions(const Size& dimensions);
    const Size& getDimensions() const { return _dimensions; }
    void setHorizontalAlignment(TextHAlignment a) { _hAlignment = a; }
    TextHAlignment getHorizontalAlignment() const { return _hAlignment; }
    void setVerticalAlignment(TextVAlignment a) { _vAlignment = a; }
    TextVAlignment getVerticalAlignment() const { return _vAlignment; }

protected:
    Label() = default;
    bool init() override;
    void updateSize();

    std::string _text;
    std::string _fontFile, _fontFullPath;
    float _fontSize = 12;
    Color4B _textColor = Color4B::WHITE;
    bool _outlineEnabled = false;
    Color4B _outlineColor = Color4B::BLACK;
    int _outlineSize = 1;
    Size _dimensions;
    TextHAlignment _hAlignment = TextHAlignment::LEFT;
    TextVAlignment _vAlignment = TextVAlignment::TOP;
};

}  // namespace eng::ui
