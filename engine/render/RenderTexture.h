#pragma once
// Render-to-texture: a picture of nodes, drawn on the CPU (Renderer.h), shown as a sprite and
// saved to a PNG or JPEG file.
//
//   auto* rt = RenderTexture::create(w, h);   // transparent, w x h pixels
//   rt->begin();
//   rt->drawNode(form);                        // the node's subtree at its world transform
//   rt->drawNode(logo);
//   rt->end();                                 // the picture (getSprite, getImage) is updated
//   rt->saveToFile("shot.jpg", RenderTexture::Format::JPEG, false, callback);
//
// Space: world points map 1:1 onto the picture's pixels, origin at its bottom-left (y up), so
// a picture of the window's size shows the design space as the screen would without scaling.
// As a node: it draws its picture (the sprite, centred on the node's origin); its content size
// is 0 x 0 and the sprite is not one of its children (getSprite() to size or tint it).
// drawNode between begin and end paints at once; outside begin/end it also updates the
// picture at once. begin keeps what was drawn before (beginWithClear / clear to wipe it).
//
// Saving: the file goes under FileUtils::getWritablePath() (subdirectories are created). A
// name that is empty, absolute, or climbs out with ".." is refused: no file is written.
// The callback runs on the game thread at the start of the next frame (through
// MainThreadQueue), with the full path of the written file, or with "" when nothing could be
// written (refused name, no writable path, write error; the reason is logged). The render
// texture is kept alive until its callback has run.
// JPEG has no alpha, and neither has a PNG saved with isRGBA false: the picture is then
// written as composited over black.
// Ownership: create() is autoreleased; the sprite, texture and image belong to the render
// texture and live as long as it does.

#include <functional>
#include <string>

#include "engine/2d/Node.h"
#include "engine/render/Canvas.h"
#include "engine/render/ImageIO.h"

namespace eng {

class Image;
class Sprite;
class Texture2D;

class RenderTexture : public Node {
public:
    // RGB888: the picture starts opaque black and is always saved without alpha.
    enum class PixelFormat { RGBA8888, RGB888 };
    using Format = ImageFileFormat;
    using SaveCallback = std::function<void(RenderTexture*, const std::string& fullPath)>;

    // Null (logged) for a size of 0 or less, or above 8192 on a side.
    static RenderTexture* create(int width, int height, PixelFormat format = PixelFormat::RGBA8888);
    ~RenderTexture() override;

    void begin();
    // Straight colour, components 0..1.
    void beginWithClear(float r, float g, float b, float a);
    void end();
    bool isDrawing() const { return _drawing; }
    // Wipes the picture to the colour (with begin/end semantics as drawNode).
    void clear(float r, float g, float b, float a);
    // Draws the node (and its subtree) as the screen would, the node's own visibility included.
    void drawNode(Node* node);

    int getPixelsWide() const { return _canvas.width(); }
    int getPixelsHigh() const { return _canvas.height(); }
    PixelFormat getPixelFormat() const { return _format; }
    // The picture as shown: content size = the pixel size, anchored at its centre.
    Sprite* getSprite() const { return _sprite; }
    Texture2D* getTexture() const { return _texture; }
    // Straight RGBA, rows top to bottom, as of the last end() (or drawNode outside begin/end).
    const Image* getImage() const { return _image; }
    // A new autoreleased copy of the picture.
    Image* newImage() const;

    // True when the file was written (the callback then gets its path).
    bool saveToFile(const std::string& fileName, Format format, bool isRGBA = true, SaveCallback callback = nullptr);
    // The format from the extension (".jpg"/".jpeg": JPEG, else PNG).
    bool saveToFile(const std::string& fileName, bool isRGBA = true, SaveCallback callback = nullptr);

    // Where a name would be written, "" when it is refused (see above).
    static std::string fullPathForSave(const std::string& fileName);

protected:
    RenderTexture() = default;
    bool initWithSize(int width, int height, PixelFormat format);

private:
    void syncPicture();
    void postCallback(SaveCallback callback, const std::string& path);

    Canvas _canvas;
    PixelFormat _format = PixelFormat::RGBA8888;
    bool _drawing = false;
    Image* _image = nullptr;        // retained
    Texture2D* _texture = nullptr;  // retained; holds _image
    Sprite* _sprite = nullptr;      // retained; shows _texture
};

}  // namespace eng
