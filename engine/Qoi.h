#pragma once
// The cooked format of sprite sheets: QOI ("Quite OK Image", qoiformat.org),
// a lossless RGBA format built of runs, a 64-entry cache of recent colours and
// small differences to the previous pixel. A sheet of flat vector art decodes
// more than ten times faster than as PNG and is about a quarter larger.
//
// A file is a 14-byte header ("qoif", width and height as big-endian 32-bit
// numbers, channels 3 or 4, colour space 0 or 1), the pixel operations, and
// the end marker 00 00 00 00 00 00 00 01. Pixels are straight (not
// premultiplied) R, G, B, A bytes.
#include <cstddef>
#include <cstdint>
#include <string>

namespace engine::qoi {

// Larger sides are refused on reading (a sheet is at most 2048 px a side).
constexpr int kMaxSide = 16384;

// A file of the given RGBA rows (4 bytes a pixel, R first, `pitch` bytes
// from one row to the next); empty when the size is not a picture.
std::string Encode(const uint8_t* rgba, int width, int height, size_t pitch);

// Whether the bytes start like a QOI file.
bool IsQoi(const void* data, size_t size);

// The picture's size from its header; false (and why) when the bytes are no
// QOI file or its size is out of range.
bool ReadSize(const void* data, size_t size, int& width, int& height, std::string& error);

// Decodes into `out`: `height` rows of width × 4 bytes, `pitch` bytes apart,
// for the width and height ReadSize gives. False (and why) when the data ends
// early or does not end with the marker; `out` then holds what was read.
bool Decode(const void* data, size_t size, uint8_t* out, size_t pitch, std::string& error);

}  // namespace engine::qoi
