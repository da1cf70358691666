#include "engine/SoftCopy.h"

#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/Log.h"

namespace engine {
namespace {

// What SDL's blit does with each source texel, as it picks its blit by the
// texture's format and blend mode and whether any modulation is set:
// - Copy: the texel (an RGBA32 one with its red and blue swapped).
// - Blend, from RGBA32: each colour channel d + (s - d) * a / 256 rounded
//   down, the alpha a + dA * (255 - a) / 256; from ARGB8888, s * a / 256 +
//   d * (255 - a) / 256 each rounded down, the alpha's own a * 255 / 256.
//   Either way a clear texel leaves the pixel alone, an opaque one is copied.
// - ModCopy: each channel times its modulation, / 255.
// - ModBlend: modulated, premultiplied by the modulated alpha a, then
//   c + d * (255 - a) / 255 for every channel; each product divided on its
//   own, rounded down.
// A 4-byte ARGB8888 pixel is, in memory, B, G, R, A; the modulation is given
// in that order.
enum Op { kCopy, kBlend, kModCopy, kModBlend, kOps };
using Row = void (*)(uint32_t* dst, const uint32_t* src, int n, const uint8_t* mod);
// The source formats: RGBA32 (the pages) and ARGB8888 (lines of text).
enum Source { kRgba, kArgb, kSources };
using Loops = Row[kSources][kOps];

// An RGBA32 texel (in a little-endian word: A, B, G, R from the top) as ARGB.
inline uint32_t Argb(uint32_t v) { return (v & 0xff00ff00u) | (v & 0xffu) << 16 | (v >> 16 & 0xffu); }

// x / 255 for every x up to 255 * 255.
inline uint32_t Div255(uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }

inline uint32_t BlendPixel(uint32_t s, uint32_t d) {
    const uint32_t a = s >> 24;
    if (a == 0) return d;
    if (a == 255) return s;
    uint32_t out = (a + (((d >> 24) * (255 - a)) >> 8)) << 24;
    for (int shift = 0; shift < 24; shift += 8)
        out |= ((((s >> shift) & 255) * a + ((d >> shift) & 255) * (256 - a)) >> 8) << shift;
    return out;
}

inline uint32_t ModPixel(uint32_t s, const uint8_t* mod) {
    uint32_t out = 0;
    for (int ch = 0; ch < 4; ++ch) out |= Div255(((s >> (8 * ch)) & 255) * mod[ch]) << (8 * ch);
    return out;
}

inline uint32_t ModBlendPixel(uint32_t s, uint32_t d, const uint8_t* mod) {
    const uint32_t m = ModPixel(s, mod);
    const uint32_t a = m >> 24, keep = 255 - a;
    uint32_t out = (a + Div255((d >> 24) * keep)) << 24;
    for (int shift = 0; shift < 24; shift += 8)
        out |= (Div255(((m >> shift) & 255) * a) + Div255(((d >> shift) & 255) * keep)) << shift;
    return out;
}

// Pixels are read and written as words through memcpy: the pages are
// written byte by byte.
inline uint32_t Get(const uint32_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}
inline void Put(uint32_t* p, uint32_t v) { std::memcpy(p, &v, 4); }

// A texel as ARGB: RGBA32 ones swapped, ARGB8888 ones as they are.
template <bool kSwap>
inline uint32_t Texel(const uint32_t* p) {
    return kSwap ? Argb(Get(p)) : Get(p);
}

inline uint32_t BlendArgbPixel(uint32_t s, uint32_t d) {
    const uint32_t a = s >> 24;
    if (a == 0) return d;
    if (a == 255) return s;
    uint32_t out = (((a * 255) >> 8) + (((d >> 24) * (255 - a)) >> 8)) << 24;
    for (int shift = 0; shift < 24; shift += 8)
        out |= (((((s >> shift) & 255) * a) >> 8) + ((((d >> shift) & 255) * (255 - a)) >> 8)) << shift;
    return out;
}

void CopyRow(uint32_t* dst, const uint32_t* src, int n, const uint8_t*) {
    for (int i = 0; i < n; ++i) Put(dst + i, Texel<true>(src + i));
}
void CopyArgbRow(uint32_t* dst, const uint32_t* src, int n, const uint8_t*) {
    std::memcpy(dst, src, static_cast<size_t>(n) * 4);
}
void BlendRow(uint32_t* dst, const uint32_t* src, int n, const uint8_t*) {
    for (int i = 0; i < n; ++i) Put(dst + i, BlendPixel(Texel<true>(src + i), Get(dst + i)));
}
void BlendArgbRow(uint32_t* dst, const uint32_t* src, int n, const uint8_t*) {
    for (int i = 0; i < n; ++i) Put(dst + i, BlendArgbPixel(Texel<false>(src + i), Get(dst + i)));
}
template <bool kSwap>
void ModCopyRow(uint32_t* dst, const uint32_t* src, int n, const uint8_t* mod) {
    for (int i = 0; i < n; ++i) Put(dst + i, ModPixel(Texel<kSwap>(src + i), mod));
}
template <bool kSwap>
void ModBlendRow(uint32_t* dst, const uint32_t* src, int n, const uint8_t* mod) {
    for (int i = 0; i < n; ++i) Put(dst + i, ModBlendPixel(Texel<kSwap>(src + i), Get(dst + i), mod));
}
constexpr Loops kPortable = {{CopyRow, BlendRow, ModCopyRow<true>, ModBlendRow<true>},
                             {CopyArgbRow, BlendArgbRow, ModCopyRow<false>, ModBlendRow<false>}};

#if defined(__SSE2__)
// Four pixels a step, each channel widened to 16 bits: the same sums as the
// portable loops, none over 65535.
inline __m128i ArgbSse2(__m128i v) {
    const __m128i rb = _mm_set1_epi32(0xff);
    return _mm_or_si128(
        _mm_and_si128(v, _mm_set1_epi32(static_cast<int>(0xff00ff00u))),
        _mm_or_si128(_mm_slli_epi32(_mm_and_si128(v, rb), 16), _mm_and_si128(_mm_srli_epi32(v, 16), rb)));
}
inline __m128i Load(const uint32_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
inline void Store(uint32_t* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }
template <bool kSwap>
inline __m128i Texels(const uint32_t* p) {
    return kSwap ? ArgbSse2(Load(p)) : Load(p);
}
// Each pixel's alpha in all four of its channels.
inline __m128i Alphas(__m128i wide) { return _mm_shufflehi_epi16(_mm_shufflelo_epi16(wide, 0xff), 0xff); }
inline __m128i Div255Sse2(__m128i x) {
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8);
}
// The alpha channel of every pixel of a widened pair.
inline __m128i AlphaLanes() { return _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0); }
inline __m128i Select(__m128i mask, __m128i yes, __m128i no) {
    return _mm_or_si128(_mm_and_si128(mask, yes), _mm_andnot_si128(mask, no));
}
inline bool All(__m128i mask) { return _mm_movemask_epi8(mask) == 0xffff; }

void CopyRowSse2(uint32_t* dst, const uint32_t* src, int n, const uint8_t* mod) {
    int i = 0;
    for (; i + 4 <= n; i += 4) Store(dst + i, ArgbSse2(Load(src + i)));
    CopyRow(dst + i, src + i, n - i, mod);
}

// Two widened pixels blended: colours (s * w + d * (256 - w)) >> 8 with w the
// alpha, 256 for an opaque texel; the alpha (256 a + dA * (255 - a)) >> 8,
// dA * 256 for a clear one.
inline __m128i BlendPair(__m128i s, __m128i d) {
    const __m128i a = Alphas(s), lanes = AlphaLanes();
    const __m128i w = _mm_sub_epi16(a, _mm_cmpeq_epi16(a, _mm_set1_epi16(255)));
    const __m128i k256 = _mm_set1_epi16(256);
    const __m128i p = Select(lanes, k256, w);
    const __m128i q =
        Select(lanes, _mm_sub_epi16(_mm_sub_epi16(_mm_set1_epi16(255), a), _mm_cmpeq_epi16(a, _mm_setzero_si128())),
               _mm_sub_epi16(k256, w));
    return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(s, p), _mm_mullo_epi16(d, q)), 8);
}

