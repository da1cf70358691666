// The atlas index: any bytes as "Images/Fuzz.json" are loaded as an atlas and
// a sprite looked up. A broken index must end in a content error.
#include "engine/Errors.h"
#include "engine/Resources.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Setup();
    const auto dir = fuzz::FreshScratch();
    fuzz::WriteBytes(dir / "Images" / "Fuzz.json", data, size);
    engine::Resources::SetContentDir(dir.string());
    engine::Resources::ClearCache();
    try {
        auto atlas = engine::Resources::LoadAtlas("Images/Fuzz");
        for (const auto& [name, sprite] : atlas->sprites) (void)(sprite->UnitWidth() + sprite->UnitHeight());
        engine::Resources::LoadSprite("Images/Fuzz", "Cat");
    } catch (const engine::ContentError&) {
    }
    return 0;
}
