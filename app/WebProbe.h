#pragma once
// What a browser test asks of the game running in the page: a script's check
// against the live game ("expect scene TitleScene", "expect flag ..."), and
// where on the page a tap on a node lands, so that the test taps there as a
// player does (with a real touch or click). The page reaches them as the
// exports escape_check and escape_where.
#include <string>

namespace engine {
class Application;
}

class WebProbe {
public:
    // The game the answers come from (null: none, every answer says so).
    static void Attach(engine::Application* app);
    // "" when the check holds, else what it found. Only "expect" lines: a
    // command that would act or wait is refused, the game is left alone.
    static std::string Check(const std::string& line);
    // "x y": the page point (CSS pixels from the canvas's top left) of the
    // centre of the node's tap area; "" when no active node has that name.
    // kAdvertClose names the full-screen advert's close button, once it
    // can be closed.
    static std::string Where(const std::string& name);
    static constexpr const char* kAdvertClose = "advert:close";
    // Seconds of game time so far (-1 without a game), for waits in game
    // time as a script's "wait 1s".
    static double Time();
};
