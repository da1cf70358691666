// The game's program: a window to play in, or a headless run driven by a
// script (the game's own test and QA interface).
#include <SDL.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "app/GameCommands.h"
#include "app/Options.h"
#include "app/WebProbe.h"
#include "engine/Application.h"

#ifndef ESCAPE_DEFAULT_CONTENT_DIR
#define ESCAPE_DEFAULT_CONTENT_DIR "content"
#endif

namespace {
// An installed program finds its content beside it, in
// <prefix>/share/spaceship-escape/content; one run from its build, in the build.
std::string DefaultContentDir() {
    if (char* base = SDL_GetBasePath()) {
        const auto installed = std::filesystem::path(base) / ".." / "share" / "spaceship-escape" / "content";
        SDL_free(base);
        std::error_code ec;
        if (std::filesystem::is_directory(installed, ec)) return installed.lexically_normal().string();
    }
    return ESCAPE_DEFAULT_CONTENT_DIR;
}
}  // namespace

int main(int argc, char** argv) {
    ParsedOptions parsed = ParseOptions(argc, argv);
    if (parsed.showHelp) std::fputs(kUsage, stdout);
    if (parsed.exitCode >= 0) return parsed.exitCode;
    engine::AppOptions options = parsed.app;
    if (options.contentDir.empty()) options.contentDir = DefaultContentDir();
    options.firstScene = "Boot";
    options.prefetch = {"Images/Title"};  // the title's pictures, its first screen
    options.title = "Spaceship Escape";
    // The user's data directory (and the save in it) is found by these names.
    options.organisation = "StudioCat";
    options.application = "SpaceshipEscape";
    engine::Application app(options);
    if (!app.Init()) return 3;
    WebProbe::Attach(&app);  // a browser test's questions are answered from this game
    const int code = app.Run(AddGameCommands);
    WebProbe::Attach(nullptr);
    app.EndProcess(code);  // a window run ends here
    return code;
}
