#include "engine/Application.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <vector>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#include <emscripten/html5.h>
#endif

#include "engine/Audio.h"
#include "engine/Beside.h"
#include "engine/ContentArrival.h"
#include "engine/FramePacer.h"
#include "engine/Fonts.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Renderer.h"
#include "engine/RendererChoice.h"
#include "engine/Resources.h"
#include "engine/Snapshot.h"
#include "engine/View.h"
#include "engine/WindowFit.h"
#include "engine/SaveLock.h"
#include "engine/script/ScriptRunner.h"
#include "engine/store/KeyValueStore.h"

// A build with AddressSanitizer checks for leaks at exit: it gets the whole teardown.
#if defined(__SANITIZE_ADDRESS__)
#define ESCAPE_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ESCAPE_LEAK_CHECKED 1
#endif
#endif

namespace engine {
#if !defined(__EMSCRIPTEN__)
namespace {
std::string SettingsPath() { return Platform::DataDirectory() + "settings.json"; }
}  // namespace
#endif

Application::Application(AppOptions options) : options_(std::move(options)) {}

void Application::EndProcess(int code) {
#if !defined(ESCAPE_LEAK_CHECKED)
    if (!FinishScreenshots() && code == 0) code = 1;
    // Nodes go as they would: what a controller writes on its way out is saved.
    world_.Clear();
    SaveStore().Close();
    Log(std::string(window_ ? "window" : "headless") + " run over, the save is closed: the process ends without its teardown");
    std::fflush(nullptr);
    std::_Exit(code);
#endif
}

Application::~Application() {
    // Screenshots still being written are finished: the files are whole when the program ends.
    FinishScreenshots();
    // Nodes go first: their sound players and textures need the systems below.
    world_.Clear();
    // Sheet textures belong to the renderer: they go while it still exists.
    Resources::ClearCache();
    renderer_.reset();
    Fonts::CloseAll();
    Audio::Close();
    SaveStore().Close();
    if (window_) SDL_DestroyWindow(window_);
    if (sdlStarted_) {
        if (TTF_WasInit()) TTF_Quit();
        IMG_Quit();
        SDL_Quit();
    }
}

bool Application::Init() {
    std::future<void> saveOpening;  // the save, opened beside the window or renderer (waited for on every way out)
    // A second copy of the game on the same save only reads it (SaveLock.h).
    auto openSave = [&] {
        saveOpening = beside::Run([path = StorePath()] {
            const bool guest = LockSave(path) == SaveLockResult::HeldElsewhere;
            SaveStore().Open(path, guest ? KeyValueStore::Access::Guest : KeyValueStore::Access::Owner);
        });
    };
    Platform::SetHeadless(options_.headless);
    // Every hint before the first thread starts: SDL's hints have no lock.
    if (options_.headless) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    } else {
        Renderer::SetWindowHints();
    }
    // Who the program is and where its data lives, before the window reads
    // its stored place from there.
    Platform::SetAppIdentity(options_.organisation, options_.application);
    if (!options_.dataDir.empty()) Platform::OverrideDataDirectory(options_.dataDir);
    if (SDL_Init(SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        std::fprintf(stderr, "cannot start SDL: %s\n", SDL_GetError());
        return false;
    }
    sdlStarted_ = true;
    if (!options_.contentDir.empty()) Resources::SetContentDir(options_.contentDir);
    ContentArrival::UseContentDirectory();
    // A window's first screen decodes its pages beside the rest of the
    // start-up (the log says so when the pages are shown); headless, only a
    // screenshot decodes a page.
    if (!options_.headless)
        for (const auto& atlas : options_.prefetch) Resources::Prefetch(atlas);
    if (!options_.headless) {
        // SDL falls back to an invisible offscreen driver when there is no
        // display; a window nobody can see is no window.
        const char* asked = SDL_getenv("SDL_VIDEODRIVER");
        const bool videoUp = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        const char* driver = videoUp ? SDL_GetCurrentVideoDriver() : nullptr;
        const bool invisible = driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0) &&
                               !(asked && SDL_strcmp(asked, driver) == 0);
        if (!videoUp || invisible) {
            std::fprintf(stderr, "No display found; run with --headless to play without a window.\n");
            return false;
        }
        // Looked at, when it must be, before any SDL thread starts.
        windowRenderer_ = ChooseRenderer();
        // A window opens its sound device beside the first frames, not
        // before them (from here on nothing else starts an SDL subsystem).
        Audio::OpenInBackground();
        // The save opens while the window and the renderer are made (on a
        // fresh data directory that is milliseconds of disk); nothing reads
        // it before Init ends.
        openSave();
        if (!OpenWindow()) return false;
#if defined(__EMSCRIPTEN__)
        // A hidden tab is a browser's background: the game and its sound
        // pause at once, from the event itself (a hidden tab gets no frames).
        emscripten_set_visibilitychange_callback(
            this, false, [](int, const EmscriptenVisibilityChangeEvent* e, void* app) -> EM_BOOL {
                static_cast<Application*>(app)->SetPaused(e->hidden);
                return false;
            });
#endif
    }
    // Headless, the save opens while the renderer is made.
    if (!saveOpening.valid()) openSave();
    renderer_ = std::make_unique<Renderer>();
    int w = options_.width, h = options_.height;
    if (window_) SDL_GetWindowSize(window_, &w, &h);
    if (window_) renderer_->ChooseForWindow(windowRenderer_.software, windowRenderer_.driver);
    if (!renderer_->Create(window_, w, h)) return false;
    if (window_) Log("renderer " + renderer_->name() + " (" + windowRenderer_.why + ")");
    // Headless, only a screenshot draws: a page is decoded when one first
    // draws it, not whenever a node shows it, so a run without pictures
    // decodes nothing (layouts and hit areas need only the atlas indexes).
    if (options_.headless) Resources::SetDecodeAhead(false);
    if (window_) renderer_->FollowOutput();

