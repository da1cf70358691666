// The settings loader: any bytes as settings.json are loaded, fitted to the
// displays, saved and loaded again. Nothing may throw or crash, a stored
// size is never below the minimum, and what is saved loads back the same.
#include <cstdlib>

#include "engine/WindowSettings.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using engine::WindowSettings;
    fuzz::Setup();
    const auto dir = fuzz::FreshScratch();
    const std::string path = (dir / "settings.json").string();
    fuzz::WriteBytes(path, data, size);
    const auto loaded = WindowSettings::Load(path);
    if (loaded && (loaded->width < WindowSettings::kMinimumSize || loaded->height < WindowSettings::kMinimumSize))
        std::abort();
    const engine::WindowState state = WindowSettings::Fit(
        loaded.value_or(engine::WindowState{0, 0, 600, 900, false}), {{0, 0, 1920, 1080}, {1920, -200, 1280, 1024}});
    if (WindowSettings::Save(path, state) && WindowSettings::Load(path) != state) std::abort();
    return 0;
}
