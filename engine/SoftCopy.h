#pragma once
// A sprite's copy straight into a 32-bit ARGB surface, the pixels the same
// byte for byte as SDL's software renderer makes of SDL_RenderCopyF of a
// texture at its own size. The renderer's own blits cost about four
// times as much, and every screen is mostly such copies of its pages.
//
// Only what is reproduced exactly is taken over: a streaming texture (its
// locked pixels are its own) of RGBA32 (the pages) or ARGB8888 (lines of
// text), blended or not, with or without colour and alpha modulation,
// landing texel for pixel once the renderer has cut the rectangle to whole
// pixels, into the surface the renderer draws to itself, within the
// renderer's clip rectangle; and only while this SDL blits as our loops do
// (checked on a few rows before the first copy of each format), on a
// processor with vector loops of ours. Anything else is left to SDL.
#include <SDL.h>

#include <cstdint>

namespace engine {

// SDL_RenderCopyF(renderer, texture, &src, &dst) drawn by our own loops, for
// a software renderer whose output is `target`. The caller flushes the
// renderer first, so that what it queued is drawn before. False, with
// nothing drawn, where SDL must draw it; true when drawn, or when SDL would
// draw nothing.
bool SoftRenderCopy(SDL_Renderer* renderer, SDL_Surface* target, SDL_Texture* texture, const SDL_Rect& src,
                    const SDL_FRect& dst);

// The loops that copy: the quickest the processor has (none, and SDL copies,
// where it has no vector loops of ours), or one chosen (tests hold them all
// to the same bytes). Where a kind is missing, false.
enum class CopyLoops { Best, Portable, Sse2 };
bool UseCopyLoops(CopyLoops loops);

}  // namespace engine
