#pragma once
// What a sprite's alpha lets the renderer skip: a sprite whose every texel is
// opaque needs no blending and hides what lies under it; a large rectangle of
// fully transparent texels (the open middle of a frame) need not be drawn.
#include <cstddef>
#include <cstdint>

namespace cook {

struct AlphaShape {
    bool opaque = false;
    // The largest rectangle of texels with alpha 0, in the sprite's pixels;
    // w and h are 0 when there is none.
    int holeX = 0, holeY = 0, holeW = 0, holeH = 0;
};

// `rgba` is w×h texels of 4 bytes (alpha last), rows `pitch` bytes apart.
AlphaShape analyseAlpha(const uint8_t* rgba, int w, int h, size_t pitch);

// A hole worth drawing the sprite around: at least a quarter of the sprite
// and of a size where skipping it saves more than the extra quads cost.
bool worthAHole(const AlphaShape& shape, int w, int h);

}  // namespace cook
