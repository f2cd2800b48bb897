/*
 * Keeps three images for a button and works out which one shows, and at what zoom, from the bright
 * and highlighted flags it inherits. The shown state is not stored: getCurrentImage and
 * getRendererScale ask getCurrentState on each call. Content size follows the normal image alone,
 * so loading a pressed or disabled image does not update it.
 */
#include "engine/ui/Button.h"

namespace eng::ui {

Button* Button::create() {
    auto* w = new Button();
    if (!w->init()) {
        delete w;
        return nullptr;
    }
    w->autorelease();
    return w;
}

Button* Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled,
                       TextureResType type) {
    Button* b = create();
    if (b) b->loadTextures(normal, pressed, disabled, type);
    return b;
}

bool Button::init() {
    if (!Widget::init()) return false;
    _ignoreSize = true;
    setTouchEnabled(true);
    return true;
}

void Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                          TextureResType type) {
    loadTextureNormal(normal, type);
    loadTexturePressed(pressed, type);
    loadTextureDisabled(disabled, type);
}

void Button::loadTextureNormal(const std::string& file, TextureResType type) {
    // The log label uses the name held at this moment; create() with file names loads before its
    // caller can set one.
    _normal.load(file, type, "Button '" + _name + "'");
    updateContentSizeFromRenderer();
}

void Button::loadTexturePressed(const std::string& file, TextureResType type) {
    _pressed.load(file, type, "Button '" + _name + "'");
}

void Button::loadTextureDisabled(const std::string& file, TextureResType type) {
    _disabled.load(file, type, "Button '" + _name + "'");
}

Button::State Button::getCurrentState() const {
    // Not bright wins over highlighted, so a disabled button under a touch shows as disabled and
    // gets no zoom.
    if (!_bright) return State::DISABLED;
    if (_highlighted) return State::PRESSED;
    return State::NORMAL;
}

const ImageSource& Button::getCurrentImage() const {
    switch (getCurrentState()) {
        // empty() looks at the file name, so an image that was named but not found is returned
        // itself, not replaced by the normal one.
        case State::DISABLED: return _disabled.empty() ? _normal : _disabled;
        case State::PRESSED: return _pressed.empty() ? _normal : _pressed;
        case State::NORMAL: break;
    }
    return _normal;
}

float Button::getRendererScale() const {
    return (_pressedActionEnabled && getCurrentState() == State::PRESSED) ? 1.0f + _zoomScale : 1.0f;
}

Size Button::getVirtualRendererSize() const { return _normal.getSize(); }

Widget* Button::createCloneInstance() const { return Button::create(); }

void Button::copySpecialProperties(const Widget* model) {
    auto* m = dynamic_cast<const Button*>(model);
    if (!m) return;
    _normal = m->_normal;
    _pressed = m->_pressed;
    _disabled = m->_disabled;
    _titleText = m->_titleText;
    _titleFont = m->_titleFont;
    _titleFontSize = m->_titleFontSize;
    _titleColor = m->_titleColor;
    _pressedActionEnabled = m->_pressedActionEnabled;
    _zoomScale = m->_zoomScale;
    _scale9 = m->_scale9;
    _capInsets = m->_capInsets;
}

}  // namespace eng::ui
