#pragma once
namespace engine {
class ScriptRunner;
}

// Script commands that act as the player on an advert and make the house ad
// services misbehave: until ad, ad close, ad watch, ad leave, ad stock, ad fail.
void AddAdCommands(engine::ScriptRunner& runner);
