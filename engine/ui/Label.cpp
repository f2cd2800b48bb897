/*
 * Builds a text node whose content size follows its string, font size and outline. Setters that
 * affect the size store their value and then call updateSize(), which gives the node either the
 * fixed dimensions or an estimate. The font file plays no part in that estimate, so setting it
 * only resolves and stores a path.
 */
#include "engine/ui/Label.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/TextMetrics.h"

namespace eng::ui {

namespace {
constexpr const char* kLogTag = "ui";
}  // namespace

Label* Label::create() {
    auto* l = new Label();
    if (!l->init()) {
        delete l;
        return nullptr;
    }
    l->autorelease();
    return l;
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    Label* l = create();
    if (!l) return nullptr;
    // These fields are written directly, so the size is worked out once, by updateSize() at the
    // end, and not after every value.
    l->_hAlignment = hAlignment;
    l->_vAlignment = vAlignment;
    l->_dimensions = dimensions;
    l->_fontSize = fontSize < 0 ? 0 : fontSize;
    l->_text = text;
    l->setFontFile(fontFile);
    l->updateSize();
    return l;
}

bool Label::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    updateSize();
    return true;
}

void Label::setString(const std::string& text) {
    if (text == _text) return;
    _text = text;
    updateSize();
}

size_t Label::getStringLength() const { return utf8Length(_text); }

void Label::setFontFile(const std::string& fontFile) {
    _fontFile = fontFile;
    _fontFullPath = fontFile.empty() ? std::string() : FileUtils::getInstance()->fullPathForFilename(fontFile);
    if (_fontFullPath.empty()) {
        ENG_LOGW(kLogTag, "Label: font file '%s' not found; the text keeps its estimated size", fontFile.c_str());
    }
}

void Label::setFontSize(float size) {
    _fontSize = size < 0 ? 0 : size;
    updateSize();
}

void Label::enableOutline(const Color4B& color, int size) {
    _outlineEnabled = true;
    _outlineColor = color;
    _outlineSize = size < 1 ? 1 : size;
    updateSize();
}

void Label::disableEffect() {
    // _outlineSize keeps its value; getOutlineSize() returns 0 while the outline is off, so the
    // estimate drops the outline's share.
    _outlineEnabled = false;
    updateSize();
}

void Label::setDimensions(const Size& dimensions) {
    _dimensions = dimensions;
    updateSize();
}

void Label::updateSize() {
    // A non-zero box wins over the text: with dimensions set, changing the string leaves the
    // content size as it is.
    if (!_dimensions.isZero()) {
        setContentSize(_dimensions);
        return;
    }
    setContentSize(estimateTextSize(_text, _fontSize, static_cast<float>(getOutlineSize())));
}

}  // namespace eng::ui
