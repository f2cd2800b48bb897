/*
 * Turns UTF-8 text into FreeType coverage bitmaps and paints them on a canvas as transformed
 * quads. Drawing and measuring share one path: a font name is resolved to a file, the file to a
 * cached face, and the decoded text is broken into lines from glyph advances and kerning. Drawing
 * then places the glyphs and paints outlines before fills. A face has one current pixel size,
 * shared by glyph loading, kerning and line metrics, so it must be set before any of them is read.
 * Failures are cached as well as successes, which keeps a bad font from being reopened and logged
 * on each draw.
 */
#include "engine/render/TextRenderer.h"

#include <algorithm>
#include <cmath>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace eng {

namespace {

constexpr const char* kLogTag = "text";
// Larger text is rasterised at this size and stretched: font size 100 at scale 20 wants 2000
// pixels, gets 1024, and each glyph pixel then covers 100/1024 of a point.
constexpr int kMaxPixelSize = 1024;
// Bounds the cost of an outline, which visits the whole disc for each covered pixel: about 3300
// offsets at radius 32.
constexpr int kMaxOutlineRadius = 32;

inline FT_Library lib(void* p) { return static_cast<FT_Library>(p); }

// Length of the longer transformed axis, so unevenly scaled text is rasterised for its larger
// direction: scales 2 and 3 give 3. A non-finite result becomes 0, which drawText takes as nothing
// to draw.
float pixelScale(const AffineTransform& m) {
    float sx = std::sqrt(m.a * m.a + m.b * m.b), sy = std::sqrt(m.c * m.c + m.d * m.d);
    float k = std::max(sx, sy);
    return std::isfinite(k) ? k : 0.f;
}

Color4F mul(const Color4B& c, const Color4F& tint) {
    return Color4F(c.r / 255.f * tint.r, c.g / 255.f * tint.g, c.b / 255.f * tint.b, c.a / 255.f * tint.a);
}

}  // namespace

