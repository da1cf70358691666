#pragma once
// A frame as a list of quads in draw order, and what of it need not be drawn:
// a quad wholly under a later opaque one, the parts of a plain fill under
// later opaque quads, the transparent middle of a sprite. Only pixels that a
// later quad sets to an opaque colour of its own are skipped, so the picture
// is the same as drawing every quad whole.
#include <SDL_pixels.h>
#include <SDL_rect.h>

#include <cstdint>
#include <vector>

struct SDL_Texture;

namespace engine {

class Node;
class Graphic;

namespace draw {

// How the output turns a quad's rectangle into pixels: SDL's software
// renderer truncates the corner and the size on their own; a GPU sets the
// pixels whose centres lie inside it.
enum class Raster { Software, Gpu };

// Pixels [x0, x1) × [y0, y1).
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    bool Contains(const PixelRect& r) const {
        return r.Empty() || (x0 <= r.x0 && y0 <= r.y0 && r.x1 <= x1 && r.y1 <= y1);
    }
    long Area() const { return Empty() ? 0 : static_cast<long>(x1 - x0) * (y1 - y0); }
};
PixelRect Intersect(const PixelRect& a, const PixelRect& b);

// Every pixel an unrotated quad may touch, and the pixels it surely sets.
PixelRect Touched(const SDL_FRect& r, Raster raster, bool fill);
PixelRect Covered(const SDL_FRect& r, Raster raster, bool fill);

struct Item {
    enum class Kind { Fill, Copy };
    Kind kind = Kind::Fill;
    const Node* node = nullptr;
    const Graphic* graphic = nullptr;  // the sprite of a copy, unless
    SDL_Texture* texture = nullptr;    // a line of text
    SDL_FRect dst{};                   // on the output
    SDL_Rect src{};                    // copies: texels of the texture
    float degrees = 0;
    int flip = 0;
    bool rotated = false;
    bool opaque = false;  // sets every pixel it covers to an opaque colour
    // A text line's texture by when it was made: a line made again at the
    // address of one the cache let go still counts as new for the redraw.
    uint64_t made = 0;
    SDL_Color color{};    // of a fill, the tint of a copy
};

// Every pixel an item may touch.
PixelRect Bounds(const Item& item, Raster raster);
// Whether the item drawn with a clip rectangle sets exactly the pixels it
// sets drawn whole, within the rectangle: fills, and copies texel for pixel.
bool ClipExact(const Item& item);

// The part `part` (texels within `src`) of a quad drawn from `src` to `dst`:
// where it lands, cut at whole texels so that each keeps its place and scale.
// False when `part` holds nothing of `src`.
bool CutQuad(SDL_FRect& dst, SDL_Rect& src, int flip, const SDL_Rect& part);

// Up to four parts of `src` around a hole of texels (relative to the
// sprite's own rectangle `sprite`, where `src` may be a cut of it).
std::vector<SDL_Rect> AroundHole(const SDL_Rect& src, const SDL_Rect& sprite, const SDL_Rect& hole);

// The items that still show something, in order: those wholly under a later
// opaque item are gone, and a fill is cut into the parts that show.
std::vector<Item> DropHidden(const std::vector<Item>& items, Raster raster);

}  // namespace draw
}  // namespace engine
