/*
 * Adds two script checks that look for text left in the wrong language on the screen of the
 * running game. Both walk the world's draw order, skip hidden text and the nodes named as
 * exceptions, and gather every offender into one error message. One judges a text by its
 * characters, the other by comparing it with the English table. Each gives its result at once,
 * without waiting for a later frame.
 */
#include "app/LanguageCommands.h"

#include <algorithm>
#include <cstdint>
#include <set>
#include <vector>

#include "engine/Node.h"
#include "engine/Resources.h"
#include "engine/TextTable.h"
#include "engine/World.h"
#include "engine/components/Text.h"
#include "engine/script/ScriptRunner.h"
#include "frame/Texts.h"

using engine::ScriptRunner;

namespace {

// Decodes one UTF-8 sequence at `i` and moves past it; a broken byte reads as
// itself so that a bad text never stops the scan.
uint32_t NextCodePoint(const std::string& s, size_t& i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char b = byte(i);
    // The first byte tells how many bytes follow, and the mask keeps its payload bits. For E3 81
    // 82, extra is 2 and the mask 0x0F, so cp goes 0x3, 0xC1, 0x3042 (hiragana).
    int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
    // A sequence cut off by the end of the text is read as a single byte, so the loop below stays
    // inside the string.
    if (i + extra >= s.size()) extra = 0;
    uint32_t cp = extra == 0 ? b : b & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) cp = (cp << 6) | (byte(i + k) & 0x3F);
    i += 1 + extra;
    return cp;
}

bool IsJapaneseCodePoint(uint32_t cp) {
    return (cp >= 0x3000 && cp <= 0x30FF)     // CJK punctuation, hiragana, katakana
           || (cp >= 0x31F0 && cp <= 0x31FF)  // small katakana
           || (cp >= 0x3400 && cp <= 0x4DBF)  // kanji, extension A
           || (cp >= 0x4E00 && cp <= 0x9FFF)  // kanji
           || (cp >= 0xF900 && cp <= 0xFAFF)  // compatibility kanji
           || (cp >= 0xFF01 && cp <= 0xFF9F);  // full-width forms, half-width kana
}

bool Shown(const engine::Node* n, const engine::Text& text) {
    return n->activeInHierarchy() && !n->destroyed() && text.color.a > 0 && !text.text.empty();
}

// The walk starts at the node itself, so a name excludes that node and everything beneath it. An
// empty list excludes nothing.
bool Below(const engine::Node* n, const std::vector<std::string>& names) {
    for (; n; n = n->parent())
        if (std::find(names.begin(), names.end(), n->name()) != names.end()) return true;
    return false;
}

std::string PathOf(const engine::Node* n) {
    std::string path = n->name();
    for (const engine::Node* p = n->parent(); p; p = p->parent()) path = p->name() + "/" + path;
    return path;
}

// The English texts that the game's language says otherwise: one of them on
// screen is a text left untranslated. Texts the same in both ("OK", "2F:
// Hangar") are not among them.
std::set<std::string> EnglishGivenOtherwise(const std::string& language) {
    std::set<std::string> english;
    const nlohmann::json* file = engine::Resources::LoadJson("Texts/English");
    // Without the English table the set stays empty, and no shown text can match it.
    if (!file) return english;
    std::vector<std::string> errors;
    // The set holds texts, not keys: an English text used under two keys is in it as soon as one
    // of them differs.
    for (const auto& [key, text] : engine::FlattenTexts(*file, errors))
        if (Texts::GetIn(language, key) != text) english.insert(text);
    return english;
}

}  // namespace

bool HasJapanese(const std::string& utf8) {
    // The loop has no step of its own, since NextCodePoint moves i on by at least one byte.
    for (size_t i = 0; i < utf8.size();)
        if (IsJapaneseCodePoint(NextCodePoint(utf8, i))) return true;
    return false;
}

void AddLanguageCommands(ScriptRunner& runner) {
    runner.Register("expect no-japanese", [](const ScriptRunner::Args& except) {
        engine::World* world = engine::World::Current();
        if (!world) return ScriptRunner::Result::Error("no game is running");
        std::string found;
        for (engine::Node* n : world->DrawOrder()) {
            auto* text = n->GetComponent<engine::Text>();
            // The null test must come first, because the later ones dereference text.
            if (!text || !Shown(n, *text) || Below(n, except) || !HasJapanese(text->text)) continue;
            found += (found.empty() ? "" : "; ") + PathOf(n) + " shows \"" + text->text + "\"";
        }
        return found.empty() ? ScriptRunner::Result::Ok() : ScriptRunner::Result::Error(found);
    });
    runner.Register("expect no-untranslated", [](const ScriptRunner::Args& except) {
        engine::World* world = engine::World::Current();
        if (!world) return ScriptRunner::Result::Error("no game is running");
        const std::string language = Texts::Language();
        // The set holds only texts that differ from the English, so playing in English leaves
        // nothing to compare.
        if (language == "English") return ScriptRunner::Result::Error("the game plays in English");
        const std::set<std::string> english = EnglishGivenOtherwise(language);
        std::string found;
        for (engine::Node* n : world->DrawOrder()) {
            auto* text = n->GetComponent<engine::Text>();
            // The whole text must match; an English phrase inside a longer text is not counted.
            if (!text || !Shown(n, *text) || Below(n, except) || !english.count(text->text)) continue;
            found += (found.empty() ? "" : "; ") + PathOf(n) + " shows the English \"" + text->text + "\"";
        }
        return found.empty() ? ScriptRunner::Result::Ok() : ScriptRunner::Result::Error(found);
    });
}
