#pragma once
// SDL_mixer, SDL_ttf and SDL_image, opened while the program runs rather than
// when it starts. Linked, they and what they link (codecs, shapers, image
// formats: dozens of libraries) take milliseconds to load before main begins,
// for things a window's first frame does not wait for: the mixer opens on the
// sound device's worker, the font library beside the window, and the image
// library only when a PNG is read or written (the cooked pages are QOI, read
// by our own decoder). A headless run never opens the mixer.
//
// Each library opens once, on whichever thread asks first; until its Open
// returned true none of its functions may be called. A build without
// ESCAPE_LATE_LIBRARIES links them and Open only says so.
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <string>

#define ESCAPE_MIXER_FUNCTIONS(X)                                                                          \
    X(Mix_Init) X(Mix_OpenAudio) X(Mix_CloseAudio) X(Mix_AllocateChannels) X(Mix_LoadWAV_RW) X(Mix_FreeChunk) \
    X(Mix_PlayChannelTimed) X(Mix_HaltChannel) X(Mix_ExpireChannel) X(Mix_Playing) X(Mix_Volume) \
    X(Mix_Pause) X(Mix_Resume) X(Mix_Paused)
#define ESCAPE_TTF_FUNCTIONS(X)                                                                            \
    X(TTF_Init) X(TTF_WasInit) X(TTF_Quit) X(TTF_OpenFontRW) X(TTF_CloseFont) X(TTF_FontLineSkip)          \
    X(TTF_SizeUTF8) X(TTF_RenderUTF8_Blended)
#define ESCAPE_IMAGE_FUNCTIONS(X) X(IMG_Init) X(IMG_Load) X(IMG_SavePNG) X(IMG_Quit)

namespace engine::lib {

#define ESCAPE_DECLARE_FUNCTION(name) extern decltype(&::name) name;
ESCAPE_MIXER_FUNCTIONS(ESCAPE_DECLARE_FUNCTION)
ESCAPE_TTF_FUNCTIONS(ESCAPE_DECLARE_FUNCTION)
ESCAPE_IMAGE_FUNCTIONS(ESCAPE_DECLARE_FUNCTION)
#undef ESCAPE_DECLARE_FUNCTION

// True once the library's functions can be called; false with why (the
// library or one of its functions is missing), the same answer every time.
bool OpenMixer(std::string& error);
bool OpenTtf(std::string& error);
bool OpenImage(std::string& error);
// Whether it has been opened by now (nothing is opened by asking).
bool TtfOpen();
bool ImageOpen();

}  // namespace engine::lib
