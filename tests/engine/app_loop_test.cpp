// The program's frame loop, driven by real SDL events: what the pacer asks the
// loop to wait, a window that draws nothing while minimised and only what
// changed while still, a click in a window of another size than the game's
// reaching the node drawn under it, and a headless run that stops when it is
// asked to quit. The events come at chosen frames, so that no verdict
// depends on how fast the machine runs.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Component.h"
#include "engine/FramePacer.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/RendererChoice.h"
#include "engine/Resources.h"
#include "engine/View.h"
#include "engine/components/Graphic.h"
#include "engine/components/HitArea.h"
#include "tests/engine/EngineFixture.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

Uint32 PushWindowEvent(Uint32, void* event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = static_cast<Uint8>(reinterpret_cast<intptr_t>(event));
    SDL_PushEvent(&e);
    return 0;
}

Uint32 PushQuit(Uint32, void*) {
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    return 0;
}

// Counts the frames the game runs and notes, at each pause and resume, how
// many frames the loop had drawn and run by then.
class LoopRecorder : public engine::Component {
public:
    explicit LoopRecorder(engine::Application* app) : app_(app) {}
    const char* TypeName() const override { return "LoopRecorder"; }
    void Update() override { ++updates; }
    void OnApplicationPause(bool paused) override {
        calls.push_back(paused);
        drawnAt.push_back(app_->framesDrawn());
        updatesAt.push_back(updates);
        // From another thread, as a window system would: the paused loop
        // waits for it.
        if (paused && restoreAfterPause)
            SDL_AddTimer(50, PushWindowEvent, reinterpret_cast<void*>(static_cast<intptr_t>(SDL_WINDOWEVENT_RESTORED)));
    }
    bool restoreAfterPause = false;
    long updates = 0;
    std::vector<bool> calls;
    std::vector<long> drawnAt, updatesAt;

private:
    engine::Application* app_;
};

// Queues an event in the game frame given, as the window system would
// between two frames: the loop takes it before the next one.
class EventAt : public engine::Component {
public:
    EventAt(long frame, Uint32 type, Uint8 windowEvent = 0) : frame_(frame), type_(type), windowEvent_(windowEvent) {}
    const char* TypeName() const override { return "EventAt"; }
    void Update() override {
        if (++frames_ != frame_) return;
        SDL_Event e{};
        e.type = type_;
        e.window.event = windowEvent_;
        SDL_PushEvent(&e);
    }

private:
    long frame_, frames_ = 0;
    Uint32 type_;
    Uint8 windowEvent_;
};

class AppLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SetLogToStderr(false);
        // The drivers that need no display and no sound card; a window on the
        // dummy driver is allowed because it is asked for by name.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        scratch_ = std::make_unique<testdir::TempDir>("escape-loop");
        dir_ = scratch_->path();
    }
    void TearDown() override {
        scratch_.reset();
        engine::SetLogToStderr(true);
    }
    engine::AppOptions Options(bool headless) const {
        engine::AppOptions o;
        o.headless = headless;
        o.contentDir = ESCAPE_TEST_CONTENT;
        o.dataDir = dir_.string();
        o.storePath = (dir_ / "save.db").string();
        o.redrawSkip = false;  // the pacing tests count drawn frames
        return o;
    }
    std::unique_ptr<testdir::TempDir> scratch_;
    fs::path dir_;
};

// The pacer judges runs of frames: quick ones mean the present does not wait
// for the display, and it then sleeps out each period; frames that take the
// whole period mean the present waits again, and it stops sleeping.
TEST(FramePacerRule, SleepsOnlyWhilePresentingDoesNotWait) {
    const double period = 1.0 / 60;
    engine::FramePacer pacer(period);
    struct Run {
        double work;     // seconds a frame takes, present included
        double asleep;   // what the pacer asks for at the end of the run
    };
    const Run runs[] = {
        {0.002, period - 0.002},  // a software renderer: no wait in the present
        {0.0166, 0.0},            // vsync: the present took the rest of the period
        {0.0166, 0.0},
        {0.001, period - 0.001},
        {0.010, period - 0.010},  // still clearly short of the period
        {0.014, 0.0},             // near enough to the period: a present that waits
    };
    for (const Run& run : runs) {
        double sleep = -1;
        for (int i = 0; i < engine::FramePacer::kWindow; ++i) sleep = pacer.SleepAfter(run.work);
        EXPECT_NEAR(sleep, run.asleep, 1e-12) << "frames of " << run.work << " s";
    }
    EXPECT_EQ(engine::FramePacer(0).period(), 1.0 / 60) << "an unknown refresh rate counts as 60 Hz";
}

