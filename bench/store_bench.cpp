// The save store: what a Set (one write-through to the file) and a Get (a
// memory lookup) cost.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/Log.h"
#include "engine/store/KeyValueStore.h"

namespace {

namespace fs = std::filesystem;

class TempSave {
public:
    TempSave() {
        std::string pattern = (fs::temp_directory_path() / "escape-store-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) dir_ = pattern;
    }
    ~TempSave() {
        std::error_code ec;
        if (!dir_.empty()) fs::remove_all(dir_, ec);
    }
    bool ok() const { return !dir_.empty(); }
    std::string path() const { return (dir_ / "save.db").string(); }

private:
    fs::path dir_;
};

// A save with as many keys as a finished game has.
constexpr int kKeys = 500;

std::string KeyName(int i) { return "room." + std::to_string(i % 25) + ".item." + std::to_string(i); }

void OpenFilled(benchmark::State& state, engine::KeyValueStore& store, const TempSave& save) {
    if (!save.ok() || !store.Open(save.path())) {
        state.SkipWithError("cannot open a save file in the temp directory");
        return;
    }
    for (int i = 0; i < kKeys; ++i) store.Set(KeyName(i), i);
}

// A changing value each time, so that every Set reaches the file.
void BM_StoreSet(benchmark::State& state) {
    TempSave save;
    engine::KeyValueStore store;
    OpenFilled(state, store, save);
    const std::string key = KeyName(kKeys / 2);
    int32_t value = 0;
    for (auto _ : state) {
        store.Set(key, ++value);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StoreSet);

void BM_StoreGet(benchmark::State& state) {
    TempSave save;
    engine::KeyValueStore store;
    OpenFilled(state, store, save);
    const std::string key = KeyName(kKeys / 2);
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.Get(key, -1));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StoreGet);

}  // namespace
