// The sheet format: every picture comes back exactly as it went in, the files
// are standard QOI (SDL_image's own reader agrees), and damaged files are
// refused with a reason instead of being read past their end.
#include "engine/Qoi.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace engine;

struct Picture {
    const char* what;
    int w, h;
    // Bytes in the order R, G, B, A, the first row first.
    std::vector<uint8_t> rgba;  // w × h × 4, no padding
};

// The colour function returns 0xRRGGBBAA, which is split by shifts so the bytes do not depend on
// the machine's byte order: 0x336699ff is stored as 33 66 99 ff. It is a plain function pointer,
// so the lambdas passed in cannot capture anything.
Picture Make(const char* what, int w, int h, uint32_t (*colour)(int x, int y)) {
    Picture p{what, w, h, {}};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint32_t c = colour(x, y);
            p.rgba.insert(p.rgba.end(), {uint8_t(c >> 24), uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c)});
        }
    return p;
}

// Pictures that between them take every kind of step from pixel to pixel.
std::vector<Picture> Pictures() {
    std::vector<Picture> all;
    // QOI takes opaque black as the pixel before the first, so this picture is a run from its very
    // first pixel.
    all.push_back(Make("the opening colour, opaque black", 1, 1, [](int, int) { return 0x000000ffu; }));
    all.push_back(Make("clear", 3, 2, [](int, int) { return 0u; }));
    // Opaque black belongs in cache slot 255 * 11 % 64 = 53, which still holds zero at x = 1. That
    // pixel has to be written in full, and only the one at x = 4 can come from the cache.
    all.push_back(Make("opaque black between clear pixels (the cache starts all zero)", 7, 1,
                       [](int x, int) { return x % 3 == 1 ? 0x000000ffu : 0u; }));
    // A run op holds at most 62 pixels. After the first of the 390 pixels come 389 repeats: six
    // full runs and one of 17.
    all.push_back(Make("one colour, runs longer than one op and across rows", 130, 3, [](int, int) { return 0x336699ffu; }));
    // In row 0 red goes from 0 to 255 and green from 255 to 0 between the first two pixels, which
    // are steps of -1 and +1 only when taken modulo 256.
    all.push_back(Make("small steps, wrapping past 0 and 255", 64, 4, [](int x, int y) {
        const uint32_t v = static_cast<uint32_t>(x * (y - 1)) & 0xff;
        return v << 24 | (255 - v) << 16 | ((v * 3) & 0xff) << 8 | 0xffu;
    }));
    // The largest values are 245, 245 and 196, so no channel spills into its neighbour. Along a
    // row the steps are +5, 0 and +2; each new row starts with a big jump back in red.
    all.push_back(Make("a gradient of middle steps", 50, 50, [](int x, int y) {
        return uint32_t(x * 5) << 24 | uint32_t(y * 5) << 16 | uint32_t((x + y) * 2) << 8 | 0xffu;
    }));
    // Along a row the palette index goes 0, 3, 2, 1 and round again, so neighbours differ and each
    // colour returns after the three others. The four have cache slots of their own and do not
    // push each other out.
    all.push_back(Make("colours coming back (the cache of recent colours)", 40, 5, [](int x, int y) {
        static const uint32_t palette[] = {0xff0000ffu, 0x00ff00ffu, 0x0000ff80u, 0x12345600u};
        return palette[(x * 7 + y) % 4];
    }));
    all.push_back(Make("noise with alpha", 37, 29, [](int x, int y) {
        // Seeding from the position keeps the noise the same on every call, although the lambda
        // can hold no generator.
        std::mt19937 random(static_cast<uint32_t>(y * 1000 + x));
        return static_cast<uint32_t>(random());
    }));
    // The noise must stay last: other tests take it with Pictures().back().
    return all;
}

// A pitch of 0 means rows without padding. Any failure gives an empty vector, which equals no
// picture here; a failed Decode also reports its reason.
std::vector<uint8_t> DecodeAll(const std::string& file, int& w, int& h, size_t pitch = 0) {
    std::string error;
    if (!qoi::ReadSize(file.data(), file.size(), w, h, error)) return {};
    if (pitch == 0) pitch = static_cast<size_t>(w) * 4;
    // The filler shows afterwards which bytes Decode left alone.
    std::vector<uint8_t> out(pitch * h, 0xee);
    if (!qoi::Decode(file.data(), file.size(), out.data(), pitch, error)) {
        ADD_FAILURE() << error;
        return {};
    }
    return out;
}

TEST(Qoi, EveryPictureComesBackExactly) {
    for (const Picture& p : Pictures()) {
        SCOPED_TRACE(p.what);
        const std::string file = qoi::Encode(p.rgba.data(), p.w, p.h, static_cast<size_t>(p.w) * 4);
        ASSERT_TRUE(qoi::IsQoi(file.data(), file.size()));
        int w = 0, h = 0;
        EXPECT_EQ(DecodeAll(file, w, h), p.rgba);
        EXPECT_EQ(w, p.w);
        EXPECT_EQ(h, p.h);
    }
}