    Log("content from " + Resources::ContentDir());
    if (!options_.language.empty()) Platform::OverrideLanguage(options_.language);
    if (options_.headless) Audio::Open(true);  // no sound device
    saveOpening.get();
    return true;
}

std::string Application::StorePath() const {
    return options_.storePath.empty() ? Platform::DataDirectory() + "save.db" : options_.storePath;
}

void Application::Frame(double seconds) {
    world_.Step(seconds);
    if (Snapshots::Pending()) screenshots_.ReadersDone();  // they draw
    // Pictures asked for in this frame show what it left.
    for (auto& request : Snapshots::Take()) {
        const bool written = renderer_ && renderer_->TakeSnapshot(world_, request);
        if (written) Platform::FilesWritten();
        if (request.done) World::Guard("snapshot", [&] { request.done(written); });
    }
}

bool Application::Screenshot(const std::string& path) {
    if (!renderer_) return false;
    screenshots_.ReadersDone();  // the last picture is read before this frame draws over it
    // With the skip, an unchanged screen is saved as it was last drawn, the
    // way a window shows it; scripts compare this with drawing every time.
    // A window's frame may be gone once presented (OpenGL): it is drawn again.
    bool drew = true;
    if (options_.redrawSkip && !window_) drew = renderer_->DrawIfChanged(world_);
    else renderer_->Draw(world_);
    if (drew) lastShot_.clear();
    // Nothing drawn since the last picture: it is this one, already encoded.
    if (!lastShot_.empty()) {
        if (!screenshots_.WriteCopy(path, lastShot_)) {
            Log("cannot write screenshot " + path);
            return false;
        }
        lastShot_ = path;
        return true;
    }
    // Without a window the frame stays in our surface until the next draw: a
    // worker reads it while the game goes on.
    const SDL_Surface* out = renderer_->offscreenOutput();
    if (out && out->format->format == SDL_PIXELFORMAT_ARGB8888 && SDL_RenderFlush(renderer_->sdl()) == 0) {
        if (!screenshots_.WriteReading(path, out->w, out->h, static_cast<const uint32_t*>(out->pixels), out->pitch)) {
            Log("cannot write screenshot " + path);
            return false;
        }
        lastShot_ = path;
        return true;
    }
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_->sdl(), &w, &h);
    std::vector<uint32_t> pixels = screenshots_.Buffer(static_cast<size_t>(std::max(w, 0)) * std::max(h, 0));
    if (pixels.empty() ||
        SDL_RenderReadPixels(renderer_->sdl(), nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4) != 0) {
        Log("cannot write screenshot " + path + ": " + SDL_GetError());
        return false;
    }
    // The encoding runs beside the next frames; the copy is the picture.
    if (!screenshots_.Write(path, w, h, std::move(pixels))) {
        Log("cannot write screenshot " + path);
        return false;
    }
    lastShot_ = path;
    return true;
}

