// Entering a room, as a player in a window feels it: the longest frame from
// the arrow's tap to the end of the fade, which is the frame that first draws
// the new room's pages (it waits for a page still being decoded, then makes
// its textures). The game runs headless on the software renderer, but frames
// come at a display's pace, 60 a second, and pages are decoded ahead as in a
// window, so a page has the fade's black hold to get ready.
//
// Each entry runs in a child process of its own (nothing decoded before), which
// boots to room 1, draws it, changes to room 3 and reports its longest draw.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

#include "bench/Fixtures.h"
#include "bench/FreshProcess.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "frame/BlackOutController.h"
#include "frame/UserData.h"
#include "play/GameManager.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
constexpr double kStep = 1.0 / 60.0;

// Milliseconds of the longest draw while entering room 3, or a negative number.
double EnterRoom3(const fs::path& dir) {
    engine::SetLogToStderr(false);
    engine::Renderer renderer;
    if (!renderer.Create(nullptr, 750, 1334)) return -1;
    const engine::AppOptions options = bench::HeadlessOptions(dir);
    engine::Application app(options);
    if (!app.Init()) return -1;
    engine::Resources::SetDecodeAhead(true);  // as in a window
    UserData::SetFlag("GameStart", true);
    UserData::SetFlag("TutorialFinish", true);
    engine::World& world = app.world();
    if (!engine::World::Guard("boot", [&] { world.LoadScene("Boot"); })) return -1;
    for (int i = 0; i < 600 && world.sceneName() != "TitleScene"; ++i) app.Frame(kStep);
    if (!engine::World::Guard("play", [&] { world.LoadScene("GameScene"); })) return -1;
    for (int i = 0; i < 180; ++i) app.Frame(kStep);
    GameManager* gm = GameManager::FindInScene();
    if (!gm || !world.FindByName("Room1")) return -1;
    renderer.Draw(world);  // room 1's pages are textures now

    engine::World::Guard("enter", [&] { gm->ChangeRoom(3); });
    double longest = 0;
    const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kStep));
    auto next = Clock::now();
    for (int frame = 0; frame < 120; ++frame) {
        app.Frame(kStep);
        const auto start = Clock::now();
        renderer.Draw(world);
        longest = std::max(longest, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        if (frame > 2 && !BlackOutController::isBlackOuting) break;
        next += period;
        std::this_thread::sleep_until(next);
    }
    return world.FindByName("Room3") ? longest : -1;
}

void BM_EnterRoomLongestFrame(benchmark::State& state) {
    for (auto _ : state) {
        const double ms = bench::InFreshProcess("entry-bench", EnterRoom3);
        if (ms < 0) return state.SkipWithError("room 3 was not entered");
        state.SetIterationTime(ms / 1000);
    }
}
BENCHMARK(BM_EnterRoomLongestFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
