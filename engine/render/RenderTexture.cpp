/*
 * Draws nodes on a CPU canvas and offers the result as a sprite, a texture, an image and a saved
 * file. Drawing changes _canvas alone; syncPicture then copies it into _image, which the texture
 * is made from and which newImage and saveToFile read. The copy waits for end() while _drawing is
 * set and otherwise follows each clear or drawNode, so what is drawn after begin() is not in a
 * saved file until end() has run. Saving checks the name, makes the directories, writes the file
 * and posts the callback whether or not that worked.
 */
#include "engine/render/RenderTexture.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cmath>

#include "engine/2d/Sprite.h"
#include "engine/2d/Texture2D.h"
#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Image.h"
#include "engine/render/Renderer.h"

namespace eng {

namespace {

constexpr const char* kLogTag = "RenderTexture";
constexpr int kMaxSide = 8192;

// Creates the directories of `path` below `root` (which exists or is created too).
bool makeParentDirs(const std::string& root, const std::string& path) {
    // With root "/w/" and path "/w/a/b/c.png" the scan makes "/w/a", then "/w/a/b", and returns at
    // the file name because no slash follows it.
    for (size_t pos = root.empty() ? 1 : root.size();; ++pos) {
        pos = path.find('/', pos);
        if (pos == std::string::npos) return true;
        const std::string dir = path.substr(0, pos);
        if (dir.empty()) continue;
        // EEXIST counts as success, since a second save into the same directory meets it.
        // Directories made before a failure stay.
        if (mkdir(dir.c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
}

}  // namespace

RenderTexture* RenderTexture::create(int width, int height, PixelFormat format) {
    auto* rt = new RenderTexture();
    if (!rt->initWithSize(width, height, format)) {
        // Drops the reference that came with new. The destructor tests its pointers because init
        // can fail before they are set.
        rt->release();
        return nullptr;
    }
    rt->autorelease();
    return rt;
}

bool RenderTexture::initWithSize(int width, int height, PixelFormat format) {
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
        ENG_LOGE(kLogTag, "cannot make a render texture of %dx%d pixels", width, height);
        return false;
    }
    if (!Node::init()) return false;
    _format = format;
    _canvas.resize(width, height);
    // Together with clear(), which forces alpha to 255 for this format, this makes the picture
    // opaque from the start.
    if (format == PixelFormat::RGB888) _canvas.clear(Color4B::BLACK);
    _image = new Image();
    // Must come before the texture is made, so that the texture gets an image that already has its
    // size and pixels.
    syncPicture();
    _texture = Texture2D::createWithImage(
        _image, "<render texture " + std::to_string(width) + "x" + std::to_string(height) + ">");
    // This retain and the sprite's pair with the releases in the destructor; _image needs none, as
    // new already gave it a reference.
    _texture->retain();
    _sprite = Sprite::createWithTexture(_texture);
    _sprite->retain();
    return true;
}

RenderTexture::~RenderTexture() {
    if (_sprite) _sprite->release();
    if (_texture) _texture->release();
    if (_image) _image->release();
}

void RenderTexture::syncPicture() { _canvas.toImage(_image); }

void RenderTexture::begin() { _drawing = true; }

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
    _drawing = true;
    clear(r, g, b, a);
}

void RenderTexture::end() {
    if (!_drawing) return;
    _drawing = false;
    syncPicture();
}

void RenderTexture::clear(float r, float g, float b, float a) {
    // NaN becomes 0 first, because clamp would let it through and lround has no defined result for
    // it. A component of 0.5 gives 127.5 and rounds to 128.
    auto byte = [](float v) { return (uint8_t)std::lround(std::clamp(std::isnan(v) ? 0.f : v, 0.f, 1.f) * 255); };
    Color4B c(byte(r), byte(g), byte(b), _format == PixelFormat::RGB888 ? 255 : byte(a));
    _canvas.clear(c);
    if (!_drawing) syncPicture();
}

void RenderTexture::drawNode(Node* node) {
    if (!node) return;
    // Turns y-up world points into y-down pixels: in a picture 200 high, the point (10, 30) lands
    // on (10, 170).
    const AffineTransform worldToPixel{1, 0, 0, -1, 0, (float)_canvas.height()};
    Renderer::getInstance()->drawNode(node, _canvas, worldToPixel);
    if (!_drawing) syncPicture();
}

Image* RenderTexture::newImage() const {
    auto* img = new Image();
    // Copies _image and not the canvas, so between begin and end it gives the picture as last
    // synced.
    img->initWithRawRGBA(_image->getData(), _image->getWidth(), _image->getHeight());
    img->autorelease();
    return img;
}

std::string RenderTexture::fullPathForSave(const std::string& fileName) {
    const std::string root = FileUtils::getInstance()->getWritablePath();
    if (root.empty() || fileName.empty() || fileName[0] == '/' || fileName.back() == '/' ||
        fileName.find('\0') != std::string::npos) {
        return "";
    }
    size_t start = 0;
    while (start <= fileName.size()) {
        size_t end = fileName.find('/', start);
        if (end == std::string::npos) end = fileName.size();
        // Looks at whole path segments: "a/../b" is refused, while "a..b/c" passes because its
        // dots are part of a longer name.
        if (fileName.compare(start, end - start, "..") == 0 && end - start == 2) return "";
        start = end + 1;
    }
    return root + fileName;
}

bool RenderTexture::saveToFile(const std::string& fileName, bool isRGBA, SaveCallback callback) {
    return saveToFile(fileName, imageFormatForFileName(fileName), isRGBA, std::move(callback));
}

bool RenderTexture::saveToFile(const std::string& fileName, Format format, bool isRGBA, SaveCallback callback) {
    const std::string root = FileUtils::getInstance()->getWritablePath();
    const std::string full = fullPathForSave(fileName);
    bool ok = false;
    if (root.empty()) {
        ENG_LOGE(kLogTag, "cannot save '%s': no writable path is set", fileName.c_str());
    } else if (full.empty()) {
        ENG_LOGE(kLogTag, "refused to save '%s': the name must be a relative path inside the writable path",
                 fileName.c_str());
    } else if (!makeParentDirs(root, full)) {
        ENG_LOGE(kLogTag, "cannot save '%s': its directory cannot be created", full.c_str());
    } else {
        const int w = _image->getWidth(), h = _image->getHeight();
        const bool alpha = isRGBA && format == Format::PNG && _format == PixelFormat::RGBA8888;
        if (alpha) {
            ok = writePngFile(full, _image->getData(), w, h, true);
        } else {
            // Without alpha the picture is what it looks like over black.
            std::vector<uint8_t> over(_image->getData(), _image->getData() + _image->getDataLen());
            for (size_t i = 0; i < over.size(); i += 4) {
                // Works on a copy, so the picture keeps its alpha. Adding 127 rounds the division:
                // 200 at alpha 128 gives 25727 / 255, which is 100.
                const int a = over[i + 3];
                for (int k = 0; k < 3; ++k) over[i + k] = (uint8_t)((over[i + k] * a + 127) / 255);
                over[i + 3] = 255;
            }
            ok = format == Format::JPEG ? writeJpegFile(full, over.data(), w, h)
                                        : writePngFile(full, over.data(), w, h, false);
        }
        if (ok) ENG_LOGI(kLogTag, "saved %s", full.c_str());
    }
    postCallback(std::move(callback), ok ? full : std::string());
    return ok;
}

void RenderTexture::postCallback(SaveCallback callback, const std::string& path) {
    if (!callback) return;
    // The lambda owns the callback, the path and this reference, since it runs after saveToFile
    // has returned.
    RefPtr<RenderTexture> keep(this);
    MainThreadQueue::getInstance()->post(
        [keep, callback = std::move(callback), path]() { callback(keep.get(), path); });
}

}  // namespace eng
