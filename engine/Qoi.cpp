/*
 * Turns rows of RGBA bytes into a QOI byte string and back. Encode and Decode walk the pixels in
 * the same order, row by row, and each carries two pieces of state from pixel to pixel: the
 * previous colour and a 64-slot cache. An operation may refer to either, so a change to the hash,
 * the starting values or the cache updates on one side must be matched on the other. Decode takes
 * its dimensions from ReadSize, so a caller sizes the output with ReadSize first.
 */
#include "engine/Qoi.h"

#include <algorithm>
#include <cstring>

namespace engine::qoi {
namespace {

constexpr size_t kHeaderSize = 14;
constexpr uint8_t kEndMarker[8] = {0, 0, 0, 0, 0, 0, 0, 1};
constexpr uint8_t kOpIndex = 0x00, kOpDiff = 0x40, kOpLuma = 0x80, kOpRun = 0xc0;
constexpr uint8_t kOpRgb = 0xfe, kOpRgba = 0xff;
// A run is stored as its length minus one in six bits. Lengths 63 and 64 would give 0xfe and 0xff,
// which are kOpRgb and kOpRgba.
constexpr int kMaxRun = 62;

struct Pixel {
    uint8_t r = 0, g = 0, b = 0, a = 255;  // the colour before the first pixel
    bool operator==(const Pixel&) const = default;
};
// The cache of recent colours starts all zero, alpha included.
struct Index {
    Pixel slots[64];
    // Pixel's own default alpha is 255, hence the loop. Transparent black hashes to slot 0, so it
    // can be an index operation before anything is stored.
    Index() {
        for (Pixel& p : slots) p.a = 0;
    }
    Pixel& operator[](int slot) { return slots[slot]; }
};

// The sum is made in int and does not wrap: opaque black gives 255 * 11 = 2805, slot 53.
int Hash(const Pixel& p) { return (p.r * 3 + p.g * 5 + p.b * 7 + p.a * 11) % 64; }

void Put32(std::string& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>(v >> shift));
}

uint32_t Get32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 | static_cast<uint32_t>(p[2]) << 8 | p[3];
}

}  // namespace

std::string Encode(const uint8_t* rgba, int width, int height, size_t pitch) {
    if (!rgba || width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return {};
    std::string out;
    out.reserve(kHeaderSize + static_cast<size_t>(width) * height / 4 + sizeof kEndMarker);
    out += "qoif";
    Put32(out, static_cast<uint32_t>(width));
    Put32(out, static_cast<uint32_t>(height));
    out.push_back(4);  // RGBA
    out.push_back(0);  // sRGB colour with linear alpha
    Index index;
    Pixel previous;
    int run = 0;
    auto emit = [&](int op) { out.push_back(static_cast<char>(op)); };
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = rgba + static_cast<size_t>(y) * pitch;
        for (int x = 0; x < width; ++x) {
            const Pixel px{row[x * 4], row[x * 4 + 1], row[x * 4 + 2], row[x * 4 + 3]};
            // No later pixel can end a run that reaches the last one, so it is written out there.
            const bool last = y == height - 1 && x == width - 1;
            if (px == previous) {
                if (++run == kMaxRun || last) {
                    emit(kOpRun | (run - 1));
                    run = 0;
                }
                continue;
            }
            // The waiting run covers earlier pixels, so it must go out before this pixel's
            // operation.
            if (run > 0) {
                emit(kOpRun | (run - 1));
                run = 0;
            }
            const int slot = Hash(px);
            if (index[slot] == px) {
                emit(kOpIndex | slot);
            } else {
                index[slot] = px;
                // The two difference forms carry no alpha, so they serve only when it is
                // unchanged.
                if (px.a == previous.a) {
                    // Differences wrap around, as the decoder's sums do.
                    const int dr = static_cast<int8_t>(px.r - previous.r);
                    const int dg = static_cast<int8_t>(px.g - previous.g);
                    const int db = static_cast<int8_t>(px.b - previous.b);
                    const int drg = static_cast<int8_t>(dr - dg), dbg = static_cast<int8_t>(db - dg);
                    if (dr >= -2 && dr <= 1 && dg >= -2 && dg <= 1 && db >= -2 && db <= 1) {
                        // Differences of 1, 0 and -1 are stored as 3, 2 and 1, giving 0x79.
                        emit(kOpDiff | (dr + 2) << 4 | (dg + 2) << 2 | (db + 2));
                    } else if (dg >= -32 && dg <= 31 && drg >= -8 && drg <= 7 && dbg >= -8 && dbg <= 7) {
                        // Red and blue are stored relative to green: differences of 12, 10 and 7
                        // give 0xaa, then 0xa5 for +2 and -3.
                        emit(kOpLuma | (dg + 32));
                        emit((drg + 8) << 4 | (dbg + 8));
                    } else {
                        emit(kOpRgb);
                        emit(px.r), emit(px.g), emit(px.b);
                    }
                } else {
                    emit(kOpRgba);
                    emit(px.r), emit(px.g), emit(px.b), emit(px.a);
                }
            }
            previous = px;
        }
    }
    out.append(reinterpret_cast<const char*>(kEndMarker), sizeof kEndMarker);
    return out;
}