// A frame with nothing new to show waits out the rest of the period, and a
// wait is whole milliseconds rounded, not cut: at 60 Hz a loop of 16 ms waits
// would run 4% faster than the display.
TEST(FramePacerRule, AStillFrameWaitsOutThePeriodInRoundedMilliseconds) {
    const engine::FramePacer pacer(1.0 / 60);
    EXPECT_NEAR(pacer.RestAfterStill(0.0006), 1.0 / 60 - 0.0006, 1e-12);
    EXPECT_EQ(pacer.RestAfterStill(0.020), 0.0) << "a long frame waits no more";
    const struct {
        double seconds;
        int ms;
    } waits[] = {{1.0 / 60, 17}, {0.0164, 16}, {0.0015, 2}, {0.001, 1}, {0.0009, 0}, {0.0, 0}};
    for (const auto& w : waits) EXPECT_EQ(engine::FramePacer::Milliseconds(w.seconds), w.ms) << w.seconds << " s";
}

// The one check against the clock, loose on purpose: the dummy driver's
// present never waits, so only the pacer's sleeps hold the loop back. Where
// it judges frames short (under 3/4 of the period) it sleeps out each
// period; where they are not, they take 3/4 of it at least: either way no
// more than 4/3 of the display's rate, whatever the machine's speed.
TEST_F(AppLoopTest, AWindowPresentsNoFasterThanTheDisplay) {
    engine::Application app(Options(false));
    ASSERT_TRUE(app.Init());
    auto* recorder = app.world().CreateNode("Recorder")->AddComponent<LoopRecorder>(&app);
    SDL_AddTimer(1000, PushQuit, nullptr);

    const auto start = Clock::now();
    EXPECT_EQ(app.Run(), 0);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();

    // The dummy driver tells no refresh rate, which counts as 60 Hz; the first
    // frames are free while the pacer finds that presenting does not wait.
    const double most = seconds * 60 * 4 / 3 + engine::FramePacer::kWindow + 1;
    EXPECT_LE(app.framesDrawn(), most) << "in " << seconds << " s";
    EXPECT_EQ(recorder->updates, app.framesDrawn()) << "one game frame per drawn frame";
}

// Minimised in frame 10, restored a little later: nothing runs or is drawn
// in between, and the loop goes on to its last frame.
TEST_F(AppLoopTest, AMinimisedWindowRunsAndDrawsNothingUntilRestored) {
    engine::AppOptions options = Options(false);
    options.maxFrames = 30;
    engine::Application app(options);
    ASSERT_TRUE(app.Init());
    auto* recorder = app.world().CreateNode("Recorder")->AddComponent<LoopRecorder>(&app);
    app.world().CreateNode("Minimiser")->AddComponent<EventAt>(10, SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED);
    recorder->restoreAfterPause = true;

    EXPECT_EQ(app.Run(), 0);

    ASSERT_EQ(recorder->calls, (std::vector<bool>{true, false}));
    EXPECT_EQ(recorder->drawnAt[0], 10) << "every frame before the minimise was drawn";
    EXPECT_EQ(recorder->updatesAt[0], 10);
    EXPECT_EQ(recorder->drawnAt[1], recorder->drawnAt[0]) << "frames drawn while minimised";
    EXPECT_EQ(recorder->updatesAt[1], recorder->updatesAt[0]) << "game frames run while minimised";
    EXPECT_EQ(app.framesDrawn(), 30) << "it draws again once restored";
    EXPECT_EQ(recorder->updates, 30);
}

// A sprite that moves every frame: every frame has something new to show.
class Mover : public engine::Component {
public:
    const char* TypeName() const override { return "Mover"; }
    void Update() override { node().localPosition.x += 1; }
};

