#pragma once
#include <stdexcept>
#include <string>

namespace engine {

// A fault of the content (a missing node, template, component or table row).
// It is caught where the engine calls into the game: the step that hit it
// stops, the error is logged, and the game goes on; unless it was content the
// screen cannot work without (World::Require), which ends the game.
struct ContentError : std::runtime_error {
    explicit ContentError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace engine
