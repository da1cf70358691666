// A clip's length comes from its Ogg headers; anything that is not an Ogg
// Vorbis stream reads as no clip at all instead of a wrong length.
#include "engine/OggInfo.h"

#include <gtest/gtest.h>

#include "tests/engine/OggFixture.h"

namespace {

using namespace enginetest;

TEST(OggInfo, ReadsTheLastSamplePositionOverTheRate) {
    EXPECT_DOUBLE_EQ(engine::OggVorbisSeconds(OggVorbis(22050, 44100)), 0.5);
    // A packet longer than one lacing value, and a page of another stream
    // (a different serial) whose positions mean nothing here.
    const std::string mixed = OggPage(3, 0, VorbisIdentification(8000), 2) + OggPage(3, 8000, std::string(600, 'a')) +
                              OggPage(9, 999999, "other");
    EXPECT_DOUBLE_EQ(engine::OggVorbisSeconds(mixed), 1.0);
    // A page where no packet ends carries the position -1: the earlier one counts.
    EXPECT_DOUBLE_EQ(engine::OggVorbisSeconds(mixed + OggPage(3, ~uint64_t{0}, "cont")), 1.0);
}

TEST(OggInfo, RefusesWhatIsNotAnOggVorbisStream) {
    const std::string good = OggVorbis(8000, 8000);
    std::string notVorbis = VorbisIdentification(8000);
    notVorbis[1] = 'V';
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"a WAV file", "RIFF\x24\0\0\0WAVEfmt "},
        {"cut inside a page", good.substr(0, good.size() - 3)},
        {"garbage after the pages", good + "junk that is not a page"},
        {"another codec", OggPage(1, 0, notVorbis, 2) + OggPage(1, 10, "x")},
        {"no audio page", OggPage(1, 0, VorbisIdentification(8000), 2)},
        {"a rate of zero", OggPage(1, 0, VorbisIdentification(0), 2) + OggPage(1, 10, "x")},
    };
    for (const auto& c : cases) EXPECT_LT(engine::OggVorbisSeconds(c.bytes), 0) << c.what;
}

}  // namespace
