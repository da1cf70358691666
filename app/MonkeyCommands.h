#pragma once
namespace engine {
class ScriptRunner;
}
// "monkey N [seed S]": N random player actions (taps anywhere on the canvas,
// on tappable things, on the bag's slots, trips to the background), with the
// save's invariants checked after every frame.
void AddMonkeyCommands(engine::ScriptRunner& runner);
