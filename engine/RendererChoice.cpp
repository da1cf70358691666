/*
 * Settles how a window is drawn by weighing what was asked for against what OpenGL turned out to
 * be on this machine. DecideRenderer holds the whole choice and touches neither SDL nor the disk;
 * the other functions gather its inputs. When its answer has `probe` set, the caller runs
 * ProbeGlRenderer, pairs the result with the current GraphicsDrivers text as `known`, and decides
 * again. SaveRendererProbe keeps that pair so that a later start with the same text needs no
 * probe.
 */
#include "engine/RendererChoice.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/Log.h"
#include "engine/WindowSettings.h"

namespace engine {
namespace {

std::string Lower(std::string_view text) {
    std::string s(text);
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

std::string Quoted(const std::string& glRenderer) { return "\"" + glRenderer + "\""; }

#if defined(__linux__)
// The first line of a small system file, or nothing.
std::string FirstLine(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string line;
    if (in) std::getline(in, line);
    return line;
}
#endif

}  // namespace

std::optional<RendererMode> ParseRendererMode(std::string_view text) {
    if (text == "auto") return RendererMode::Auto;
    if (text == "software") return RendererMode::Software;
    if (text == "opengl") return RendererMode::OpenGl;
    return std::nullopt;
}

const char* RendererModeName(RendererMode mode) {
    switch (mode) {
        case RendererMode::Auto: return "auto";
        case RendererMode::Software: return "software";
        case RendererMode::OpenGl: return "opengl";
    }
    return "auto";
}

bool IsSoftwareRasteriser(std::string_view glRenderer) {
    // Since the text is lowered here, names in the list below must be lower case to match. An
    // empty text matches none and gives false, so DecideRenderer tests for empty first.
    const std::string r = Lower(glRenderer);
    // Mesa's llvmpipe, softpipe and swrast ("Software Rasterizer"), and the
    // WARP device a Windows guest's D3D12 driver falls back to.
    for (const char* name : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "basic render driver"})
        if (r.find(name) != std::string::npos) return true;
    return false;
}

// The first source with an opinion wins: command line, SDL_RENDER_DRIVER, settings file, then the
// probe result. An explicit "auto" on the command line still yields to the environment but skips
// the setting: asked Auto with setting Software goes on to the probe.
RendererDecision DecideRenderer(const RendererInputs& in) {
    auto chosen = [](RendererMode mode, std::string why) {
        RendererDecision d;
        d.software = mode == RendererMode::Software;
        if (mode == RendererMode::OpenGl) d.driver = "opengl";
        d.why = std::move(why);
        return d;
    };
    if (in.asked && *in.asked != RendererMode::Auto)
        return chosen(*in.asked, std::string("--renderer ") + RendererModeName(*in.asked));
    // For any value but "software", `driver` stays empty, so SDL follows the variable itself.
    if (!in.environment.empty()) {
        RendererDecision d;
        d.software = in.environment == "software";
        d.why = "SDL_RENDER_DRIVER=" + in.environment;
        return d;
    }
    if (!in.asked && in.setting && *in.setting != RendererMode::Auto)
        return chosen(*in.setting, std::string("the settings file asks for ") + RendererModeName(*in.setting));
    RendererDecision d;
    // The texts must match exactly: a result kept for "video=x11 renderD128=i915" is not used once
    // the text reads "video=x11 renderD128=amdgpu". `software` and `driver` keep their defaults
    // here and are no decision yet.
    if (!in.known || in.known->drivers != in.drivers) {
        d.probe = true;
        d.why = in.known ? "auto: the graphics drivers changed, OpenGL is looked at again"
                         : "auto: OpenGL has not been looked at on these graphics drivers";
        return d;
    }
    const std::string& gl = in.known->glRenderer;
    const std::string when = in.probedNow ? "looked at now" : "as found before on these drivers";
    if (gl.empty()) {
        d.software = true;
        d.why = "auto: no OpenGL context can be made here (" + when + ")";
    } else if (IsSoftwareRasteriser(gl)) {
        d.software = true;
        d.why = "auto: OpenGL here is " + Quoted(gl) + ", a software rasteriser (" + when + ")";
    } else {
        d.driver = "opengl";
        d.why = "auto: OpenGL here is " + Quoted(gl) + " (" + when + ")";
    }
    return d;
}

RendererSettings LoadRendererSettings(const std::string& path) {
    RendererSettings s;
    const nlohmann::json mode = WindowSettings::LoadEntry(path, "renderer");
    // A word that is no mode leaves `mode` empty, as a non-string entry does, and DecideRenderer
    // then passes over the setting. A null entry does the same without a log line.
    if (mode.is_string()) s.mode = ParseRendererMode(mode.get<std::string>());
    if (!mode.is_null() && !s.mode)
        Log("the renderer entry of " + path + " is none of auto, software, opengl; the renderer is chosen as for auto");
    const nlohmann::json probe = WindowSettings::LoadEntry(path, "rendererProbe");
    // Each key is checked before it is read, as operator[] on a const json object requires the key
    // to exist. A half-written entry leaves `probe` empty, which leads to a new look.
    if (probe.is_object() && probe.contains("drivers") && probe["drivers"].is_string() &&
        probe.contains("glRenderer") && probe["glRenderer"].is_string())
        s.probe = RendererProbe{probe["drivers"].get<std::string>(), probe["glRenderer"].get<std::string>()};
    return s;
}

// An empty glRenderer is stored too, so a failed probe is also remembered.
bool SaveRendererProbe(const std::string& path, const RendererProbe& probe) {
    return WindowSettings::SaveEntry(path, "rendererProbe",
                                     {{"drivers", probe.drivers}, {"glRenderer", probe.glRenderer}});
}

std::string GraphicsDrivers() {
    std::vector<std::string> parts;
    const char* video = SDL_GetCurrentVideoDriver();
    // The text depends on SDL's video being up: before that it says "video=none" and would not
    // match one saved afterwards.
    parts.push_back(std::string("video=") + (video ? video : "none"));
#if defined(__linux__)
    namespace fs = std::filesystem;
    // With an error code, a missing directory gives an empty loop instead of an exception.
    std::error_code ec;
    std::vector<std::string> nodes;
    for (const auto& entry : fs::directory_iterator("/sys/class/drm", ec)) {
        const std::string name = entry.path().filename().string();
        // Keeps names that start with "renderD", such as renderD128, and skips the likes of card0.
        if (name.rfind("renderD", 0) != 0) continue;
        const fs::path driver = fs::read_symlink(entry.path() / "device" / "driver", ec);
        nodes.push_back(name + "=" + (ec ? std::string("?") : driver.filename().string()));
    }
    // Directory order is unspecified; unsorted, the same machine could give a different text and
    // be probed again.
    std::sort(nodes.begin(), nodes.end());
    parts.insert(parts.end(), nodes.begin(), nodes.end());
    if (const std::string nvidia = FirstLine("/proc/driver/nvidia/version"); !nvidia.empty())
        parts.push_back("nvidia=" + nvidia);
#endif
    // A display on another machine (X forwarded over ssh) draws there.
    if (const char* display = SDL_getenv("DISPLAY"); display && display[0] && display[0] != ':')
        parts.push_back(std::string("display=") + display);
    for (const char* steer : {"LIBGL_ALWAYS_SOFTWARE", "GALLIUM_DRIVER", "MESA_LOADER_DRIVER_OVERRIDE",
                              "__GLX_VENDOR_LIBRARY_NAME"})
        if (const char* v = SDL_getenv(steer); v && v[0]) parts.push_back(std::string(steer) + "=" + v);
    std::string key;
    for (const std::string& p : parts) key += (key.empty() ? "" : " ") + p;
    return key;
}

std::string ProbeGlRenderer() {
    SDL_Window* window = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window) return {};
    std::string name;
    if (SDL_GLContext context = SDL_GL_CreateContext(window)) {
        using GetString = const unsigned char* (*)(unsigned int);
        constexpr unsigned int kGlRenderer = 0x1F01;
        // The function is looked up at run time, while the new context is current. The text
        // belongs to the driver, so it is copied before the context goes.
        if (auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString")))
            if (const unsigned char* text = get(kGlRenderer)) name = reinterpret_cast<const char*>(text);
        SDL_GL_DeleteContext(context);
    }
    SDL_DestroyWindow(window);
    return name;
}

}  // namespace engine
