/*
 * Holds an image and a percentage and works out from them which part of the bar is filled; loading
 * an image also refreshes the content size, on which getFilledRect() builds.
 */
#include "engine/ui/LoadingBar.h"

#include <cmath>

namespace eng::ui {

LoadingBar* LoadingBar::create() {
    auto* w = new LoadingBar();
    if (!w->init()) {
        delete w;
        return nullptr;
    }
    w->autorelease();
    return w;
}

LoadingBar* LoadingBar::create(const std::string& file, float percent) {
    return create(file, TextureResType::LOCAL, percent);
}

LoadingBar* LoadingBar::create(const std::string& file, TextureResType type, float percent) {
    LoadingBar* b = create();
    if (!b) return nullptr;
    b->loadTexture(file, type);
    b->setPercent(percent);
    return b;
}

bool LoadingBar::init() {
    if (!Widget::init()) return false;
    _ignoreSize = true;
    return true;
}

void LoadingBar::loadTexture(const std::string& file, TextureResType type) {
    _image.load(file, type, "LoadingBar '" + _name + "'");
    updateContentSizeFromRenderer();
}

void LoadingBar::setPercent(float percent) {
    // NaN fails both comparisons below and would otherwise be stored as it is.
    if (std::isnan(percent)) percent = 0;
    _percent = percent < 0 ? 0 : percent > 100 ? 100 : percent;
}

Rect LoadingBar::getFilledRect() const {
    // At 25 percent, a bar 200 wide has w = 50: LEFT fills x 0 to 50, RIGHT fills 150 to 200.
    float w = _contentSize.width * _percent / 100.0f;
    if (_direction == Direction::LEFT) return Rect(0, 0, w, _contentSize.height);
    return Rect(_contentSize.width - w, 0, w, _contentSize.height);
}

Size LoadingBar::getVirtualRendererSize() const { return _image.getSize(); }

Widget* LoadingBar::createCloneInstance() const { return LoadingBar::create(); }

void LoadingBar::copySpecialProperties(const Widget* model) {
    auto* m = dynamic_cast<const LoadingBar*>(model);
    if (!m) return;
    // Copying the image source takes the place of a loadTexture() call on the clone.
    _image = m->_image;
    _percent = m->_percent;
    _direction = m->_direction;
    _scale9 = m->_scale9;
    _capInsets = m->_capInsets;
}

}  // namespace eng::ui
