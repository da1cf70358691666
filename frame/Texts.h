#pragma once
// Every word the player reads, in the device's language. Each language is
// one file, content/Texts/<Language>.json (its format: engine/TextTable.h
// and docs/texts.md), named as the device names the language ("English",
// "Japanese", "Spanish", ...). A language without a file of its own reads
// English. "Pseudo" (only by --language, never from a device) is English made
// longer, accented and bracketed, so that a text that does not fit its box
// shows at once.
//
// Which pictures a screen shows (a picture with Japanese words or its
// English twin) is not chosen here but by Initializer::IsJapanese().
#include <map>
#include <string>

class Texts {
public:
    // The text of "Group.Id" or "Group.Id.field" in the current language.
    // A key that no file holds is a fault of the game: it is logged once and
    // the key itself is shown, so the fault is seen.
    static std::string Get(const std::string& key);
    // The same in a language named on purpose (the small English line under
    // a Japanese label), whatever the device's language.
    static std::string GetIn(const std::string& language, const std::string& key);
    // Get with every "{name}" replaced by its value.
    static std::string Format(const std::string& key, const std::map<std::string, std::string>& values);
    // The language whose texts are read: the device's when it has a file,
    // "Pseudo" when asked for, else "English".
    static std::string Language();
    // Whether content/Texts holds a file for the language.
    static bool HasLanguage(const std::string& language);
    // English made ~40% longer, its letters accented, in brackets.
    static std::string Pseudo(const std::string& english);
    // Forgets the files read (a test that changes the content directory).
    static void Reset();
};
