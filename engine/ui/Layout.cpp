/*
 * Sets up a panel and stores its background and clipping settings; for cloning,
 * createCloneInstance() supplies a fresh panel and copySpecialProperties() fills it from the
 * model.
 */
#include "engine/ui/Layout.h"

namespace eng::ui {

Layout* Layout::create() {
    auto* l = new Layout();
    if (!l->init()) {
        delete l;
        return nullptr;
    }
    l->autorelease();
    return l;
}

bool Layout::init() {
    if (!Widget::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    // Written straight to the field, because ignoreContentAdaptWithSize() does nothing in this
    // class.
    _ignoreSize = false;
    return true;
}

void Layout::setBackGroundImage(const std::string& file, TextureResType type) {
    _backGroundImage = file;
    _backGroundImageType = type;
}

Widget* Layout::createCloneInstance() const { return Layout::create(); }

void Layout::copySpecialProperties(const Widget* model) {
    auto* m = dynamic_cast<const Layout*>(model);
    // A model of another type leaves this panel's values unchanged.
    if (!m) return;
    _colorType = m->_colorType;
    _backGroundColor = m->_backGroundColor;
    _backGroundOpacity = m->_backGroundOpacity;
    _backGroundImage = m->_backGroundImage;
    _backGroundImageType = m->_backGroundImageType;
    _backGroundScale9 = m->_backGroundScale9;
    _backGroundCapInsets = m->_backGroundCapInsets;
    _clippingEnabled = m->_clippingEnabled;
}

}  // namespace eng::ui