bool Application::FinishScreenshots() {
    const std::vector<std::string> failed = screenshots_.Finish();
    lastShot_.clear();  // what failed is no longer known to the queue
    for (const std::string& path : failed) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        Log("cannot write screenshot " + path);
    }
    return failed.empty();
}

RendererDecision Application::ChooseRenderer() const {
#if defined(__EMSCRIPTEN__)
    // A page draws with what the browser gives its canvas.
    RendererDecision d;
    d.why = "in a browser, its own";
    return d;
#else
    const std::string path = SettingsPath();
    const RendererSettings stored = LoadRendererSettings(path);
    RendererInputs in;
    in.asked = options_.renderer;
    in.setting = stored.mode;
    if (const char* env = SDL_getenv("SDL_RENDER_DRIVER")) in.environment = env;
    in.known = stored.probe;
    in.drivers = GraphicsDrivers();
    const RendererDecision first = DecideRenderer(in);
    if (!first.probe) return first;
    Log(first.why);
    const Uint64 start = SDL_GetPerformanceCounter();
    in.known = RendererProbe{in.drivers, ProbeGlRenderer()};
    in.probedNow = true;
    const double ms = static_cast<double>(SDL_GetPerformanceCounter() - start) * 1000 / SDL_GetPerformanceFrequency();
    Log("OpenGL looked at in " + std::to_string(std::lround(ms)) + " ms on " + in.drivers + ": " +
        (in.known->glRenderer.empty() ? "no context" : in.known->glRenderer));
    SaveRendererProbe(path, *in.known);
    return DecideRenderer(in);
#endif
}

bool Application::OpenWindow() {
    // By default the canvas's own size (a software frame is then copied
    // without a stretch), else the canvas fitted into the display.
    const WindowSize canvas{options_.width, options_.height};
    SDL_Rect usable{0, 0, options_.width, options_.height};
    SDL_GetDisplayUsableBounds(0, &usable);
    const WindowSize size = DefaultWindowSize(canvas, {usable.w, usable.h});
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    int w = size.width, h = size.height;
    bool fullscreen = false;
    // In a page the canvas fills the viewport (its style says so and the
    // window follows it): there is no place or size to keep.
#if !defined(__EMSCRIPTEN__)
    if (auto stored = WindowSettings::Load(SettingsPath())) {
        std::vector<DisplayArea> displays;
        for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
            SDL_Rect b;
            if (SDL_GetDisplayUsableBounds(i, &b) == 0) displays.push_back({b.x, b.y, b.w, b.h});
        }
        const WindowSize near = SnapToCanvas({stored->width, stored->height}, canvas);
        stored->width = near.width, stored->height = near.height;
        const WindowState s = WindowSettings::Fit(*stored, displays);
        x = s.x, y = s.y, w = s.width, h = s.height;
        fullscreen = s.fullscreen;
    }