std::vector<uint32_t> decodeUtf8(const std::string& text) {
    std::vector<uint32_t> out;
    out.reserve(text.size());
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    size_t i = 0;
    while (i < n) {
        unsigned char c = s[i];
        // The lead byte's high bits give the sequence length: 0xC3 >> 5 is 6, so 2 bytes.
        // Continuation bytes and 0xF8 upwards match nothing and give 0.
        int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        // A sequence cut off by the end of the text is rejected here, before the loop below could
        // read past it.
        if (len == 0 || i + len > n) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // Keeps the lead byte's payload bits; each continuation byte adds six more. C3 A9 gives 3,
        // then (3 << 6) | 0x29 = 0xE9.
        uint32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            if ((s[i + k] & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (s[i + k] & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            // Only the lead byte is consumed, so the byte that broke the sequence is decoded
            // afresh: C3 41 gives U+FFFD and then 'A'.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += len;
    }
    return out;
}

// Owns the FreeType face. `size` is the last pixel size set successfully, 0 before the first.
struct TextRenderer::Face {
    FT_Face face = nullptr;
    int size = 0;
    ~Face() {
        if (face) FT_Done_Face(face);
    }
};

TextRenderer* TextRenderer::getInstance() {
    static TextRenderer instance;
    return &instance;
}

TextRenderer::TextRenderer() = default;

TextRenderer::~TextRenderer() {
    _glyphs.clear();
    _outlines.clear();
    // Faces must go before the library: FT_Done_FreeType destroys the faces it still holds, and
    // FT_Done_Face would then act on freed memory.
    _faces.clear();
    if (_library) FT_Done_FreeType(lib(_library));
}

// Glyphs and outlines are keyed by Face address, so they must be dropped with the faces; a new
// face at a reused address would otherwise find old entries. The FreeType library itself stays
// loaded.
void TextRenderer::purge() {
    _glyphs.clear();
    _outlines.clear();
    _faces.clear();
    _resolved.clear();
    _fallbackMissingLogged = false;
}

void TextRenderer::setFallbackFontPath(const std::string& path) {
    _fallback = path;
    // Names that resolved to the previous fallback would keep drawing with it. Opened faces are
    // keyed by path and can stay.
    _resolved.clear();
    _fallbackMissingLogged = false;
}

TextRenderer::Face* TextRenderer::openFace(const std::string& path) {
    auto it = _faces.find(path);
    // A null entry records a file that failed to open; it is not tried again until purge().
    if (it != _faces.end()) return it->second ? it->second.get() : nullptr;
    // FreeType starts with the first font opened. A failed start is remembered and survives
    // purge().
    if (!_library && !_libraryFailed) {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0) {
            _libraryFailed = true;
            ENG_LOGE(kLogTag, "FreeType could not start; texts are not drawn");
        } else {
            _library = l;
        }
    }
    std::unique_ptr<Face> f;
    if (_library) {
        FT_Face face = nullptr;
        if (FT_New_Face(lib(_library), path.c_str(), 0, &face) == 0) {
            f = std::make_unique<Face>();
            f->face = face;
            if (!FT_IS_SCALABLE(face)) {
                // Bitmap-only fonts have fixed sizes we cannot scale to; treat as unusable.
                f.reset();
            }
        }
    }
    Face* raw = f.get();
    _faces[path] = std::move(f);
    return raw;
}

std::string TextRenderer::resolveFont(const std::string& name) {
    auto it = _resolved.find(name);
    if (it != _resolved.end()) return it->second;
    std::string path;
    if (!name.empty()) {
        std::string full = FileUtils::getInstance()->fullPathForFilename(name);
        // Opening is the test of a usable font, and it leaves the face cached for the caller's own
        // openFace.
        if (!full.empty() && openFace(full)) {
            path = full;
        } else if (!full.empty()) {
            ENG_LOGW(kLogTag, "font '%s' (%s) cannot be read; drawing with %s", name.c_str(), full.c_str(),
                     _fallback.c_str());
        } else {
            ENG_LOGW(kLogTag, "font '%s' not found in the assets; drawing with %s", name.c_str(), _fallback.c_str());
        }
    }
    if (path.empty()) {
        if (openFace(_fallback)) {
            path = _fallback;
        } else if (!_fallbackMissingLogged) {
            ENG_LOGE(kLogTag, "fallback font %s cannot be read; texts are not drawn", _fallback.c_str());
            _fallbackMissingLogged = true;
        }
    }
    // An empty path is stored too, so a name's warning is logged once and later calls return
    // early.
    _resolved[name] = path;
    return path;
}

bool TextRenderer::setSize(Face* face, int pixelSize) {
    if (face->size == pixelSize) return true;
    // Width 0 means the same as the height. `size` changes only on success, so a failed size is
    // tried again next time.
    if (FT_Set_Pixel_Sizes(face->face, 0, (FT_UInt)pixelSize) != 0) return false;
    face->size = pixelSize;
    return true;
}

// Returns the cached glyph or rasterises it, never null: a glyph that fails to load is cached
// empty with advance 0. std::map entries do not move, so the pointer stays valid while others are
// added, until purge().
const TextRenderer::Glyph* TextRenderer::glyph(Face* face, int pixelSize, uint32_t cp) {
    auto key = std::make_tuple(face, pixelSize, cp);
    auto it = _glyphs.find(key);
    if (it != _glyphs.end()) return &it->second;
    Glyph g;
    if (setSize(face, pixelSize) && FT_Load_Char(face->face, cp, FT_LOAD_RENDER) == 0) {
        FT_GlyphSlot slot = face->face->glyph;
        const FT_Bitmap& bm = slot->bitmap;
        // FreeType advances are in 1/64 pixel: 640 is 10 pixels.
        g.advance = slot->advance.x / 64.0f;
        g.left = slot->bitmap_left;
        g.top = slot->bitmap_top;
        // A space has an advance but no bitmap, so its width stays 0 and nothing is painted for
        // it.
        if (bm.width > 0 && bm.rows > 0 &&
            (bm.pixel_mode == FT_PIXEL_MODE_GRAY || bm.pixel_mode == FT_PIXEL_MODE_MONO)) {
            g.width = (int)bm.width;
            g.height = (int)bm.rows;
            g.coverage.width = g.width;
            g.coverage.height = g.height;
            g.coverage.channels = 1;
            g.coverage.data.resize((size_t)g.width * g.height);
            const int pitch = bm.pitch;
            for (int y = 0; y < g.height; ++y) {
                // The pitch is the byte distance between rows and may exceed the width. When it is
                // negative the bottom row comes first in memory, so the top row lies height - 1
                // rows in.
                const unsigned char* row =
                    pitch >= 0 ? bm.buffer + (size_t)y * pitch : bm.buffer + (size_t)(g.height - 1 - y) * (-pitch);
                for (int x = 0; x < g.width; ++x) {
                    // Mono bitmaps hold 8 pixels per byte, leftmost in the highest bit: x = 10 is
                    // byte 1, shifted right by 5.
                    uint8_t v = bm.pixel_mode == FT_PIXEL_MODE_GRAY
                                    ? row[x]
                                    : (uint8_t)(((row[x >> 3] >> (7 - (x & 7))) & 1) ? 255 : 0);
                    g.coverage.data[(size_t)y * g.width + x] = v;
                }
            }
        }
    }
    return &_glyphs.emplace(key, std::move(g)).first->second;
}

const Bitmap* TextRenderer::outlineBitmap(Face* face, int pixelSize, uint32_t cp, int radius) {
    auto key = std::make_tuple(face, pixelSize, cp, radius);
    auto it = _outlines.find(key);
    if (it != _outlines.end()) return &it->second;
    const Glyph* g = glyph(face, pixelSize, cp);
    Bitmap out;
    if (g->width > 0 && g->height > 0) {
        // A disc-shaped dilation of the coverage: the outline reaches `radius` pixels out.
        std::vector<std::pair<int, int>> disc;
        // The extra half pixel rounds the disc: radius 1 gives 2.25, which lets in the diagonals
        // (1 + 1 = 2); radius 2 gives 6.25, which takes (2, 1) but not (2, 2).
        const float r2 = (radius + 0.5f) * (radius + 0.5f);
        for (int dy = -radius; dy <= radius; ++dy)
            for (int dx = -radius; dx <= radius; ++dx)
                if (dx * dx + dy * dy <= r2) disc.emplace_back(dx, dy);
        // A margin of `radius` on each side keeps every write below inside the bitmap; drawText
        // shifts the outline back by the same amount.
        out.width = g->width + 2 * radius;
        out.height = g->height + 2 * radius;
        out.channels = 1;
        out.data.assign((size_t)out.width * out.height, 0);
        const uint8_t* src = g->coverage.data.data();
        for (int y = 0; y < g->height; ++y) {
            for (int x = 0; x < g->width; ++x) {
                uint8_t v = src[(size_t)y * g->width + x];
                if (!v) continue;
                for (auto [dx, dy] : disc) {
                    uint8_t& d = out.data[(size_t)(y + radius + dy) * out.width + (x + radius + dx)];
                    // Taking the maximum rather than a sum keeps the soft edge of the glyph and
                    // makes the order of pixels irrelevant.
                    if (v > d) d = v;
                }
            }
        }
    }
    return &_outlines.emplace(key, std::move(out)).first->second;
}

float TextRenderer::kerning(Face* face, int pixelSize, uint32_t left, uint32_t right) {
    // The size must be set first, because FT_KERNING_DEFAULT gives distances scaled to the face's
    // current size.
    if (!FT_HAS_KERNING(face->face) || !setSize(face, pixelSize)) return 0;
    FT_UInt a = FT_Get_Char_Index(face->face, left), b = FT_Get_Char_Index(face->face, right);
    // Index 0 means the font lacks the character, so there is no pair to kern.
    if (!a || !b) return 0;
    FT_Vector delta{};
    if (FT_Get_Kerning(face->face, a, b, FT_KERNING_DEFAULT, &delta) != 0) return 0;
    return delta.x / 64.0f;
}

// Breaks greedily, adding characters until one overflows and then going back to the last allowed
// break. A wrap width of 0 splits at '\n' only. There is always at least one line, so empty text
// measures one line high.
std::vector<TextRenderer::Line> TextRenderer::layout(Face* face, int pixelSize, const std::vector<uint32_t>& cps,
                                                     float wrapPixels) {
    auto widthOf = [&](const std::vector<uint32_t>& chars, size_t from, size_t to) {
        float w = 0;
        for (size_t i = from; i < to; ++i) {
            if (i > from) w += kerning(face, pixelSize, chars[i - 1], chars[i]);
            w += glyph(face, pixelSize, chars[i])->advance;
        }
        return w;
    };
    auto trimmed = [](std::vector<uint32_t> v) {
        while (!v.empty() && v.back() == ' ') v.pop_back();
        size_t lead = 0;
        while (lead < v.size() && v[lead] == ' ') ++lead;
        v.erase(v.begin(), v.begin() + (long)lead);
        return v;
    };
    std::vector<Line> lines;
    Line cur;
    long lastBreak = -1;  // chars [0, lastBreak) may end a line
    auto finish = [&](Line& l) {
        // Measured afresh, since trimming may have removed characters counted in the running
        // width.
        l.width = widthOf(l.chars, 0, l.chars.size());
        lines.push_back(std::move(l));
        l = Line();
    };
    for (uint32_t cp : cps) {
        if (cp == '\r') continue;
        if (cp == '\n') {
            finish(cur);
            lastBreak = -1;
            continue;
        }
        if (cp >= 0x800) lastBreak = (long)cur.chars.size();  // wide characters may start a line
        float adv = glyph(face, pixelSize, cp)->advance;
        if (!cur.chars.empty()) adv += kerning(face, pixelSize, cur.chars.back(), cp);
        // Spaces never cause a wrap; they hang past the edge and are trimmed later. Requiring a
        // non-empty line puts at least one character on each, however narrow the width.
        if (wrapPixels > 0 && !cur.chars.empty() && cp != ' ' && cur.width + adv > wrapPixels) {
            if (lastBreak > 0) {
                // Characters after the break move to the next line: when 'd' overflows "ab cd",
                // lastBreak is 3, "ab" is finished and "c" carries on, with 'd' added below.
                std::vector<uint32_t> rest(cur.chars.begin() + lastBreak, cur.chars.end());
                cur.chars.resize((size_t)lastBreak);
                cur.chars = trimmed(cur.chars);
                finish(cur);
                cur.chars = trimmed(rest);
            } else {
                finish(cur);
            }
            // lastBreak was the latest break, so the carried characters contain no other.
            lastBreak = -1;
            cur.width = widthOf(cur.chars, 0, cur.chars.size());
            // The character now has another left neighbour, or none, so its kerning is worked out
            // again.
            adv = glyph(face, pixelSize, cp)->advance;
            if (!cur.chars.empty()) adv += kerning(face, pixelSize, cur.chars.back(), cp);
        }
        cur.chars.push_back(cp);
        cur.width += adv;
        // After a space, a wide character, or the joints of names (file_name-1/x).
        if (cp == ' ' || cp >= 0x800 || cp == '_' || cp == '-' || cp == '/') lastBreak = (long)cur.chars.size();
    }
    finish(cur);
    if (wrapPixels > 0) {
        // Lines ended by '\n' or by the end of the text have not been trimmed yet; trailing spaces
        // would shift centred and right-aligned lines.
        for (Line& l : lines) {
            while (!l.chars.empty() && l.chars.back() == ' ') l.chars.pop_back();
            l.width = widthOf(l.chars, 0, l.chars.size());
        }
    }
    return lines;
}

Size TextRenderer::measure(const std::string& text, const TextStyle& style) {
    std::string path = resolveFont(style.font);
    Face* face = path.empty() ? nullptr : openFace(path);
    if (!face || !(style.fontSize > 0)) return Size::ZERO;
    const int px = std::clamp((int)std::lround(style.fontSize), 1, kMaxPixelSize);
    // Points per glyph pixel, undoing the rounding: size 20.4 gives 20 pixels and 1.02, so a wrap
    // width of 102 points is 100 pixels.
    const float r = style.fontSize / px;
    std::vector<Line> lines = layout(face, px, decodeUtf8(text), style.wrapWidth > 0 ? style.wrapWidth / r : 0);
    float w = 0;
    for (const Line& l : lines) w = std::max(w, l.width * r);
    return Size(w, lines.size() * style.fontSize * 1.2f);
}

void TextRenderer::drawText(Canvas& canvas, const AffineTransform& localToPixel, const Rect& box,
                            const std::string& text, const TextStyle& style, const Color4F& tint) {
    if (text.empty() || !(style.fontSize > 0) || !(tint.a > 0)) return;
    const float k = pixelScale(localToPixel);
    if (!(k > 0)) return;
    std::string path = resolveFont(style.font);
    Face* face = path.empty() ? nullptr : openFace(path);
    if (!face) return;
    // Rasterises at the size seen on the canvas: size 20 at scale 1.5 gives 30 pixels, so one
    // glyph pixel lands on about one canvas pixel.
    const int px = std::clamp((int)std::lround(style.fontSize * k), 1, kMaxPixelSize);
    // Cached glyphs do not touch the face's size, so without this the metrics read below could
    // belong to another size.
    if (!setSize(face, px)) return;
    const float r = style.fontSize / px;  // local units per glyph pixel

    const float outline = std::max(0.f, style.outlineSize);
    Rect inner(box.origin.x + outline, box.origin.y + outline, std::max(0.f, box.size.width - 2 * outline),
               std::max(0.f, box.size.height - 2 * outline));
    std::vector<Line> lines = layout(face, px, decodeUtf8(text), style.wrapWidth > 0 ? style.wrapWidth / r : 0);

    const FT_Size_Metrics& m = face->face->size->metrics;
    const float asc = m.ascender / 64.0f, desc = m.descender / 64.0f;
    const float lineH = style.fontSize * 1.2f;
    const float blockH = lines.size() * lineH;
    // Local y points up: `top` is the block's upper edge and lines go down from it. A block taller
    // than the box sticks out of it.
    float top = inner.getMaxY();
    if (style.alignV == TextAlignV::CENTER) top = inner.getMidY() + blockH / 2;
    else if (style.alignV == TextAlignV::BOTTOM) top = inner.getMinY() + blockH;

    // Placements are gathered first because they are walked twice, for outlines and for fills.
    struct Placed {
        float x, baseline;
        uint32_t cp;
        const Glyph* g;
    };
    std::vector<Placed> placed;
    for (size_t i = 0; i < lines.size(); ++i) {
        const Line& l = lines[i];
        const float lineTop = top - i * lineH;
        // Centres ascender plus descender in the line: with a 24 high line, asc 18, desc -4 and r
        // 1, 1 is left above and the baseline is 19 below the line's top.
        const float baseline = lineTop - (lineH - (asc - desc) * r) / 2 - asc * r;
        const float w = l.width * r;
        float pen = inner.getMinX();
        if (style.alignH == TextAlignH::CENTER) pen = inner.getMidX() - w / 2;
        else if (style.alignH == TextAlignH::RIGHT) pen = inner.getMaxX() - w;
        for (size_t c = 0; c < l.chars.size(); ++c) {
            if (c > 0) pen += kerning(face, px, l.chars[c - 1], l.chars[c]) * r;
            const Glyph* g = glyph(face, px, l.chars[c]);
            if (g->width > 0) placed.push_back(Placed{pen, baseline, l.chars[c], g});
            pen += g->advance * r;
        }
    }

    auto drawBitmap = [&](const Bitmap& bm, float x, float yTop, const Color4F& color) {
        if (bm.empty()) return;
        const float w = bm.width * r, h = bm.height * r;
        Paint p;
        p.bitmap = &bm;
        p.clampToWholeBitmap();
        // Flips y: the quad's bottom edge samples the last bitmap row and its top edge row 0.
        p.unitToTexel = AffineTransform{(float)bm.width, 0, 0, -(float)bm.height, 0, (float)bm.height};
        p.color = color;
        canvas.fillQuad(localToPixel.concat(AffineTransform{w, 0, 0, h, x, yTop - h}), p);
    };

    if (outline > 0 && style.outlineColor.a > 0) {
        // The outline width in glyph pixels, at least 1 so that a thin outline does not vanish at
        // small scales.
        const int radius = std::clamp((int)std::lround(outline * k), 1, kMaxOutlineRadius);
        const Color4F oc = mul(style.outlineColor, tint);
        // All outlines come before any fill, or a letter's outline would cover its neighbour.
        for (const Placed& pl : placed) {
            const Bitmap* ob = outlineBitmap(face, px, pl.cp, radius);
            drawBitmap(*ob, pl.x + (pl.g->left - radius) * r, pl.baseline + (pl.g->top + radius) * r, oc);
        }
    }
    const Color4F tc = mul(style.color, tint);
    for (const Placed& pl : placed) {
        drawBitmap(pl.g->coverage, pl.x + pl.g->left * r, pl.baseline + pl.g->top * r, tc);
    }
}

}  // namespace eng
