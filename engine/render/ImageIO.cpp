/*
 * Turns 8-bit RGBA pixels, rows top to bottom, into PNG or JPEG bytes in memory and stores them on
 * disk; it also reads whole files back as raw bytes. Encoding finishes before the target is
 * opened, so a failed encode leaves an existing file untouched. Both libraries report errors by
 * longjmp, so whatever must outlive a jump sits in a writer struct owned by the caller of the
 * function that calls setjmp. That struct's destructor then releases the library state on success
 * and failure alike.
 */
#include "engine/render/ImageIO.h"

#include <algorithm>
#include <cctype>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <jpeglib.h>
#include <png.h>

#include "engine/base/Log.h"
#include "engine/platform/Image.h"
#include "engine/platform/JpegError.h"

namespace eng {

namespace {

constexpr const char* kLogTag = "ImageIO";

// The product is taken in 64 bits: 65536 x 65536 would wrap to 0 in 32 bits and pass the limit.
// The sign checks come first, since a negative int cast to uint64_t becomes huge.
bool validSize(int width, int height) {
    return width > 0 && height > 0 && (uint64_t)width * (uint64_t)height <= Image::kMaxDecodePixels;
}

bool writeBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        ENG_LOGE(kLogTag, "cannot open '%s' for writing", path.c_str());
        return false;
    }
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose flushes the last buffered bytes, so a full disk may show up only here. It stands left
    // of && so that the file is closed even when fwrite fell short.
    ok = (std::fclose(f) == 0) && ok;
    if (!ok) {
        ENG_LOGE(kLogTag, "writing '%s' failed", path.c_str());
        std::remove(path.c_str());  // no half-written image left behind
    }
    return ok;
}

// ---- PNG ----
// libpng reports errors through longjmp; the state it touches after the jump lives behind a
// pointer so nothing depends on non-volatile locals.
struct PngWriter {
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::vector<uint8_t> out;
    std::vector<uint8_t> row;
    char message[200] = {0};
    // Also runs when creation failed halfway: libpng accepts a null png, and a null info is passed
    // as no info at all.
    ~PngWriter() { png_destroy_write_struct(&png, info ? &info : nullptr); }
};

void pngWrite(png_structp png, png_bytep data, png_size_t length) {
    auto* w = static_cast<PngWriter*>(png_get_io_ptr(png));
    w->out.insert(w->out.end(), data, data + length);
}
void pngFlush(png_structp) {}
// libpng requires that an error handler never returns. The text is copied into the writer, cut to
// 199 characters, before the jump so the caller can still log it.
void pngError(png_structp png, png_const_charp msg) {
    auto* w = static_cast<PngWriter*>(png_get_error_ptr(png));
    std::snprintf(w->message, sizeof w->message, "%s", msg ? msg : "?");
    png_longjmp(png, 1);
}
void pngWarning(png_structp, png_const_charp) {}

bool pngEncode(PngWriter* w, const uint8_t* rgba, int width, int height, bool withAlpha) {
    // Errors raised by the libpng calls below land here a second time with a nonzero value. The
    // row buffer belongs to w because a jump would skip the destructor of a local vector.
    if (setjmp(png_jmpbuf(w->png))) return false;
    png_set_write_fn(w->png, w, pngWrite, pngFlush);
    png_set_IHDR(w->png, w->info, (png_uint_32)width, (png_uint_32)height, 8,
                 withAlpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(w->png, w->info);
    const size_t channels = withAlpha ? 4 : 3;
    w->row.resize((size_t)width * channels);
    for (int y = 0; y < height; ++y) {
        const uint8_t* src = rgba + (size_t)y * width * 4;
        if (withAlpha) {
            std::memcpy(w->row.data(), src, (size_t)width * 4);
        } else {
            // Alpha is dropped, not blended: (10, 20, 30, 0) is stored as (10, 20, 30).
            for (int x = 0; x < width; ++x) {
                w->row[(size_t)x * 3 + 0] = src[x * 4 + 0];
                w->row[(size_t)x * 3 + 1] = src[x * 4 + 1];
                w->row[(size_t)x * 3 + 2] = src[x * 4 + 2];
            }
        }
        png_write_row(w->png, w->row.data());
    }
    png_write_end(w->png, w->info);
    return true;
}

// ---- JPEG ----
struct JpegWriter {
    jpeg_compress_struct cinfo;
    detail::JpegError err;
    bool created = false;
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    std::vector<uint8_t> row;
    JpegWriter() {
        std::memset(&cinfo, 0, sizeof cinfo);
        // The error manager has to be in place before jpeg_create_compress, which can itself
        // report an error.
        cinfo.err = err.install();
    }
    ~JpegWriter() {
        if (created) jpeg_destroy_compress(&cinfo);
        // jpeg_mem_dest allocates its output with malloc and leaves freeing it to the caller; free
        // accepts the initial null.
        std::free(buffer);
    }
};

bool jpegEncode(JpegWriter* w, const uint8_t* rgba, int width, int height, int quality) {
    if (setjmp(w->err.jump)) return false;
    jpeg_create_compress(&w->cinfo);
    w->created = true;
    jpeg_mem_dest(&w->cinfo, &w->buffer, &w->size);
    w->cinfo.image_width = (JDIMENSION)width;
    w->cinfo.image_height = (JDIMENSION)height;
    w->cinfo.input_components = 3;
    w->cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&w->cinfo);
    // Out-of-range qualities are pulled in, so 0 becomes 1 and 150 becomes 100. TRUE limits the
    // quantisation tables to baseline JPEG values.
    jpeg_set_quality(&w->cinfo, std::clamp(quality, 1, 100), TRUE);
    jpeg_start_compress(&w->cinfo, TRUE);
    w->row.resize((size_t)width * 3);
    // jpeg_write_scanlines advances next_scanline, which serves as the row counter here.
    while (w->cinfo.next_scanline < w->cinfo.image_height) {
        const uint8_t* src = rgba + (size_t)w->cinfo.next_scanline * width * 4;
        for (int x = 0; x < width; ++x) {
            w->row[(size_t)x * 3 + 0] = src[x * 4 + 0];
            w->row[(size_t)x * 3 + 1] = src[x * 4 + 1];
            w->row[(size_t)x * 3 + 2] = src[x * 4 + 2];
        }
        JSAMPROW rows[1] = {w->row.data()};
        jpeg_write_scanlines(&w->cinfo, rows, 1);
    }
    jpeg_finish_compress(&w->cinfo);
    return true;
}

}  // namespace

