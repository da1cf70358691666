// Our copies of a sprite or a line of text into the frame against SDL's
// software renderer doing the same on the same pixels: every byte alike, the
// alpha channel too, for every texel value, pixel value and alpha, opaque and
// blended, with and without modulation, from either texture format, in every
// kind of loop this processor has; placed between pixels, over the surface's
// edges and cut by a clip rectangle. What we cannot copy as SDL does is left
// to it.
#include "engine/SoftCopy.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

using engine::CopyLoops;
using engine::SoftRenderCopy;
using engine::UseCopyLoops;

// A software renderer over an ARGB8888 surface, and a way to run one copy
// on a given ground with SDL and with ours.
class SoftCopyTest : public testing::Test {
protected:
    void Make(int w, int h) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(surface_, nullptr);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        ASSERT_NE(renderer_, nullptr);
    }
    void TearDown() override {
        UseCopyLoops(CopyLoops::Best);
        for (SDL_Texture* t : textures_) SDL_DestroyTexture(t);
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (surface_) SDL_FreeSurface(surface_);
    }
    // A streaming RGBA32 texture (or one of `format`) whose texel (x, y) has
    // the bytes `texel` gives, in memory order: R, G, B, A for RGBA32, B, G,
    // R, A for ARGB8888.
    template <typename F>
    SDL_Texture* Texture(int w, int h, F texel, Uint32 format = SDL_PIXELFORMAT_RGBA32,
                         int access = SDL_TEXTUREACCESS_STREAMING) {
        SDL_Texture* t = SDL_CreateTexture(renderer_, format, access, w, h);
        EXPECT_NE(t, nullptr) << SDL_GetError();
        if (!t) return nullptr;
        textures_.push_back(t);
        std::vector<uint8_t> bytes(static_cast<size_t>(w) * h * 4);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) texel(x, y, &bytes[(static_cast<size_t>(y) * w + x) * 4]);
        SDL_UpdateTexture(t, nullptr, bytes.data(), w * 4);
        return t;
    }
    Uint32* Pixels() const { return static_cast<Uint32*>(surface_->pixels); }
    size_t Count() const { return static_cast<size_t>(surface_->w) * surface_->h; }
    void Ground(const std::vector<Uint32>& ground) { std::memcpy(surface_->pixels, ground.data(), Count() * 4); }
    // SDL's picture of the copy over `ground`.
    std::vector<Uint32> Sdl(const std::vector<Uint32>& ground, SDL_Texture* t, const SDL_Rect& src,
                            const SDL_FRect& dst) {
        Ground(ground);
        EXPECT_EQ(SDL_RenderCopyF(renderer_, t, &src, &dst), 0) << SDL_GetError();
        SDL_RenderFlush(renderer_);
        return {Pixels(), Pixels() + Count()};
    }
    // How many pixels of our copy over `ground` differ from `expected`; -1
    // when ours left it to SDL.
    long Ours(const std::vector<Uint32>& ground, SDL_Texture* t, const SDL_Rect& src, const SDL_FRect& dst,
              const std::vector<Uint32>& expected) {
        Ground(ground);
        if (!SoftRenderCopy(renderer_, surface_, t, src, dst)) return -1;
        if (std::memcmp(Pixels(), expected.data(), Count() * 4) == 0) return 0;
        long differ = 0;
        for (size_t i = 0; i < Count(); ++i) differ += Pixels()[i] != expected[i];
        return differ;
    }

    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::vector<SDL_Texture*> textures_;
};

struct Loops {
    CopyLoops loops;
    const char* name;
};
const Loops kLoops[] = {{CopyLoops::Portable, "portable"}, {CopyLoops::Sse2, "SSE2"}};

struct Format {
    Uint32 format;
    const char* name;
    int channel[3];  // the frame's byte each of the texel's first three goes to
};
const Format kFormats[] = {{SDL_PIXELFORMAT_RGBA32, "RGBA32", {2, 1, 0}},
                           {SDL_PIXELFORMAT_ARGB8888, "ARGB8888", {0, 1, 2}}};

