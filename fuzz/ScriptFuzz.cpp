// The script reader: any bytes as a script are read with every command of the
// game, and a script that loads is run for a few frames against an empty
// world. A bad script must end in a failure with its line, never a crash.
#include <string>

#include "app/GameCommands.h"
#include "engine/World.h"
#include "engine/script/ScriptRunner.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Setup();
    engine::World world;
    engine::ScriptRunner::Hooks hooks;
    engine::ScriptRunner runner(world, hooks);
    AddGameCommands(runner);
    if (!runner.LoadText(std::string(reinterpret_cast<const char*>(data), size), "fuzz.script")) return 0;
    for (int frame = 0; frame < 20 && !runner.finished(); ++frame) {
        runner.Tick();
        world.Step(1.0 / 60);
    }
    return 0;
}
