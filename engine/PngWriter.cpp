#include "engine/PngWriter.h"

#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <vector>

namespace engine {
namespace {

void Put32(std::vector<unsigned char>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<unsigned char>(v >> shift));
}

void Chunk(std::vector<unsigned char>& out, const char* type, const std::vector<unsigned char>& data) {
    Put32(out, static_cast<uint32_t>(data.size()));
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    const uLong crc = crc32(0, out.data() + start, static_cast<uInt>(out.size() - start));
    Put32(out, static_cast<uint32_t>(crc));
}

}  // namespace

bool WritePng(const std::string& path, int width, int height, const uint32_t* pixels, int pitch) {
    if (width <= 0 || height <= 0 || !pixels) return false;
    const size_t rowBytes = static_cast<size_t>(width) * 3 + 1;
    std::vector<unsigned char> raw(rowBytes * height);
    std::vector<unsigned char> previous(static_cast<size_t>(width) * 3, 0), current(previous.size());
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(reinterpret_cast<const unsigned char*>(pixels) + static_cast<size_t>(y) * pitch);
        for (int x = 0; x < width; ++x) {
            current[x * 3] = static_cast<unsigned char>(row[x] >> 16);
            current[x * 3 + 1] = static_cast<unsigned char>(row[x] >> 8);
            current[x * 3 + 2] = static_cast<unsigned char>(row[x]);
        }
        unsigned char* out = &raw[y * rowBytes];
        out[0] = 2;  // filter "Up": a still background becomes runs of zeros
        for (size_t i = 0; i < current.size(); ++i) out[i + 1] = static_cast<unsigned char>(current[i] - previous[i]);
        std::swap(previous, current);
    }
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<unsigned char> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 1) != Z_OK) return false;
    packed.resize(packedSize);

    std::vector<unsigned char> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<unsigned char> header;
    Put32(header, static_cast<uint32_t>(width));
    Put32(header, static_cast<uint32_t>(height));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit RGB, deflate, adaptive filters, no interlace
    Chunk(file, "IHDR", header);
    Chunk(file, "IDAT", packed);
    Chunk(file, "IEND", {});

    const std::string tmp = path + ".part";
    FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) return false;
    const bool written = std::fwrite(file.data(), 1, file.size(), f) == file.size();
    if (std::fclose(f) != 0 || !written) {
        std::remove(tmp.c_str());
        return false;
    }
    std::error_code ec;
    std::filesystem::rename(tmp, path, ec);
    if (ec) std::remove(tmp.c_str());
    return !ec;
}

}  // namespace engine
