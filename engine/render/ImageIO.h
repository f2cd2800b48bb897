#pragma once
// Writing images: PNG through libpng, JPEG through libjpeg-turbo. Decoding stays in
// engine/platform/Image.h.
//
// Pixels are 8-bit RGBA, not premultiplied, rows top to bottom (the layout Image uses).
// Paths are taken as they are (not looked up through FileUtils); callers decide where files
// may go. Nothing here throws or aborts: a failure gives false and one log line with the path.

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

class Image;

enum class ImageFileFormat { PNG, JPEG };

// The format a file name asks for by its extension: ".jpg" / ".jpeg" (any case) is JPEG,
// everything else PNG.
ImageFileFormat imageFormatForFileName(const std::string& fileName);

// withAlpha false: an RGB PNG (the alpha channel is dropped as it is).
bool writePngFile(const std::string& path, const uint8_t* rgba, int width, int height, bool withAlpha = true);
// JPEG has no alpha: the colour channels are written as they are. quality 1..100.
bool writeJpegFile(const std::string& path, const uint8_t* rgba, int width, int height, int quality = 90);
bool writeImageFile(const std::string& path, const Image& image, ImageFileFormat format, bool withAlpha = true);

// Encodes to memory; empty on failure (logged with `what`).
std::vector<uint8_t> encodePng(const uint8_t* rgba, int width, int height, bool withAlpha = true,
                               const std::string& what = "<memory>");

// Reads a whole file without FileUtils (for files written above, which may lie outside the
// asset root). Empty when missing or unreadable.
std::vector<uint8_t> readWholeFile(const std::string& path);

}  // namespace eng