bool IsQoi(const void* data, size_t size) { return data && size >= 4 && std::memcmp(data, "qoif", 4) == 0; }

bool ReadSize(const void* data, size_t size, int& width, int& height, std::string& error) {
    if (!IsQoi(data, size)) return error = "not a QOI file", false;
    // At least 22 bytes, so the header reads stay inside the data and Decode's first operation
    // never starts beyond its end.
    if (size < kHeaderSize + sizeof kEndMarker) return error = "the file is shorter than its header", false;
    const auto* bytes = static_cast<const uint8_t*>(data);
    // Compared unsigned, so a value too large for int is refused before the casts below.
    const uint32_t w = Get32(bytes + 4), h = Get32(bytes + 8);
    if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide)
        return error = "a size of " + std::to_string(w) + "x" + std::to_string(h) + " is out of range", false;
    if ((bytes[12] != 3 && bytes[12] != 4) || bytes[13] > 1) return error = "unknown channels or colour space", false;
    width = static_cast<int>(w), height = static_cast<int>(h);
    return true;
}

bool Decode(const void* data, size_t size, uint8_t* out, size_t pitch, std::string& error) {
    int width = 0, height = 0;
    if (!ReadSize(data, size, width, height, error)) return false;
    const auto* bytes = static_cast<const uint8_t*>(data);
    const uint8_t* p = bytes + kHeaderSize;
    const uint8_t* end = bytes + size - sizeof kEndMarker;  // the operations stop before the marker
    Index index;
    Pixel px;
    // Pixels are copied to the output as whole four-byte values, whatever channel count the header
    // gives.
    static_assert(sizeof(Pixel) == 4);
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    uint8_t* row = out;
    uint8_t* to = out;  // the next pixel to write, in `row`
    uint8_t* rowEnd = out + rowBytes;
    int y = 0;
    auto nextRow = [&] {
        ++y;
        row += pitch;
        to = row;
        rowEnd = row + rowBytes;
    };
    // Each operation starts with room for at least one pixel in the current row, because nextRow
    // runs as soon as a row is full.
    while (y < height) {
        if (p >= end) return error = "the data ends early", false;
        const uint8_t op = *p++;
        // The two whole-byte codes are tested first, since their top bits are those of a run.
        if (op == kOpRgb) {
            if (end - p < 3) return error = "the data ends early", false;
            px.r = p[0], px.g = p[1], px.b = p[2];
            p += 3;
        } else if (op == kOpRgba) {
            if (end - p < 4) return error = "the data ends early", false;
            px.r = p[0], px.g = p[1], px.b = p[2], px.a = p[3];
            p += 4;
        } else {
            switch (op & 0xc0) {
            case kOpIndex:
                // The top two bits are zero here, so the byte itself is the slot, 0 to 63.
                px = index[op];
                break;
            case kOpDiff:
                px.r = static_cast<uint8_t>(px.r + ((op >> 4) & 3) - 2);
                px.g = static_cast<uint8_t>(px.g + ((op >> 2) & 3) - 2);
                px.b = static_cast<uint8_t>(px.b + (op & 3) - 2);
                break;
            case kOpLuma: {
                if (p >= end) return error = "the data ends early", false;
                const uint8_t second = *p++;
                const int dg = (op & 0x3f) - 32;
                px.r = static_cast<uint8_t>(px.r + dg - 8 + (second >> 4));
                px.g = static_cast<uint8_t>(px.g + dg);
                px.b = static_cast<uint8_t>(px.b + dg - 8 + (second & 0x0f));
                break;
            }
            default: {  // a run of the previous pixel, across rows as needed
                // This matters when a run opens the picture: opaque black enters slot 53 without
                // any earlier operation having stored it.
                index[Hash(px)] = px;
                // With one pixel left in a row of four, a run of six writes 1, 4 and 1. Whatever
                // exceeds the last row is dropped.
                for (int count = (op & 0x3f) + 1; count > 0 && y < height;) {
                    const int n = std::min(count, static_cast<int>((rowEnd - to) / 4));
                    for (int i = 0; i < n; ++i, to += 4) std::memcpy(to, &px, 4);
                    count -= n;
                    if (to == rowEnd) nextRow();
                }
                continue;
            }
            }
        }
        index[Hash(px)] = px;
        // One pixel: the common case, a word written and the row checked.
        std::memcpy(to, &px, 4);
        if ((to += 4) == rowEnd) nextRow();
    }
    // Checked last, so `out` already holds every row when this fails.
    if (std::memcmp(bytes + size - sizeof kEndMarker, kEndMarker, sizeof kEndMarker) != 0)
        return error = "the file does not end with the end marker", false;
    return true;
}

}  // namespace engine::qoi