#endif
    window_ = SDL_CreateWindow(options_.title.c_str(), x, y, w, h, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        std::fprintf(stderr, "No display found (%s); run with --headless to play without a window.\n",
                     SDL_GetError());
        return false;
    }
    RememberWindowPlace();
    if (fullscreen && SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0)
        windowState_.fullscreen = true;
    return true;
}

void Application::RememberWindowPlace() {
    if (!window_ || windowState_.fullscreen) return;
    if (SDL_GetWindowFlags(window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED)) return;
    SDL_GetWindowPosition(window_, &windowState_.x, &windowState_.y);
    SDL_GetWindowSize(window_, &windowState_.width, &windowState_.height);
}

void Application::SaveWindowState() {
#if !defined(__EMSCRIPTEN__)
    // A second copy of the game on the save writes nothing, its window's place neither.
    if (window_ && SaveStore().State() != KeyValueStore::SaveState::HeldElsewhere)
        WindowSettings::Save(SettingsPath(), windowState_);
#endif
}

void Application::ToggleFullscreen() {
    if (!window_) return;
    const bool on = !windowState_.fullscreen;
    if (on) RememberWindowPlace();
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log(std::string("cannot switch full screen: ") + SDL_GetError());
        return;
    }
    windowState_.fullscreen = on;
    if (!on) {
        SDL_SetWindowSize(window_, windowState_.width, windowState_.height);
        SDL_SetWindowPosition(window_, windowState_.x, windowState_.y);
    }
    SaveWindowState();
}

void Application::HandleKey(const SDL_KeyboardEvent& key) {
    if (key.repeat) return;
    const SDL_Keycode sym = key.keysym.sym;
#if !defined(__EMSCRIPTEN__)  // a browser's full screen is the browser's own
    const bool enter = sym == SDLK_RETURN || sym == SDLK_KP_ENTER;
    if (sym == SDLK_F11 || (enter && (key.keysym.mod & KMOD_ALT))) {
        ToggleFullscreen();
        return;
    }
#endif
    world_.input().QueueKey(SDL_GetKeyName(sym));
}

double Application::DisplayPeriod() const {
    SDL_DisplayMode mode;
    const int display = window_ ? SDL_GetWindowDisplayIndex(window_) : 0;
    if (SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &mode) == 0 && mode.refresh_rate > 0)
        return 1.0 / mode.refresh_rate;
    return 1.0 / 60.0;  // drivers that do not know say 0
}

void Application::SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    Log(paused ? "app paused" : "app resumed");
    Audio::Out().SetPaused(paused);  // the sound stands still with the game
    world_.BroadcastPause(paused);
}

bool Application::LoadFirstScene() {
    return options_.firstScene.empty() || World::Guard("first scene", [&] { world_.LoadScene(options_.firstScene); });
}

int Application::Run(const std::function<void(ScriptRunner&)>& addCommands) {
    if (options_.headless || !options_.script.empty()) return RunSteps(addCommands);
    const bool loaded = LoadFirstScene();
    if (BrokenContent()) return EndForBrokenContent();
    return loaded ? RunWindow() : 1;
}

int Application::EndForBrokenContent() {
    const std::string line = "damaged content: " + world_.brokenContent();
    std::fprintf(stderr, "%s\n", line.c_str());
    if (window_) Platform::ShowError(options_.title, line, window_);
    return kExitBrokenContent;
}

