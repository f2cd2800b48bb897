#pragma once
// The CPU renderer: draws a node tree into a Canvas (see Canvas.h for pixels and blending).
//
// It runs only when asked (a screenshot, a render texture); the director never calls it, and
// drawing changes nothing in the tree, the texture cache or the game's state. It reads nodes
// through their public getters and recognises the kinds it can draw by dynamic_cast.
//
// Tree walk: a node's negative-z children, the node itself, then its other children, each
// with its full transform (position, anchor, scale and mirroring, rotation, skew); invisible
// nodes are skipped with their subtrees. Colour and opacity are the displayed ones (cascades
// applied by the nodes). Frame: the running scene is drawn through the view's viewport and
// scale (SHOW_ALL letterboxes: the bars stay opaque black, nothing is drawn outside the
// viewport).
//
// What is drawn: sprites (texture rect, rotated atlas frames, trims, flips), nine-slice
// sprites, progress timers (bar, radial), colour layers, clipping nodes (stencil into a mask,
// alpha threshold, inverted) and clipping panels, image views, buttons (state image, pressed
// zoom, title), loading bars, panel backgrounds (colour, image), texts and labels (FreeType,
// TextRenderer.h), atlas texts (cells of the char map), bitmap-font texts (glyphs from the
// font's pages; the string in the fallback font when the font or a page is missing),
// skeleton slots (region quads by the bones' world transforms, meshes by their triangles),
// particles (their texture, or squares of their colour), render textures (their picture) and
// armature bones (each bone's image centred on it, posed by the current movement; a missing
// image is a placeholder). Cap insets: an ImageView's from the image's bottom-left
// (as its header says), those of buttons, bars and panel images from the top-left (as
// Scale9Sprite's).
//
// Missing art: a texture whose file is missing or unreadable draws as a placeholder, a
// translucent magenta box framed in opaque magenta with the file's name in small white text;
// a node of size 0 x 0 gets a kPlaceholderSize box centred on its origin.
// Sampling: bilinear, or nearest for textures set to alias parameters. Pixels are
// premultiplied while drawing; images come out straight (Canvas::toImage).
// Decoded images are cached by path until purgeCache(). Game thread only.

#include <map>
#include <memory>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/render/Canvas.h"

namespace eng {

class GLView;
class Image;
class Node;
class Texture2D;

class Renderer {
public:
    static Renderer* getInstance();

    static constexpr float kPlaceholderSize = 40;  // points
    static const Color4B kPlaceholderFrame;        // opaque magenta
    static const Color4B kPlaceholderFill;         // magenta at a quarter opacity

    // The running scene at the frame size of the director's view; false (logged) without a
    // view or with a frame size of 0 or above 16384 on a side. No running scene: black.
    bool renderRunningScene(Image* out);
    bool renderRunningScene(Canvas& out);
    // `scene` (any node) as the root of a frame of `view`.
    bool renderFrame(Node* scene, const GLView& view, Canvas& out);

    // World (design points, y up) -> frame pixels (y down) through the view's viewport.
    static AffineTransform worldToFrame(const GLView& view);

    // Draws `node` and its subtree at its world transform, mapped by `worldToPixel`, into the
    // canvas as it stands (nothing is cleared). Visible or not, the node's own flag counts.
    void drawNode(Node* node, Canvas& canvas, const AffineTransform& worldToPixel);

    // Pixels of a texture (premultiplied RGBA), null when it has none (missing, broken).
    // `premultiplied`: the file's pixels are premultiplied already. File textures are cached
    // by path; a texture made from an Image is converted again for each draw call, and its
    // pixels stay valid until the next draw call.
    const Bitmap* bitmapForTexture(Texture2D* texture, bool premultiplied = false);
    // Pixels of an image file looked up through FileUtils; null when missing or broken.
    const Bitmap* bitmapForFile(const std::string& name);

    // A bitmap font (AngelCode ".fnt", text form) looked up through FileUtils; null when the
    // file is missing or has no common line (logged once).
    struct BMFont;
    const BMFont* bmFontForFile(const std::string& name);

    void purgeCache();
    size_t getCachedImageCount() const { return _bitmaps.size(); }

private:
    Renderer();
    ~Renderer();
    const Bitmap* bitmapForPath(const std::string& fullPath, bool premultiplied, const std::string& nameForLog);

    // null = failed to decode (remembered so it is logged once)
    std::map<std::string, std::unique_ptr<Bitmap>> _bitmaps;
    // Textures made from images, for the current draw call.
    std::map<const Image*, std::unique_ptr<Bitmap>> _imageBitmaps;
    std::map<std::string, std::unique_ptr<BMFont>> _bmFonts;  // null = unusable
};

}  // namespace eng
