#pragma once
// Tiny Ogg Vorbis files for tests: the pages and headers the engine reads to
// learn a clip's length, without any audio in them.
#include <cstdint>
#include <string>
#include <vector>

namespace enginetest {

// One Ogg page of stream `serial` holding `packet`, ending at sample `granule`.
inline std::string OggPage(uint32_t serial, uint64_t granule, const std::string& packet, uint8_t type = 0) {
    std::string p = "OggS";
    p.push_back(0);
    p.push_back(static_cast<char>(type));
    for (int i = 0; i < 8; ++i) p.push_back(static_cast<char>(granule >> (8 * i) & 0xff));
    for (int i = 0; i < 4; ++i) p.push_back(static_cast<char>(serial >> (8 * i) & 0xff));
    p.append(8, '\0');  // page number and checksum: not read
    std::vector<uint8_t> lacing;
    size_t left = packet.size();
    while (left >= 255) lacing.push_back(255), left -= 255;
    lacing.push_back(static_cast<uint8_t>(left));
    p.push_back(static_cast<char>(lacing.size()));
    for (uint8_t l : lacing) p.push_back(static_cast<char>(l));
    return p + packet;
}

// The Vorbis identification packet of a mono stream at `rate` Hz.
inline std::string VorbisIdentification(uint32_t rate) {
    std::string id = "\x01vorbis";
    id.append(4, '\0');  // version
    id.push_back(1);     // channels
    for (int i = 0; i < 4; ++i) id.push_back(static_cast<char>(rate >> (8 * i) & 0xff));
    id.append(13, '\0');  // bitrates, block sizes, framing
    return id;
}

// An Ogg Vorbis file that the engine reads as `samples` samples at `rate` Hz.
inline std::string OggVorbis(uint64_t samples, uint32_t rate) {
    return OggPage(7, 0, VorbisIdentification(rate), 2) + OggPage(7, samples / 2, "audio") +
           OggPage(7, samples, "audio", 4);
}

}  // namespace enginetest
