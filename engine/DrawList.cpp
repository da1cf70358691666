#include "engine/DrawList.h"

#include <SDL_render.h>
#include <SDL_surface.h>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

namespace engine::draw {
namespace {

// A GPU snaps corners to a fraction of a pixel: a centre this close to an
// edge may fall either way.
constexpr float kSnap = 1.0f / 64;
// A fill is cut into at most this many parts; more would cost more quads
// than the pixels they spare.
constexpr size_t kMaxParts = 12;
// A later opaque quad must hide at least this much of a fill to cut it.
constexpr long kWorthCutting = 256;

int Trunc(float v) { return static_cast<int>(v); }
int Ceil(float v) { return static_cast<int>(std::ceil(v)); }
int Floor(float v) { return static_cast<int>(std::floor(v)); }

bool Scaled(const Item& item) {
    return item.kind == Item::Kind::Copy && (item.dst.w != item.src.w || item.dst.h != item.src.h);
}

// What a rotated quad may touch: the box around its turned corners, with a
// pixel to spare on each side.
PixelRect TurnedBox(const Item& item) {
    const float cx = item.dst.x + item.dst.w / 2, cy = item.dst.y + item.dst.h / 2;
    const float rad = item.degrees * 3.14159265f / 180;
    const float c = std::fabs(std::cos(rad)), s = std::fabs(std::sin(rad));
    const float hw = (item.dst.w * c + item.dst.h * s) / 2, hh = (item.dst.w * s + item.dst.h * c) / 2;
    return {Floor(cx - hw) - 2, Floor(cy - hh) - 2, Ceil(cx + hw) + 2, Ceil(cy + hh) + 2};
}

}  // namespace

PixelRect Bounds(const Item& item, Raster raster) {
    if (item.rotated) return TurnedBox(item);
    PixelRect r = Touched(item.dst, raster, item.kind == Item::Kind::Fill);
    if (raster == Raster::Software && Scaled(item)) r = {r.x0 - 1, r.y0 - 1, r.x1 + 1, r.y1 + 1};
    return r;
}

bool ClipExact(const Item& item) { return !item.rotated && !Scaled(item); }

namespace {

PixelRect CoveredBy(const Item& item, Raster raster) {
    if (!item.opaque || item.rotated) return {};
    PixelRect r = Covered(item.dst, raster, item.kind == Item::Kind::Fill);
    if (raster == Raster::Software && Scaled(item)) r = {r.x0 + 1, r.y0 + 1, r.x1 - 1, r.y1 - 1};
    return r;
}

SDL_FRect ToFloat(const PixelRect& r) {
    return {static_cast<float>(r.x0), static_cast<float>(r.y0), static_cast<float>(r.x1 - r.x0),
            static_cast<float>(r.y1 - r.y0)};
}

// `f` without the pixels of `hole`, cut along the hole's pixel edges: a
// pixel whose centre lies in `f` lies in exactly one part unless it is in the
// hole, whichever way the output rounds.
void Subtract(const SDL_FRect& f, const PixelRect& hole, std::vector<SDL_FRect>& out) {
    const float fx1 = f.x + f.w, fy1 = f.y + f.h;
    const float hx0 = static_cast<float>(hole.x0), hx1 = static_cast<float>(hole.x1);
    const float hy0 = static_cast<float>(hole.y0), hy1 = static_cast<float>(hole.y1);
    if (hx1 <= f.x || hx0 >= fx1 || hy1 <= f.y || hy0 >= fy1) {
        out.push_back(f);
        return;
    }
    const float top = std::max(f.y, hy0), bottom = std::min(fy1, hy1);
    if (hy0 > f.y) out.push_back({f.x, f.y, f.w, hy0 - f.y});
    if (hy1 < fy1) out.push_back({f.x, hy1, f.w, fy1 - hy1});
    if (hx0 > f.x) out.push_back({f.x, top, hx0 - f.x, bottom - top});
    if (hx1 < fx1) out.push_back({hx1, top, fx1 - hx1, bottom - top});
}

}  // namespace

PixelRect Intersect(const PixelRect& a, const PixelRect& b) {
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

PixelRect Touched(const SDL_FRect& r, Raster raster, bool fill) {
    if (raster == Raster::Software) {
        const int x = Trunc(r.x), y = Trunc(r.y);
        const int w = fill ? std::max(Trunc(r.w), 1) : Trunc(r.w), h = fill ? std::max(Trunc(r.h), 1) : Trunc(r.h);
        return {x, y, x + w, y + h};
    }
    return {Ceil(r.x - 0.5f - kSnap), Ceil(r.y - 0.5f - kSnap), Ceil(r.x + r.w - 0.5f + kSnap),
            Ceil(r.y + r.h - 0.5f + kSnap)};
}

PixelRect Covered(const SDL_FRect& r, Raster raster, bool fill) {
    if (raster == Raster::Software) return Touched(r, raster, fill);
    return {Ceil(r.x - 0.5f + kSnap), Ceil(r.y - 0.5f + kSnap), Ceil(r.x + r.w - 0.5f - kSnap),
            Ceil(r.y + r.h - 0.5f - kSnap)};
}

bool CutQuad(SDL_FRect& dst, SDL_Rect& src, int flip, const SDL_Rect& part) {
    SDL_Rect keep;
    if (src.w <= 0 || src.h <= 0 || !SDL_IntersectRect(&src, &part, &keep)) return false;
    if (keep.x == src.x && keep.y == src.y && keep.w == src.w && keep.h == src.h) return true;
    const float kx = dst.w / src.w, ky = dst.h / src.h;  // pixels per texel
    // Offsets of the part from the quad's left and top in texels, mirrored
    // when the quad is flipped.
    int a0 = keep.x - src.x, b0 = keep.y - src.y;
    if (flip & SDL_FLIP_HORIZONTAL) a0 = src.w - (a0 + keep.w);
    if (flip & SDL_FLIP_VERTICAL) b0 = src.h - (b0 + keep.h);
    dst = {dst.x + a0 * kx, dst.y + b0 * ky, keep.w * kx, keep.h * ky};
    src = keep;
    return true;
}

std::vector<SDL_Rect> AroundHole(const SDL_Rect& src, const SDL_Rect& sprite, const SDL_Rect& hole) {
    const SDL_Rect h{sprite.x + hole.x, sprite.y + hole.y, hole.w, hole.h};
    SDL_Rect inside;
    if (hole.w <= 0 || hole.h <= 0 || !SDL_IntersectRect(&src, &h, &inside)) return {src};
    std::vector<SDL_Rect> parts;
    const int sx1 = src.x + src.w, sy1 = src.y + src.h, ix1 = inside.x + inside.w, iy1 = inside.y + inside.h;
    if (inside.y > src.y) parts.push_back({src.x, src.y, src.w, inside.y - src.y});
    if (iy1 < sy1) parts.push_back({src.x, iy1, src.w, sy1 - iy1});
    if (inside.x > src.x) parts.push_back({src.x, inside.y, inside.x - src.x, inside.h});
    if (ix1 < sx1) parts.push_back({ix1, inside.y, sx1 - ix1, inside.h});
    return parts;
}

std::vector<Item> DropHidden(const std::vector<Item>& items, Raster raster) {
    // From the front-most back: what each item leaves showing, knowing what
    // the opaque items in front of it cover.
    std::vector<PixelRect> covers;
    std::vector<std::vector<Item>> kept(items.size());
    std::vector<SDL_FRect> parts, next;
    for (size_t i = items.size(); i-- > 0;) {
        const Item& item = items[i];
        {
            const PixelRect touched = Bounds(item, raster);
            if (touched.Empty()) continue;
            if (std::any_of(covers.begin(), covers.end(), [&](const PixelRect& c) { return c.Contains(touched); }))
                continue;
            if (item.kind == Item::Kind::Fill && !item.rotated) {
                // In software a fill is exactly its pixels; a GPU's fill is
                // cut along pixel edges, which keeps its pixels as they were.
                parts.assign(1, raster == Raster::Software ? ToFloat(touched) : item.dst);
                for (const PixelRect& c : covers) {
                    if (Intersect(c, touched).Area() < kWorthCutting) continue;
                    next.clear();
                    for (const SDL_FRect& p : parts) Subtract(p, c, next);
                    if (next.size() > kMaxParts) continue;
                    std::swap(parts, next);
                    if (parts.empty()) break;
                }
                for (const SDL_FRect& p : parts) {
                    Item part = item;
                    part.dst = p;
                    kept[i].push_back(part);
                }
            } else {
                kept[i].push_back(item);
            }
        }
        if (const PixelRect c = CoveredBy(item, raster); !c.Empty()) covers.push_back(c);
    }
    std::vector<Item> out;
    for (auto& k : kept) out.insert(out.end(), k.begin(), k.end());
    return out;
}

}  // namespace engine::draw
