#pragma once
// Benchmark fixtures that live across benchmarks (a booted game, say) are
// torn down by main once the benchmarks have run, never by static
// destructors: by then SDL_ttf's and HarfBuzz's own exit handlers may have run,
// and closing a font then aborts the process.
#include <functional>

namespace bench {

// `close` runs after the last benchmark, the latest registered first.
void AtBenchmarksEnd(std::function<void()> close);

}  // namespace bench
