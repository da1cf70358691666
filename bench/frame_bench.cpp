// One frame of the engine with a busy 300-node screen: the logic step alone
// (input, updates, tasks, tweens, delayed calls), the draw alone into the
// software renderer at the reference 750×1334, and both together.
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <string>

#include "engine/Component.h"
#include "engine/Fonts.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/Resources.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "engine/components/Graphic.h"

namespace {

using nlohmann::json;
// Item and Screen describe a fixed screen as JSON, BuildScreen turns it into nodes of a World and
// adds components that keep updates, tasks and tweens busy, and the benchmarks time Step, Draw or
// both on the result. Each benchmark makes its Stage before its World: the content directory is
// then set before nodes are built, and the World is destroyed first. BuildScreen checks node and
// task counts before timing starts, so a changed screen ends in an error and not in figures that
// cannot be compared.
constexpr int kNodes = 300;
constexpr double kStep = 1.0 / 60.0;

// Turns a little every frame (the update pass).
class Spinner : public engine::Component {
public:
    const char* TypeName() const override { return "Spinner"; }
    void Update() override { node().localRotation.z += 1.5f; }
};

// A frame task that keeps a move tween running: there and back every 0.5 s.
class Shuttle : public engine::Component {
public:
    const char* TypeName() const override { return "Shuttle"; }
    void OnEnable() override { StartTask(Loop()); }
    engine::Task Loop() {
        // Read once, before the loop: each leg aims at a fixed place, so the node does not drift.
        const engine::Vec3 home = node().localPosition;
        for (bool out = true;; out = !out) {
            const engine::Vec3 to{home.x + (out ? 40.0f : 0.0f), home.y, home.z};
            engine::World::Current()->tweens().Play(engine::LocalMove(&node(), to, 0.5));
            // As long as the tween, so one leg ends when the next is due.
            co_await engine::Seconds(0.5);
        }
    }
};

// A frame task woken every frame.
class Blinker : public engine::Component {
public:
    const char* TypeName() const override { return "Blinker"; }
    void OnEnable() override { StartTask(Loop()); }
    engine::Task Loop() {
        for (int frame = 0;; ++frame) {
            // Full alpha for frames 0 to 9, half for 10 to 19, then again.
            if (auto* g = node().GetComponent<engine::Image>()) g->color.a = frame % 20 < 10 ? 1.0f : 0.5f;
            co_await engine::NextFrame();
        }
    }
};

json Item(int group, int i) {
    // Columns run from x = -342 to 342 (i = 19), rows from y = 600 down to -505 (group 13).
    const float x = -342.0f + 36.0f * i, y = 600.0f - 85.0f * group;
    const std::string name = "Item" + std::to_string(group) + "_" + std::to_string(i);
    // Tested before the button rule, so item 9 is a text although 9 divides by 3. A row gets 4
    // texts, 6 buttons and 10 white squares.
    if (i % 5 == 4)
        return {{"name", name}, {"pos", {x, y}}, {"components", {{{"type", "Text"}, {"text", std::to_string(i)}, {"fontSize", 32}}}}};
    const bool button = i % 3 == 0;
    // A braced list of pairs that start with a string becomes a JSON object; the extra braces
    // around the component make an array holding one.
    return {{"name", name},
            {"pos", {x, y}},
            {"scale", button ? json{0.2, 0.4, 1} : json{3, 3, 1}},
            {"components",
             {{{"type", "Image"}, {"atlas", "Images/System"}, {"sprite", button ? "Button" : "White"},
               {"color", {0.2 + 0.05 * (i % 10), 0.6, 0.9, 1}}}}}};
}

// Canvas, backdrop, 4 captions and 14 rows of 20 items: 300 nodes.
json Screen() {
    json canvas = {{"name", "Canvas"}, {"children", json::array()}};
    canvas["children"].push_back(
        {{"name", "Backdrop"}, {"components", {{{"type", "Image"}, {"atlas", "Images/System"}, {"sprite", "Backdrop"}}}}});
    // From y = -550 to -655, below the last row.
    for (int c = 0; c < 4; ++c)
        canvas["children"].push_back({{"name", "Caption" + std::to_string(c)},
                                      {"pos", {0, -550 - 35 * c}},
                                      {"components", {{{"type", "Text"}, {"text", "部屋 " + std::to_string(c + 1)}}}}});
    for (int g = 0; g < 14; ++g) {
        json row = {{"name", "Row" + std::to_string(g)}, {"children", json::array()}};
        for (int i = 0; i < 20; ++i) row["children"].push_back(Item(g, i));
        // push_back copies the row, so its items must be in it by now.
        canvas["children"].push_back(row);
    }
    return canvas;
}

// The screen, with 20 spinners, 12 shuttles (12 tweens) and 20 blinkers.
bool BuildScreen(engine::World& world, benchmark::State& state) {
    engine::Node* canvas = world.Build(Screen(), nullptr, "benchmark screen");
    if (world.NodeCount() != kNodes) {
        state.SkipWithError("the benchmark screen does not have 300 nodes");
        return false;
    }
    int n = 0;
    for (engine::Node* row : canvas->children()) {
        for (engine::Node* item : row->children()) {
            // Texts are passed over and do not count in n. The backdrop and captions are described
            // without children, so only row items get here.
            if (!item->GetComponent<engine::Image>()) continue;
            // With 16 images a row, spinners take row 0 and 4 of row 1, shuttles the other 12
            // there, blinkers row 2 and 4 of row 3.
            if (n < 20) item->AddComponent<Spinner>();
            else if (n < 32) item->AddComponent<Shuttle>();
            else if (n < 52) item->AddComponent<Blinker>();
            ++n;
        }
    }
    // 12 shuttles and 20 blinkers start one task each, spinners none. No Step comes before this
    // check, so the tasks must start as the components are added.
    if (n < 52 || world.scheduler().Count() != 32) {
        state.SkipWithError("the benchmark screen did not start its tasks");
        return false;
    }
    return true;
}

// Content for the screen; the renderer outlives every sheet texture it made.
class Stage {
public:
    Stage() {
        engine::SetLogToStderr(false);
        engine::Resources::SetContentDir(ESCAPE_TEST_CONTENT);
        // A failure is only kept here; the benchmarks that draw ask ready() first.
        ready_ = renderer_.Create(nullptr, 750, 1334);
    }
    ~Stage() {
        // A destructor's body runs before its members go, so renderer_ still exists while the
        // cached textures are released.
        engine::Resources::ClearCache();
        engine::Fonts::CloseAll();
    }
    bool ready() const { return ready_; }
    engine::Renderer& renderer() { return renderer_; }

private:
    engine::Renderer renderer_;
    bool ready_ = false;
};

void BM_FrameStep300(benchmark::State& state) {
    Stage stage;
    engine::World world;
    if (!BuildScreen(world, state)) return;
    // Each iteration moves game time on by 1/60 s, so a shuttle's leg of 0.5 s spans about 30 of
    // them.
    for (auto _ : state) world.Step(kStep);
    state.counters["tweens"] = static_cast<double>(world.tweens().Count());
    state.counters["tasks"] = static_cast<double>(world.scheduler().Count());
}
BENCHMARK(BM_FrameStep300)->Unit(benchmark::kMicrosecond);

void BM_FrameDraw300(benchmark::State& state) {
    Stage stage;
    if (!stage.ready()) return state.SkipWithError("no software renderer");
    engine::World world;
    if (!BuildScreen(world, state)) return;
    // The only step here: the timed draws all show the state it leaves.
    world.Step(kStep);
    stage.renderer().Draw(world);  // sheets and text textures made once, as in play
    for (auto _ : state) stage.renderer().Draw(world);
}
BENCHMARK(BM_FrameDraw300)->Unit(benchmark::kMillisecond);

void BM_FrameStepAndDraw300(benchmark::State& state) {
    Stage stage;
    if (!stage.ready()) return state.SkipWithError("no software renderer");
    engine::World world;
    if (!BuildScreen(world, state)) return;
    // Each draw follows a step, so it shows nodes that have just turned, moved or changed alpha.
    for (auto _ : state) {
        world.Step(kStep);
        stage.renderer().Draw(world);
    }
}
BENCHMARK(BM_FrameStepAndDraw300)->Unit(benchmark::kMillisecond);

}  // namespace
