// The layout loader: any bytes as a layout are built into a world (nested
// templates of the real content included), started for a few frames and torn
// down. A broken layout must end in a content error, never a crash.
#include <nlohmann/json.hpp>

#include "engine/Errors.h"
#include "engine/World.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Setup();
    const nlohmann::json layout = nlohmann::json::parse(data, data + size, nullptr, /*allow_exceptions=*/false);
    if (layout.is_discarded()) return 0;
    engine::World world;
    try {
        world.Build(layout.contains("root") ? layout["root"] : layout, nullptr, "fuzz");
    } catch (const engine::ContentError&) {
        return 0;
    }
    for (int frame = 0; frame < 3; ++frame) world.Step(1.0 / 60);
    return 0;
}
