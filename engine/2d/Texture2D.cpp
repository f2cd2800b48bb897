/*
 * Makes textures that know their path and pixel size, either from an image file's header or from
 * an image already in memory. In the second case the texture holds a reference on the image until
 * its destructor gives it back, while a file texture has none to release.
 */
#include "engine/2d/Texture2D.h"

#include "engine/platform/Image.h"

namespace eng {

Texture2D* Texture2D::createWithFile(const std::string& fullPath, const std::string& name) {
    auto* t = new Texture2D();
    t->_path = fullPath.empty() ? name : fullPath;
    t->_name = name;
    int w = 0, h = 0;
    // Only the header: sizes are all the scene graph needs, pixels wait for a renderer.
    if (!fullPath.empty() && Image::readSizeFromFile(fullPath, &w, &h)) {
        t->_pixelsWide = w;
        t->_pixelsHigh = h;
    }
    t->autorelease();
    return t;
}

Texture2D* Texture2D::createWithImage(Image* image, const std::string& key) {
    if (!image) return nullptr;
    auto* t = new Texture2D();
    t->_path = key;
    t->_name = key;
    t->_pixelsWide = image->getWidth();
    t->_pixelsHigh = image->getHeight();
    t->_image = image;
    image->retain();
    t->autorelease();
    return t;
}

Texture2D::~Texture2D() {
    if (_image) _image->release();
}

// Changes filtering only; the wrap modes stay as set.
void Texture2D::setAliasTexParameters() {
    _params.minFilter = Filter::NEAREST;
    _params.magFilter = Filter::NEAREST;
}

void Texture2D::setAntiAliasTexParameters() {
    _params.minFilter = Filter::LINEAR;
    _params.magFilter = Filter::LINEAR;
}

}  // namespace eng
