#include "engine/SoftBlend.h"

#include <algorithm>
#include <cstdint>

namespace engine {

bool BlendFillArgb(SDL_Surface* surface, const SDL_FRect& rect, SDL_Color color) {
    if (!surface || !surface->pixels || surface->format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_MUSTLOCK(surface))
        return false;
    // The renderer's rounding: the corner and the size truncated on their
    // own, at least one pixel, then cut to the surface's clip rectangle.
    SDL_Rect r{static_cast<int>(rect.x), static_cast<int>(rect.y), std::max(static_cast<int>(rect.w), 1),
               std::max(static_cast<int>(rect.h), 1)};
    SDL_Rect cut;
    if (!SDL_IntersectRect(&r, &surface->clip_rect, &cut)) return true;
    // dst = src * a / 255 + dst * (255 - a) / 255 per channel, each product
    // divided on its own, the source premultiplied; the alpha channel too.
    // Two channels at a time, 16 bits each: a product is at most 255 * 255,
    // and x / 255 is (x + 1 + (x >> 8)) >> 8 for every such x.
    const uint32_t a = color.a, inva = 255 - a;
    const uint32_t add = (a << 24) | (color.r * a / 255) << 16 | (color.g * a / 255) << 8 | (color.b * a / 255);
    constexpr uint32_t kLanes = 0x00FF00FF, kOnes = 0x00010001;
    for (int y = cut.y; y < cut.y + cut.h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch) + cut.x;
        for (int x = 0; x < cut.w; ++x) {
            const uint32_t p = row[x];
            uint32_t rb = (p & kLanes) * inva, ag = (p >> 8 & kLanes) * inva;
            rb = (rb + kOnes + (rb >> 8 & kLanes)) >> 8 & kLanes;
            ag = (ag + kOnes + (ag >> 8 & kLanes)) >> 8 & kLanes;
            row[x] = (rb | ag << 8) + add;  // no channel carries: kept + added is at most 255
        }
    }
    return true;
}

}  // namespace engine
