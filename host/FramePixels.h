#pragma once
// The window's pixel work on the CPU: the renderer's frame (RGBA bytes, opaque) into a 32-bit
// window surface at 1:1 or scaled, and small premultiplied pictures blended over it.
//
// A surface's bytes go R, G, B, A (`ByteOrder::Rgba`, the renderer's own order) or B, G, R, A
// (`ByteOrder::Bgra`, the usual X11 layout); the fourth byte is carried from the source.
// Strides are in bytes; sources and targets must not overlap. No SDL here, so these are
// tested and measured alone. Vector code where the processor has it (SSE2 and SSSE3 on
// x86-64), plain C++ elsewhere: both give the same bytes.

#include <cstddef>
#include <cstdint>

namespace host {

enum class ByteOrder { Rgba, Bgra };

// Copies a w x h picture, trading R and B for a Bgra target.
void copyPixels(const uint8_t* src, size_t srcStride, uint8_t* dst, size_t dstStride, int w, int h, ByteOrder dstOrder);

// Scales the sw x sh picture to dw x dh, bilinear: a target pixel's centre maps to the source
// point with the same relative position, edges clamped; weights in 1/128ths, each of the two
// passes (down the columns, then along the rows) rounded.
void scalePixels(const uint8_t* src, int sw, int sh, size_t srcStride, uint8_t* dst, int dw, int dh, size_t dstStride,
                 ByteOrder dstOrder);

// Blends a premultiplied RGBA picture (sw x sh) over the target (dw x dh) with its top-left
// corner at (x, y), clipped to the target: target = picture + target * (1 - picture alpha).
void blendPixels(const uint8_t* src, int sw, int sh, size_t srcStride, uint8_t* dst, int dw, int dh, size_t dstStride,
                 int x, int y, ByteOrder dstOrder);

// Tests: true runs the plain C++ code in place of the vector code, to compare the two.
void usePlainPixelCode(bool plain);

}  // namespace host
