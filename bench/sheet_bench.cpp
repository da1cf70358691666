// Decoding one cooked page, the way the game does when a view first shows it
// (a worker thread reads the file into pixels): the title's first page and
// room 1's. The yardstick beside each is the same page as PNG (written here
// from the decoded pixels, as the cooker once shipped it) read by SDL_image.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace {

namespace fs = std::filesystem;

const char* const kPages[] = {"Images/Title", "Images/Room1"};

std::shared_ptr<engine::SpriteSheet> FirstPage(const std::string& atlas) {
    engine::SetLogToStderr(false);
    // Setting it again would empty the caches under another benchmark's game.
    if (engine::Resources::ContentDir() != ESCAPE_TEST_CONTENT) engine::Resources::SetContentDir(ESCAPE_TEST_CONTENT);
    const auto loaded = engine::Resources::LoadAtlas(atlas);
    if (loaded->sprites.empty()) return nullptr;
    // A page of its own on the same file: the game's may be on screen in
    // another benchmark, with a texture and no pixels to take.
    const auto& shown = loaded->sprites.begin()->second->sheet;
    auto page = std::make_shared<engine::SpriteSheet>();
    page->name = shown->name;
    page->file = shown->file;
    return page;
}

void BM_DecodeSheet(benchmark::State& state) {
    const auto sheet = FirstPage(kPages[state.range(0)]);
    if (!sheet) return state.SkipWithError("no such atlas");
    state.SetLabel(sheet->name);
    for (auto _ : state) {
        SDL_Surface* pixels = engine::Resources::TakePixels(*sheet);
        if (!pixels) return state.SkipWithError("the page did not decode");
        engine::Resources::TrackTexture(*sheet, false);  // nothing keeps it
        SDL_FreeSurface(pixels);
    }
}
BENCHMARK(BM_DecodeSheet)->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DecodeSheetAsPng(benchmark::State& state) {
    const auto sheet = FirstPage(kPages[state.range(0)]);
    SDL_Surface* pixels = sheet ? engine::Resources::TakePixels(*sheet) : nullptr;
    if (!pixels) return state.SkipWithError("the page did not decode");
    engine::Resources::TrackTexture(*sheet, false);
    const fs::path png = fs::temp_directory_path() / ("escape-sheet-bench-" + std::to_string(getpid()) + ".png");
    const bool saved = IMG_SavePNG(pixels, png.string().c_str()) == 0;
    SDL_FreeSurface(pixels);
    if (!saved) return state.SkipWithError("cannot write the PNG");
    state.SetLabel(sheet->name + " as PNG");
    for (auto _ : state) {
        SDL_Surface* read = IMG_Load(png.string().c_str());
        if (!read) break;
        SDL_FreeSurface(read);
    }
    std::error_code ec;
    fs::remove(png, ec);
}
BENCHMARK(BM_DecodeSheetAsPng)->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
