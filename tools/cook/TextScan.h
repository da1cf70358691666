#pragma once
// Finds the characters of the game's texts: the string literals of its C++
// sources (tables of tap texts, item names, hints) and the string values of
// its JSON content (layouts). The font is cut down to them at build time.
#include <map>
#include <string>
#include <vector>

namespace cook {

// Each character found, with the places ("file:line", or "file at /json/pointer")
// it is used; only characters outside ASCII record their places.
using CharUses = std::map<char32_t, std::vector<std::string>>;

// False with a message on text that is not valid UTF-8 or an unterminated literal.
bool scanCppStrings(const std::string& source, const std::string& file, CharUses& uses, std::string& why);
bool scanJsonTexts(const std::string& json, const std::string& file, CharUses& uses, std::string& why);

}  // namespace cook
