// Our smooth scaling gives SDL's bytes for the whole picture, any part of the
// output scaled alone is that part of the whole, and a change of source
// pixels reaches only the output pixels they are said to feed.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <random>

#include "engine/SoftBlend.h"

namespace {

using engine::LinearStretch;

// A surface goes back to SDL when its owner leaves scope, so an ASSERT that returns early from a
// test still frees it.
struct Free {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, Free>;

Surface Make(int w, int h) { return Surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)); }

// The same seed gives the same picture on each run, so a failure can be repeated.
Surface Noise(int w, int h, unsigned seed) {
    Surface s = Make(w, h);
    std::mt19937 rng(seed);
    // Rows lie pitch bytes apart, which may be more than w * 4, so the index steps by pitch / 4
    // words.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) static_cast<uint32_t*>(s->pixels)[y * (s->pitch / 4) + x] = rng();
    return s;
}

uint32_t At(const Surface& s, int x, int y) { return static_cast<const uint32_t*>(s->pixels)[y * (s->pitch / 4) + x]; }

// A slight shrink, an enlargement, a shrink to about a third, an unchanged size, and the smallest
// source that Fit accepts.
const struct Sizes {
    int sw, sh, dw, dh;
} kSizes[] = {{750, 1334, 744, 1324}, {100, 80, 237, 191}, {300, 200, 97, 61}, {64, 64, 64, 64}, {2, 2, 9, 5}};

TEST(LinearStretch, ScalesAsSdlDoesWholeOrInParts) {
    for (const auto& z : kSizes) {
        SCOPED_TRACE(std::to_string(z.sw) + "x" + std::to_string(z.sh) + " to " + std::to_string(z.dw) + "x" +
                     std::to_string(z.dh));
        const Surface src = Noise(z.sw, z.sh, static_cast<unsigned>(z.sw * 7 + z.dh));
        Surface sdl = Make(z.dw, z.dh), ours = Make(z.dw, z.dh), part = Make(z.dw, z.dh);
        ASSERT_EQ(SDL_SoftStretchLinear(src.get(), nullptr, sdl.get(), nullptr), 0) << SDL_GetError();
        LinearStretch stretch;
        // One Fit serves both Scale calls below; only the rectangle asked for differs.
        ASSERT_TRUE(stretch.Fit(z.sw, z.sh, z.dw, z.dh));
        stretch.Scale(src.get(), ours.get(), {0, 0, z.dw, z.dh});
        // Zero stands for an untouched pixel, so anything else found outside the cut was written
        // there.
        SDL_FillRect(part.get(), nullptr, 0);
        // The + 1 keeps the part from being empty. For 237x191 it covers x 79 to 197 and y 47 to
        // 110, which leaves a margin on all four sides to catch stray writes.
        const SDL_Rect cut{z.dw / 3, z.dh / 4, z.dw / 2 + 1, z.dh / 3 + 1};
        stretch.Scale(src.get(), part.get(), cut);
        // Counting gives one failure per size instead of one per pixel.
        int differ = 0, outside = 0;
        for (int y = 0; y < z.dh; ++y)
            for (int x = 0; x < z.dw; ++x) {
                differ += At(ours, x, y) != At(sdl, x, y);
                const bool in = x >= cut.x && x < cut.x + cut.w && y >= cut.y && y < cut.y + cut.h;
                if (in) differ += At(part, x, y) != At(sdl, x, y);
                else outside += At(part, x, y) != 0;
            }
        EXPECT_EQ(differ, 0);
        EXPECT_EQ(outside, 0) << "pixels written outside the part asked for";
    }
}

TEST(LinearStretch, AChangeOfSourcePixelsReachesOnlyThePixelsTheyFeed) {
    for (const auto& z : kSizes) {
        SCOPED_TRACE(std::to_string(z.sw) + "x" + std::to_string(z.sh));
        Surface src = Noise(z.sw, z.sh, 3);
        Surface before = Make(z.dw, z.dh), after = Make(z.dw, z.dh);
        LinearStretch stretch;
        ASSERT_TRUE(stretch.Fit(z.sw, z.sh, z.dw, z.dh));
        stretch.Scale(src.get(), before.get(), {0, 0, z.dw, z.dh});
        // A corner, an edge row and a patch in the middle.
        for (const SDL_Rect changed : {SDL_Rect{0, 0, 1, 1}, SDL_Rect{0, z.sh - 1, z.sw, 1},
                                       SDL_Rect{z.sw / 3, z.sh / 2, z.sw / 4 + 1, 1}}) {
            SDL_Rect r = changed;
            // XOR with a constant that is not zero makes the fill differ from the first pixel of
            // the patch, so at least that pixel really changes.
            SDL_FillRect(src.get(), &r, 0xFF123456u ^ At(src, r.x, r.y));
            stretch.Scale(src.get(), after.get(), {0, 0, z.dw, z.dh});
            const SDL_Rect fed = stretch.Fed(changed);
            int strays = 0, changedInside = 0;
            for (int y = 0; y < z.dh; ++y)
                for (int x = 0; x < z.dw; ++x) {
                    if (At(before, x, y) == At(after, x, y)) continue;
                    // If fed has no width, no pixel is inside it and every difference counts as a
                    // stray.
                    const bool in = x >= fed.x && x < fed.x + fed.w && y >= fed.y && y < fed.y + fed.h;
                    (in ? changedInside : strays) += 1;
                }
            EXPECT_EQ(strays, 0) << "a changed pixel outside what the change was said to feed";
            // Scaled down, a lone source pixel may feed nothing at all.
            if (fed.w > 0) {
                EXPECT_GT(changedInside, 0);
            }
            // The next change adds to this one, so it must be compared with the picture as it is
            // now; otherwise the pixels changed here would be strays in the next round.
            std::memcpy(before->pixels, after->pixels, static_cast<size_t>(after->pitch) * after->h);
        }
    }
}

TEST(LinearStretch, ASideUnderTwoPixelsIsNotScaledHere) {
    LinearStretch stretch;
    EXPECT_FALSE(stretch.Fit(1, 10, 5, 5));
    // Here the source is large enough and the output width of zero is what gets refused.
    EXPECT_FALSE(stretch.Fit(10, 10, 0, 5));
    // The limit of two is on the source alone: an output one pixel wide and high is accepted.
    EXPECT_TRUE(stretch.Fit(2, 2, 1, 1));
}

}  // namespace
