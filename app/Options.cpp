/*
 * Turns the command line into the game's settings and an exit code that tells the caller whether
 * to start. Options are read from left to right, and a repeated one replaces the earlier value. A
 * negative exit code means go on; help sets 0 and a bad option 2, and either ends the reading. The
 * rule that ties options together is checked after the loop.
 */
#include "app/Options.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

const char* kUsage =
    "usage: escape [options]\n"
    "  --headless            no window and no audio device; fixed 1/60 s steps\n"
    "  --script FILE         drive the game with a script of commands (headless, or in\n"
    "                        a window: the same fixed steps, each frame shown)\n"
    "  --screenshot FILE     (headless or scripted) write a PNG of the final frame\n"
    "  --frames N            run N frames (headless without a script: default 600);\n"
    "                        a window closes after N frames\n"
    "  --fps N               (headless or scripted) frames per second of game time (default 60)\n"
    "  --language NAME       play as if the device language were NAME (Japanese, English, ...)\n"
    "  --save FILE           the save file (default: save.db in the user's data directory)\n"
    "  --data-dir DIR        the user's data directory\n"
    "  --redraw-always       draw every frame, even when nothing on screen changed\n"
    "  --renderer NAME       auto (default: OpenGL unless it is a software rasteriser),\n"
    "                        software or opengl\n"
    "  --content DIR         the cooked content directory\n"
    "  --help                this text\n";

ParsedOptions ParseOptions(int argc, char** argv) {
    ParsedOptions p;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        // Takes the next word as the option's value and moves i past it, so the loop does not read
        // it as an option. Whatever follows is taken: "--script --headless" sets the script to
        // "--headless". With no word left it sets the exit code and leaves out unchanged.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "%s needs a value\n%s", argv[i], kUsage);
                p.exitCode = 2;
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string number;
        // The plain text options below ignore what value returns, because the exit code test at
        // the end of the loop body catches a missing value.
        if (a == "--headless") p.app.headless = true;
        else if (a == "--redraw-always") p.app.redrawSkip = false;
        else if (a == "--help" || a == "-h") p.showHelp = true, p.exitCode = 0;
        else if (a == "--script") value(p.app.script);
        else if (a == "--screenshot") value(p.app.screenshot);
        else if (a == "--language") value(p.app.language);
        else if (a == "--save") value(p.app.storePath);
        else if (a == "--data-dir") value(p.app.dataDir);
        else if (a == "--content") value(p.app.contentDir);
        else if (a == "--renderer") {
            std::string name;
            // This break leaves the argument loop, so a missing value is not also reported as an
            // unknown renderer.
            if (!value(name)) break;
            p.app.renderer = engine::ParseRendererMode(name);
            if (!p.app.renderer) {
                std::fprintf(stderr, "--renderer is auto, software or opengl, not %s\n", name.c_str());
                p.exitCode = 2;
            }
        }
        else if (a == "--frames" || a == "--fps") {
            if (!value(number)) break;
            char* end = nullptr;
            const long n = std::strtol(number.c_str(), &end, 10);
            // *end rejects input such as "60x". An empty value reads as 0, and a number too big
            // for long is clamped by strtol to one above the limit; both fail the range test.
            if (*end || n <= 0 || n > 100000000) {
                // value has moved i onto the number, so the option's name is one word back.
                std::fprintf(stderr, "%s needs a positive whole number\n", argv[i - 1]);
                p.exitCode = 2;
                break;
            }
            // The rate is stored as the length of a step: --fps 50 gives 0.02 seconds.
            if (a == "--frames") p.app.maxFrames = n;
            else p.app.step = 1.0 / static_cast<double>(n);
        } else {
            std::fprintf(stderr, "unknown option %s\n%s", argv[i], kUsage);
            p.exitCode = 2;
        }
        if (p.exitCode >= 0) break;
    }
    // Tested once all options are known, so --screenshot may come before --headless or --script.
    // An earlier error skips it, which leaves one message.
    if (p.exitCode < 0 && !p.app.headless && p.app.script.empty() && !p.app.screenshot.empty()) {
        std::fprintf(stderr, "--screenshot needs --headless or --script\n");
        p.exitCode = 2;
    }
    return p;
}
