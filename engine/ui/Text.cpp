/*
 * Turns a string, font size and outline into the widget's content size by way of estimateTextSize.
 * Changes to any of those three end in updateContentSizeFromRenderer, which asks
 * getVirtualRendererSize for the new estimate and does nothing while a fixed text area is in
 * force. Cloning copies the fields and leaves the measuring to Widget::copyProperties.
 */
#include "engine/ui/Text.h"

#include "engine/ui/TextMetrics.h"

namespace eng::ui {

Text* Text::create() {
    auto* w = new Text();
    if (!w->init()) {
        delete w;
        return nullptr;
    }
    w->autorelease();
    return w;
}

Text* Text::create(const std::string& text, const std::string& fontName, float fontSize) {
    Text* t = create();
    if (!t) return nullptr;
    t->setFontName(fontName);
    t->setFontSize(fontSize);
    t->setString(text);
    return t;
}

bool Text::init() {
    if (!Widget::init()) return false;
    _ignoreSize = true;
    updateContentSizeFromRenderer();
    return true;
}

void Text::setString(const std::string& text) {
    if (text == _text) return;
    _text = text;
    updateContentSizeFromRenderer();
}

size_t Text::getStringLength() const { return utf8Length(_text); }

void Text::setFontSize(float size) {
    _fontSize = size < 0 ? 0 : size;
    updateContentSizeFromRenderer();
}

void Text::enableOutline(const Color4B& color, int size) {
    _outlineEnabled = true;
    _outlineColor = color;
    _outlineSize = size < 1 ? 1 : size;
    updateContentSizeFromRenderer();
}

void Text::disableEffect() {
    if (!_outlineEnabled) return;
    _outlineEnabled = false;
    updateContentSizeFromRenderer();
}

void Text::setTextAreaSize(const Size& size) {
    if (size.isZero()) {
        ignoreContentAdaptWithSize(true);
    } else {
        // Cleared before the call: while _ignoreSize is true, setContentSize would store the given
        // size but still apply the estimate.
        _ignoreSize = false;
        setContentSize(size);
    }
}

Size Text::getVirtualRendererSize() const {
    // "Ab" at 20 points with outline 1 gives 2 x 12 + 2 = 26 wide and 24 + 2 = 26 high.
    return estimateTextSize(_text, _fontSize, static_cast<float>(getOutlineSize()));
}

Widget* Text::createCloneInstance() const { return Text::create(); }

void Text::copySpecialProperties(const Widget* model) {
    auto* m = dynamic_cast<const Text*>(model);
    if (!m) return;
    _text = m->_text;
    _fontName = m->_fontName;
    _fontSize = m->_fontSize;
    _textColor = m->_textColor;
    _outlineEnabled = m->_outlineEnabled;
    _outlineColor = m->_outlineColor;
    _outlineSize = m->_outlineSize;
    _hAlignment = m->_hAlignment;
    _vAlignment = m->_vAlignment;
}

}  // namespace eng::ui
