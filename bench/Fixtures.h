#pragma once
// Benchmark fixtures that live across benchmarks (a booted game, say) are
// torn down by main once the benchmarks have run, never by static
// destructors: by then SDL_ttf's and HarfBuzz's own exit handlers may have run,
// and closing a font then aborts the process.
#include <filesystem>
#include <functional>

#include "engine/Application.h"

namespace bench {

// `close` runs after the last benchmark, the latest registered first.
void AtBenchmarksEnd(std::function<void()> close);

// The game as the benchmarks run it: headless, on the build's content, with
// its save and data in `dataDir`.
inline engine::AppOptions HeadlessOptions(const std::filesystem::path& dataDir) {
    engine::AppOptions options;
    options.headless = true;
    options.contentDir = ESCAPE_TEST_CONTENT;
    options.dataDir = dataDir.string();
    options.storePath = (dataDir / "save.db").string();
    return options;
}

}  // namespace bench
