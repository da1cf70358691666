/*
 * Answers questions about the attached game with short strings, for the page's exports and for C++
 * callers. Checks and node lookups each use a temporary script runner on the live world, so no
 * script state is carried from one question to the next. Attach must come first, and the pointer
 * must be cleared before the game goes away.
 */
#include "app/WebProbe.h"

#include <SDL.h>

#include <cstdio>

#include "app/GameCommands.h"
#include "engine/Application.h"
#include "engine/Renderer.h"
#include "engine/View.h"
#include "engine/components/HitArea.h"
#include "engine/script/ScriptRunner.h"
#include "services/ads/HouseAdStage.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

namespace {
// Not owned. The program sets it after Init and clears it once Run has returned.
engine::Application* attached = nullptr;
}  // namespace

void WebProbe::Attach(engine::Application* app) { attached = app; }

std::string WebProbe::Check(const std::string& line) {
    if (!attached) return "no game";
    const auto words = engine::ScriptRunner::Split(line);
    if (words.empty() || words[0] != "expect") return "only expect lines are asked: " + line;
    engine::ScriptRunner runner(attached->world(), {});
    AddGameCommands(runner);
    if (!runner.LoadText(line, "probe")) return runner.failure();
    // One tick is all a check gets; a line not finished by then is reported as waiting, not polled
    // again.
    runner.Tick();
    if (runner.failed()) return runner.failure();
    return runner.finished() ? "" : "it waits: " + line;
}

std::string WebProbe::Where(const std::string& name) {
    if (!attached || !attached->renderer()) return "";
    engine::Vec2 canvas;
    if (name == kAdvertClose) {
        ads::HouseAdStage* stage = ads::HouseAdStage::Existing();
        if (!stage || !stage->fullScreenShowing() || !stage->closeAvailable()) return "";
        canvas = stage->CloseButtonCentre();
    } else {
        engine::ScriptRunner runner(attached->world(), {});
        engine::Node* n = runner.FindActive(name);
        if (!n) return "";
        auto* area = n->GetComponent<engine::HitArea>();
        // A node without a tap area is located by its own origin, carried through its world
        // matrix.
        canvas = area ? area->CanvasCentre() : n->WorldMatrix().Apply({0, 0});
    }
    // Canvas units to frame pixels, frame to output pixels, output to the
    // window's (the page's CSS pixels: the output is that times the pixel ratio).
    const engine::Renderer& r = *attached->renderer();
    const engine::Vec2 frame = engine::View::Get().ToScreen(canvas);
    const engine::Vec2 frameSize = r.ToFrame({float(r.outputWidth()), float(r.outputHeight())});
    // Without a window, the output size stands in for the window size.
    int w = r.outputWidth(), h = r.outputHeight();
    if (attached->window()) SDL_GetWindowSize(attached->window(), &w, &h);
    if (frameSize.x <= 0 || frameSize.y <= 0) return "";
    char out[64];
    // With a frame 750 wide shown in a window 375 wide, a frame x of 500 gives 500 * 375 / 750 =
    // 250.
    std::snprintf(out, sizeof out, "%.2f %.2f", frame.x * w / frameSize.x, frame.y * h / frameSize.y);
    return out;
}

double WebProbe::Time() { return attached ? attached->world().clock().time() : -1; }

#if defined(__EMSCRIPTEN__)
extern "C" {
EMSCRIPTEN_KEEPALIVE double escape_time() { return WebProbe::Time(); }
EMSCRIPTEN_KEEPALIVE const char* escape_check(const char* line) {
    // Static, so the returned pointer outlives the call; the next call to this function overwrites
    // the text.
    static std::string answer;
    answer = WebProbe::Check(line ? line : "");
    return answer.c_str();
}
EMSCRIPTEN_KEEPALIVE const char* escape_where(const char* name) {
    static std::string answer;
    answer = WebProbe::Where(name ? name : "");
    return answer.c_str();
}
}
#endif
