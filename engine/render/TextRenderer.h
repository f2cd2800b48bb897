#pragma once
// Text drawing with FreeType: fonts looked up through FileUtils, glyphs rasterised at the size
// they cover on the canvas and placed as small coverage bitmaps through the node's transform.
//
// Fonts: a name the assets hold (e.g. "fonts/X.ttf") is used as it is; an empty name means
// the fallback font; a name found nowhere (or a file FreeType cannot open) draws with the
// fallback font and logs one line per name for the whole run. The fallback is the Debian font
// /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf unless set otherwise.
// Layout (local units = points): a line is 1.2 x the font size high; lines split at '\n' and,
// when a wrap width is given, after spaces, '_', '-' and '/' (or anywhere in a word too long
// for a line; characters from U+0800 up may break anywhere). The block is aligned in the box on both axes. An outline
// of w points is drawn under the glyphs, w points wide, and the box is inset by w (the size
// estimate of TextMetrics.h adds 2 w).
// Game thread only. Faces and glyphs are cached until purge().

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/render/Canvas.h"

namespace eng {

enum class TextAlignH { LEFT, CENTER, RIGHT };
enum class TextAlignV { TOP, CENTER, BOTTOM };

struct TextStyle {
    std::string font;     // as the layout or code names it; "" = the fallback font
    float fontSize = 20;  // points
    Color4B color = Color4B::WHITE;
    float outlineSize = 0;  // points; 0 = none
    Color4B outlineColor = Color4B::BLACK;
    TextAlignH alignH = TextAlignH::LEFT;
    TextAlignV alignV = TextAlignV::TOP;
    float wrapWidth = 0;  // points; 0 = break at '\n' only
};

class TextRenderer {
public:
    static TextRenderer* getInstance();

    static constexpr const char* kDefaultFallbackFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    // An absolute path, not looked up through FileUtils. Clears the resolution cache.
    void setFallbackFontPath(const std::string& path);
    const std::string& getFallbackFontPath() const { return _fallback; }

    // The file a font name draws with: its full path in the assets, else the fallback ("" when
    // even the fallback cannot be opened). Logs a missing name once.
    std::string resolveFont(const std::string& name);

    // Draws `text` in `box` (local space), local -> pixel by `localToPixel`; `tint` (straight,
    // a = opacity) multiplies the style's colours.
    void drawText(Canvas& canvas, const AffineTransform& localToPixel, const Rect& box, const std::string& text,
                  const TextStyle& style, const Color4F& tint);

    // Width of the widest line and the block height, in points, as drawText lays them out.
    Size measure(const std::string& text, const TextStyle& style);

    // Drops faces, glyphs and the name cache (the missing-font log lines may then repeat).
    void purge();

    ~TextRenderer();

private:
    TextRenderer();
    struct Face;
    struct Glyph {
        int width = 0, height = 0, left = 0, top = 0;
        float advance = 0;  // pixels
        Bitmap coverage;
    };
    struct Line {
        std::vector<uint32_t> chars;
        float width = 0;  // pixels at the layout size
    };
    Face* openFace(const std::string& path);
    const Glyph* glyph(Face* face, int pixelSize, uint32_t cp);
    const Bitmap* outlineBitmap(Face* face, int pixelSize, uint32_t cp, int radius);
    float kerning(Face* face, int pixelSize, uint32_t left, uint32_t right);
    bool setSize(Face* face, int pixelSize);
    std::vector<Line> layout(Face* face, int pixelSize, const std::vector<uint32_t>& cps, float wrapPixels);

    void* _library = nullptr;  // FT_Library
    bool _libraryFailed = false;
    std::string _fallback = kDefaultFallbackFont;
    bool _fallbackMissingLogged = false;
    std::map<std::string, std::string> _resolved;  // name -> path
    std::map<std::string, std::unique_ptr<Face>> _faces;
    std::map<std::tuple<Face*, int, uint32_t>, Glyph> _glyphs;
    std::map<std::tuple<Face*, int, uint32_t, int>, Bitmap> _outlines;
};

// UTF-8 to code points; an invalid byte becomes U+FFFD.
std::vector<uint32_t> decodeUtf8(const std::string& text);

}  // namespace eng