void BlendRowSse2(uint32_t* dst, const uint32_t* src, int n, const uint8_t* mod) {
    const __m128i zero = _mm_setzero_si128(), opaque = _mm_set1_epi32(255);
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i s = ArgbSse2(Load(src + i));
        const __m128i a = _mm_srli_epi32(s, 24);
        if (All(_mm_cmpeq_epi32(a, zero))) continue;
        if (All(_mm_cmpeq_epi32(a, opaque))) {
            Store(dst + i, s);
            continue;
        }
        const __m128i d = Load(dst + i);
        const __m128i lo = BlendPair(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
        const __m128i hi = BlendPair(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
        Store(dst + i, _mm_packus_epi16(lo, hi));
    }
    BlendRow(dst + i, src + i, n - i, mod);
}

// Two widened ARGB8888 pixels blended: s * p / 256 + d * (255 - a) / 256,
// p the alpha for colours and 255 for the alpha.
inline __m128i BlendArgbPair(__m128i s, __m128i d) {
    const __m128i a = Alphas(s), k255 = _mm_set1_epi16(255);
    const __m128i p = Select(AlphaLanes(), k255, a);
    return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(s, p), 8),
                         _mm_srli_epi16(_mm_mullo_epi16(d, _mm_sub_epi16(k255, a)), 8));
}