TEST_F(AppLoopTest, AStillWindowDrawsOnceAndTheGameRunsOn) {
    engine::AppOptions options = Options(false);
    options.redrawSkip = true;
    {
        options.maxFrames = 40;
        engine::Application app(options);
        ASSERT_TRUE(app.Init());
        auto* recorder = app.world().CreateNode("Recorder")->AddComponent<LoopRecorder>(&app);
        auto* image = app.world().CreateNode("Still")->AddComponent<engine::Image>();
        image->hasSize = true;
        image->size = {10, 10};
        // The window uncovered: drawn anew once.
        app.world().CreateNode("Exposer")->AddComponent<EventAt>(20, SDL_WINDOWEVENT, SDL_WINDOWEVENT_EXPOSED);

        EXPECT_EQ(app.Run(), 0);
        EXPECT_EQ(app.framesDrawn(), 2) << "the first frame and the one after the expose";
        EXPECT_EQ(recorder->updates, 40) << "the game runs on while nothing is drawn";
    }
    // Something moving on screen: every frame is drawn.
    options.maxFrames = 20;
    engine::Application again(options);
    ASSERT_TRUE(again.Init());
    engine::Node* other = again.world().CreateNode("Moving");
    auto* g = other->AddComponent<engine::Image>();
    g->hasSize = true;
    g->size = {10, 10};
    other->AddComponent<Mover>();
    EXPECT_EQ(again.Run(), 0) << "--frames ends a window run";
    EXPECT_EQ(again.framesDrawn(), 20);
}

Uint32 PushMouse(Uint32, void* event) {
    SDL_PushEvent(static_cast<SDL_Event*>(event));
    return 0;
}

// The dummy display is smaller than the game: the window fits it, the frame
// is drawn at one pixel a unit and scaled down, and the window's pixels map
// back through both scales to canvas units.
TEST_F(AppLoopTest, AClickInAWindowOfAnotherSizeTapsTheNodeDrawnUnderIt) {
    engine::Application app(Options(false));
    ASSERT_TRUE(app.Init());
    ASSERT_TRUE(app.renderer()->scalesFrame()) << "the dummy display fits the game's size";
    // The dummy driver's window has as many pixels as points.
    const int winW = app.renderer()->outputWidth(), winH = app.renderer()->outputHeight();
    ASSERT_GT(winW, 0);
    const engine::View& view = engine::View::Get();
    auto* button = app.world().CreateNode("Button");
    button->localPosition = {150, 200, 0};
    auto* area = button->AddComponent<engine::HitArea>();
    area->hasRect = true;
    area->rect = {-50, -50, 100, 100};
    auto* tap = button->AddComponent<enginetest::TapHandler>();
    auto* face = button->AddComponent<engine::Image>();
    face->hasSize = true;
    face->size = {100, 100};
    face->color = {1, 0, 0, 1};
    auto windowPoint = [&](engine::Vec2 canvas) {
        const engine::Vec2 f = view.ToScreen(canvas);
        return engine::Vec2{f.x * winW / view.screenWidth(), f.y * winH / view.screenHeight()};
    };
    // A click just inside the button's right edge, then one just outside it.
    std::vector<SDL_Event> events;
    for (float x : {150.0f + 45, 150.0f + 60}) {
        const engine::Vec2 at = windowPoint({x, 200});
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event e{};
            e.type = type;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = static_cast<int>(at.x), e.button.y = static_cast<int>(at.y);
            events.push_back(e);
        }
    }
    for (size_t i = 0; i < events.size(); ++i) SDL_AddTimer(100 + 100 * static_cast<Uint32>(i), PushMouse, &events[i]);
    SDL_AddTimer(100 + 100 * static_cast<Uint32>(events.size()) + 100, PushQuit, nullptr);

    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(tap->received, (std::vector<engine::PointerEvent>{engine::PointerEvent::Click}));

    // And the window shows the button where it was clicked.
    SDL_Surface* shown = SDL_GetWindowSurface(app.window());
    ASSERT_NE(shown, nullptr);
    auto colourAt = [&](engine::Vec2 canvas) {
        const engine::Vec2 at = windowPoint(canvas);
        Uint32 p = 0;
        std::memcpy(&p, static_cast<Uint8*>(shown->pixels) + static_cast<int>(at.y) * shown->pitch +
                            static_cast<int>(at.x) * shown->format->BytesPerPixel, 4);
        Uint8 r = 0, g = 0, b = 0;
        SDL_GetRGB(p, shown->format, &r, &g, &b);
        return std::vector<int>{r, g, b};
    };
    EXPECT_EQ(colourAt({150, 200}), (std::vector<int>{255, 0, 0}));
    EXPECT_EQ(colourAt({150 + 40, 200 - 40}), (std::vector<int>{255, 0, 0}));
    EXPECT_EQ(colourAt({150 + 60, 200}), (std::vector<int>{0, 0, 0}));
}

