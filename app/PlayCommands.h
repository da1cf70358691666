#pragma once
namespace engine {
class ScriptRunner;
}
// Script commands for testing the play screen: open a scene through the fade,
// check which sprite a node shows.
void AddPlayCommands(engine::ScriptRunner& runner);
