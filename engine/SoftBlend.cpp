#include "engine/SoftBlend.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
    uint8_t* const pixels = static_cast<uint8_t*>(surface->pixels);
    if (color.a == 255) {
        // Opaque: the colour itself, as SDL fills without blending (its fill
        // writes past the cache, and what is drawn next reads it back).
        const Uint32 px = 0xff000000u | static_cast<Uint32>(color.r) << 16 | static_cast<Uint32>(color.g) << 8 | color.b;
        for (int y = 0; y < cut.h; ++y) {
            auto* row = reinterpret_cast<Uint32*>(pixels + (cut.y + y) * surface->pitch) + cut.x;
            std::fill(row, row + cut.w, px);
        }
        return true;
    }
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

namespace engine {

// SDL's fixed point: 16 bits of fraction, weights of 7 bits; the first
// output pixel's centre maps half a step in, rounded as pixman does.
void LinearStretch::Axis(int src, int dst, bool rows, std::vector<Tap>& taps) {
    taps.assign(static_cast<size_t>(dst), {});
    const int64_t step = (static_cast<int64_t>(src) << 16) / dst;
    const int64_t start = ((step * 0x8000 + 0x8000) >> 16) - 0x8000;
    for (int i = 0; i < dst; ++i) {
        const int64_t fp = start + i * step;
        Tap& t = taps[static_cast<size_t>(i)];
        // Before the first source centre and after the last, the edge pixel
        // alone: across, the edge pair weighted all to one side; down, the
        // edge row mixed with itself.
        if (fp < 0) t = rows ? Tap{0, 0, 0} : Tap{0, 1, 0};
        else if (fp >> 16 > src - 2) t = rows ? Tap{src - 1, 0, 0} : Tap{src - 2, 1, 128};
        else t = {static_cast<int>(fp >> 16), 1, static_cast<int>((fp >> 9) & 127)};
    }
}

bool LinearStretch::Fit(int srcW, int srcH, int dstW, int dstH) {
    if (srcW < 2 || srcH < 2 || dstW < 1 || dstH < 1) return false;
    if (srcW == srcW_ && srcH == srcH_ && dstW == dstW_ && dstH == dstH_) return true;
    srcW_ = srcW, srcH_ = srcH, dstW_ = dstW, dstH_ = dstH;
    Axis(srcW, dstW, false, cols_);
    Axis(srcH, dstH, true, rows_);
    return true;
}

SDL_Rect LinearStretch::Fed(const SDL_Rect& src) const {
    auto range = [](const std::vector<Tap>& taps, int from, int to, int& lo, int& hi) {
        lo = static_cast<int>(taps.size()), hi = -1;
        for (int i = 0; i < static_cast<int>(taps.size()); ++i) {
            const Tap& t = taps[static_cast<size_t>(i)];
            if (t.index <= to && t.index + t.next >= from) lo = std::min(lo, i), hi = std::max(hi, i);
        }
    };
    int x0, x1, y0, y1;
    range(cols_, src.x, src.x + src.w - 1, x0, x1);
    range(rows_, src.y, src.y + src.h - 1, y0, y1);
    if (x1 < x0 || y1 < y0) return {0, 0, 0, 0};
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

void LinearStretch::Scale(const SDL_Surface* from, SDL_Surface* to, const SDL_Rect& out) const {
    const int x0 = std::max(out.x, 0), y0 = std::max(out.y, 0);
    const int x1 = std::min(out.x + out.w, dstW_), y1 = std::min(out.y + out.h, dstH_);
    if (x1 <= x0 || y1 <= y0) return;
    // The source columns the output columns read.
    const int c0 = cols_[static_cast<size_t>(x0)].index;
    const int c1 = cols_[static_cast<size_t>(x1 - 1)].index + 1;
    sums_.resize(static_cast<size_t>(c1 - c0 + 1) * 4);
    const auto* base = static_cast<const uint8_t*>(from->pixels);
    for (int y = y0; y < y1; ++y) {
        const Tap& r = rows_[static_cast<size_t>(y)];
        const uint8_t* a = base + static_cast<size_t>(r.index) * from->pitch + c0 * 4;
        const uint8_t* b = a + static_cast<size_t>(r.next) * from->pitch;
        // Vertically first, kept at full precision (at most 128 × 255).
        const uint16_t wa = static_cast<uint16_t>(128 - r.frac), wb = static_cast<uint16_t>(r.frac);
        const int n = (c1 - c0 + 1) * 4;
        uint16_t* sums = sums_.data();
        for (int k = 0; k < n; ++k) sums[k] = static_cast<uint16_t>(a[k] * wa + b[k] * wb);
        // Then across, both weights of 128: 14 bits off.
        uint8_t* row = static_cast<uint8_t*>(to->pixels) + static_cast<size_t>(y) * to->pitch;
#if defined(__SSE2__)
        // A pixel's two neighbours' channels side by side, each pair times
        // its two weights and added, as SDL's own vector code does.
        for (int x = x0; x < x1; ++x) {
            const Tap& c = cols_[static_cast<size_t>(x)];
            const __m128i pair = _mm_loadu_si128(reinterpret_cast<const __m128i*>(sums + (c.index - c0) * 4));
            const __m128i mixed = _mm_unpacklo_epi16(pair, _mm_srli_si128(pair, 8));
            const __m128i w = _mm_set1_epi32(static_cast<int>(static_cast<uint32_t>(c.frac) << 16 | (128u - c.frac)));
            const __m128i sum = _mm_srli_epi32(_mm_madd_epi16(mixed, w), 14);
            const __m128i bytes = _mm_packus_epi16(_mm_packs_epi32(sum, sum), sum);
            const int px = _mm_cvtsi128_si32(bytes);
            std::memcpy(row + x * 4, &px, 4);
        }
#else
        for (int x = x0; x < x1; ++x) {
            const Tap& c = cols_[static_cast<size_t>(x)];
            const uint16_t* p = sums + (c.index - c0) * 4;
            const uint32_t w1 = static_cast<uint32_t>(c.frac), w0 = 128 - w1;
            uint8_t* d = row + x * 4;
            for (int ch = 0; ch < 4; ++ch) d[ch] = static_cast<uint8_t>((p[ch] * w0 + p[ch + 4] * w1) >> 14);
        }
#endif
    }
}

}  // namespace engine