void Application::HandleEvents(bool& quit) {
    SDL_Event e;
    const View& view = View::Get();
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: quit = true; break;
            case SDL_APP_WILLENTERBACKGROUND: SetPaused(true); break;
            case SDL_APP_DIDENTERFOREGROUND: SetPaused(false); break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) SetPaused(true);
                if (e.window.event == SDL_WINDOWEVENT_RESTORED) SetPaused(false);
                if (e.window.event == SDL_WINDOWEVENT_MOVED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                    RememberWindowPlace();
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) renderer_->FollowOutput();
                // What the window showed may be gone: draw the next frame anew.
                if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                    e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN)
                    renderer_->Invalidate();
                break;
            case SDL_RENDER_TARGETS_RESET:  // the frame texture lost its picture
            case SDL_RENDER_DEVICE_RESET: renderer_->Invalidate(); break;
            case SDL_KEYDOWN: HandleKey(e.key); break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
            case SDL_MOUSEMOTION: {
                if (e.type != SDL_MOUSEMOTION && e.button.which == SDL_TOUCH_MOUSEID) break;  // touch comes as fingers
                if (e.type == SDL_MOUSEMOTION && e.motion.which == SDL_TOUCH_MOUSEID) break;
                if (e.type != SDL_MOUSEMOTION && e.button.button != SDL_BUTTON_LEFT) break;
                int wx = 0, wy = 0;
                SDL_GetWindowSize(window_, &wx, &wy);
                const int ow = renderer_->outputWidth(), oh = renderer_->outputHeight();
                const float px = (e.type == SDL_MOUSEMOTION ? e.motion.x : e.button.x) * (wx ? float(ow) / wx : 1);
                const float py = (e.type == SDL_MOUSEMOTION ? e.motion.y : e.button.y) * (wy ? float(oh) / wy : 1);
                const PointerAction a = e.type == SDL_MOUSEBUTTONDOWN ? PointerAction::Down
                                        : e.type == SDL_MOUSEBUTTONUP ? PointerAction::Up
                                                                      : PointerAction::Move;
                world_.input().Queue(a, view.ToCanvas(renderer_->ToFrame({px, py})));
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION: {
                // The frame fills the output, so a share of the one is a share of the other.
                const Vec2 screen{e.tfinger.x * view.screenWidth(), e.tfinger.y * view.screenHeight()};
                const PointerAction a = e.type == SDL_FINGERDOWN ? PointerAction::Down
                                        : e.type == SDL_FINGERUP ? PointerAction::Up
                                                                 : PointerAction::Move;
                world_.input().Queue(a, view.ToCanvas(screen));
                break;
            }
            default: break;
        }
    }
}

bool Application::DrawAndPresent() {
    screenshots_.ReadersDone();
    bool drew = true;
    if (options_.redrawSkip) drew = renderer_->DrawIfChanged(world_);
    else renderer_->Draw(world_);
    if (drew && window_) {
        renderer_->Present();
        ++framesDrawn_;
    }
    return drew;
}

Application::WindowTurn Application::TurnWindow() {
    WindowTurn turn;
    bool quit = false;
    HandleEvents(quit);
    if (quit) {
        turn.go = false;
        return turn;
    }
    Audio::Poll();
    if (paused_) {
        // In the background or minimised: nothing runs and nothing is drawn
        // (a phone must not draw then).
        lastTick_ = SDL_GetPerformanceCounter();
        return turn;
    }
    turn.start = SDL_GetPerformanceCounter();
    double dt = static_cast<double>(turn.start - lastTick_) / static_cast<double>(SDL_GetPerformanceFrequency());
    lastTick_ = turn.start;
    if (dt > 0.1) dt = 0.1;  // after a stall, do not jump the game ahead
    Frame(dt);
    if (BrokenContent()) {
        turn.go = false;
        turn.broken = true;
        return turn;
    }
    ++windowFrames_;
    turn.ran = true;
    turn.drew = DrawAndPresent();  // the present waits for the display where vsync works
    if (options_.maxFrames > 0 && windowFrames_ >= options_.maxFrames) turn.go = false;
    return turn;
}

void Application::EndWindow() {
    SaveWindowState();
    Log("window closed after " + std::to_string(windowFrames_) + " frames, " + std::to_string(framesDrawn_) +
        " of them drawn");
}