struct Modulation {
    SDL_BlendMode mode;
    SDL_Color mod;  // colour and alpha
};

// Every texel value over every pixel value at every alpha: column x of the
// table has the alpha x (so the alphas change from one texel to the next),
// and each of its colour channels runs through all pairs of a texel and a
// pixel value, three pairs a row, while the pixel's alpha runs through all
// values. In slices of rows, so that the pictures stay small.
TEST_F(SoftCopyTest, EveryTexelOverEveryPixelIsCopiedAsSdlCopiesIt) {
    constexpr int kRows = 65536 / 3 + 1, kSlice = 2048;
    Make(256, kSlice);
    // The pair (texel, pixel) of channel c of row r in column x.
    auto pair = [](int r, int c, int x) { return (3 * r + c + 97 * x) & 0xffff; };
    const Modulation kModulations[] = {
        {SDL_BLENDMODE_BLEND, {255, 255, 255, 255}},  // most sprites
        {SDL_BLENDMODE_BLEND, {255, 255, 254, 255}},  // a tint
        {SDL_BLENDMODE_BLEND, {255, 255, 255, 128}},  // fading
        {SDL_BLENDMODE_BLEND, {90, 160, 230, 3}},
    };
    for (const Format& f : kFormats)
        for (int first = 0; first < kRows; first += kSlice) {
            SDL_Texture* t = Texture(
                256, kSlice,
                [&](int x, int y, uint8_t* p) {
                    for (int c = 0; c < 3; ++c) p[c] = static_cast<uint8_t>(pair(first + y, c, x));
                    p[3] = static_cast<uint8_t>(x);
                },
                f.format);
            ASSERT_NE(t, nullptr);
            std::vector<Uint32> ground(Count());
            for (int y = 0; y < kSlice; ++y)
                for (int x = 0; x < 256; ++x) {
                    Uint32 px = static_cast<Uint32>((first + y) & 255) << 24;
                    for (int c = 0; c < 3; ++c)
                        px |= static_cast<Uint32>(pair(first + y, c, x) >> 8) << (8 * f.channel[c]);
                    ground[static_cast<size_t>(y) * 256 + x] = px;
                }
            const SDL_Rect src{0, 0, 256, kSlice};
            const SDL_FRect dst{0, 0, 256, kSlice};
            for (const Modulation& m : kModulations) {
                SDL_SetTextureBlendMode(t, m.mode);
                SDL_SetTextureColorMod(t, m.mod.r, m.mod.g, m.mod.b);
                SDL_SetTextureAlphaMod(t, m.mod.a);
                const std::vector<Uint32> theirs = Sdl(ground, t, src, dst);
                for (const Loops& loops : kLoops) {
                    if (!UseCopyLoops(loops.loops)) continue;
                    ASSERT_EQ(Ours(ground, t, src, dst, theirs), 0)
                        << f.name << ", " << loops.name << " loops, rows from " << first << ", blend "
                        << (m.mode == SDL_BLENDMODE_BLEND) << ", modulation " << int(m.mod.r) << "," << int(m.mod.g)
                        << "," << int(m.mod.b) << "," << int(m.mod.a);
                }
            }
            SDL_DestroyTexture(t);
            textures_.pop_back();
        }
}