void BlendArgbRowSse2(uint32_t* dst, const uint32_t* src, int n, const uint8_t* mod) {
    const __m128i zero = _mm_setzero_si128(), opaque = _mm_set1_epi32(255);
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i s = Load(src + i);
        const __m128i a = _mm_srli_epi32(s, 24);
        const __m128i clear = _mm_cmpeq_epi32(a, zero), full = _mm_cmpeq_epi32(a, opaque);
        if (All(clear)) continue;
        const __m128i d = Load(dst + i);
        const __m128i mixed = _mm_packus_epi16(BlendArgbPair(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero)),
                                               BlendArgbPair(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero)));
        Store(dst + i, Select(clear, d, Select(full, s, mixed)));
    }
    BlendArgbRow(dst + i, src + i, n - i, mod);
}

inline __m128i ModFactors(const uint8_t* mod) {
    return _mm_set_epi16(mod[3], mod[2], mod[1], mod[0], mod[3], mod[2], mod[1], mod[0]);
}

template <bool kSwap>
void ModCopyRowSse2(uint32_t* dst, const uint32_t* src, int n, const uint8_t* mod) {
    const __m128i zero = _mm_setzero_si128(), m = ModFactors(mod);
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i s = Texels<kSwap>(src + i);
        const __m128i lo = Div255Sse2(_mm_mullo_epi16(_mm_unpacklo_epi8(s, zero), m));
        const __m128i hi = Div255Sse2(_mm_mullo_epi16(_mm_unpackhi_epi8(s, zero), m));
        Store(dst + i, _mm_packus_epi16(lo, hi));
    }
    ModCopyRow<kSwap>(dst + i, src + i, n - i, mod);
}

// Two widened pixels, modulated, premultiplied and laid over the destination.
inline __m128i ModBlendPair(__m128i s, __m128i d, __m128i m) {
    const __m128i c = Div255Sse2(_mm_mullo_epi16(s, m));
    const __m128i a = Alphas(c);
    const __m128i k255 = _mm_set1_epi16(255);
    const __m128i premultiplied = Div255Sse2(_mm_mullo_epi16(c, Select(AlphaLanes(), k255, a)));
    return _mm_add_epi16(premultiplied, Div255Sse2(_mm_mullo_epi16(d, _mm_sub_epi16(k255, a))));
}

template <bool kSwap>
void ModBlendRowSse2(uint32_t* dst, const uint32_t* src, int n, const uint8_t* mod) {
    const __m128i zero = _mm_setzero_si128(), m = ModFactors(mod);
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i s = Texels<kSwap>(src + i);
        // A clear texel stays clear whatever the modulation: d * 255 / 255.
        if (All(_mm_cmpeq_epi32(_mm_srli_epi32(s, 24), zero))) continue;
        const __m128i d = Load(dst + i);
        const __m128i lo = ModBlendPair(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), m);
        const __m128i hi = ModBlendPair(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), m);
        Store(dst + i, _mm_packus_epi16(lo, hi));
    }
    ModBlendRow<kSwap>(dst + i, src + i, n - i, mod);
}
constexpr Loops kSse2 = {{CopyRowSse2, BlendRowSse2, ModCopyRowSse2<true>, ModBlendRowSse2<true>},
                         {CopyArgbRow, BlendArgbRowSse2, ModCopyRowSse2<false>, ModBlendRowSse2<false>}};
#endif

// None where the processor has no vector loops of ours: the portable ones
// blend slower than SDL's own, so there SDL copies (they still hold the
// others to the same bytes).
const Loops* BestLoops() {
#if defined(__SSE2__)
    return &kSse2;
#else
    return nullptr;
#endif
}

std::atomic<bool> gChosen{false};
std::atomic<const Loops*> gLoops{nullptr};

const Loops* ActiveLoops() {
    if (!gChosen.load(std::memory_order_relaxed)) {
        gLoops.store(BestLoops(), std::memory_order_relaxed);
        gChosen.store(true, std::memory_order_relaxed);
    }
    return gLoops.load(std::memory_order_relaxed);
}

