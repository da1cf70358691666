#pragma once
// The program's frame loop on SDL: a window with real time, or headless with
// fixed 1/60 s steps, no window and no audio device, as fast as it can go.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/PngWriter.h"
#include "engine/RendererChoice.h"
#include "engine/WindowSettings.h"
#include "engine/World.h"

struct SDL_Window;
struct SDL_KeyboardEvent;

namespace engine {

class Renderer;
class ScriptRunner;

struct AppOptions {
    bool headless = false;
    std::string contentDir;
    std::string storePath;      // empty: "save.db" in the user's data directory
    std::string dataDir;        // empty: the platform's user data directory
    std::string language;       // empty: the device's
    // Drive the game with this script: headless, or in a window with the same
    // fixed steps, each frame shown as it is drawn.
    std::string script;
    std::string screenshot;     // headless or scripted: PNG of the final frame
    double step = 1.0 / 60.0;   // headless or scripted frame duration
    long maxFrames = 0;         // frames to run: headless without a script (0: 600); a window
                                // closes after that many frames (0: never); the first is always drawn
    std::string firstScene;     // the scene the program opens with
    // Atlases the first screen shows, decoded while the window opens.
    std::vector<std::string> prefetch;
    // Present a frame only when what it shows changed (a still screen costs
    // next to nothing); off, every frame is drawn, as a check of the skip.
    bool redrawSkip = true;
    int width = 750, height = 1334;
    // A window's renderer (--renderer); nothing: the settings file's choice, else auto.
    std::optional<RendererMode> renderer;
    std::string title = "Game";
    // Who the program is: names the user's data directory.
    std::string organisation;
    std::string application = "Game";
};

class Application {
public:
    // The exit code of a run stopped by damaged content (README: exit codes).
    static constexpr int kExitBrokenContent = 4;
    explicit Application(AppOptions options);
    ~Application();
    // Sets everything up; prints one line and returns false when it cannot.
    bool Init();
    // Runs to the end; returns the process exit code.
    int Run(const std::function<void(ScriptRunner&)>& addCommands = {});
    // The program's end after a run: once what the player keeps is on disk
    // (every screenshot, the game's own goodbyes, the save closed and
    // synced), the process ends with `code` at once. The rest of the teardown
    // frees only what the system frees anyway, and it can keep the player
    // waiting: with ALSA, SDL's sound shutdown joins a device watcher that
    // sleeps in 100 ms steps, and headless runs, which tests and QA start by
    // the hundred, would spend milliseconds on it each. In a build with a
    // leak checker (which judges that teardown) it returns, and the
    // destructor tears everything down in order, as it does for a game run
    // inside a test.
    void EndProcess(int code);
    // One frame (tests and benchmarks drive the loop themselves).
    void Frame(double seconds);
    // Draws the frame and queues it as a PNG, written on a worker thread (a
    // frame unchanged since the last screenshot is that file copied):
    // false when it cannot even be started (no renderer, a path that cannot
    // be opened). The file is complete once FinishScreenshots returns (the
    // headless run calls it before it ends, the destructor in any case).
    bool Screenshot(const std::string& path);
    // Waits for every queued screenshot; false (each failure on stderr and in
    // the log) when one could not be written.
    bool FinishScreenshots();
    void SetPaused(bool paused);
    World& world() { return world_; }
    // The renderer and the window once Init has made them.
    const Renderer* renderer() const { return renderer_.get(); }
    SDL_Window* window() const { return window_; }
    // Frames the window loop has drawn and presented so far (none while
    // paused; screenshots do not count).
    long framesDrawn() const { return framesDrawn_; }

private:
    int RunWindow();
    // One turn of the window's loop: events, sound, and a frame unless paused.
    struct WindowTurn {
        bool go = true;      // false once the window closes or its frames are done
        bool ran = false;    // a frame ran (not paused)
        bool drew = false;   // and it drew something new
        bool broken = false; // content the frame needed was damaged: the game ends
        uint64_t start = 0;  // when the frame started (performance counter)
    };
    WindowTurn TurnWindow();
    void EndWindow();
    // Fixed steps as fast as they go: headless, or a script in a window.
    int RunSteps(const std::function<void(ScriptRunner&)>& addCommands);
    // Draws the frame unless nothing changed; shows it in the window.
    bool DrawAndPresent();
    void HandleEvents(bool& quit);
    bool LoadFirstScene();
    // Content the game cannot work without is damaged: the line on stderr
    // (and in a box over the window); the exit code.
    int EndForBrokenContent();
    bool BrokenContent() const { return !world_.brokenContent().empty(); }
    std::string StorePath() const;
    // Seconds between two refreshes of the window's display.
    double DisplayPeriod() const;
    // The desktop window: F11 and Alt+Enter switch full screen; its place,
    // size and full-screen state are kept in the user's settings.
    bool OpenWindow();
    // The window's renderer, from the command line, SDL_RENDER_DRIVER, the
    // settings file, or what OpenGL is here (looked at once per set of
    // graphics drivers, and remembered).
    RendererDecision ChooseRenderer() const;
    void HandleKey(const SDL_KeyboardEvent& key);
    void ToggleFullscreen();
    void RememberWindowPlace();
    void SaveWindowState();

    AppOptions options_;
    World world_;
    SDL_Window* window_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    RendererDecision windowRenderer_;
    bool paused_ = false;
    bool sdlStarted_ = false;
    WindowState windowState_;  // the windowed place and size, and whether full screen
    long framesDrawn_ = 0;
    long windowFrames_ = 0;  // frames the window loop has run
    uint64_t lastTick_ = 0;  // performance counter at the last frame's start
    PngWriteQueue screenshots_;
    std::string lastShot_;  // the screenshot of the frame the output holds, if one was taken
};

}  // namespace engine
