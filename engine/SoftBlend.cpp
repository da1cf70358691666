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
    const unsigned a = color.a, inva = 255 - a;
    const unsigned pr = color.r * a / 255, pg = color.g * a / 255, pb = color.b * a / 255;
    uint32_t keep[256];  // dst * (255 - a) / 255
    for (unsigned v = 0; v < 256; ++v) keep[v] = v * inva / 255;
    for (int y = cut.y; y < cut.y + cut.h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch) + cut.x;
        for (int x = 0; x < cut.w; ++x) {
            const uint32_t p = row[x];
            row[x] = (keep[p >> 24] + a) << 24 | (keep[p >> 16 & 0xff] + pr) << 16 | (keep[p >> 8 & 0xff] + pg) << 8 |
                     (keep[p & 0xff] + pb);
        }
    }
    return true;
}

}  // namespace engine