// SDL_Rect from a float rectangle as SDL's software renderer takes it: each
// of the four truncated on its own. False where one is beyond an int.
bool Truncated(const SDL_FRect& r, SDL_Rect& out) {
    for (const float v : {r.x, r.y, r.w, r.h})
        if (!(std::fabs(v) < 1e9f)) return false;
    out = {static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.w), static_cast<int>(r.h)};
    return true;
}

// Whether textures of `format` are the renderer's own: their locked pixels
// are then the very ones it blits.
bool KeepsFormat(SDL_Renderer* renderer, Uint32 format) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !(info.flags & SDL_RENDERER_SOFTWARE)) return false;
    for (Uint32 i = 0; i < info.num_texture_formats; ++i)
        if (info.texture_formats[i] == format) return true;
    return false;
}

// Whether this SDL's blits from `format` are the ones our loops make: each
// kind of copy of a few rows of texels (clear, opaque and between, in runs
// and mixed) over pixels of noise, drawn by SDL and by us. Another version
// of SDL may blit otherwise; its copies are then left to it.
bool SameAsThisSdl(Uint32 format, Source source) {
    constexpr int kW = 61, kH = 4;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    SDL_Texture* texture =
        renderer ? SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STREAMING, kW, kH) : nullptr;
    uint32_t seed = 2463534242u;
    auto next = [&seed] {
        seed ^= seed << 13, seed ^= seed >> 17, seed ^= seed << 5;
        return seed;
    };
    std::vector<uint32_t> texels(kW * kH), ground(kW * kH), ours(kW * kH);
    for (int i = 0; i < kW * kH; ++i) {
        const uint32_t v = next(), run = i / 8 % 4;  // runs of clear and of opaque, then of anything
        texels[i] = run == 0 ? v & 0xffffff : run == 1 ? v | 0xff000000u : v;
        ground[i] = next();
    }
    bool same = texture && SDL_UpdateTexture(texture, nullptr, texels.data(), kW * 4) == 0;
    struct Kind {
        SDL_BlendMode mode;
        uint8_t r, g, b, a;
    };
    const Kind kinds[] = {{SDL_BLENDMODE_NONE, 255, 255, 255, 255},
                          {SDL_BLENDMODE_BLEND, 255, 255, 255, 255},
                          {SDL_BLENDMODE_NONE, 200, 100, 50, 128},
                          {SDL_BLENDMODE_BLEND, 200, 100, 50, 128}};
    for (const Kind& k : kinds) {
        if (!same) break;
        std::memcpy(surface->pixels, ground.data(), ground.size() * 4);
        SDL_SetTextureBlendMode(texture, k.mode);
        SDL_SetTextureColorMod(texture, k.r, k.g, k.b);
        SDL_SetTextureAlphaMod(texture, k.a);
        same = SDL_RenderCopy(renderer, texture, nullptr, nullptr) == 0;
        SDL_RenderFlush(renderer);
        const Op op = k.a != 255 ? (k.mode == SDL_BLENDMODE_BLEND ? kModBlend : kModCopy)
                                 : (k.mode == SDL_BLENDMODE_BLEND ? kBlend : kCopy);
        const uint8_t mod[4] = {k.b, k.g, k.r, k.a};
        ours = ground;
        for (int y = 0; y < kH; ++y) (*ActiveLoops())[source][op](&ours[y * kW], &texels[y * kW], kW, mod);
        same = same && std::memcmp(ours.data(), surface->pixels, ours.size() * 4) == 0;
    }
    if (texture) SDL_DestroyTexture(texture);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
    if (!same)
        Log(std::string("this SDL copies ") + SDL_GetPixelFormatName(format) +
            " textures otherwise: it draws them itself");
    return same;
}

}  // namespace

bool UseCopyLoops(CopyLoops loops) {
    gChosen.store(true);
    switch (loops) {
        case CopyLoops::Best: gLoops.store(BestLoops()); return true;
        case CopyLoops::Portable: gLoops.store(&kPortable); return true;
        case CopyLoops::Sse2:
#if defined(__SSE2__)
            gLoops.store(&kSse2);
            return true;
#else
            return false;
#endif
    }
    return false;
}

