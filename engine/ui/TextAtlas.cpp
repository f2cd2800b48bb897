/*
 * Sizes a string as one row of equal cells, so the content size depends on the cell dimensions and
 * the character count alone. setProperty replaces the image, cells and text together and measures
 * once at the end; setString changes just the text.
 */
#include "engine/ui/TextAtlas.h"

#include "engine/ui/TextMetrics.h"

namespace eng::ui {

TextAtlas* TextAtlas::create() {
    auto* w = new TextAtlas();
    if (!w->init()) {
        delete w;
        return nullptr;
    }
    w->autorelease();
    return w;
}

TextAtlas* TextAtlas::create(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                             const std::string& startCharMap) {
    TextAtlas* t = create();
    if (t) t->setProperty(text, charMapFile, itemWidth, itemHeight, startCharMap);
    return t;
}

bool TextAtlas::init() {
    if (!Widget::init()) return false;
    _ignoreSize = true;
    return true;
}

void TextAtlas::setProperty(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                            const std::string& startCharMap) {
    _charMap.load(charMapFile, TextureResType::LOCAL, "TextAtlas '" + _name + "'");
    _itemWidth = itemWidth < 0 ? 0 : itemWidth;
    _itemHeight = itemHeight < 0 ? 0 : itemHeight;
    // Only the first byte is kept; an empty string gives '0'.
    _startChar = startCharMap.empty() ? '0' : startCharMap[0];
    _text = text;
    updateContentSizeFromRenderer();
}

void TextAtlas::setString(const std::string& text) {
    if (text == _text) return;
    _text = text;
    updateContentSizeFromRenderer();
}

size_t TextAtlas::getStringLength() const { return utf8Length(_text); }

// There is no line splitting here: '\n' counts as one more cell, so "12\n3" with 10 x 16 cells
// measures 40 x 16.
Size TextAtlas::getVirtualRendererSize() const {
    return Size(static_cast<float>(_itemWidth) * static_cast<float>(utf8Length(_text)),
                static_cast<float>(_itemHeight));
}

Widget* TextAtlas::createCloneInstance() const { return TextAtlas::create(); }

// Assigned without measuring, because copyProperties applies the size right after this call.
void TextAtlas::copySpecialProperties(const Widget* model) {
    auto* m = dynamic_cast<const TextAtlas*>(model);
    if (!m) return;
    _text = m->_text;
    _charMap = m->_charMap;
    _itemWidth = m->_itemWidth;
    _itemHeight = m->_itemHeight;
    _startChar = m->_startChar;
}

}  // namespace eng::ui
