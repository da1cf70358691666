// The benchmarks of the game and its engine; run them from a Release build
// (make bench). The process must end cleanly: the fixtures close the game,
// then the fonts and SDL_ttf are shut, all before static teardown.
#include <benchmark/benchmark.h>
#include <SDL_ttf.h>

#include <utility>
#include <vector>

#include "bench/Fixtures.h"
#include "engine/Fonts.h"

namespace {
std::vector<std::function<void()>>& Closers() {
    static std::vector<std::function<void()>> closers;
    return closers;
}
}  // namespace

namespace bench {
void AtBenchmarksEnd(std::function<void()> close) { Closers().push_back(std::move(close)); }
}  // namespace bench

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (auto& closers = Closers(); !closers.empty(); closers.pop_back()) closers.back()();
    engine::Fonts::CloseAll();
    if (TTF_WasInit()) TTF_Quit();
    return 0;
}