// Every texel value times every modulation, copied without blending: one
// copy a modulation, the three colours and the alpha each modulated by
// another value.
TEST_F(SoftCopyTest, EveryModulationOfEveryTexelIsSdls) {
    Make(256, 1);
    const std::vector<Uint32> ground(Count(), 0x80402010u);
    const SDL_Rect src{0, 0, 256, 1};
    const SDL_FRect dst{0, 0, 256, 1};
    for (const Format& f : kFormats)
        for (int m = 0; m < 256; ++m) {
            SDL_Texture* t = Texture(
                256, 1,
                [](int x, int, uint8_t* p) {
                    p[0] = static_cast<uint8_t>(x), p[1] = static_cast<uint8_t>(x * 7),
                    p[2] = static_cast<uint8_t>(255 - x);
                    p[3] = static_cast<uint8_t>(x ^ 0x81);
                },
                f.format);
            ASSERT_NE(t, nullptr);
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
            SDL_SetTextureColorMod(t, static_cast<Uint8>(m), static_cast<Uint8>(m + 85), static_cast<Uint8>(m + 170));
            SDL_SetTextureAlphaMod(t, static_cast<Uint8>(255 - m));
            const std::vector<Uint32> theirs = Sdl(ground, t, src, dst);
            for (const Loops& loops : kLoops) {
                if (!UseCopyLoops(loops.loops)) continue;
                ASSERT_EQ(Ours(ground, t, src, dst, theirs), 0)
                    << f.name << ", " << loops.name << " loops, modulation " << m;
            }
            SDL_DestroyTexture(t);
            textures_.pop_back();
        }
}

// Copies of a sprite of odd size placed over the edges, between pixels,
// from a part of the texture, in a clip rectangle, onto a ground of noise;
// and the copies that are not texel for pixel, which are SDL's.
TEST_F(SoftCopyTest, PlacingAndClippingAreSdls) {
    constexpr int kW = 61, kH = 37;
    Make(kW, kH);
    std::mt19937 rng(5);
    // Every third row runs of clear and of opaque texels, the others noise
    // with many of both.
    auto texel = [&](int x, int y, uint8_t* p) {
        const Uint32 v = rng();
        std::memcpy(p, &v, 4);
        if (y % 3 == 1)
            p[3] = x < 12 ? 0 : 255;
        else if (v % 5 == 0)
            p[3] = 0;
        else if (v % 5 == 1)
            p[3] = 255;
    };
    SDL_Texture* const textures[] = {Texture(23, 19, texel), Texture(23, 19, texel, SDL_PIXELFORMAT_ARGB8888)};
    std::vector<Uint32> ground(Count());
    for (Uint32& px : ground) px = rng();
    struct Case {
        SDL_Rect src;
        SDL_FRect dst;
        SDL_Rect clip;  // none where empty
        bool ours;      // copied by us rather than left to SDL
    };
    const Case kCases[] = {
        {{0, 0, 23, 19}, {5, 4, 23, 19}, {}, true},
        {{0, 0, 23, 19}, {5.99f, 4.5f, 23.7f, 19.2f}, {}, true},   // truncated to whole pixels
        {{0, 0, 23, 19}, {-7.5f, -3.2f, 23.5f, 19.9f}, {}, true},  // over the top left
        {{0, 0, 23, 19}, {50, 30, 23, 19}, {}, true},              // over the bottom right
        {{3, 2, 17, 13}, {-2, 1, 17, 13}, {}, true},               // a part of the texture
        {{15, 10, 20, 20}, {1, 1, 8, 9}, {}, true},                // cut by the texture's edges
        {{0, 0, 23, 19}, {5, 4, 23, 19}, {9, 6, 11, 7}, true},
        {{0, 0, 23, 19}, {-4, -4, 23, 19}, {0, 0, 13, 30}, true},
        {{0, 0, 23, 19}, {40, 25, 23, 19}, {45, 20, 100, 100}, true},
        {{0, 0, 23, 19}, {5, 4, 23, 19}, {40, 30, 10, 5}, true},  // wholly outside the clip
        {{0, 0, 23, 19}, {70, 4, 23, 19}, {}, true},              // off the surface
        {{0, 0, 23, 19}, {-23, 4, 23, 19}, {}, true},
        {{0, 0, 23, 19}, {5, 4, 0.5f, 19}, {}, false},  // narrower than a pixel
        {{0, 0, 23, 19}, {5, 4, 24, 19}, {}, false},    // stretched
        {{0, 0, 23, 19}, {5, 4, 22.9f, 19}, {}, false},
        {{0, 0, 23, 19}, {-7.5f, 3, 12, 19}, {}, false},
    };
    const Modulation kModulations[] = {{SDL_BLENDMODE_NONE, {255, 255, 255, 255}},
                                       {SDL_BLENDMODE_BLEND, {255, 255, 255, 255}},
                                       {SDL_BLENDMODE_BLEND, {120, 255, 60, 200}}};
    for (const Case& c : kCases) {
        SCOPED_TRACE("to " + std::to_string(c.dst.x) + "," + std::to_string(c.dst.y) + " " + std::to_string(c.dst.w) +
                     "x" + std::to_string(c.dst.h) + " clip " + std::to_string(c.clip.w));
        SDL_RenderSetClipRect(renderer_, c.clip.w > 0 ? &c.clip : nullptr);
        for (SDL_Texture* t : textures)
            for (const Modulation& m : kModulations) {
                ASSERT_NE(t, nullptr);
                SDL_SetTextureBlendMode(t, m.mode);
                SDL_SetTextureColorMod(t, m.mod.r, m.mod.g, m.mod.b);
                SDL_SetTextureAlphaMod(t, m.mod.a);
                const std::vector<Uint32> theirs = Sdl(ground, t, c.src, c.dst);
                for (const Loops& loops : kLoops) {
                    if (!UseCopyLoops(loops.loops)) continue;
                    EXPECT_EQ(Ours(ground, t, c.src, c.dst, theirs), c.ours ? 0 : -1)
                        << (t == textures[0] ? "RGBA32, " : "ARGB8888, ") << loops.name << ", blend " << m.mode;
                }
            }
    }
}

