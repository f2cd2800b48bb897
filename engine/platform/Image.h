#pragma once
// PNG and JPEG images: the pixel size read from the file's header alone, and a full decode to
// 8-bit RGBA for a renderer.
//
// Names are resolved through FileUtils (search paths, asset root), so initWithImageFile is for
// the game thread; the rest keeps no shared state. Nothing here throws or aborts on bad data:
// a missing, truncated or corrupt file gives false and one log line with the name.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace eng {

class Image : public Ref {
public:
    enum class Format { Unknown, PNG, JPEG };

    // Decodes refuse images with more pixels than this (a hostile header must not make us
    // allocate gigabytes); header reads report any size.
    static constexpr uint64_t kMaxDecodePixels = 8192ull * 8192ull;

    // Usable on the stack or with new + release(); starts empty (0 x 0, no data).
    Image();
    ~Image() override;

    // Format from the leading signature bytes.
    static Format detectFormat(const uint8_t* data, size_t length);

    // Reads only the header of the file at `fullPath` (already resolved, not looked up).
    // False (and w = h = 0) when the file is missing, not PNG/JPEG, or its header is broken.
    // Logs nothing: callers log with their own context.
    static bool readSizeFromFile(const std::string& fullPath, int* width, int* height, Format* format = nullptr);
    static bool readSizeFromData(const uint8_t* data, size_t length, int* width, int* height, Format* format = nullptr);

    // Full decode. `filename` is looked up through FileUtils. On failure the image is left
    // empty, false is returned and the reason is logged with the file name.
    bool initWithImageFile(const std::string& filename);
    // `what` names the data's origin in log lines.
    bool initWithImageData(const uint8_t* data, size_t length, const std::string& what = "<memory>");
    // Takes RGBA8 pixels as they are (rows top to bottom); false when the size does not match.
    bool initWithRawRGBA(const uint8_t* rgba, int width, int height);

    int getWidth() const { return _width; }
    int getHeight() const { return _height; }
    // RGBA8, not premultiplied, rows top to bottom, width * 4 bytes a row; null when empty.
    const uint8_t* getData() const { return _data.empty() ? nullptr : _data.data(); }
    size_t getDataLen() const { return _data.size(); }
    Format getFormat() const { return _format; }
    // The full path decoded from, "" for data from memory.
    const std::string& getFilePath() const { return _filePath; }
    bool isEmpty() const { return _data.empty(); }

private:
    bool decode(const uint8_t* data, size_t length, const std::string& what);
    void clear();

    int _width = 0, _height = 0;
    Format _format = Format::Unknown;
    std::vector<uint8_t> _data;
    std::string _filePath;
};

}  // namespace eng
