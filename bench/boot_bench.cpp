// From nothing to the first drawn frame of the title screen: the app is made
// headless on a fresh save, boots, loads the title and draws it once.
//
// Each boot runs in a child process of its own: the game's start-up happens
// once per process, so a second boot in the same process would skip it. The
// child times itself and reports the time through a pipe.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "bench/Fixtures.h"
#include "bench/FreshProcess.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/Resources.h"
#include "engine/World.h"

namespace {

namespace fs = std::filesystem;
constexpr double kStep = 1.0 / 60.0;
constexpr int kFrameLimit = 600;

// Seconds to the first title frame, or a negative number when it never came.
double BootOnce(const fs::path& dir) {
    engine::SetLogToStderr(false);
    // The app draws into a renderer like this one; made first, it outlives
    // every sheet texture that the draw creates.
    engine::Renderer renderer;
    if (!renderer.Create(nullptr, 750, 1334)) return -1;
    const engine::AppOptions options = bench::HeadlessOptions(dir);

    const auto start = std::chrono::steady_clock::now();
    engine::Application app(options);
    if (!app.Init()) return -1;
    engine::Resources::SetDecodeAhead(true);  // pages are decoded ahead, as in a window
    engine::World& world = app.world();
    if (!engine::World::Guard("boot", [&] { world.LoadScene("Boot"); })) return -1;
    int frames = 0;
    while (world.sceneName() != "TitleScene" && frames++ < kFrameLimit) app.Frame(kStep);
    if (world.sceneName() != "TitleScene") return -1;
    app.Frame(kStep);
    renderer.Draw(world);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_BootToFirstTitleFrame(benchmark::State& state) {
    for (auto _ : state) {
        const double seconds = bench::InFreshProcess("boot-bench", BootOnce);
        if (seconds < 0) return state.SkipWithError("the boot did not reach a drawn title frame");
        state.SetIterationTime(seconds);
    }
}
BENCHMARK(BM_BootToFirstTitleFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