// Resizes the window once, at a chosen frame, as a player's drag would, and
// notes what the window showed at its centre just before.
class Resizer : public engine::Component {
public:
    Resizer(SDL_Window* window, int w, int h) : window_(window), w_(w), h_(h) {}
    const char* TypeName() const override { return "Resizer"; }
    void Update() override {
        if (++frames_ != 20) return;
        SDL_Surface* s = SDL_GetWindowSurface(window_);
        Uint32 p = 0;
        std::memcpy(&p, static_cast<Uint8*>(s->pixels) + s->h / 2 * s->pitch + s->w / 2 * s->format->BytesPerPixel, 4);
        SDL_GetRGB(p, s->format, &before[0], &before[1], &before[2]);
        SDL_SetWindowSize(window_, w_, h_);
    }
    Uint8 before[3] = {0, 0, 0};

private:
    SDL_Window* window_;
    int w_, h_, frames_ = 0;
};

// The software window's surface of its own is made again at the new size, and
// so is every texture: the sprite shows as before.
TEST_F(AppLoopTest, AResizedWindowDrawsItsSpritesAgainAtTheNewSize) {
    engine::AppOptions options = Options(false);
    options.maxFrames = 40;
    engine::Application app(options);
    ASSERT_TRUE(app.Init());
    engine::Node* n = app.world().CreateNode("Plate");
    n->AddComponent<engine::Image>()->SetSprite(engine::Resources::LoadSprite("Images/System", "Button"));
    auto* resizer = n->AddComponent<Resizer>(app.window(), 300, 500);
    EXPECT_EQ(app.Run(), 0);

    EXPECT_EQ(app.renderer()->outputWidth(), 300);
    EXPECT_EQ(app.renderer()->outputHeight(), 500);
    SDL_Surface* s = SDL_GetWindowSurface(app.window());
    ASSERT_EQ(s->w, 300);
    Uint32 p = 0;
    std::memcpy(&p, static_cast<Uint8*>(s->pixels) + s->h / 2 * s->pitch + s->w / 2 * s->format->BytesPerPixel, 4);
    Uint8 after[3] = {0, 0, 0};
    SDL_GetRGB(p, s->format, &after[0], &after[1], &after[2]);
    EXPECT_NE(resizer->before[0] + resizer->before[1] + resizer->before[2], 0) << "the plate was not drawn at first";
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(after[c], resizer->before[c], 8) << "channel " << c;
}

// The first window on a set of graphics drivers looks at OpenGL and keeps
// what it found; the next start decides from that without looking, and a
// renderer asked for is taken as it is. (The dummy driver has no OpenGL:
// software.)
TEST_F(AppLoopTest, AWindowsRendererIsLookedAtOnceAndRemembered) {
    unsetenv("SDL_RENDER_DRIVER");
    auto run = [&](std::optional<engine::RendererMode> asked) {
        engine::ClearLogHistory();
        engine::AppOptions options = Options(false);
        options.maxFrames = 1;
        options.renderer = asked;
        engine::Application app(options);
        EXPECT_TRUE(app.Init());
        EXPECT_EQ(app.Run(), 0);
        std::string lines;
        for (const std::string& line : engine::LogHistory())
            if (line.find("renderer") != std::string::npos || line.find("OpenGL") != std::string::npos)
                lines += line + "\n";
        return lines;
    };
    const std::string first = run(std::nullopt);
    EXPECT_NE(first.find("OpenGL looked at"), std::string::npos) << first;
    EXPECT_NE(first.find("renderer software (auto: no OpenGL context can be made here (looked at now))"),
              std::string::npos)
        << first;
    const auto probe = engine::LoadRendererSettings((dir_ / "settings.json").string()).probe;
    ASSERT_TRUE(probe.has_value());
    EXPECT_EQ(probe->drivers.rfind("video=dummy", 0), 0u) << probe->drivers;

    const std::string again = run(std::nullopt);
    EXPECT_EQ(again.find("OpenGL looked at"), std::string::npos) << again;
    EXPECT_NE(again.find("(as found before on these drivers)"), std::string::npos) << again;

    const std::string asked = run(engine::RendererMode::Software);
    EXPECT_NE(asked.find("renderer software (--renderer software)"), std::string::npos) << asked;
}

TEST_F(AppLoopTest, AHeadlessRunStopsWhenAskedToQuit) {
    engine::AppOptions options = Options(true);
    options.maxFrames = 1000;
    engine::Application app(options);
    ASSERT_TRUE(app.Init());
    auto* recorder = app.world().CreateNode("Recorder")->AddComponent<LoopRecorder>(&app);
    app.world().CreateNode("Quitter")->AddComponent<EventAt>(25, SDL_QUIT);

    EXPECT_EQ(app.Run(), 1) << "an interrupted run did not end well";
    EXPECT_EQ(recorder->updates, 25) << "the frame after the request did not run";
}

}  // namespace