bool SoftRenderCopy(SDL_Renderer* renderer, SDL_Surface* target, SDL_Texture* texture, const SDL_Rect& srcIn,
                    const SDL_FRect& dst) {
#if SDL_BYTEORDER != SDL_LIL_ENDIAN
    return false;  // SDL blits other words there
#endif
    if (!renderer || !target || !texture || !target->pixels || target->format->format != SDL_PIXELFORMAT_ARGB8888 ||
        SDL_MUSTLOCK(target) || SDL_GetRenderTarget(renderer))
        return false;
    // A streaming texture of a format the renderer keeps: its locked pixels
    // are the very ones SDL blits.
    Uint32 format = 0;
    int access = 0, tw = 0, th = 0;
    if (SDL_QueryTexture(texture, &format, &access, &tw, &th) != 0 || access != SDL_TEXTUREACCESS_STREAMING ||
        (format != SDL_PIXELFORMAT_ABGR8888 && format != SDL_PIXELFORMAT_ARGB8888) || !KeepsFormat(renderer, format))
        return false;
    const Loops* loops = ActiveLoops();
    if (!loops) return false;
    const Source source = format == SDL_PIXELFORMAT_ABGR8888 ? kRgba : kArgb;
    static int same[kSources] = {-1, -1};  // unknown until the first copy of each
    if (same[source] < 0) same[source] = SameAsThisSdl(format, source);
    if (!same[source]) return false;
    SDL_BlendMode mode = SDL_BLENDMODE_INVALID;
    if (SDL_GetTextureBlendMode(texture, &mode) != 0 || (mode != SDL_BLENDMODE_NONE && mode != SDL_BLENDMODE_BLEND))
        return false;
    float scaleX = 0, scaleY = 0;
    SDL_RenderGetScale(renderer, &scaleX, &scaleY);
    SDL_Rect viewport{};
    SDL_RenderGetViewport(renderer, &viewport);
    if (scaleX != 1 || scaleY != 1 || viewport.x != 0 || viewport.y != 0) return false;

    // SDL_RenderCopyF: the source cut to the texture, and nothing drawn for
    // a destination wholly off the viewport.
    SDL_Rect src;
    const SDL_Rect whole{0, 0, tw, th};
    if (!SDL_IntersectRect(&srcIn, &whole, &src)) return true;
    const SDL_FRect view{0, 0, static_cast<float>(viewport.w), static_cast<float>(viewport.h)};
    if (!SDL_HasIntersectionF(&dst, &view)) return true;
    // The software renderer's copy: whole pixels, and a blit where the size
    // is the source's (else a stretch, which is SDL's to do).
    SDL_Rect at;
    if (!Truncated(dst, at)) return false;
    if (at.w != src.w || at.h != src.h) return false;
    // The blit is cut to the surface's clip: the renderer's clip rectangle
    // within the viewport, or the viewport, within the surface.
    SDL_Rect clip = viewport, given;
    if (SDL_RenderIsClipEnabled(renderer)) {
        SDL_RenderGetClipRect(renderer, &given);
        if (!SDL_IntersectRect(&viewport, &given, &clip)) return true;
    }
    const SDL_Rect surface{0, 0, target->w, target->h};
    if (!SDL_IntersectRect(&clip, &surface, &clip)) return true;
    // As SDL's blit cuts it: the source moves with the destination's left
    // and top edges; the size is the source's, cut at the right and bottom.
    int x = at.x, y = at.y, sx = src.x, sy = src.y, w = src.w, h = src.h;
    if (const int cut = clip.x - x; cut > 0) w -= cut, x += cut, sx += cut;
    if (const int cut = x + w - clip.x - clip.w; cut > 0) w -= cut;
    if (const int cut = clip.y - y; cut > 0) h -= cut, y += cut, sy += cut;
    if (const int cut = y + h - clip.y - clip.h; cut > 0) h -= cut;
    if (w <= 0 || h <= 0) return true;

    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_GetTextureColorMod(texture, &r, &g, &b);
    SDL_GetTextureAlphaMod(texture, &a);
    const bool modulated = (r & g & b) != 255 || a != 255;
    const bool blend = mode == SDL_BLENDMODE_BLEND;
    const uint8_t mod[4] = {b, g, r, a};
    const Row row = (*loops)[source][modulated ? (blend ? kModBlend : kModCopy) : (blend ? kBlend : kCopy)];

    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return false;
    const auto* from =
        static_cast<const uint8_t*>(pixels) + static_cast<size_t>(sy) * pitch + static_cast<size_t>(sx) * 4;
    auto* to =
        static_cast<uint8_t*>(target->pixels) + static_cast<size_t>(y) * target->pitch + static_cast<size_t>(x) * 4;
    for (int i = 0; i < h; ++i) {
        row(reinterpret_cast<uint32_t*>(to), reinterpret_cast<const uint32_t*>(from), w, mod);
        from += pitch;
        to += target->pitch;
    }
    SDL_UnlockTexture(texture);
    return true;
}

}  // namespace engine