TEST(Qoi, RowsFarApartAreReadAndWrittenInPlace) {
    const Picture p = Pictures().back();  // noise
    // 37 * 4 + 12 = 160 bytes from row to row, of which the last 12 are padding.
    const size_t pitch = static_cast<size_t>(p.w) * 4 + 12;
    std::vector<uint8_t> padded(pitch * p.h, 0x55);
    for (int y = 0; y < p.h; ++y) std::memcpy(&padded[y * pitch], &p.rgba[y * p.w * 4], p.w * 4);
    const std::string file = qoi::Encode(padded.data(), p.w, p.h, pitch);
    EXPECT_EQ(file, qoi::Encode(p.rgba.data(), p.w, p.h, static_cast<size_t>(p.w) * 4)) << "the padding was encoded";
    int w = 0, h = 0;
    const std::vector<uint8_t> out = DecodeAll(file, w, h, pitch);
    ASSERT_EQ(out.size(), padded.size());
    for (int y = 0; y < p.h; ++y) {
        EXPECT_EQ(0, std::memcmp(&out[y * pitch], &p.rgba[y * p.w * 4], p.w * 4)) << "row " << y;
        EXPECT_EQ(out[y * pitch + p.w * 4], 0xee) << "wrote into the padding of row " << y;
    }
}

TEST(Qoi, SdlImagesOwnReaderReadsTheSamePixels) {
    for (const Picture& p : Pictures()) {
        SCOPED_TRACE(p.what);
        const std::string file = qoi::Encode(p.rgba.data(), p.w, p.h, static_cast<size_t>(p.w) * 4);
        // The 1 makes SDL_image close the stream. The stream reads straight from the string's
        // memory, so the string has to outlive the call.
        SDL_Surface* read = IMG_LoadTyped_RW(SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())), 1, "QOI");
        ASSERT_NE(read, nullptr) << IMG_GetError();
        // RGBA32 means R, G, B, A in memory on any byte order, which is how Picture stores its
        // pixels.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(read, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(read);
        ASSERT_NE(rgba, nullptr);
        ASSERT_EQ(rgba->w, p.w);
        ASSERT_EQ(rgba->h, p.h);
        for (int y = 0; y < p.h; ++y)
            EXPECT_EQ(0, std::memcmp(static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch, &p.rgba[y * p.w * 4], p.w * 4))
                << "row " << y;
        SDL_FreeSurface(rgba);
    }
}

TEST(Qoi, FlatArtIsSmall) {
    // Each half row is 256 equal pixels, about six one-byte ops, so the whole file comes to some 6
    // KB. The limit is 13107 bytes, against 1 MB of raw pixels.
    const Picture flat = Make("flat", 512, 512, [](int x, int) { return x < 256 ? 0x000000ffu : 0xffffffffu; });
    EXPECT_LT(qoi::Encode(flat.rgba.data(), 512, 512, 2048).size(), 512u * 512 / 20);
}

TEST(Qoi, DamagedFilesAreRefusedWithAReason) {
    const Picture p = Pictures().back();  // noise
    const std::string good = qoi::Encode(p.rgba.data(), p.w, p.h, static_cast<size_t>(p.w) * 4);
    auto withSize = [&](uint32_t w, uint32_t h) {
        std::string f = good;
        // The header holds the width in bytes 4 to 7 and the height in bytes 8 to 11, highest byte
        // first: 100000 becomes 00 01 86 a0.
        for (int i = 0; i < 4; ++i) f[4 + i] = static_cast<char>(w >> (24 - 8 * i)), f[8 + i] = static_cast<char>(h >> (24 - 8 * i));
        return f;
    };
    std::string badChannels = good, noMarker = good;
    // Byte 12 is the channel count, which may be 3 or 4.
    badChannels[12] = 5;
    // The end marker is seven zero bytes and a one, so changing the last byte spoils it and leaves
    // the pixels whole.
    noMarker.back() = 7;
    // Each case breaks one thing, so that its own reason is the one given. The file cut in half
    // gets a proper end marker back, which leaves the missing pixels as its only fault.
    const struct {
        const char* what;
        std::string file;
        const char* reason;
    } cases[] = {
        {"a PNG", "\x89PNG\r\n\x1a\n0000000000000000", "not a QOI file"},
        {"no more than the magic", "qoif", "shorter than its header"},
        {"zero wide", withSize(0, 10), "out of range"},
        {"too large to be a sheet", withSize(100000, 100000), "out of range"},
        {"unknown channels", badChannels, "channels"},
        {"cut short before the last pixel", good.substr(0, good.size() / 2) + std::string(7, '\0') + "\1", "ends early"},
        {"no end marker", noMarker, "end marker"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        int w = 0, h = 0;
        std::string error;
        // Either step may refuse the file. Decode is tried only when there is a size to make the
        // buffer from, and the reason comes from whichever step failed.
        const bool sized = qoi::ReadSize(c.file.data(), c.file.size(), w, h, error);
        if (sized) {
            std::vector<uint8_t> out(static_cast<size_t>(w) * h * 4);
            EXPECT_FALSE(qoi::Decode(c.file.data(), c.file.size(), out.data(), static_cast<size_t>(w) * 4, error));
        }
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    // Cut anywhere: refused, never read past the end (the sanitized build checks).
    for (size_t n = 0; n < good.size(); ++n) {
        // The copy is exactly n bytes long, so a read past the cut leaves the allocation, where
        // reading on in the full file would go unnoticed.
        const std::vector<char> cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n));
        int w = 0, h = 0;
        std::string error;
        // Cuts inside the header end here; the longer ones still give the full size and must fail
        // in Decode, even with a single byte missing.
        if (!qoi::ReadSize(cut.data(), cut.size(), w, h, error)) continue;
        std::vector<uint8_t> out(static_cast<size_t>(w) * h * 4);
        EXPECT_FALSE(qoi::Decode(cut.data(), cut.size(), out.data(), static_cast<size_t>(w) * 4, error)) << n << " bytes";
    }
}

}  // namespace
