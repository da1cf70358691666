#pragma once
// Which renderer a window draws with. OpenGL where a GPU's driver serves it;
// SDL's software renderer where OpenGL would only be Mesa's software
// rasteriser (llvmpipe, softpipe, swrast): there the title screen alone costs
// most of a core on a dozen threads, against a few percent in software.
// Finding that out means loading the OpenGL driver (tens of milliseconds,
// tens of megabytes that stay loaded), so it is done once and remembered in
// the settings file beside the graphics drivers it was found on; when they
// change it is found out again. `--renderer` or the setting "renderer"
// choose without asking.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class RendererMode { Auto, Software, OpenGl };
// "auto", "software", "opengl"; nothing for any other text.
std::optional<RendererMode> ParseRendererMode(std::string_view text);
const char* RendererModeName(RendererMode mode);

// Whether an OpenGL renderer's GL_RENDERER names a software rasteriser.
bool IsSoftwareRasteriser(std::string_view glRenderer);

// What was found out: the GL_RENDERER text (empty: no OpenGL context could
// be made) on the graphics drivers named by `drivers`.
struct RendererProbe {
    std::string drivers;
    std::string glRenderer;
    bool operator==(const RendererProbe&) const = default;
};

struct RendererDecision {
    bool software = false;
    bool probe = false;  // OpenGL must be looked at first: decide again with what it is
    // The SDL render driver to ask for by name ("opengl"); empty: SDL's own
    // choice, which follows SDL_RENDER_DRIVER.
    std::string driver;
    std::string why;     // for the log
};

struct RendererInputs {
    std::optional<RendererMode> asked;    // the command line's
    std::optional<RendererMode> setting;  // the settings file's
    std::string environment;              // SDL_RENDER_DRIVER, which names SDL's driver itself
    std::optional<RendererProbe> known;   // what was found out before, on whichever drivers
    std::string drivers;                  // the graphics drivers there are now
    bool probedNow = false;               // `known` was found out on this start
};
RendererDecision DecideRenderer(const RendererInputs& in);

// The entries of the settings file: the choice ("renderer") and what was
// found out ("rendererProbe"). A choice that is no mode is logged and left out.
struct RendererSettings {
    std::optional<RendererMode> mode;
    std::optional<RendererProbe> probe;
};
RendererSettings LoadRendererSettings(const std::string& path);
bool SaveRendererProbe(const std::string& path, const RendererProbe& probe);

// The graphics drivers here, as a text that changes when they do: SDL's video
// driver, each GPU render node with its kernel driver, the NVIDIA driver's
// version, whether the display is remote, and the settings that steer Mesa.
// Cheap: nothing of OpenGL is loaded.
std::string GraphicsDrivers();
// GL_RENDERER of an OpenGL context made on a hidden window of its own; empty
// when none can be made. Video must be up.
std::string ProbeGlRenderer();

}  // namespace engine