// Goes by the text after the last dot, ignoring case: "a.b.JPG" gives JPEG, while no dot or any
// other ending gives PNG.
ImageFileFormat imageFormatForFileName(const std::string& fileName) {
    auto dot = fileName.rfind('.');
    if (dot == std::string::npos) return ImageFileFormat::PNG;
    std::string ext = fileName.substr(dot + 1);
    // tolower is undefined for negative values other than EOF, hence the cast for non-ASCII bytes.
    for (char& c : ext) c = (char)std::tolower((unsigned char)c);
    return (ext == "jpg" || ext == "jpeg") ? ImageFileFormat::JPEG : ImageFileFormat::PNG;
}

// Returns an empty vector on failure, after logging it with `what` as the name of the image.
std::vector<uint8_t> encodePng(const uint8_t* rgba, int width, int height, bool withAlpha, const std::string& what) {
    if (!rgba || !validSize(width, height)) {
        ENG_LOGE(kLogTag, "cannot encode %s: no pixels or a bad size %dx%d", what.c_str(), width, height);
        return {};
    }
    PngWriter w;
    w.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &w, pngError, pngWarning);
    if (w.png) w.info = png_create_info_struct(w.png);
    if (!w.png || !w.info) {
        ENG_LOGE(kLogTag, "cannot encode %s: out of memory", what.c_str());
        return {};
    }
    if (!pngEncode(&w, rgba, width, height, withAlpha)) {
        ENG_LOGE(kLogTag, "cannot encode %s as PNG: %s", what.c_str(), w.message);
        return {};
    }
    // A member is not moved implicitly on return; without std::move the whole encoded image would
    // be copied.
    return std::move(w.out);
}

bool writePngFile(const std::string& path, const uint8_t* rgba, int width, int height, bool withAlpha) {
    std::vector<uint8_t> bytes = encodePng(rgba, width, height, withAlpha, path);
    return !bytes.empty() && writeBytes(path, bytes);
}

bool writeJpegFile(const std::string& path, const uint8_t* rgba, int width, int height, int quality) {
    if (!rgba || !validSize(width, height)) {
        ENG_LOGE(kLogTag, "cannot write '%s': no pixels or a bad size %dx%d", path.c_str(), width, height);
        return false;
    }
    JpegWriter w;
    if (!jpegEncode(&w, rgba, width, height, quality)) {
        ENG_LOGE(kLogTag, "cannot encode '%s' as JPEG: %s", path.c_str(), w.err.message);
        return false;
    }
    return writeBytes(path, std::vector<uint8_t>(w.buffer, w.buffer + w.size));
}

// withAlpha matters for PNG only; JPEG goes out without alpha at the default quality.
bool writeImageFile(const std::string& path, const Image& image, ImageFileFormat format, bool withAlpha) {
    if (image.isEmpty()) {
        ENG_LOGE(kLogTag, "cannot write '%s': the image is empty", path.c_str());
        return false;
    }
    if (format == ImageFileFormat::JPEG) {
        return writeJpegFile(path, image.getData(), image.getWidth(), image.getHeight());
    }
    return writePngFile(path, image.getData(), image.getWidth(), image.getHeight(), withAlpha);
}

// A file that cannot be opened and an empty file both give an empty vector, and nothing is logged.
std::vector<uint8_t> readWholeFile(const std::string& path) {
    std::vector<uint8_t> out;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return out;
    uint8_t buf[65536];
    size_t got;
    while ((got = std::fread(buf, 1, sizeof buf, f)) > 0) out.insert(out.end(), buf, buf + got);
    std::fclose(f);
    return out;
}

}  // namespace eng