// What SDL blits otherwise: textures whose pixels are not ours to read or
// are of other formats, other blend modes, drawing into a texture.
TEST_F(SoftCopyTest, WhatItCannotCopyAsSdlDoesIsLeftToSdl) {
    Make(16, 16);
    auto grey = [](int, int, uint8_t* p) { p[0] = p[1] = p[2] = 128, p[3] = 200; };
    const SDL_Rect src{0, 0, 8, 8};
    const SDL_FRect dst{2, 2, 8, 8};
    SDL_Texture* copyable = Texture(8, 8, grey);
    ASSERT_NE(copyable, nullptr);
    EXPECT_TRUE(SoftRenderCopy(renderer_, surface_, copyable, src, dst));
    EXPECT_FALSE(SoftRenderCopy(renderer_, surface_,
                                Texture(8, 8, grey, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC), src, dst));
    EXPECT_TRUE(SoftRenderCopy(renderer_, surface_, Texture(8, 8, grey, SDL_PIXELFORMAT_ARGB8888), src, dst));
    EXPECT_FALSE(SoftRenderCopy(renderer_, surface_, Texture(8, 8, grey, SDL_PIXELFORMAT_BGRA8888), src, dst));
    SDL_SetTextureBlendMode(copyable, SDL_BLENDMODE_ADD);
    EXPECT_FALSE(SoftRenderCopy(renderer_, surface_, copyable, src, dst));
    SDL_SetTextureBlendMode(copyable, SDL_BLENDMODE_BLEND);
    SDL_Texture* target = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 16, 16);
    ASSERT_NE(target, nullptr);
    textures_.push_back(target);
    SDL_SetRenderTarget(renderer_, target);
    EXPECT_FALSE(SoftRenderCopy(renderer_, surface_, copyable, src, dst));
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_Surface* rgb = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 24, SDL_PIXELFORMAT_RGB24);
    EXPECT_FALSE(SoftRenderCopy(renderer_, rgb, copyable, src, dst)) << "only ARGB8888 frames are ours";
    SDL_FreeSurface(rgb);
}

}  // namespace
