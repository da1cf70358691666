#pragma once
// A fill straight into a 32-bit ARGB surface, the pixels the same byte for
// byte as SDL's software renderer makes of SDL_RenderFillRectF: blended when
// translucent (the renderer's own loop costs about four times as much, and
// the advert's shade and the fade layer are such fills of the whole screen),
// the colour itself when opaque, blended or not.
// The caller flushes the renderer first, so that what it queued is drawn
// before and what it queues later is drawn after.
#include <SDL.h>

#include <cstdint>
#include <vector>

namespace engine {

// False (nothing drawn) when the surface is not ARGB8888 or must be locked.
bool BlendFillArgb(SDL_Surface* surface, const SDL_FRect& rect, SDL_Color color);

}  // namespace engine

namespace engine {

// Smooth scaling of a whole 32-bit surface to another size, the same bytes
// as SDL_SoftStretchLinear makes with its vector code, but for any rectangle
// of the output alone: each output pixel is worked out on its own, so a part
// of the picture scaled now matches the same part of the whole scaled at
// once. Both surfaces hold 4-byte pixels with the channels in the same
// places (the fourth byte of the output may be ignored by its owner).
class LinearStretch {
public:
    // Tables for scaling srcW×srcH to dstW×dstH; false when a side is under 2.
    bool Fit(int srcW, int srcH, int dstW, int dstH);
    // The output pixels that the source pixels `src` (x, y, w, h) feed.
    SDL_Rect Fed(const SDL_Rect& src) const;
    // Writes the output pixels of `out` (cut to the output).
    void Scale(const SDL_Surface* from, SDL_Surface* to, const SDL_Rect& out) const;

private:
    struct Tap {
        int index;  // the first of the two source pixels
        int next;   // the offset of the second (0 where the edge repeats)
        int frac;   // the second's weight, of 128
    };
    static void Axis(int src, int dst, bool rows, std::vector<Tap>& taps);
    int srcW_ = 0, srcH_ = 0, dstW_ = 0, dstH_ = 0;
    std::vector<Tap> cols_, rows_;
    mutable std::vector<uint16_t> sums_;  // one row's vertical mixes
};

}  // namespace engine
