/*
 * Steps through an Ogg file page by page without touching the audio packets, then divides the last
 * sample position of the first page's stream by the rate that page gives.
 */
#include "engine/OggInfo.h"

#include <cstdint>
#include <cstring>

namespace engine {
namespace {

// Little-endian: the bytes 44 AC 00 00 give 0xAC44, 44100. The caller checks the bounds first.
uint64_t Le(const std::string& b, size_t at, int bytes) {
    uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(b[at + i]);
    return v;
}

constexpr size_t kPageHeader = 27;  // up to the segment count

}  // namespace

double OggVorbisSeconds(const std::string& b) {
    uint32_t serial = 0;
    uint64_t rate = 0, last = 0;
    bool haveLast = false;
    for (size_t at = 0; at < b.size();) {
        if (at + kPageHeader > b.size() || b.compare(at, 4, "OggS") != 0) return -1;
        const size_t segments = static_cast<unsigned char>(b[at + 26]);
        if (at + kPageHeader + segments > b.size()) return -1;
        size_t body = 0;
        // A page's body is as long as its segment sizes added up: 255, 255 and 10 make 520 bytes.
        for (size_t s = 0; s < segments; ++s) body += static_cast<unsigned char>(b[at + kPageHeader + s]);
        const size_t data = at + kPageHeader + segments;
        if (data + body > b.size()) return -1;
        const uint32_t pageSerial = static_cast<uint32_t>(Le(b, at + 14, 4));
        // The first page picks the stream by its serial; pages with another serial are checked and
        // stepped over. The rate follows type (1), name (6), version (4) and channels (1), so at
        // offset 12.
        if (at == 0) {
            // The identification packet: type 1, "vorbis", version, channels, rate.
            if (body < 16 || b[data] != 1 || b.compare(data + 1, 6, "vorbis") != 0) return -1;
            serial = pageSerial;
            rate = Le(b, data + 12, 4);
            if (rate == 0) return -1;
        } else if (pageSerial == serial) {
            const uint64_t granule = Le(b, at + 6, 8);
            if (granule != ~uint64_t{0}) last = granule, haveLast = true;  // all ones: no packet ends here
        }
        at = data + body;
    }
    // Empty input never enters the loop and ends here with a rate of 0.
    if (!rate || !haveLast) return -1;
    return static_cast<double>(last) / static_cast<double>(rate);
}

}  // namespace engine
