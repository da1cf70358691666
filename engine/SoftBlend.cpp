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
    // A product is at most 255 * 255, and x / 255 is (x + 1 + (x >> 8)) >> 8
    // for every such x; the kept part plus the added one is at most 255.
    // Byte by byte in 16 bits, which the compiler turns into vector code.
    const unsigned a = color.a;
    const uint16_t inva = static_cast<uint16_t>(255 - a);
    const auto pr = static_cast<uint8_t>(color.r * a / 255), pg = static_cast<uint8_t>(color.g * a / 255),
               pb = static_cast<uint8_t>(color.b * a / 255), pa = static_cast<uint8_t>(a);
#if SDL_BYTEORDER == SDL_BIG_ENDIAN
    const uint8_t add[4] = {pa, pr, pg, pb};  // an ARGB8888 pixel's bytes in memory
#else
    const uint8_t add[4] = {pb, pg, pr, pa};
#endif
    uint8_t pattern[16];
    for (int i = 0; i < 16; ++i) pattern[i] = add[i & 3];
    const int x0 = cut.x, y0 = cut.y, rows = cut.h, bytes = cut.w * 4, pitch = surface->pitch;
    uint8_t* const pixels = static_cast<uint8_t*>(surface->pixels);
    for (int y = 0; y < rows; ++y) {
        uint8_t* const row = pixels + (y0 + y) * pitch + x0 * 4;
        int i = 0;
        for (; i + 16 <= bytes; i += 16) {
            for (int k = 0; k < 16; ++k) {
                const uint16_t t = static_cast<uint16_t>(row[i + k] * inva);
                row[i + k] = static_cast<uint8_t>(((t + 1 + (t >> 8)) >> 8) + pattern[k]);
            }
        }
        for (; i < bytes; ++i) {
            const uint16_t t = static_cast<uint16_t>(row[i] * inva);
            row[i] = static_cast<uint8_t>(((t + 1 + (t >> 8)) >> 8) + add[i & 3]);
        }
    }
    return true;
}

}  // namespace engine
