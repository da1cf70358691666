// Which renderer a window draws with: software where OpenGL is only a
// software rasteriser, found out once per set of graphics drivers and kept in
// the settings file beside the window's place; the command line, then
// SDL_RENDER_DRIVER, then the settings file choose without asking.
#include "engine/RendererChoice.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/WindowSettings.h"
#include "tests/engine/EngineFixture.h"

namespace {

using namespace engine;
using enginetest::EngineTest;
using enginetest::TempContent;

using RendererChoiceTest = EngineTest;

TEST(RendererChoice, SoftwareRasterisersAreToldFromGpus) {
    const struct {
        const char* glRenderer;
        bool software;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer", true},
        {"Mesa swrast", true},
        {"D3D12 (Microsoft Basic Render Driver)", true},
        // A GPU whose driver also names LLVM (its shader compiler).
        {"AMD Radeon RX 580 Series (polaris10, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
        {"virgl (Intel(R) Xe Graphics)", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsSoftwareRasteriser(c.glRenderer), c.software) << c.glRenderer;
}

TEST(RendererChoice, TheCommandLineThenTheEnvironmentThenTheSettingChooseElseWhatOpenGlIs) {
    const RendererProbe llvmpipe{"video=x11", "llvmpipe (LLVM 15.0.6, 256 bits)"};
    const RendererProbe gpu{"video=x11 renderD128=i915", "Mesa Intel(R) UHD Graphics 620 (KBL GT2)"};
    const std::optional<RendererMode> none;
    const struct {
        const char* what;
        RendererInputs in;
        bool probe, software;
        const char* driver;
    } cases[] = {
        {"first start", {none, none, "", std::nullopt, "video=x11"}, true, false, ""},
        {"found before: llvmpipe", {none, none, "", llvmpipe, "video=x11"}, false, true, ""},
        {"found before: a GPU", {none, none, "", gpu, gpu.drivers}, false, false, "opengl"},
        {"no OpenGL context", {none, none, "", RendererProbe{"video=x11", ""}, "video=x11"}, false, true, ""},
        {"the drivers changed", {none, none, "", llvmpipe, gpu.drivers}, true, false, ""},
        {"--renderer opengl", {RendererMode::OpenGl, RendererMode::Software, "software", llvmpipe, "video=x11"},
         false, false, "opengl"},
        {"--renderer software", {RendererMode::Software, none, "", gpu, gpu.drivers}, false, true, ""},
        {"--renderer auto over the setting", {RendererMode::Auto, RendererMode::OpenGl, "", llvmpipe, "video=x11"},
         false, true, ""},
        {"SDL_RENDER_DRIVER=software", {none, RendererMode::OpenGl, "software", gpu, gpu.drivers}, false, true, ""},
        {"SDL_RENDER_DRIVER=opengl", {none, none, "opengl", llvmpipe, "video=x11"}, false, false, ""},
        {"the setting: opengl", {none, RendererMode::OpenGl, "", llvmpipe, "video=x11"}, false, false, "opengl"},
        {"the setting: software", {none, RendererMode::Software, "", std::nullopt, "video=x11"}, false, true, ""},
        {"the setting: auto", {none, RendererMode::Auto, "", std::nullopt, "video=x11"}, true, false, ""},
    };
    for (const auto& c : cases) {
        const RendererDecision d = DecideRenderer(c.in);
        EXPECT_EQ(d.probe, c.probe) << c.what;
        if (c.probe) continue;
        EXPECT_EQ(d.software, c.software) << c.what;
        EXPECT_EQ(d.driver, c.driver) << c.what;
        EXPECT_FALSE(d.why.empty()) << c.what;
    }
    // The log says what OpenGL is and why that decides it.
    RendererInputs now{none, none, "", llvmpipe, "video=x11", true};
    EXPECT_EQ(DecideRenderer(now).why,
              "auto: OpenGL here is \"llvmpipe (LLVM 15.0.6, 256 bits)\", a software rasteriser (looked at now)");
}

// What was found out, and the choice, live in the settings file with the
// window's place: neither writer loses the other's entries.
TEST_F(RendererChoiceTest, TheProbeIsKeptBesideTheWindowsPlace) {
    TempContent dir;
    const std::string path = dir.dir() + "/settings.json";
    EXPECT_FALSE(LoadRendererSettings(path).probe.has_value()) << "first start";

    dir.Write("settings.json", R"({"renderer": "software"})");
    const RendererProbe probe{"video=x11", "llvmpipe (LLVM 15.0.6, 256 bits)"};
    ASSERT_TRUE(SaveRendererProbe(path, probe));
    const WindowState place{10, 20, 750, 1334, false};
    ASSERT_TRUE(WindowSettings::Save(path, place));

    const RendererSettings s = LoadRendererSettings(path);
    EXPECT_EQ(s.mode, RendererMode::Software);
    EXPECT_EQ(s.probe, probe);
    EXPECT_EQ(WindowSettings::Load(path), place);

    // A choice that is none of the three is logged and read as auto.
    dir.Write("settings.json", R"({"renderer": "vulkan", "rendererProbe": {"drivers": 3}})");
    const RendererSettings odd = LoadRendererSettings(path);
    EXPECT_FALSE(odd.mode.has_value());
    EXPECT_FALSE(odd.probe.has_value()) << "an entry of the wrong shape is nothing found out";
    EXPECT_TRUE(Logged("the renderer entry of " + path + " is none of auto, software, opengl"));
}

}  // namespace
