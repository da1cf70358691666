#pragma once
#include <string>

namespace engine {
class ScriptRunner;
}

// Whether a UTF-8 text holds a character of Japanese writing: kana, kanji, or
// the full-width punctuation and symbols that come with them (、。「」！？～).
bool HasJapanese(const std::string& utf8);

// expect no-japanese [NAME…]: no shown text node (active, visible) holds a
// Japanese character, apart from the nodes named (and their children).
void AddLanguageCommands(engine::ScriptRunner& runner);
