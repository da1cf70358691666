#pragma once
// A translucent fill straight into a 32-bit ARGB surface, the pixels the same
// byte for byte as SDL's software renderer makes of SDL_RenderFillRectF with
// blending (the renderer's own loop costs about four times as much, and the
// advert's shade and the fade layer are such fills of the whole screen).
// The caller flushes the renderer first, so that what it queued is drawn
// before and what it queues later is drawn after.
#include <SDL.h>

namespace engine {

// False (nothing drawn) when the surface is not ARGB8888 or must be locked.
bool BlendFillArgb(SDL_Surface* surface, const SDL_FRect& rect, SDL_Color color);

}  // namespace engine
