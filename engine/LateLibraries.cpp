/*
 * Defines a function pointer for each name in the mixer, TTF and image lists and fills a library's
 * pointers when it is first opened. With ESCAPE_LATE_LIBRARIES they are looked up in a library
 * loaded through SDL; otherwise they take the addresses of the linked functions. An Opening per
 * library runs that work once and keeps the outcome, so later calls from any thread get the same
 * answer.
 */
#include "engine/LateLibraries.h"

#include <SDL_loadso.h>

#include <atomic>
#include <mutex>
#include <vector>

namespace engine::lib {

// Inside this namespace the pointer hides the global function of the same name, so calls read as
// usual. It is null until its library is opened.
#define ESCAPE_DEFINE_FUNCTION(name) decltype(&::name) name = nullptr;
ESCAPE_MIXER_FUNCTIONS(ESCAPE_DEFINE_FUNCTION)
ESCAPE_TTF_FUNCTIONS(ESCAPE_DEFINE_FUNCTION)
ESCAPE_IMAGE_FUNCTIONS(ESCAPE_DEFINE_FUNCTION)
#undef ESCAPE_DEFINE_FUNCTION

namespace {

// `once` guards the opening itself; `done` lets the query functions look at `ok` without starting
// or waiting for one.
struct Opening {
    std::once_flag once;
    bool ok = false;
    std::string error;
    std::atomic<bool> done{false};
};

#if defined(ESCAPE_LATE_LIBRARIES)
// The file names SDL's own builds give the library `base` ("SDL2_mixer").
std::vector<std::string> FileNames(const std::string& base) {
#if defined(_WIN32)
    return {base + ".dll"};
#elif defined(__APPLE__)
    return {"lib" + base + "-2.0.0.dylib", "lib" + base + ".dylib"};
#elif defined(__ANDROID__)
    return {"lib" + base + ".so"};
#else
    // Tried in order. The versioned name goes first because the plain .so link often comes only
    // with development packages.
    return {"lib" + base + "-2.0.so.0", "lib" + base + ".so"};
#endif
}

// The library stays open for the rest of the process: its functions are
// called until the end.
void* Load(const std::string& base, std::string& error) {
    for (const std::string& name : FileNames(base))
        if (void* handle = SDL_LoadObject(name.c_str())) return handle;
    error = "cannot load " + FileNames(base).front() + ": " + SDL_GetError();
    return nullptr;
}
// One step per listed function. After the first failure `ok` is false and the rest are skipped, so
// the error names the first missing function; a null handle skips them all.
#define ESCAPE_RESOLVE(name)                                                                \
    if (ok && !(name = reinterpret_cast<decltype(name)>(SDL_LoadFunction(handle, #name)))) { \
        ok = false;                                                                         \
        error = std::string("no ") + #name + " in it: " + SDL_GetError();                  \
    }
// The steps use the locals `handle`, `ok` and `error` by name, so these must keep their names.
#define ESCAPE_OPEN(base, FUNCTIONS)                     \
    [](std::string& error) {                             \
        void* handle = Load(base, error);                \
        bool ok = handle != nullptr;                     \
        FUNCTIONS(ESCAPE_RESOLVE)                        \
        return ok;                                       \
    }
#else
#define ESCAPE_BIND(name) name = &::name;
#define ESCAPE_OPEN(base, FUNCTIONS) \
    [](std::string&) {               \
        FUNCTIONS(ESCAPE_BIND)       \
        return true;                 \
    }
#endif

template <class OpenFn>
bool OpenOnce(Opening& o, OpenFn open, std::string& error) {
    // A thread that arrives during the opening waits here until it has finished, so `ok` and
    // `error` can be read afterwards without a lock.
    std::call_once(o.once, [&] {
        o.ok = open(o.error);
        // Set last: whoever sees `done` as true also sees the final `ok`.
        o.done = true;
    });
    if (!o.ok) error = o.error;
    return o.ok;
}

Opening mixer, ttf, image;

}  // namespace

bool OpenMixer(std::string& error) { return OpenOnce(mixer, ESCAPE_OPEN("SDL2_mixer", ESCAPE_MIXER_FUNCTIONS), error); }

bool OpenTtf(std::string& error) { return OpenOnce(ttf, ESCAPE_OPEN("SDL2_ttf", ESCAPE_TTF_FUNCTIONS), error); }

bool OpenImage(std::string& error) {
    return OpenOnce(
        image,
        [](std::string& error) {
            if (!ESCAPE_OPEN("SDL2_image", ESCAPE_IMAGE_FUNCTIONS)(error)) return false;
            // Must follow the opening, as IMG_Init is itself one of the pointers just filled.
            IMG_Init(IMG_INIT_PNG);
            return true;
        },
        error);
}

// `done` is tested first, because until it is true another thread may still be writing the plain
// bool `ok`.
bool TtfOpen() { return ttf.done && ttf.ok; }
bool ImageOpen() { return image.done && image.ok; }

}  // namespace engine::lib
