#pragma once
// What the fuzz targets share: a quiet log, the game's components registered
// (the game library is linked whole), and a scratch directory of their own.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace fuzz {

// Once per process: logs go to memory only, resources come from the source
// content (layouts and templates; pictures are not needed).
void Setup();
// A directory for this process's scratch files, empty on every call.
std::filesystem::path FreshScratch();
void WriteBytes(const std::filesystem::path& file, const uint8_t* data, size_t size);

}  // namespace fuzz