#if defined(__EMSCRIPTEN__)
// The browser calls each frame at its display's pace (requestAnimationFrame):
// the loop never sleeps, and a frame with nothing new to show draws nothing.
// This never returns: the page keeps running the frames.
int Application::RunWindow() {
    lastTick_ = SDL_GetPerformanceCounter();
    emscripten_set_main_loop_arg(
        [](void* app) {
            auto& self = *static_cast<Application*>(app);
            const WindowTurn turn = self.TurnWindow();
            if (turn.go) return;
            emscripten_cancel_main_loop();
            if (turn.broken) self.EndForBrokenContent();
            else self.EndWindow();
        },
        this, 0, true);
    return 0;
}
#else
int Application::RunWindow() {
    const double ticks = static_cast<double>(SDL_GetPerformanceFrequency());
    FramePacer pacer(DisplayPeriod());
    lastTick_ = SDL_GetPerformanceCounter();
    for (;;) {
        const WindowTurn turn = TurnWindow();
        if (turn.broken) return EndForBrokenContent();
        if (!turn.go) break;
        if (!turn.ran) {
            SDL_WaitEventTimeout(nullptr, 100);  // paused: sleep until an event
            lastTick_ = SDL_GetPerformanceCounter();
            continue;
        }
        pacer.SetPeriod(DisplayPeriod());  // the window may have moved to another display
        const double work = static_cast<double>(SDL_GetPerformanceCounter() - turn.start) / ticks;
        if (!turn.drew) {
            if (const int ms = FramePacer::Milliseconds(pacer.RestAfterStill(work))) SDL_WaitEventTimeout(nullptr, ms);
            continue;
        }
        if (const int ms = FramePacer::Milliseconds(pacer.SleepAfter(work))) SDL_Delay(static_cast<Uint32>(ms));
    }
    EndWindow();
    return 0;
}
#endif

int Application::RunSteps(const std::function<void(ScriptRunner&)>& addCommands) {
    ScriptRunner::Hooks hooks;
    hooks.pause = [this](bool p) { SetPaused(p); };
    hooks.screenshot = [this](const std::string& path) { return Screenshot(path); };
    hooks.stepSeconds = options_.step;
    ScriptRunner runner(world_, hooks);
    if (addCommands) addCommands(runner);
    const bool scripted = !options_.script.empty();
    if (scripted && !runner.Load(options_.script)) {
        std::fprintf(stderr, "%s\n", runner.failure().c_str());
        return 2;
    }
    // The script's first commands, up to its first wait, run before the first
    // scene is built: a save they prepare is the one the game starts with.
    if (scripted) runner.Tick();
    const bool loaded = LoadFirstScene();
    if (BrokenContent()) return EndForBrokenContent();
    if (!loaded) return 1;
    const long frames = options_.maxFrames > 0 ? options_.maxFrames : 600;
    long frame = 0;
    bool ticked = scripted;  // commands have run since the last frame
    for (;;) {
        bool quit = false;
        HandleEvents(quit);
        if (quit) {  // Ctrl-C or a termination request: the run did not end well
            std::fprintf(stderr, "interrupted after %ld frames\n", frame);
            return 1;
        }
        if (scripted) {
            if (!ticked) runner.Tick();
            ticked = false;
            if (runner.finished()) break;
        } else if (frame >= frames) {
            break;
        }
        if (!paused_) {  // in the background the game does not run
            Frame(options_.step);
            if (BrokenContent()) return EndForBrokenContent();
            if (window_) {
                Audio::Poll();
                DrawAndPresent();
            }
        }
        ++frame;
    }
    if (runner.failed()) {
        std::fprintf(stderr, "%s\n", runner.failure().c_str());
        return 1;
    }
    if (!options_.screenshot.empty() && !Screenshot(options_.screenshot)) return 1;
    // The run has gone well only once every picture it took is on disk.
    if (!FinishScreenshots()) return 1;
    if (window_)
        Log("scripted window run ended after " + std::to_string(frame) + " frames, " + std::to_string(framesDrawn_) +
            " of them drawn");
    else
        Log("headless run ended after " + std::to_string(frame) + " frames");
    return 0;
}

}  // namespace engine
