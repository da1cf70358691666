// One frame of the real game on the software renderer at 750×1334: room 1 at
// rest (the game's logic and a full draw), and a frame of a fade over it
// (the black layer at half alpha). The game boots headless once, as a
// player's would, and goes straight to the play screen on a save that has
// started the game.
#include <benchmark/benchmark.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench/Fixtures.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/World.h"
#include "engine/components/Graphic.h"
#include "frame/BlackOutController.h"
#include "frame/UserData.h"

namespace {

namespace fs = std::filesystem;
constexpr double kStep = 1.0 / 60.0;

// The game in room 1, built once for every benchmark here.
class PlayScreen {
public:
    static PlayScreen& Get() {
        static PlayScreen* screen = [] {
            auto* made = new PlayScreen;
            bench::AtBenchmarksEnd([made] { delete made; });
            return made;
        }();
        return *screen;
    }
    bool ready() const { return ready_; }
    engine::Application& app() { return *app_; }
    engine::Renderer& renderer() { return renderer_; }

private:
    PlayScreen() {
        engine::SetLogToStderr(false);
        if (!renderer_.Create(nullptr, 750, 1334)) return;
        std::string dir = (fs::temp_directory_path() / "escape-room-bench-XXXXXX").string();
        if (!mkdtemp(dir.data())) return;
        dir_ = dir;
        app_ = std::make_unique<engine::Application>(bench::HeadlessOptions(dir));
        if (!app_->Init()) return;
        UserData::SetFlag("GameStart", true);
        UserData::SetFlag("TutorialFinish", true);
        engine::World& world = app_->world();
        if (!engine::World::Guard("boot", [&] { world.LoadScene("Boot"); })) return;
        for (int i = 0; i < 600 && world.sceneName() != "TitleScene"; ++i) app_->Frame(kStep);
        if (!engine::World::Guard("play", [&] { world.LoadScene("GameScene"); })) return;
        for (int i = 0; i < 180; ++i) app_->Frame(kStep);
        ready_ = world.sceneName() == "GameScene" && world.FindByName("Room1") != nullptr;
    }
    ~PlayScreen() {
        app_.reset();
        std::error_code ec;
        if (!dir_.empty()) fs::remove_all(dir_, ec);
    }
    engine::Renderer renderer_;
    std::unique_ptr<engine::Application> app_;
    std::string dir_;
    bool ready_ = false;
};

void BM_Room1Frame(benchmark::State& state) {
    PlayScreen& p = PlayScreen::Get();
    if (!p.ready()) return state.SkipWithError("the play screen did not reach room 1");
    for (auto _ : state) {
        p.app().Frame(kStep);
        p.renderer().Draw(p.app().world());
    }
}
BENCHMARK(BM_Room1Frame)->Unit(benchmark::kMillisecond);

// The same frame with every quad drawn whole and blended, nothing left out:
// the yardstick of what skipping hidden pixels saves.
void BM_Room1FrameDrawnWhole(benchmark::State& state) {
    PlayScreen& p = PlayScreen::Get();
    if (!p.ready()) return state.SkipWithError("the play screen did not reach room 1");
    p.renderer().SetSkipHidden(false);
    for (auto _ : state) {
        p.app().Frame(kStep);
        p.renderer().Draw(p.app().world());
    }
    p.renderer().SetSkipHidden(true);
}
BENCHMARK(BM_Room1FrameDrawnWhole)->Unit(benchmark::kMillisecond);

void BM_FadeFrameOverRoom1(benchmark::State& state) {
    PlayScreen& p = PlayScreen::Get();
    if (!p.ready()) return state.SkipWithError("the play screen did not reach room 1");
    engine::Node* fade = BlackOutController::GO.get();
    auto* g = fade ? fade->GetComponent<engine::Graphic>() : nullptr;
    if (!g) return state.SkipWithError("no fade layer");
    const bool wasActive = fade->activeSelf();
    const engine::Color was = g->color;
    fade->SetActive(true);
    g->color = {0, 0, 0, 0.5f};
    for (auto _ : state) p.renderer().Draw(p.app().world());
    g->color = was;
    fade->SetActive(wasActive);
}
BENCHMARK(BM_FadeFrameOverRoom1)->Unit(benchmark::kMillisecond);

}  // namespace
