/*
 * Looks up texts by key in one table per language, loaded on first use and kept until Reset.
 * Language picks the device's language if it has a file, else English; GetIn then tries that
 * table, the English one, and at last returns the key itself. The Pseudo table is made from the
 * English one, with accented and longer lines. Get and Format use the same lookup, so a missing
 * key shows as itself.
 */
#include "frame/Texts.h"

#include <filesystem>
#include <set>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/TextTable.h"
#include "frame/Initializer.h"

namespace {

constexpr const char* kFallback = "English";
constexpr const char* kPseudo = "Pseudo";

std::map<std::string, engine::TextTable>& Loaded() {
    static std::map<std::string, engine::TextTable> loaded;
    return loaded;
}

// Keys already logged as missing.
std::set<std::string>& Reported() {
    static std::set<std::string> reported;
    return reported;
}

std::string FileOf(const std::string& language) { return "Texts/" + language; }

const engine::TextTable& TableOf(const std::string& language) {
    // By content directory too: a test may point the game at another one.
    auto& loaded = Loaded();
    const std::string id = engine::Resources::ContentDir() + "\n" + language;
    if (auto it = loaded.find(id); it != loaded.end()) return it->second;
    // The entry is made before loading, so a language whose file cannot be loaded gets an empty
    // table and is not tried again until Reset.
    engine::TextTable& table = loaded[id];
    if (language == kPseudo) {
        // The inner call may add the English table to the same map; std::map keeps references
        // valid on insertion, so table can still be filled.
        for (const auto& [key, text] : TableOf(kFallback)) table[key] = Texts::Pseudo(text);
        return table;
    }
    // A broken file was refused by the cook; one broken since is logged and read as far as it goes.
    if (const nlohmann::json* file = engine::Resources::LoadJson(FileOf(language))) {
        std::vector<std::string> errors;
        table = engine::FlattenTexts(*file, errors);
        for (const auto& e : errors) engine::Log("content/" + FileOf(language) + ".json: " + e);
    }
    return table;
}

// Accented twins of the letters, all in the game font (Latin-1).
struct Accent {
    char letter;
    const char* accented;
};
constexpr Accent kAccents[] = {
    {'a', "á"}, {'c', "ç"}, {'d', "ð"}, {'e', "é"}, {'i', "í"}, {'n', "ñ"}, {'o', "ö"}, {'u', "ü"},
    {'y', "ý"}, {'A', "Å"}, {'C', "Ç"}, {'D', "Ð"}, {'E', "É"}, {'I', "Î"}, {'N', "Ñ"}, {'O', "Ö"}, {'U', "Û"},
    {'Y', "Ý"},
};

bool IsVowel(char c) { return std::string("aeiouyAEIOUY").find(c) != std::string::npos; }

std::string AccentOf(char c) {
    for (const Accent& a : kAccents)
        if (a.letter == c) return a.accented;
    return std::string(1, c);
}

// One line of the pseudo text: vowels doubled (English is about 40% vowels),
// then filled up to 1.4 times the letters with "~" where that falls short.
std::string PseudoLine(const std::string& line) {
    std::string out;
    size_t grown = 0, letters = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '{') {  // a placeholder stays as it is
            const size_t close = line.find('}', i);
            if (close != std::string::npos) {
                out += line.substr(i, close - i + 1);
                i = close;
                continue;
            }
        }
        // The cast matters where char is signed: such bytes would be negative and fail the test.
        // They are copied one by one and left out of the letter count.
        if (static_cast<unsigned char>(c) >= 0x80) {  // already beyond ASCII: kept
            out += c;
            continue;
        }
        ++letters;
        out += AccentOf(c);
        if (IsVowel(c)) {
            out += AccentOf(c);
            ++grown;
        }
    }
    // Rounds 40% of the letters up; spaces and punctuation count too. "Start" has 5, so (20 + 9) /
    // 10 = 2 are wanted, the doubled a gives 1, and the line becomes "Stáárt ~". When more than
    // one is missing, the space counts as one of them.
    const size_t wanted = (letters * 4 + 9) / 10;
    if (grown < wanted) out += " " + std::string(wanted - grown - (wanted - grown > 1 ? 1 : 0), '~');
    return out;
}

}  // namespace

std::string Texts::Pseudo(const std::string& english) {
    std::string out = "[";
    size_t start = 0;
    for (;;) {
        const size_t nl = english.find('\n', start);
        out += PseudoLine(english.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
        if (nl == std::string::npos) break;
        out += '\n';
        start = nl + 1;
    }
    return out + "]";
}

bool Texts::HasLanguage(const std::string& language) {
    // Separators and dots are refused, so a name cannot lead out of the Texts directory.
    if (language.empty() || language.find_first_of("/\\.") != std::string::npos) return false;
    std::error_code ec;
    return std::filesystem::is_regular_file(engine::Resources::FullPath(FileOf(language) + ".json"), ec);
}

std::string Texts::Language() {
    const std::string& device = Initializer::language;
    // Tested first, since HasLanguage asks for a file and this generated language does not need
    // one.
    if (device == kPseudo) return kPseudo;
    return HasLanguage(device) ? device : kFallback;
}

std::string Texts::GetIn(const std::string& language, const std::string& key) {
    const engine::TextTable& table = TableOf(language);
    if (auto it = table.find(key); it != table.end()) return it->second;
    if (language != kFallback) {
        const engine::TextTable& fallback = TableOf(kFallback);
        if (auto it = fallback.find(key); it != fallback.end()) return it->second;
    }
    // insert reports true only for a new key, so each missing key is logged once until Reset.
    if (Reported().insert(key).second) engine::Log("no text " + key + " in content/Texts");
    return key;
}

std::string Texts::Get(const std::string& key) { return GetIn(Language(), key); }

std::string Texts::Format(const std::string& key, const std::map<std::string, std::string>& values) {
    std::string text = Get(key);
    for (const auto& [name, value] : values) {
        const std::string mark = "{" + name + "}";
        // The search resumes after the inserted value, so a value containing its own mark cannot
        // loop forever.
        for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size()))
            text.replace(at, mark.size(), value);
    }
    return text;
}

void Texts::Reset() {
    // References handed out by TableOf end here; GetIn returns copies, so its results stay valid.
    Loaded().clear();
    Reported().clear();
}
