/*
 * Draws a node tree into a Canvas on the CPU, with magenta placeholders where a picture's pixels
 * cannot be had. Renderer::drawNode works out the parent's transform and starts a Pass; its tree()
 * walks the nodes depth first, multiplying transforms on the way, and self() picks the drawing
 * routine by node type. Most pictures become a FrameRef, which drawFramePart turns into a Paint
 * and a transformed unit square for the canvas. The fills are recorded in a canvas batch and drawn
 * when the batch ends, so the bitmaps they point to must live until then. Renderer owns those
 * bitmaps and the parsed fonts in caches that also remember failures.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>

#include "engine/2d/ClippingNode.h"
#include "engine/2d/Layer.h"
#include "engine/2d/Node.h"
#include "engine/2d/ParticleSystem.h"
#include "engine/2d/ProgressTimer.h"
#include "engine/2d/Scale9Sprite.h"
#include "engine/2d/Scene.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrame.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/2d/Texture2D.h"
#include "engine/armature/Armature.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLView.h"
#include "engine/platform/Image.h"
#include "engine/render/ImageIO.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/TextRenderer.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/TextBMFont.h"

namespace eng {

const Color4B Renderer::kPlaceholderFrame{255, 0, 255, 255};
const Color4B Renderer::kPlaceholderFill{255, 0, 255, 64};

namespace {

constexpr const char* kLogTag = "render";
// Limits the sides of a frame and also bounds the edges in pixelRectOf.
constexpr int kMaxFrameSide = 16384;
constexpr float kPlaceholderTextPixels = 9;
constexpr float kPi = 3.14159265358979323846f;

// ---- geometry helpers ----

AffineTransform rectTransform(const Rect& r) {
    // Maps the unit square onto the rectangle: (0, 0) goes to its origin and (1, 1) to its far
    // corner. Canvas quads are unit squares, so a local rectangle is filled through
    // m.concat(rectTransform(r)), the rightmost transform applying first.
    return AffineTransform{r.size.width, 0, 0, r.size.height, r.origin.x, r.origin.y};
}

// Given one column of a transform, this is how many pixels a local unit covers along that axis,
// rotation included.
float columnLength(float a, float b) { return std::sqrt(a * a + b * b); }

// Scaling and mirroring pass. A quarter turn does not, as its b and c are not zero, so it takes
// the path for rotated boxes.
bool axisAligned(const AffineTransform& m) { return std::fabs(m.b) < 1e-6f && std::fabs(m.c) < 1e-6f; }

// The pixels whose centres fall inside the transformed rectangle (axis-aligned transforms).
IntRect pixelRectOf(const AffineTransform& m, const Rect& r) {
    // The centre of pixel i lies at i + 0.5, so ceil(v - 0.5) is the first pixel whose centre is
    // not before v. A span from 2.3 to 5.6 gives the edges 2 and 6, that is pixels 2 to 5. The
    // clamp comes before the cast because converting a float outside the range of int is
    // undefined.
    Rect b = m.apply(r);
    auto edge = [](float v) {
        return (int)std::clamp(std::ceil(v - 0.5f), -(float)kMaxFrameSide, 2.0f * kMaxFrameSide);
    };
    return IntRect{edge(b.getMinX()), edge(b.getMinY()), edge(b.getMaxX()), edge(b.getMaxY())};
}

Color4F tintOf(const Node* n) {
    // Brings 0..255 down to the 0..1 of Color4F, with the opacity as alpha: an opacity of 128
    // becomes about 0.502.
    const Color3B& c = n->getDisplayedColor();
    return Color4F(c.r / 255.f, c.g / 255.f, c.b / 255.f, n->getDisplayedOpacity() / 255.f);
}

Color4F times(const Color4F& a, const Color4F& b) { return Color4F(a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a); }

std::string baseName(const std::string& path) {
    // A path that ends in a slash gives an empty name, for which drawPlaceholder shows "?".
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

TextAlignH alignOf(ui::TextHAlignment a) {
    return a == ui::TextHAlignment::CENTER  ? TextAlignH::CENTER
           : a == ui::TextHAlignment::RIGHT ? TextAlignH::RIGHT
                                            : TextAlignH::LEFT;
}
TextAlignV alignOf(ui::TextVAlignment a) {
    return a == ui::TextVAlignment::CENTER   ? TextAlignV::CENTER
           : a == ui::TextVAlignment::BOTTOM ? TextAlignV::BOTTOM
                                             : TextAlignV::TOP;
}

// Text and Label keep font size, colour and outline under the same getters; only the font,
// the alignment getters and when the text wraps differ. A wrapping text keeps its outline
// inside the box.
template <class T>
TextStyle outlinedTextStyle(const T* t, const std::string& font, ui::TextHAlignment h, ui::TextVAlignment v, bool wraps,
                            float boxWidth) {
    TextStyle st;
    st.font = font;
    st.fontSize = t->getFontSize();
    st.color = t->getTextColor();
    st.outlineSize = (float)t->getOutlineSize();
    st.outlineColor = t->getOutlineColor();
    st.alignH = alignOf(h);
    st.alignV = alignOf(v);
    // The outline takes room on both sides: a box of 100 with an outline of 2 wraps at 96. The
    // floor of 1 keeps the width positive when the outline uses up the whole box.
    if (wraps) st.wrapWidth = std::max(1.f, boxWidth - 2 * st.outlineSize);
    return st;
}

// A frame of a bitmap: `rect` in texels, its size the frame as shown (upright); a rotated
// frame is stored turned 90 degrees clockwise, covering rect.height x rect.width texels.
struct FrameRef {
    // Borrowed from the Renderer's caches. Null means there are no pixels to sample: drawFramePart
    // then draws nothing, and the callers test for it to draw a placeholder instead.
    const Bitmap* bitmap = nullptr;
    Rect rect;
    bool rotated = false;
    bool bilinear = true;
};

// Column widths and row heights of a nine-slice source, in frame units.
struct Slices9 {
    float left, centreW, right, top, centreH, bottom;
};

// Insets hold the start and size of the centre part; the far cap is what remains. A 30 x 30 frame
// with insets (8, 5, 10, 12) gives widths 8, 10, 12 and heights 5, 12, 13. The 5 is the bottom cap
// when fromBottomLeft is set and the top cap otherwise. Insets of zero mean equal thirds.
Slices9 slicesFromInsets(const Rect& insets, const Size& frame, bool fromBottomLeft) {
    const float w = std::max(0.f, frame.width), h = std::max(0.f, frame.height);
    Slices9 s{};
    if (insets.equals(Rect::ZERO)) {
        s.left = s.centreW = s.right = w / 3;
        s.top = s.centreH = s.bottom = h / 3;
        return s;
    }
    // Each part is clamped to what the parts before it leave, so none is negative and the three
    // add up to the side. On a frame 30 wide, an inset at 25 with width 10 gives 25, 5 and 0.
    s.left = std::clamp(insets.origin.x, 0.f, w);
    s.centreW = std::clamp(insets.size.width, 0.f, w - s.left);
    s.right = w - s.left - s.centreW;
    const float first = std::clamp(insets.origin.y, 0.f, h);
    s.centreH = std::clamp(insets.size.height, 0.f, h - first);
    const float last = h - first - s.centreH;
    s.top = fromBottomLeft ? last : first;
    s.bottom = fromBottomLeft ? first : last;
    return s;
}

// ---- primitive drawing ----

void fillLocalRect(Canvas& c, const AffineTransform& m, const Rect& r, const Color4F& color,
                   BlendMode blend = BlendMode::Normal) {
    // Written as !(x > 0) and not x <= 0 so that a NaN size is rejected too. The same form is used
    // for this reason in the checks further down.
    if (!(r.size.width > 0) || !(r.size.height > 0)) return;
    Paint p;
    p.color = color;
    p.blend = blend;
    c.fillQuad(m.concat(rectTransform(r)), p);
}

// Draws the part `src` of the frame (frame units: x right, y down from the frame's top-left)
// over the local rectangle `dst`, mirrored on request, limited to the local rectangle `clip`.
void drawFramePart(Canvas& c, const AffineTransform& m, const FrameRef& f, const Rect& src, const Rect& dst, bool flipX,
                   bool flipY, const Color4F& tint, BlendMode blend, const Rect* clip) {
    if (!f.bitmap || !(dst.size.width > 0) || !(dst.size.height > 0)) return;
    // Fractions of dst that are left after clipping, y counted upwards. They stay 0 to 1 without a
    // clip.
    float fx0 = 0, fx1 = 1, fy0 = 0, fy1 = 1;
    Rect d = dst;
    if (clip) {
        const float x0 = std::max(dst.getMinX(), clip->getMinX()), x1 = std::min(dst.getMaxX(), clip->getMaxX());
        const float y0 = std::max(dst.getMinY(), clip->getMinY()), y1 = std::min(dst.getMaxY(), clip->getMaxY());
        if (!(x1 > x0) || !(y1 > y0)) return;
        // The source is cut by the same fractions as the rectangle, so a clip uncovers the picture
        // and does not squeeze it: a dst from 0 to 100 clipped at 40 gives fx1 = 0.4 and samples
        // the first 40% of src.
        fx0 = (x0 - dst.getMinX()) / dst.size.width;
        fx1 = (x1 - dst.getMinX()) / dst.size.width;
        fy0 = (y0 - dst.getMinY()) / dst.size.height;
        fy1 = (y1 - dst.getMinY()) / dst.size.height;
        d = Rect(x0, y0, x1 - x0, y1 - y0);
    }
    float a0 = fx0, ad = fx1 - fx0, b0 = fy0, bd = fy1 - fy0;
    if (flipX) {
        // Runs the source backwards from the mirrored position. With the fractions 0 to 0.4 it
        // starts at 1 and ends at 0.6, so the clipped part shows what a mirrored picture has
        // there.
        a0 = 1 - fx0;
        ad = -ad;
    }
    if (flipY) {
        b0 = 1 - fy0;
        bd = -bd;
    }
    // (s, t) -> frame units: x grows with s, y (down) shrinks as t (up) grows.
    const AffineTransform toFrame{ad * src.size.width,
                                  0,
                                  0,
                                  -bd * src.size.height,
                                  src.origin.x + a0 * src.size.width,
                                  src.origin.y + (1 - b0) * src.size.height};
    const Rect& r = f.rect;
    // A rotated frame maps (x, y) to (origin.x + height - y, origin.y + x). For a frame shown as
    // 20 x 10 and stored at (100, 50), the upright top-left goes to (110, 50), the top-right to
    // (110, 70) and the bottom-left to (100, 50).
    const AffineTransform toTexel = f.rotated ? AffineTransform{0, 1, -1, 0, r.origin.x + r.size.height, r.origin.y}
                                              : AffineTransform{1, 0, 0, 1, r.origin.x, r.origin.y};
    Paint p;
    p.bitmap = f.bitmap;
    p.unitToTexel = toTexel.concat(toFrame);
    // Width and height swap for a rotated frame, as the clamp is in texels. It covers the whole
    // frame and not just src: bilinear sampling cannot pull in neighbours on an atlas page, yet
    // still blends across the joins between nine-slice parts.
    const float rw = f.rotated ? r.size.height : r.size.width, rh = f.rotated ? r.size.width : r.size.height;
    p.setClampRect(r.origin.x, r.origin.y, r.origin.x + rw, r.origin.y + rh);
    p.bilinear = f.bilinear;
    p.color = tint;
    p.blend = blend;
    c.fillQuad(m.concat(rectTransform(d)), p);
}

void drawWholeFrame(Canvas& c, const AffineTransform& m, const FrameRef& f, const Rect& dst, bool flipX, bool flipY,
                    const Color4F& tint, const Rect* clip = nullptr) {
    drawFramePart(c, m, f, Rect(Vec2::ZERO, f.rect.size), dst, flipX, flipY, tint, BlendMode::Normal, clip);
}

// Corners keep their source size in local units, the edges stretch along one axis and the centre
// along both. Slices of 10, 10 and 10 in a box 100 wide give the local edges 0, 10, 90, 100
// against the frame edges 0, 10, 20, 30.
void drawNine(Canvas& c, const AffineTransform& m, const FrameRef& f, const Rect& dst, const Slices9& sl,
              const Color4F& tint, const Rect* clip) {
    const float W = dst.size.width, H = dst.size.height;
    if (!(W > 0) || !(H > 0)) return;
    float l = sl.left, r = sl.right, b = sl.bottom, t = sl.top;
    // Caps larger than the box shrink together, as a nine-slice cannot show less than its corners.
    if (l + r > W && l + r > 0) {
        // Caps of 10 and 30 in a box 20 wide get k = 0.5 and become 5 and 15, leaving no centre.
        // Just the destination shrinks; sx below still uses the full slices, so the corners are
        // squeezed and not cut.
        const float k = W / (l + r);
        l *= k;
        r *= k;
    }
    if (b + t > H && b + t > 0) {
        const float k = H / (b + t);
        b *= k;
        t *= k;
    }
    const float cw = std::max(0.f, W - l - r), ch = std::max(0.f, H - b - t);
    float dx[4] = {dst.getMinX(), dst.getMinX() + l, dst.getMinX() + l + cw, dst.getMaxX()};
    const float sx[4] = {0, sl.left, sl.left + sl.centreW, sl.left + sl.centreW + sl.right};
    float dy[4] = {dst.getMinY(), dst.getMinY() + b, dst.getMinY() + b + ch, dst.getMaxY()};
    // Pixels are filled when their centre is inside a part: a shared edge through a pixel
    // centre can leave that pixel to neither part by rounding, a seam showing what is beneath.
    // Inner edges on whole pixels are half a pixel from every centre.
    if (axisAligned(m) && std::fabs(m.a) > 1e-6f && std::fabs(m.d) > 1e-6f) {
        // Moves the two inner edges alone, as the outer ones belong to the box. With scale 2 and
        // offset 0.3, a local edge at 10 falls on pixel 20.3, is rounded to 20 and goes back to
        // 9.85. The clamp keeps it inside a box smaller than a pixel.
        for (int k = 1; k < 3; ++k) {
            dx[k] = std::clamp((std::round(m.a * dx[k] + m.tx) - m.tx) / m.a, dx[0], dx[3]);
            dy[k] = std::clamp((std::round(m.d * dy[k] + m.ty) - m.ty) / m.d, dy[0], dy[3]);
        }
        // Keeps the inner edges in order, so the centre part cannot get a negative size.
        dx[2] = std::max(dx[2], dx[1]);
        dy[2] = std::max(dy[2], dy[1]);
    }
    // Local rows run bottom to top; frame rows top to bottom.
    const float syTop[3] = {sl.top + sl.centreH, sl.top, 0};
    // Row 0 is the bottom slice. With a top of 5, a centre of 12 and a bottom of 13, the rows
    // start at 17, 5 and 0 in the frame and are 13, 12 and 5 high.
    const float syH[3] = {sl.bottom, sl.centreH, sl.top};
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            Rect d(dx[i], dy[j], dx[i + 1] - dx[i], dy[j + 1] - dy[j]);
            Rect s(sx[i], syTop[j], sx[i + 1] - sx[i], syH[j]);
            // drawFramePart checks the destination size but not the source, so slices without
            // texels have to be dropped here.
            if (!(d.size.width > 0) || !(d.size.height > 0) || !(s.size.width > 0) || !(s.size.height > 0)) continue;
            drawFramePart(c, m, f, s, d, false, false, tint, BlendMode::Normal, clip);
        }
    }
}

// Limits drawing to the local rectangle (the caller pushes and pops the clip).
void clipToLocalRect(Canvas& c, const AffineTransform& m, const Rect& r) {
    if (axisAligned(m)) {
        // A rectangle that stays upright on the canvas needs no mask: narrowing the clip rectangle
        // is enough.
        c.intersectClipRect(pixelRectOf(m, r));
        return;
    }
    // A turned rectangle cannot be a clip rectangle, so its shape is drawn as a stencil. After
    // endStencil it limits drawing until the caller's popClip.
    c.beginStencil(1);
    fillLocalRect(c, m, r, Color4F(1, 1, 1, 1));
    c.endStencil(false);
}

// Shows which picture is missing and where: a translucent fill, a solid border and the base name
// of the image as a label. The name is left out in a stencil and in boxes under 8 pixels on a
// side.
void drawPlaceholder(Canvas& c, const AffineTransform& m, Rect box, const std::string& name, float opacity) {
    if (!(opacity > 0)) return;
    if (!(box.size.width > 0) || !(box.size.height > 0)) {
        // Without a usable size the mark becomes a square of kPlaceholderSize units, centred on
        // the box's origin, so the missing picture can still be seen.
        const float h = Renderer::kPlaceholderSize / 2;
        box = Rect(box.origin.x - h, box.origin.y - h, 2 * h, 2 * h);
    }
    const float kx = columnLength(m.a, m.b), ky = columnLength(m.c, m.d);
    // The scales are divisors below, so a node squashed to nothing or with a broken transform has
    // to stop here.
    if (!(kx > 0) || !(ky > 0) || !std::isfinite(kx) || !std::isfinite(ky)) return;
    const Color4F fill(Renderer::kPlaceholderFill.r / 255.f, Renderer::kPlaceholderFill.g / 255.f,
                       Renderer::kPlaceholderFill.b / 255.f, Renderer::kPlaceholderFill.a / 255.f * opacity);
    const Color4F frame(Renderer::kPlaceholderFrame.r / 255.f, Renderer::kPlaceholderFrame.g / 255.f,
                        Renderer::kPlaceholderFrame.b / 255.f, opacity);
    // One pixel wide, whatever the scale.
    const float tx = std::min(1 / kx, box.size.width / 2), ty = std::min(1 / ky, box.size.height / 2);
    const float x = box.origin.x, y = box.origin.y, w = box.size.width, h = box.size.height;
    // The fill stays inside the border, and the side strips end where the top and bottom strips
    // begin. With an opacity below 1, overlapping parts would come out stronger. At scale 2 the
    // border is 0.5 units thick, which is one pixel.
    fillLocalRect(c, m, Rect(x + tx, y + ty, w - 2 * tx, h - 2 * ty), fill);
    fillLocalRect(c, m, Rect(x, y, w, ty), frame);
    fillLocalRect(c, m, Rect(x, y + h - ty, w, ty), frame);
    fillLocalRect(c, m, Rect(x, y + ty, tx, h - 2 * ty), frame);
    fillLocalRect(c, m, Rect(x + w - tx, y + ty, tx, h - 2 * ty), frame);

    // A stencil needs the shape of the picture and not the name on it.
    if (c.isWritingStencil()) return;
    const std::string label = baseName(name).empty() ? std::string("?") : baseName(name);
    const float k = std::max(kx, ky);
    if (w * kx < 8 || h * ky < 8) return;  // too small for any text
    TextStyle st;
    // Sizes are in local units and get scaled by m, so dividing by the larger scale gives a fixed
    // size on screen: at scale 3 the font is 3 units high, which is 9 pixels.
    st.fontSize = kPlaceholderTextPixels / k;
    st.color = Color4B::WHITE;
    st.outlineSize = 1 / k;
    st.outlineColor = Color4B::BLACK;
    st.alignH = TextAlignH::CENTER;
    st.alignV = TextAlignV::CENTER;
    st.wrapWidth = std::max(0.f, w - 4 * tx - 2 * st.outlineSize);
    const bool clip = axisAligned(m);
    // Keeps a long name from running over the border. A turned box goes without this clip.
    if (clip) {
        c.pushClip();
        c.intersectClipRect(pixelRectOf(m, Rect(x + tx, y + ty, w - 2 * tx, h - 2 * ty)));
    }
    TextRenderer::getInstance()->drawText(c, m, box, label, st, Color4F(1, 1, 1, opacity));
    if (clip) c.popClip();
}

}  // namespace

// ---- bitmap fonts ----

struct Renderer::BMFont {
    // x, y, width and height are texels on the page image. yoffset counts down from the top of the
    // line, and advance moves the pen to the next glyph.
    struct Glyph {
        int x = 0, y = 0, width = 0, height = 0, xoffset = 0, yoffset = 0, page = 0;
        float advance = 0;
    };
    float lineHeight = 0;
    std::map<int, std::string> pages;  // id -> image name for FileUtils
    std::map<uint32_t, Glyph> glyphs;
    // Keyed by the previous and the current character; the amount is added to the pen before the
    // current glyph is drawn.
    std::map<std::pair<uint32_t, uint32_t>, float> kerning;
};

namespace {

// `key=value` words of one line of a ".fnt" file; values may be quoted.
std::map<std::string, std::string> fntFields(const std::string& line) {
    // The text `id=0 file="my font.png"` gives id "0" and file "my font.png": quotes let a value
    // hold spaces. A key that comes twice keeps its last value.
    std::map<std::string, std::string> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        const size_t keyStart = i;
        while (i < line.size() && line[i] != '=' && line[i] != ' ' && line[i] != '\t') ++i;
        const std::string key = line.substr(keyStart, i - keyStart);
        // A word without '=' is dropped. The scan has stopped on a blank or at the end, so the
        // next round always moves on.
        if (i >= line.size() || line[i] != '=') continue;
        ++i;
        std::string value;
        if (i < line.size() && line[i] == '"') {
            const size_t close = line.find('"', i + 1);
            // Without a closing quote the value is the rest of the line.
            value = line.substr(i + 1, close == std::string::npos ? std::string::npos : close - i - 1);
            i = close == std::string::npos ? line.size() : close + 1;
        } else {
            const size_t valueStart = i;
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
            // Stopping at '\r' keeps it out of the last value of a line that ends in "\r\n"; the
            // '\r' itself is then dropped as a word without '='.
            value = line.substr(valueStart, i - valueStart);
        }
        out[key] = value;
    }
    return out;
}

int fntInt(const std::map<std::string, std::string>& f, const char* key) {
    auto it = f.find(key);
    // A missing key and a value that does not start with a number both read as 0.
    return it == f.end() ? 0 : (int)std::strtol(it->second.c_str(), nullptr, 10);
}

}  // namespace

// ---- the walk ----

namespace {

// State of one walk, made anew by each Renderer::drawNode. It borrows the renderer and the canvas
// and owns neither.
struct Pass {
    Renderer* renderer;
    Canvas& canvas;
    // While this is set, clipping nodes, clipping panels and radial timers draw without a clip of
    // their own, so the walk never begins a stencil inside another one.
    bool stencil = false;  // drawing a clipping node's stencil

    void tree(Node* n, const AffineTransform& parentToPixel);
    void self(Node* n, const AffineTransform& m);
    void clipping(ClippingNode* clip, const AffineTransform& m);

    // Frames of textures; null bitmap when the texture has no pixels.
    FrameRef frameOf(Texture2D* tex, const Rect& rect, bool rotated, bool premultiplied = false) {
        FrameRef f;
        f.bitmap = renderer->bitmapForTexture(tex, premultiplied);
        f.rect = rect;
        f.rotated = rotated;
        // The magnification filter decides, also when the picture is drawn smaller. Without a
        // texture the sampling is bilinear.
        f.bilinear = !tex || tex->getTexParameters().magFilter != Texture2D::Filter::NEAREST;
        return f;
    }

    void sprite(Sprite* s, const AffineTransform& m);
    void scale9(Scale9Sprite* s, const AffineTransform& m);
    void progress(ProgressTimer* p, const AffineTransform& m);
    void particles(ParticleSystem* ps, const AffineTransform& m);
    void skeleton(SkeletonAnimation* sk, const AffineTransform& m);
    void armature(Armature* ar, const AffineTransform& m);
    void imageSource(const ui::ImageSource& src, const AffineTransform& m, const Rect& dst, bool scale9,
                     const Rect& insets, bool insetsFromBottomLeft, const Color4F& tint, const Rect& sourceRect,
                     const Rect* clip);
    void layoutBackground(ui::Layout* l, const AffineTransform& m);
    // False (nothing drawn) when the font or one of the pages it needs is missing.
    bool bmfont(const std::string& s, const Renderer::BMFont* font, const AffineTransform& m, const Rect& box,
                const Color4F& tint);
    void text(const std::string& s, const TextStyle& st, const AffineTransform& m, const Rect& box,
              const Color4F& tint) {
        TextRenderer::getInstance()->drawText(canvas, m, box, s, st, tint);
    }
};

void Pass::tree(Node* n, const AffineTransform& parentToPixel) {
    // An invisible node hides its whole subtree, because the children are reached only from here.
    if (!n || !n->isVisible()) return;
    const AffineTransform m = parentToPixel.concat(n->getNodeToParentTransform());
    // Handled before the normal order, as a clipping node has no picture of its own and must set
    // up its stencil before its children.
    if (auto* clip = dynamic_cast<ClippingNode*>(n)) {
        clipping(clip, m);
        return;
    }
    const std::vector<Node*>& children = n->getChildren();
    auto* panel = dynamic_cast<ui::Layout*>(n);
    const bool clipped = panel && panel->isClippingEnabled() && !stencil;
    // The clip covers the panel's background and its children alike, so it opens before both and
    // closes after the last child.
    if (clipped) {
        canvas.pushClip();
        clipToLocalRect(canvas, m, Rect(Vec2::ZERO, n->getContentSize()));
    }
    size_t i = 0;
    // Children behind the node come first, then the node, then the rest: with z orders -1, 0 and 2
    // the node is drawn after the first child. This relies on the list being sorted by z order, as
    // the loop stops at the first child that is not negative.
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) tree(children[i], m);
    self(n, m);
    for (; i < children.size(); ++i) tree(children[i], m);
    if (clipped) canvas.popClip();
}

void Pass::clipping(ClippingNode* clip, const AffineTransform& m) {
    const std::vector<Node*>& children = clip->getChildren();
    Node* st = clip->getStencil();
    // No stencil (or a clipping node inside a stencil): nothing to clip with.
    const bool active = st && !stencil;
    if (active) {
        // Order matters: pushClip saves the current clip, the stencil's tree is drawn between
        // beginStencil and endStencil, and from then on the mask limits the children until
        // popClip.
        canvas.pushClip();
        canvas.beginStencil(clip->getAlphaThreshold());
        stencil = true;
        // The stencil node is placed like a child, by the clipping node's own transform.
        tree(st, m);
        // Cleared before the children are drawn, or their own clips would be skipped.
        stencil = false;
        canvas.endStencil(clip->isInverted());
    }
    for (Node* c : children) tree(c, m);
    if (active) canvas.popClip();
}

// The first matching type wins, so a type derived from another one tested here has to stand before
// its base. A node that matches nothing draws nothing itself, but tree() still visits its
// children.
void Pass::self(Node* n, const AffineTransform& m) {
    if (auto* rt = dynamic_cast<RenderTexture*>(n)) {
        // The sprite is not in the child list, so the walk does not reach it; its visibility and
        // transform are applied here.
        Sprite* s = rt->getSprite();
        if (s && s->isVisible()) sprite(s, m.concat(s->getNodeToParentTransform()));
        return;
    }
    if (auto* p = dynamic_cast<ProgressTimer*>(n)) return progress(p, m);
    if (auto* s9 = dynamic_cast<Scale9Sprite*>(n)) return scale9(s9, m);
    if (auto* s = dynamic_cast<Sprite*>(n)) return sprite(s, m);
    if (dynamic_cast<LayerColor*>(n)) {
        fillLocalRect(canvas, m, Rect(Vec2::ZERO, n->getContentSize()), tintOf(n));
        return;
    }
    if (auto* ps = dynamic_cast<ParticleSystem*>(n)) return particles(ps, m);
    if (auto* sk = dynamic_cast<SkeletonAnimation*>(n)) return skeleton(sk, m);
    if (auto* ar = dynamic_cast<Armature*>(n)) return armature(ar, m);

    const Rect box(Vec2::ZERO, n->getContentSize());
    const Color4F tint = tintOf(n);
    if (auto* b = dynamic_cast<ui::Button*>(n)) {
        const float z = b->getRendererScale();
        // Scales the button about its centre and leaves its children alone: at 1.1 a box 100 wide
        // gives a dst that starts at -5 and is 110 wide. The title uses the same dst and has its
        // font size scaled along.
        const Rect dst(box.size.width * (1 - z) / 2, box.size.height * (1 - z) / 2, box.size.width * z,
                       box.size.height * z);
        imageSource(b->getCurrentImage(), m, dst, b->isScale9Enabled(), b->getCapInsets(), false, tint, Rect::ZERO,
                    nullptr);
        if (!b->getTitleText().empty()) {
            TextStyle st;
            st.font = b->getTitleFontName();
            st.fontSize = b->getTitleFontSize() * z;
            st.color = Color4B(b->getTitleColor(), 255);
            st.alignH = TextAlignH::CENTER;
            st.alignV = TextAlignV::CENTER;
            text(b->getTitleText(), st, m, dst, tint);
        }
        return;
    }
    if (auto* iv = dynamic_cast<ui::ImageView*>(n)) {
        // The true says that these cap insets count from the bottom-left; for the button above and
        // the loading bar below they count from the top.
        imageSource(iv->getImage(), m, box, iv->isScale9Enabled(), iv->getCapInsets(), true, tint, iv->getTextureRect(),
                    nullptr);
        return;
    }
    if (auto* bar = dynamic_cast<ui::LoadingBar*>(n)) {
        const Rect filled = bar->getFilledRect();
        // The picture is laid out over the full box and clipped to the filled part, so progress
        // uncovers it and does not stretch it.
        imageSource(bar->getImage(), m, box, bar->isScale9Enabled(), bar->getCapInsets(), false, tint, Rect::ZERO,
                    &filled);
        return;
    }
    if (auto* panel = dynamic_cast<ui::Layout*>(n)) return layoutBackground(panel, m);
    if (auto* t = dynamic_cast<ui::Text*>(n)) {
        const TextStyle st =
            outlinedTextStyle(t, t->getFontName(), t->getTextHorizontalAlignment(), t->getTextVerticalAlignment(),
                              !t->isIgnoreContentAdaptWithSize() && box.size.width > 0, box.size.width);
        text(t->getString(), st, m, box, tint);
        return;
    }
    if (auto* l = dynamic_cast<ui::Label*>(n)) {
        // The dimensions decide whether the label wraps, while the width it wraps at is that of
        // its content box.
        const TextStyle st = outlinedTextStyle(l, l->getFontFile(), l->getHorizontalAlignment(),
                                               l->getVerticalAlignment(), l->getDimensions().width > 0, box.size.width);
        text(l->getString(), st, m, box, tint);
        return;
    }
    if (auto* bm = dynamic_cast<ui::TextBMFont*>(n)) {
        // A false result means that nothing was drawn yet, so the fallback text below does not
        // land on top of half a string.
        if (bmfont(bm->getString(), renderer->bmFontForFile(bm->getFntFile()), m, box, tint)) return;
        // No usable font: the string in the fallback font, filling the line height.
        const std::string& s = bm->getString();
        const size_t lines = 1 + (size_t)std::count(s.begin(), s.end(), '\n');
        TextStyle st;
        // Takes a line to be 1.2 times the font size: two lines in a box 60 high give 60 / 2.4 =
        // 25.
        st.fontSize = box.size.height / (1.2f * lines);
        st.alignH = TextAlignH::CENTER;
        st.alignV = TextAlignV::CENTER;
        text(s, st, m, box, tint);
        return;
    }
    if (auto* ta = dynamic_cast<ui::TextAtlas*>(n)) {
        const std::string& s = ta->getString();
        Texture2D* tex = ta->getTexture();
        const int iw = ta->getItemWidth(), ih = ta->getItemHeight();
        FrameRef f = tex ? frameOf(tex, Rect::ZERO, false) : FrameRef{};
        if (!f.bitmap || iw <= 0 || ih <= 0 || s.empty()) {
            TextStyle st;
            st.fontSize = box.size.height / 1.2f;
            st.alignH = TextAlignH::CENTER;
            st.alignV = TextAlignV::CENTER;
            text(s, st, m, box, tint);
            return;
        }
        const int cols = std::max(1, f.bitmap->width / iw);
        // Stretches the row of cells over the box: five characters of 20 units in a box 200 wide
        // give sx = 2, so each is drawn 40 wide.
        const float sx = box.size.width / ((float)iw * s.size()), sy = box.size.height / (float)ih;
        for (size_t i = 0; i < s.size(); ++i) {
            // Cells run along the rows of the bitmap from the start character. With start '0', two
            // columns and cells of 20 x 30, '3' is cell 3 and lies at (20, 30). Bytes go through
            // unsigned char so that values above 127 do not turn negative.
            const int cell = (unsigned char)s[i] - (unsigned char)ta->getStartChar();
            // Characters without a cell are not drawn but keep their place, as positions come from
            // the index i.
            if (cell < 0) continue;
            const int cx = (cell % cols) * iw, cy = (cell / cols) * ih;
            if (cy + ih > f.bitmap->height) continue;  // past the char map
            FrameRef cellFrame = f;
            cellFrame.rect = Rect((float)cx, (float)cy, (float)iw, (float)ih);
            drawWholeFrame(canvas, m, cellFrame, Rect(i * iw * sx, 0, iw * sx, ih * sy), false, false, tint);
        }
        return;
    }
}

void Pass::sprite(Sprite* s, const AffineTransform& m) {
    Texture2D* tex = s->getTexture();
    // No texture at all means there is nothing to show; a texture without pixels is the case that
    // gets a placeholder.
    if (!tex) return;
    const Color4F tint = tintOf(s);
    FrameRef f = frameOf(tex, s->getTextureRect(), s->isTextureRectRotated());
    if (!f.bitmap) {
        drawPlaceholder(canvas, m, Rect(Vec2::ZERO, s->getContentSize()), tex->getName(), tint.a);
        return;
    }
    drawWholeFrame(canvas, m, f, s->getDrawRect(), s->isFlippedX(), s->isFlippedY(), tint);
}

void Pass::scale9(Scale9Sprite* s, const AffineTransform& m) {
    Texture2D* tex = s->getTexture();
    if (!tex) return;
    const Color4F tint = tintOf(s);
    const Rect box(Vec2::ZERO, s->getContentSize());
    FrameRef f = frameOf(tex, s->getTextureRect(), s->isTextureRectRotated());
    if (!f.bitmap) {
        drawPlaceholder(canvas, m, box, tex->getName(), tint.a);
        return;
    }
    // Mirroring flips the whole box, slices included.
    AffineTransform mm = m;
    // Replaces x by width - x before m applies: in a box 100 wide, 10 becomes 90. drawNine has no
    // flip arguments, so the mirroring has to be in the transform.
    if (s->isFlippedX()) mm = mm.concat(AffineTransform{-1, 0, 0, 1, box.size.width, 0});
    if (s->isFlippedY()) mm = mm.concat(AffineTransform{1, 0, 0, -1, 0, box.size.height});
    if (!s->isScale9Enabled()) {
        drawWholeFrame(canvas, mm, f, box, false, false, tint);
        return;
    }
    const Scale9Sprite::Slices sl = s->getSlices();
    drawNine(canvas, mm, f, box, Slices9{sl.left, sl.centreW, sl.right, sl.top, sl.centreH, sl.bottom}, tint, nullptr);
}

void Pass::progress(ProgressTimer* p, const AffineTransform& m) {
    Sprite* s = p->getSprite();
    if (!s || !s->getTexture()) return;
    Texture2D* tex = s->getTexture();
    // The colour and opacity come from the timer; its inner sprite gives the picture, the flips
    // and the draw rectangle.
    const Color4F tint = tintOf(p);
    const Size size = p->getContentSize();
    FrameRef f = frameOf(tex, s->getTextureRect(), s->isTextureRectRotated());
    if (!f.bitmap) {
        drawPlaceholder(canvas, m, Rect(Vec2::ZERO, size), tex->getName(), tint.a);
        return;
    }
    const float pct = p->getPercentage();
    if (!(pct > 0)) return;
    if (p->getType() == ProgressTimer::Type::BAR) {
        // The bar rectangle only clips, so the sprite keeps its scale while it is uncovered.
        const Rect bar = p->getBarRect();
        drawWholeFrame(canvas, m, f, s->getDrawRect(), s->isFlippedX(), s->isFlippedY(), tint, &bar);
        return;
    }
    // A full circle needs no mask. In a stencil the mask cannot be nested, so a partly filled
    // radial timer counts there as the whole sprite.
    if (pct >= 100 || stencil) {
        drawWholeFrame(canvas, m, f, s->getDrawRect(), s->isFlippedX(), s->isFlippedY(), tint);
        return;
    }
    // The swept sector as a fan of thin triangles in the box's unit space, reaching well past
    // its corners, written into a mask; then the sprite through it.
    const Vec2 mid = p->getMidpoint();
    const float sweep = p->getSweepDegrees() * kPi / 180.f;
    const float dir = p->isReverseDirection() ? -1.f : 1.f;
    const float radius = 4;  // unit space: the box is 1 x 1
    // Angles are measured in the unit square and stretched with the box, so a sweep of 45 degrees
    // from the centre ends in the box's corner whatever its proportions.
    const AffineTransform unitToPixel = m.concat(AffineTransform{size.width, 0, 0, size.height, 0, 0});
    canvas.pushClip();
    canvas.beginStencil(1);
    // At most 5 degrees for each triangle: 92 degrees give 19 steps. Narrow triangles keep the
    // straight outer side of the fan far outside the box; with a radius of 4 it stays more than
    // 3.9 from the midpoint.
    const int steps = std::max(1, (int)std::ceil(sweep / (5 * kPi / 180.f)));
    Paint solid;
    for (int i = 0; i < steps; ++i) {
        const float a0 = sweep * i / steps, a1 = sweep * (i + 1) / steps;
        // Clockwise from 12 o'clock: (sin, cos).
        const Vec2 p0(mid.x + dir * std::sin(a0) * radius, mid.y + std::cos(a0) * radius);
        const Vec2 p1(mid.x + dir * std::sin(a1) * radius, mid.y + std::cos(a1) * radius);
        // Built so that (0, 0) goes to the midpoint, (1, 0) to p0 and (0, 1) to p1.
        const AffineTransform tri{p0.x - mid.x, p0.y - mid.y, p1.x - mid.x, p1.y - mid.y, mid.x, mid.y};
        canvas.fillTriangle(unitToPixel.concat(tri), solid);
    }
    canvas.endStencil(false);
    // Drawn while the mask is still in force; popClip then restores the clip from before the
    // timer.
    drawWholeFrame(canvas, m, f, s->getDrawRect(), s->isFlippedX(), s->isFlippedY(), tint);
    canvas.popClip();
}

void Pass::particles(ParticleSystem* ps, const AffineTransform& m) {
    const std::vector<Particle>& list = ps->getParticles();
    if (list.empty()) return;
    Texture2D* tex = ps->getTexture();
    FrameRef f;
    if (tex) f = frameOf(tex, Rect(Vec2::ZERO, tex->getContentSize()), false);
    const float opacity = ps->getDisplayedOpacity() / 255.f;
    // GL_ONE as the destination factor: light adds up.
    const BlendMode blend = ps->getBlendFuncDestination() == 1 ? BlendMode::Additive : BlendMode::Normal;
    for (size_t i = 0; i < list.size(); ++i) {
        const Particle& pt = list[i];
        const float size = pt.size;
        // Particles that have shrunk to nothing are skipped.
        if (!(size > 0)) continue;
        const Vec2 pos = ps->getParticlePosition(i);
        const float rad = -pt.rotation * kPi / 180.f;  // clockwise degrees
        // cs and sn already contain the size, so they are the side vectors of the square. Half of
        // their sum is taken off the position to centre it: an unrotated particle of size 10
        // starts 5 left of and 5 below its position.
        const float cs = std::cos(rad) * size, sn = std::sin(rad) * size;
        // Unit square centred on the particle, rotated and scaled.
        const AffineTransform q{cs, sn, -sn, cs, pos.x - (cs - sn) / 2, pos.y - (sn + cs) / 2};
        // Particle colours may lie outside 0..1, so they are clamped before the system's opacity
        // is multiplied in.
        const Color4F color(std::clamp(pt.color.r, 0.f, 1.f), std::clamp(pt.color.g, 0.f, 1.f),
                            std::clamp(pt.color.b, 0.f, 1.f), std::clamp(pt.color.a, 0.f, 1.f) * opacity);
        Paint p;
        p.color = color;
        p.blend = blend;
        // Without a bitmap the particle is drawn as a plain square in its colour, not as a
        // placeholder.
        if (f.bitmap) {
            p.bitmap = f.bitmap;
            p.clampToWholeBitmap();
            // Turns the picture upright: unit y runs up and texel rows run down, so y = 0 samples
            // the bottom edge of the bitmap and y = 1 the top.
            p.unitToTexel =
                AffineTransform{(float)f.bitmap->width, 0, 0, -(float)f.bitmap->height, 0, (float)f.bitmap->height};
            p.bilinear = f.bilinear;
        }
        canvas.fillQuad(m.concat(q), p);
    }
}

void Pass::skeleton(SkeletonAnimation* sk, const AffineTransform& m) {
    const Color4F tint = tintOf(sk);
    // The order of the list is the drawing order, so later slots cover earlier ones.
    for (const auto& slotPtr : sk->getSlots()) {
        const Slot& slot = *slotPtr;
        Attachment* a = slot.getAttachment();
        if (!a || !a->hasRegion()) continue;
        const bool isMesh = a->type == AttachmentType::Mesh || a->type == AttachmentType::LinkedMesh;
        if (a->type != AttachmentType::Region && !isMesh) continue;
        // The three factors multiply, alpha included: 0.5 for the slot, 0.5 for the attachment and
        // 1 for the node give 0.25.
        const Color4F color = times(times(slot.getColor(), a->color), tint);
        if (!(color.a > 0)) continue;
        const BlendMode blend = slot.getData().blend == "additive" ? BlendMode::Additive : BlendMode::Normal;
        const std::vector<float> v = sk->computeSlotVertices(slot);
        Texture2D* tex = a->getTexture();
        // The atlas page says whether its colours are premultiplied; the flag is passed on to the
        // conversion into a Bitmap.
        const Bitmap* bm = renderer->bitmapForTexture(tex, a->region.page->pma);
        // Region and mesh sample the page alike: kept inside the attachment's region, in the
        // slot's colour and blend. Only called with a bitmap.
        auto pagePaint = [&] {
            const float W = (float)bm->width, H = (float)bm->height;
            Paint p;
            p.bitmap = bm;
            // u may be larger than u2, and v larger than v2, so the clamp rectangle sorts them
            // first.
            p.setClampRect(std::min(a->region.u, a->region.u2) * W, std::min(a->region.v, a->region.v2) * H,
                           std::max(a->region.u, a->region.u2) * W, std::max(a->region.v, a->region.v2) * H);
            p.bilinear = !tex || tex->getTexParameters().magFilter != Texture2D::Filter::NEAREST;
            p.color = color;
            p.blend = blend;
            return p;
        };
        if (a->type == AttachmentType::Region) {
            // A region needs four corners of two coordinates each; with another count the slot is
            // skipped.
            if (v.size() != 8) continue;
            // Corners: bottom-left, top-left, top-right, bottom-right.
            const Vec2 bl(v[0], v[1]), tl(v[2], v[3]), br(v[6], v[7]);
            // Two sides from the bottom-left corner define the quad: bottom-right gives the x axis
            // and top-left the y axis. The fourth corner follows from them, which is why v[4] and
            // v[5] are not read.
            const AffineTransform quad{br.x - bl.x, br.y - bl.y, tl.x - bl.x, tl.y - bl.y, bl.x, bl.y};
            if (!bm) {
                const std::string name = tex ? tex->getName() : a->region.page->texturePath;
                // The quad's transform holds the size, so the box is the unit square;
                // drawPlaceholder works out its border and text size from the transform's scale.
                drawPlaceholder(canvas, m.concat(quad), Rect(0, 0, 1, 1), name, color.a);
                continue;
            }
            const float W = (float)bm->width, H = (float)bm->height;
            const float* uv = a->uvs;
            Paint p = pagePaint();
            // Pairs the texture corners with the same three corners as the quad: uvs 0 and 1 for
            // bottom-left, 2 and 3 for top-left, 6 and 7 for bottom-right. A region stored turned
            // on its page needs no special case, as the transform takes up the turn.
            p.unitToTexel = AffineTransform{(uv[6] - uv[0]) * W, (uv[7] - uv[1]) * H, (uv[2] - uv[0]) * W,
                                            (uv[3] - uv[1]) * H, uv[0] * W,           uv[1] * H};
            canvas.fillQuad(m.concat(quad), p);
            continue;
        }
        // Mesh: its triangles, or its bounding box as a placeholder when the image is missing.
        const size_t n = v.size() / 2;
        // Each vertex needs a u and a v, or the triangle loop would read past the end of meshUVs.
        if (n == 0 || a->meshUVs.size() < 2 * n) continue;
        if (!bm) {
            float x0 = v[0], x1 = v[0], y0 = v[1], y1 = v[1];
            for (size_t i = 0; i < n; ++i) {
                x0 = std::min(x0, v[2 * i]);
                x1 = std::max(x1, v[2 * i]);
                y0 = std::min(y0, v[2 * i + 1]);
                y1 = std::max(y1, v[2 * i + 1]);
            }
            const std::string name = tex ? tex->getName() : a->region.page->texturePath;
            drawPlaceholder(canvas, m, Rect(x0, y0, x1 - x0, y1 - y0), name, color.a);
            continue;
        }
        const float W = (float)bm->width, H = (float)bm->height;
        const Paint p = pagePaint();
        const std::vector<unsigned short>& tris = a->triangles;
        // Indices come in threes; one or two left over at the end are ignored.
        for (size_t t = 0; t + 2 < tris.size(); t += 3) {
            Vec2 pts[3], uvs[3];
            bool ok = true;
            for (int k = 0; k < 3; ++k) {
                const size_t idx = tris[t + k];
                // An index beyond the vertices drops its triangle and leaves the rest of the mesh
                // to be drawn.
                if (idx >= n) {
                    ok = false;
                    break;
                }
                // The points are brought to pixels and the UVs to texels here, since this form of
                // fillTriangle takes no transform.
                pts[k] = m.apply(Vec2(v[2 * idx], v[2 * idx + 1]));
                uvs[k] = Vec2(a->meshUVs[2 * idx] * W, a->meshUVs[2 * idx + 1] * H);
            }
            if (ok) canvas.fillTriangle(pts, uvs, p);
        }
    }
}

void Pass::armature(Armature* ar, const AffineTransform& m) {
    const Color4F tint = tintOf(ar);
    for (const ArmatureBonePose& pose : ar->getBonePoses()) {
        if (pose.display.empty() || !(pose.alpha > 0)) continue;
        Color4F color = tint;
        color.a *= pose.alpha;
        const AffineTransform bm = m.concat(pose.toNode);
        // A sprite frame of that name first, else an image file; either is centred on the bone
        // at its untrimmed size.
        FrameRef f;
        Rect local;
        SpriteFrameCache* frames = SpriteFrameCache::getInstance();
        SpriteFrame* frame =
            frames->hasSpriteFrame(pose.display) ? frames->getSpriteFrameByName(pose.display) : nullptr;
        if (frame) {
            // A frame without a texture leaves the bitmap null, but local is still set, so the
            // placeholder gets the frame's size.
            if (frame->getTexture()) f = frameOf(frame->getTexture(), frame->getRect(), frame->isRotated());
            const Size& size = frame->getRect().size;
            // The offset moves the centre of the trimmed frame away from the bone: a width of 20
            // with an offset of 3 runs from -7 to 13.
            local = Rect(frame->getOffset().x - size.width / 2, frame->getOffset().y - size.height / 2, size.width,
                         size.height);
        } else if ((f.bitmap = renderer->bitmapForFile(pose.display))) {
            f.rect = Rect(0, 0, (float)f.bitmap->width, (float)f.bitmap->height);
            local = Rect(-f.rect.size.width / 2, -f.rect.size.height / 2, f.rect.size.width, f.rect.size.height);
        }
        if (!f.bitmap) {
            static std::set<std::string> logged;  // once per name: this runs every drawn frame
            if (logged.insert(pose.display).second) {
                ENG_LOGW(kLogTag,
                         "armature %s: bone %s shows '%s', neither a sprite frame nor an image; drawn as a placeholder",
                         ar->getArmatureName().c_str(), pose.bone->name.c_str(), pose.display.c_str());
            }
            // When neither a frame nor a file was found, local is still empty and the placeholder
            // takes its default size around the bone.
            drawPlaceholder(canvas, bm, local, pose.display, color.a);
            continue;
        }
        drawWholeFrame(canvas, bm, f, local, false, false, color);
    }
}

// Shared by buttons, image views and loading bars: finds the pixels of the source, then draws them
// over dst as a nine-slice or as one picture.
void Pass::imageSource(const ui::ImageSource& src, const AffineTransform& m, const Rect& dst, bool scale9,
                       const Rect& insets, bool insetsFromBottomLeft, const Color4F& tint, const Rect& sourceRect,
                       const Rect* clip) {
    if (src.empty()) return;
    Texture2D* tex = src.getTexture();
    SpriteFrame* frame = src.getSpriteFrame();
    Rect rect = src.getTextureRect();
    const bool rotated = frame && frame->isRotated();
    Size untrimmed = src.getSize();
    Vec2 offset = frame ? frame->getOffset() : Vec2::ZERO;
    // A sub-rectangle chosen in code replaces a plain image's own rectangle.
    if (!frame && sourceRect.size.width > 0 && sourceRect.size.height > 0) {
        // The untrimmed size changes along with it, so the centring below adds no margin.
        rect = sourceRect;
        untrimmed = sourceRect.size;
    }
    FrameRef f = tex ? frameOf(tex, rect, rotated) : FrameRef{};
    if (!f.bitmap) {
        drawPlaceholder(canvas, m, dst, src.getFile(), tint.a);
        return;
    }
    if (scale9) {
        // The slices are cut from the trimmed rectangle and fill the whole of dst; the trim offset
        // plays no part here.
        drawNine(canvas, m, f, dst, slicesFromInsets(insets, rect.size, insetsFromBottomLeft), tint, clip);
        return;
    }
    // Both are divisors just below.
    if (!(untrimmed.width > 0) || !(untrimmed.height > 0)) return;
    // The trimmed rectangle sits inside the untrimmed box, which is stretched over `dst`.
    const float sx = dst.size.width / untrimmed.width, sy = dst.size.height / untrimmed.height;
    // Half of the trimmed margin plus the offset from the centre. An untrimmed width of 40 with 20
    // kept and an offset of 4 gives 14; over a dst 80 wide the picture starts at 28 and is 40
    // wide.
    const float ox = (untrimmed.width - rect.size.width) / 2 + offset.x;
    const float oy = (untrimmed.height - rect.size.height) / 2 + offset.y;
    const Rect local(dst.origin.x + ox * sx, dst.origin.y + oy * sy, rect.size.width * sx, rect.size.height * sy);
    drawWholeFrame(canvas, m, f, local, false, false, tint, clip);
}

// Goes through the text twice: first to collect the pages it uses, then to draw. Nothing is drawn
// before the first loop is through, so the caller can still use another font.
bool Pass::bmfont(const std::string& s, const Renderer::BMFont* font, const AffineTransform& m, const Rect& box,
                  const Color4F& tint) {
    if (!font) return false;
    const std::vector<uint32_t> cps = decodeUtf8(s);
    // Every page the text needs must be there, or the text falls back as a whole.
    std::map<int, const Bitmap*> pages;
    for (uint32_t cp : cps) {
        auto g = font->glyphs.find(cp);
        // Characters the font lacks do not make it fail, and a page that was found already is not
        // looked up again.
        if (g == font->glyphs.end() || pages.count(g->second.page)) continue;
        auto p = font->pages.find(g->second.page);
        const Bitmap* bm = p == font->pages.end() ? nullptr : renderer->bitmapForFile(p->second);
        if (!bm) return false;
        pages[g->second.page] = bm;
    }
    // Lines from the box's top, left-aligned, one line height apart (the widget's own metrics).
    float pen = 0, lineTop = box.getMaxY();
    uint32_t prev = 0;
    for (uint32_t cp : cps) {
        if (cp == '\n') {
            pen = 0;
            lineTop -= font->lineHeight;
            prev = 0;
            continue;
        }
        auto g = font->glyphs.find(cp);
        if (g == font->glyphs.end()) {
            // A character the font lacks leaves a gap of half a line height. Clearing prev keeps
            // kerning from reaching across it.
            pen += font->lineHeight / 2;
            prev = 0;
            continue;
        }
        auto k = font->kerning.find({prev, cp});
        if (k != font->kerning.end()) pen += k->second;
        const Renderer::BMFont::Glyph& gl = g->second;
        // A glyph without an area, such as a space, just moves the pen.
        if (gl.width > 0 && gl.height > 0) {
            FrameRef f;
            f.bitmap = pages[gl.page];
            f.rect = Rect((float)gl.x, (float)gl.y, (float)gl.width, (float)gl.height);
            // Local y runs up while yoffset counts down: with the line's top at 40, a yoffset of 6
            // and a height of 20, the glyph covers 14 to 34.
            drawWholeFrame(canvas, m, f,
                           Rect(box.getMinX() + pen + gl.xoffset, lineTop - gl.yoffset - gl.height, (float)gl.width,
                                (float)gl.height),
                           false, false, tint);
        }
        pen += gl.advance;
        prev = cp;
    }
    return true;
}

void Pass::layoutBackground(ui::Layout* l, const AffineTransform& m) {
    const Rect box(Vec2::ZERO, l->getContentSize());
    const Color4F tint = tintOf(l);
    // The colour goes first, so a background image with transparent parts shows it through.
    if (l->getBackGroundColorType() == ui::Layout::BackGroundColorType::SOLID) {
        const Color3B& c = l->getBackGroundColor();
        fillLocalRect(
            canvas, m, box,
            times(Color4F(c.r / 255.f, c.g / 255.f, c.b / 255.f, l->getBackGroundColorOpacity() / 255.f), tint));
    }
    const std::string& file = l->getBackGroundImageFile();
    if (file.empty()) return;
    FrameRef f;
    if (l->getBackGroundImageResType() == ui::TextureResType::PLIST) {
        SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(file);
        if (frame && frame->getTexture()) f = frameOf(frame->getTexture(), frame->getRect(), frame->isRotated());
    } else {
        // A plain file uses its whole bitmap and, with no texture to ask for a filter, is sampled
        // bilinearly.
        f.bitmap = renderer->bitmapForFile(file);
        if (f.bitmap) f.rect = Rect(0, 0, (float)f.bitmap->width, (float)f.bitmap->height);
    }
    if (!f.bitmap) {
        drawPlaceholder(canvas, m, box, file, tint.a);
        return;
    }
    if (l->isBackGroundImageScale9Enabled()) {
        drawNine(canvas, m, f, box, slicesFromInsets(l->getBackGroundImageCapInsets(), f.rect.size, false), tint,
                 nullptr);
    } else {
        drawWholeFrame(canvas, m, f, box, false, false, tint);
    }
}

}  // namespace

// ---- Renderer ----

Renderer* Renderer::getInstance() {
    static Renderer* instance = new Renderer();  // lives for the process, like the other engine singletons
    return instance;
}

Renderer::Renderer() = default;
Renderer::~Renderer() = default;

const Renderer::BMFont* Renderer::bmFontForFile(const std::string& name) {
    if (name.empty()) return nullptr;
    auto it = _bmFonts.find(name);
    // May return a stored null: a font that failed is not read or logged again until purgeCache.
    if (it != _bmFonts.end()) return it->second.get();
    std::unique_ptr<BMFont> font;
    const std::string text = FileUtils::getInstance()->getStringFromFile(name);
    if (!text.empty()) {
        font = std::make_unique<BMFont>();
        // Page images are named relative to the font file.
        const auto slash = name.find_last_of('/');
        // "fonts/a.fnt" with a page file "a.png" gives "fonts/a.png".
        const std::string dir = slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
        size_t start = 0;
        while (start < text.size()) {
            size_t end = text.find('\n', start);
            if (end == std::string::npos) end = text.size();
            const std::string line = text.substr(start, end - start);
            start = end + 1;
            const size_t sp = line.find(' ');
            const std::string tag = line.substr(0, sp);
            // A line of one word has no fields to read.
            if (sp == std::string::npos) continue;
            const auto f = fntFields(line.substr(sp + 1));
            if (tag == "common") {
                font->lineHeight = (float)fntInt(f, "lineHeight");
            } else if (tag == "page") {
                auto file = f.find("file");
                if (file != f.end()) font->pages[fntInt(f, "id")] = dir + file->second;
            } else if (tag == "char") {
                BMFont::Glyph g;
                g.x = fntInt(f, "x");
                g.y = fntInt(f, "y");
                g.width = fntInt(f, "width");
                g.height = fntInt(f, "height");
                g.xoffset = fntInt(f, "xoffset");
                g.yoffset = fntInt(f, "yoffset");
                g.advance = (float)fntInt(f, "xadvance");
                g.page = fntInt(f, "page");
                font->glyphs[(uint32_t)fntInt(f, "id")] = g;
            } else if (tag == "kerning") {
                font->kerning[{(uint32_t)fntInt(f, "first"), (uint32_t)fntInt(f, "second")}] =
                    (float)fntInt(f, "amount");
            }
        }
        // Lines are placed by the line height, so a file that gives none counts as unreadable.
        if (!(font->lineHeight > 0)) font.reset();
    }
    if (!font)
        ENG_LOGW(kLogTag, "bitmap font '%s' is missing or unreadable; its texts use the fallback font", name.c_str());
    // The font lives behind a unique_ptr, so the returned pointer stays good when the map gets
    // more entries.
    return (_bmFonts[name] = std::move(font)).get();
}

AffineTransform Renderer::worldToFrame(const GLView& view) {
    const Rect vp = view.getViewPortRect();
    const float h = view.getFrameSize().height;
    // Scales, moves into the viewport and flips y. With scale 2, a viewport origin at y = 10 and a
    // frame 500 high, a world y of 100 lands on 500 - 10 - 200 = 290.
    return AffineTransform{view.getScaleX(), 0, 0, -view.getScaleY(), vp.origin.x, h - vp.origin.y};
}

bool Renderer::renderFrame(Node* scene, const GLView& view, Canvas& out) {
    const Size fs = view.getFrameSize();
    // Rounded to the nearest pixel, so a height of 719.6 makes a frame of 720.
    const long w = std::lround(fs.width), h = std::lround(fs.height);
    if (w <= 0 || h <= 0 || w > kMaxFrameSide || h > kMaxFrameSide) {
        ENG_LOGE(kLogTag, "cannot draw a frame of %gx%g pixels", fs.width, fs.height);
        return false;
    }
    // Every pixel is cleared below: a canvas of the right size is only given its whole clip back.
    if (out.width() != w || out.height() != h) out.resize((int)w, (int)h);
    else out.resetClip();
    // Opened here so that the clear and the tree share one batch; drawNode sees it and does not
    // open its own.
    out.beginBatch();
    // Must come before the clip is narrowed, or the bars outside the viewport would keep old
    // pixels.
    out.clear(Color4B::BLACK);
    // Outside the viewport (the letterbox bars) nothing is drawn.
    const Rect vp = view.getViewPortRect();
    // The viewport rectangle is already in frame pixels, so it needs the flip but not the scale of
    // worldToFrame.
    const AffineTransform flip{1, 0, 0, -1, 0, (float)h};
    out.intersectClipRect(pixelRectOf(flip, vp));
    // Without a scene the frame is plain black, and the call still succeeds.
    if (scene) drawNode(scene, out, worldToFrame(view));
    out.endBatch();
    return true;
}

bool Renderer::renderRunningScene(Canvas& out) {
    Director* d = Director::getInstance();
    GLView* view = d->getOpenGLView();
    if (!view) {
        ENG_LOGE(kLogTag, "no view to draw: the director has no GL view");
        return false;
    }
    return renderFrame(d->getRunningScene(), *view, out);
}

bool Renderer::renderRunningScene(Image* out) {
    Canvas c;
    // On failure the image is left as it was.
    if (!out || !renderRunningScene(c)) return false;
    c.toImage(out);
    return true;
}

void Renderer::drawNode(Node* node, Canvas& canvas, const AffineTransform& worldToPixel) {
    if (!node) return;
    // An Image can get new pixels between draws, as a render texture's does, so its bitmap is kept
    // for one walk. Clearing comes before the walk and not after it, because with a batch of the
    // caller's the recorded fills are drawn after this method has returned.
    _imageBitmaps.clear();
    Node* parent = node->getParent();
    // Ancestors give the node its place and nothing else: their visibility and clips are not
    // looked at. The node's own transform is left to tree().
    const AffineTransform parentToPixel =
        parent ? worldToPixel.concat(parent->getNodeToWorldTransform()) : worldToPixel;
    Pass pass{this, canvas};
    // The walk only records; the canvas draws the whole tree at once, on all its threads.
    const bool ownBatch = !canvas.isBatching();
    if (ownBatch) canvas.beginBatch();
    pass.tree(node, parentToPixel);
    if (ownBatch) canvas.endBatch();
}

const Bitmap* Renderer::bitmapForTexture(Texture2D* texture, bool premultiplied) {
    if (!texture || !texture->isValid()) return nullptr;
    // Pixels held in memory come before the file the texture names.
    if (Image* img = texture->getImage()) {
        auto it = _imageBitmaps.find(img);
        if (it != _imageBitmaps.end()) return it->second.get();
        auto b = std::make_unique<Bitmap>(Bitmap::fromImage(*img, premultiplied));
        // An empty bitmap is stored as null, so callers have one case to test for.
        if (b->empty()) b.reset();
        return (_imageBitmaps[img] = std::move(b)).get();
    }
    return bitmapForPath(texture->getPath(), premultiplied, texture->getName());
}

const Bitmap* Renderer::bitmapForFile(const std::string& name) {
    if (name.empty()) return nullptr;
    const std::string full = FileUtils::getInstance()->fullPathForFilename(name);
    if (full.empty()) return nullptr;
    return bitmapForPath(full, false, name);
}

const Bitmap* Renderer::bitmapForPath(const std::string& fullPath, bool premultiplied, const std::string& nameForLog) {
    // The two forms of a file have different pixels and need separate entries; the suffix keeps
    // them apart.
    const std::string key = premultiplied ? fullPath + "\n(premultiplied)" : fullPath;
    auto it = _bitmaps.find(key);
    // A failed file is remembered as null, so it is neither read nor logged again on each frame.
    if (it != _bitmaps.end()) return it->second.get();
    std::unique_ptr<Bitmap> b;
    // The path is already resolved, so it is read directly and not looked up again.
    const std::vector<uint8_t> bytes = readWholeFile(fullPath);
    Image img;
    if (!bytes.empty() && img.initWithImageData(bytes.data(), bytes.size(), fullPath)) {
        b = std::make_unique<Bitmap>(Bitmap::fromImage(img, premultiplied));
        if (b->empty()) b.reset();
    }
    if (!b)
        ENG_LOGW(kLogTag, "image '%s' (%s) cannot be decoded; drawn as a placeholder", nameForLog.c_str(),
                 fullPath.c_str());
    return (_bitmaps[key] = std::move(b)).get();
}

// Frees the bitmaps and fonts that earlier calls handed out as plain pointers, so it must not run
// during a walk or before the batch that recorded them has ended. Files that had failed are tried
// again afterwards.
void Renderer::purgeCache() {
    _bitmaps.clear();
    _imageBitmaps.clear();
    _bmFonts.clear();
}

}  // namespace eng
