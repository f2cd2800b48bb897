/*
 * Recognises PNG and JPEG by their leading bytes and passes them to libpng's simplified API or to
 * libjpeg. A full decode makes two passes over the same bytes: the size readers parse the header
 * first, the pixel limit is checked and the buffer allocated, then a fresh decoder starts again
 * from the beginning. The init methods clear the image first, and decode stores its results after
 * the codec has succeeded, so a failed decode leaves an empty image. libjpeg errors come back by
 * longjmp, which decides where objects with destructors may live.
 */
#include "engine/platform/Image.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>
#include <png.h>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/JpegError.h"

namespace eng {

namespace {

constexpr const char* kLogTag = "Image";

// ---- JPEG ----
// A decompressor whose state outlives the setjmp frame; only touched through a pointer.
struct JpegDecoder {
    jpeg_decompress_struct cinfo;
    detail::JpegError err;
    // Set once jpeg_create_decompress has returned, so the destructor does not destroy a
    // decompressor that was never created.
    bool created = false;

    JpegDecoder() {
        std::memset(&cinfo, 0, sizeof(cinfo));
        // The error hooks must be in place before jpeg_create_decompress, which can itself report
        // an error through them. cinfo now points into this object, so a decoder must not be
        // copied or moved.
        cinfo.err = err.install();
    }
    ~JpegDecoder() {
        if (created) jpeg_destroy_decompress(&cinfo);
    }
};

bool jpegReadHeader(JpegDecoder* d, FILE* file, const uint8_t* data, size_t length) {
    // A fatal libjpeg error lands here as a second return from setjmp. The decoder belongs to the
    // caller's frame, so its destructor still runs after the jump.
    if (setjmp(d->err.jump)) return false;
    jpeg_create_decompress(&d->cinfo);
    d->created = true;
    if (file) jpeg_stdio_src(&d->cinfo, file);
    else jpeg_mem_src(&d->cinfo, data, (unsigned long)length);
    // TRUE demands an image: a stream holding only tables is an error and not a success without a
    // size.
    return jpeg_read_header(&d->cinfo, TRUE) == JPEG_HEADER_OK;
}

// Decodes to RGBA8 into `out` (sized by the caller from the header).
bool jpegDecode(JpegDecoder* d, uint8_t* out, std::vector<uint8_t>* row) {
    // The jump buffer must be armed again, because the one set in jpegReadHeader refers to a frame
    // that has already returned.
    if (setjmp(d->err.jump)) return false;
    jpeg_decompress_struct& c = d->cinfo;
    const bool cmyk = c.jpeg_color_space == JCS_CMYK || c.jpeg_color_space == JCS_YCCK;
    // libjpeg turns YCCK into CMYK but has no conversion from CMYK to RGB, so that last step is
    // done by hand below. Other colour spaces are requested as RGB.
    c.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
    jpeg_start_decompress(&c);
    const int comps = c.output_components;
    if ((cmyk && comps != 4) || (!cmyk && comps != 3)) return false;
    row->resize((size_t)c.output_width * comps);
    // Adobe writes CMYK inverted; without its marker the values are plain ink amounts.
    const bool inverted = c.saw_Adobe_marker;
    while (c.output_scanline < c.output_height) {
        JSAMPROW rows[1] = {row->data()};
        // Must be read before jpeg_read_scanlines, which advances output_scanline; afterwards it
        // would name the next row.
        const unsigned y = c.output_scanline;
        if (jpeg_read_scanlines(&c, rows, 1) != 1) return false;
        uint8_t* dst = out + (size_t)y * c.output_width * 4;
        const uint8_t* src = row->data();
        for (unsigned x = 0; x < c.output_width; ++x, dst += 4, src += comps) {
            if (cmyk) {
                unsigned cc = src[0], m = src[1], yy = src[2], k = src[3];
                // From here on 255 means no ink, so multiplying by k darkens the colour. For
                // example, plain ink amounts of 55 cyan and 127 black become 200 and 128, and red
                // is 200 * 128 / 255 = 100.
                if (!inverted) {
                    cc = 255 - cc;
                    m = 255 - m;
                    yy = 255 - yy;
                    k = 255 - k;
                }
                dst[0] = (uint8_t)(cc * k / 255);
                dst[1] = (uint8_t)(m * k / 255);
                dst[2] = (uint8_t)(yy * k / 255);
            } else {
                dst[0] = src[0];
                dst[1] = src[1];
                dst[2] = src[2];
            }
            // JPEG carries no alpha, so each pixel is opaque.
            dst[3] = 255;
        }
    }
    jpeg_finish_decompress(&c);
    return true;
}

// ---- PNG (libpng's simplified API: no setjmp on our side) ----
struct PngImage {
    png_image image;
    PngImage() {
        // libpng requires a zeroed structure with its version set before a read begins.
        std::memset(&image, 0, sizeof(image));
        image.version = PNG_IMAGE_VERSION;
    }
    ~PngImage() { png_image_free(&image); }
};

// A short read counts as failure, so readSizeFromFile treats a file of fewer than 8 bytes as
// Unknown.
bool readSignature(FILE* f, uint8_t* sig, size_t n) { return std::fread(sig, 1, n, f) == n; }

}  // namespace

Image::Image() = default;
Image::~Image() = default;

Image::Format Image::detectFormat(const uint8_t* data, size_t length) {
    static const uint8_t kPng[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (data && length >= 8 && std::memcmp(data, kPng, 8) == 0) return Format::PNG;
    // Three bytes are enough for JPEG: the start-of-image marker and the first byte of the marker
    // after it.
    if (data && length >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF) return Format::JPEG;
    return Format::Unknown;
}

bool Image::readSizeFromFile(const std::string& fullPath, int* width, int* height, Format* format) {
    if (width) *width = 0;
    if (height) *height = 0;
    if (format) *format = Format::Unknown;
    if (fullPath.empty()) return false;
    FILE* f = std::fopen(fullPath.c_str(), "rb");
    if (!f) return false;
    uint8_t sig[8] = {0};
    const bool haveSig = readSignature(f, sig, sizeof(sig));
    const Format fmt = haveSig ? detectFormat(sig, sizeof(sig)) : Format::Unknown;
    bool ok = false;
    int w = 0, h = 0;
    if (fmt == Format::PNG) {
        // libpng opens the path itself, so this handle is no longer needed; the null keeps the
        // common fclose below from closing it twice.
        std::fclose(f);
        f = nullptr;
        PngImage png;
        if (png_image_begin_read_from_file(&png.image, fullPath.c_str())) {
            w = (int)png.image.width;
            h = (int)png.image.height;
            ok = true;
        }
    } else if (fmt == Format::JPEG) {
        // Reading the signature consumed 8 bytes, and libjpeg has to see the stream from its
        // start.
        std::rewind(f);
        JpegDecoder dec;
        if (jpegReadHeader(&dec, f, nullptr, 0)) {
            w = (int)dec.cinfo.image_width;
            h = (int)dec.cinfo.image_height;
            ok = true;
        }
    }
    // The JPEG decoder went out of scope with its branch, so it is destroyed before the file it
    // read from is closed.
    if (f) std::fclose(f);
    if (!ok || w <= 0 || h <= 0) return false;
    if (width) *width = w;
    if (height) *height = h;
    if (format) *format = fmt;
    return true;
}

bool Image::readSizeFromData(const uint8_t* data, size_t length, int* width, int* height, Format* format) {
    if (width) *width = 0;
    if (height) *height = 0;
    if (format) *format = Format::Unknown;
    // Null or too short data comes back as Unknown, skips both branches and fails at the check of
    // ok.
    const Format fmt = detectFormat(data, length);
    bool ok = false;
    int w = 0, h = 0;
    if (fmt == Format::PNG) {
        PngImage png;
        if (png_image_begin_read_from_memory(&png.image, data, length)) {
            w = (int)png.image.width;
            h = (int)png.image.height;
            ok = true;
        }
    } else if (fmt == Format::JPEG) {
        JpegDecoder dec;
        if (jpegReadHeader(&dec, nullptr, data, length)) {
            w = (int)dec.cinfo.image_width;
            h = (int)dec.cinfo.image_height;
            ok = true;
        }
    }
    if (!ok || w <= 0 || h <= 0) return false;
    if (width) *width = w;
    if (height) *height = h;
    if (format) *format = fmt;
    return true;
}

void Image::clear() {
    _width = _height = 0;
    _format = Format::Unknown;
    _data.clear();
    // clear() alone would keep the capacity; this asks for the pixel memory to be given back.
    _data.shrink_to_fit();
    _filePath.clear();
}

bool Image::initWithImageFile(const std::string& filename) {
    clear();
    FileUtils* fu = FileUtils::getInstance();
    const std::string full = filename.empty() ? std::string() : fu->fullPathForFilename(filename);
    if (full.empty()) {
        ENG_LOGW(kLogTag, "image file '%s' not found", filename.c_str());
        return false;
    }
    const std::vector<uint8_t> bytes = fu->getDataFromFile(full);
    if (bytes.empty()) {
        ENG_LOGW(kLogTag, "image file '%s' (%s) is empty or unreadable", filename.c_str(), full.c_str());
        return false;
    }
    if (!decode(bytes.data(), bytes.size(), full)) return false;
    // Set after a successful decode, so a failed load leaves the path empty.
    _filePath = full;
    return true;
}

bool Image::initWithImageData(const uint8_t* data, size_t length, const std::string& what) {
    clear();
    if (!data || length == 0) {
        ENG_LOGW(kLogTag, "image data '%s' is empty", what.c_str());
        return false;
    }
    return decode(data, length, what);
}

bool Image::initWithRawRGBA(const uint8_t* rgba, int width, int height) {
    clear();
    // The product is taken in 64 bits, where two positive ints cannot overflow. The length of rgba
    // is not known here: the caller must supply width * height * 4 bytes, 24 for a 2 x 3 image.
    // The format stays Unknown.
    if (!rgba || width <= 0 || height <= 0 || (uint64_t)width * (uint64_t)height > kMaxDecodePixels) return false;
    _width = width;
    _height = height;
    _data.assign(rgba, rgba + (size_t)width * height * 4);
    return true;
}

bool Image::decode(const uint8_t* data, size_t length, const std::string& what) {
    const Format fmt = detectFormat(data, length);
    if (fmt == Format::Unknown) {
        ENG_LOGW(kLogTag, "image '%s' is neither PNG nor JPEG", what.c_str());
        return false;
    }
    int w = 0, h = 0;
    if (!readSizeFromData(data, length, &w, &h)) {
        ENG_LOGW(kLogTag, "image '%s' has a broken header", what.c_str());
        return false;
    }
    // Checked before the allocation below, since the size comes from the file. 16384 x 4096 is
    // exactly at the limit and passes, taking 256 MiB of pixels.
    if ((uint64_t)w * (uint64_t)h > kMaxDecodePixels) {
        ENG_LOGW(kLogTag, "image '%s' is too large to decode (%d x %d)", what.c_str(), w, h);
        return false;
    }
    std::vector<uint8_t> pixels((size_t)w * h * 4);
    bool ok = false;
    if (fmt == Format::PNG) {
        PngImage png;
        if (png_image_begin_read_from_memory(&png.image, data, length)) {
            // Set between the begin and finish calls, this makes libpng convert whatever the file
            // holds to 8-bit RGBA. The stride of 0 below means tightly packed rows.
            png.image.format = PNG_FORMAT_RGBA;
            ok = png_image_finish_read(&png.image, nullptr, pixels.data(), 0, nullptr) != 0;
        }
        if (!ok) ENG_LOGW(kLogTag, "image '%s': PNG decode failed: %s", what.c_str(), png.image.message);
    } else {
        JpegDecoder dec;
        // Lives here and not in jpegDecode, because a longjmp back into that function must not
        // skip the destructor of a vector.
        std::vector<uint8_t> row;
        ok = jpegReadHeader(&dec, nullptr, data, length) && jpegDecode(&dec, pixels.data(), &row);
        if (!ok) {
            // The message is empty when the failure did not pass through error_exit, as with an
            // unexpected component count.
            ENG_LOGW(kLogTag, "image '%s': JPEG decode failed: %s", what.c_str(),
                     dec.err.message[0] ? dec.err.message : "bad data");
        }
    }
    if (!ok) return false;
    _width = w;
    _height = h;
    _format = fmt;
    _data.swap(pixels);
    return true;
}

}  // namespace eng
