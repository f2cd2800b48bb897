/*
 * Holds a counted reference to either a texture or a sprite frame and answers size and rectangle
 * queries from whichever is set. load() clears first and then fills at most one of the two, so the
 * getters can test the frame and fall back to the texture. Each copy takes its own reference,
 * which clear() gives back, also from the destructor.
 */
#include "engine/ui/ImageSource.h"

#include "engine/2d/SpriteFrame.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/2d/Texture2D.h"
#include "engine/2d/TextureCache.h"
#include "engine/base/Log.h"

namespace eng::ui {

namespace {
constexpr const char* kLogTag = "ui";
}  // namespace

ImageSource::ImageSource(const ImageSource& other)
    : _file(other._file), _type(other._type), _texture(other._texture), _frame(other._frame) {
    if (_texture) _texture->retain();
    if (_frame) _frame->retain();
}

ImageSource& ImageSource::operator=(const ImageSource& other) {
    // Without this check clear() would wipe the file name before it is copied from the same
    // object.
    if (this == &other) return *this;
    if (other._texture) other._texture->retain();
    if (other._frame) other._frame->retain();
    clear();
    _file = other._file;
    _type = other._type;
    _texture = other._texture;
    _frame = other._frame;
    return *this;
}

ImageSource::~ImageSource() { clear(); }

void ImageSource::clear() {
    if (_texture) _texture->release();
    if (_frame) _frame->release();
    _texture = nullptr;
    _frame = nullptr;
    _file.clear();
    _type = TextureResType::LOCAL;
}

bool ImageSource::load(const std::string& file, TextureResType type, const std::string& owner) {
    clear();
    if (file.empty()) return false;
    // Set before the lookup, so a failed load still reports its file and empty() stays false.
    _file = file;
    _type = type;
    if (type == TextureResType::PLIST) {
        SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(file);
        if (!frame) {
            ENG_LOGW(kLogTag, "%s: no sprite frame '%s' (is its atlas loaded?)", owner.c_str(), file.c_str());
            return false;
        }
        frame->retain();
        _frame = frame;
        return true;
    }
    // The cache logs a missing file and hands back a zero-size texture.
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    // The zero-size texture of a missing file is retained like any other, though the result is
    // then false.
    if (texture) {
        texture->retain();
        _texture = texture;
    }
    return texture && texture->isValid();
}

Texture2D* ImageSource::getTexture() const { return _frame ? _frame->getTexture() : _texture; }

Size ImageSource::getSize() const {
    if (_frame) return _frame->getOriginalSize();
    if (_texture) return _texture->getContentSize();
    return Size::ZERO;
}

Rect ImageSource::getTextureRect() const {
    if (_frame) return _frame->getRect();
    if (_texture) return Rect(Vec2::ZERO, _texture->getContentSize());
    return Rect::ZERO;
}

}  // namespace eng::ui
