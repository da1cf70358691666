#pragma once
// Writes screenshots as PNG quickly: opaque RGB, each row filtered with "Up",
// compressed at zlib's fastest level. Tests and QA take many pictures, and the
// default level spends most of a scripted run in the encoder.
#include <cstdint>
#include <string>

namespace engine {

// `pixels`: rows of ARGB8888 words, `pitch` bytes apart. False when the file
// cannot be written (nothing is left behind under `path` then).
bool WritePng(const std::string& path, int width, int height, const uint32_t* pixels, int pitch);

}  // namespace engine
