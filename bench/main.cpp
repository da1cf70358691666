// The benchmarks of the game and its engine; run them from a Release build
// (make bench).
#include <benchmark/benchmark.h>

BENCHMARK_MAIN();
