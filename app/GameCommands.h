#pragma once
namespace engine {
class ScriptRunner;
}
// The script commands that know the game's save conventions (flags).
void AddGameCommands(engine::ScriptRunner& runner);
