// cook_texts: checks the game's texts, one file per language, and copies them
// into the cooked content directory.
//
//   cook_texts --reference content/Texts/English.json --out DIR FILE...
//
// Every file must hold exactly the ids and fields of the reference language
// (nothing missing, nothing it does not know), each text with the same
// placeholders. Every fault is printed as "FILE: id "Group.Id", field "f":
// what" and the build stops; nothing is copied then.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/TextTable.h"

namespace fs = std::filesystem;

namespace {

bool Read(const std::string& file, std::string& bytes) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    bytes = all.str();
    return static_cast<bool>(in);
}

bool Load(const std::string& file, engine::TextTable& table, std::string& bytes, std::vector<std::string>& errors) {
    if (!Read(file, bytes)) {
        errors.push_back(file + ": cannot read");
        return false;
    }
    const auto parsed = nlohmann::json::parse(bytes, nullptr, false);
    if (parsed.is_discarded()) {
        errors.push_back(file + ": not valid JSON");
        return false;
    }
    std::vector<std::string> faults;
    table = engine::FlattenTexts(parsed, faults);
    for (const auto& f : faults) errors.push_back(file + ": " + f);
    return faults.empty();
}

bool Write(const fs::path& destination, const std::string& bytes) {
    std::error_code ec;
    fs::create_directories(destination.parent_path(), ec);
    const fs::path tmp = destination.string() + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << bytes;
        if (!out.flush()) return false;
    }
    fs::rename(tmp, destination, ec);
    return !ec;
}

}  // namespace

int main(int argc, char** argv) {
    std::string reference, out;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--reference" && i + 1 < argc) reference = argv[++i];
        else if (a == "--out" && i + 1 < argc) out = argv[++i];
        else files.push_back(a);
    }
    if (reference.empty() || out.empty() || files.empty()) {
        std::fprintf(stderr, "usage: cook_texts --reference FILE --out DIR FILE...\n");
        return 2;
    }
    std::vector<std::string> errors;
    engine::TextTable referenceTable;
    std::string referenceBytes;
    Load(reference, referenceTable, referenceBytes, errors);
    std::vector<std::string> bytes(files.size());
    for (size_t i = 0; i < files.size(); ++i) {
        engine::TextTable table;
        if (!Load(files[i], table, bytes[i], errors) || fs::path(files[i]) == fs::path(reference)) continue;
        const auto faults = engine::CompareTexts(referenceTable, table, files[i]);
        errors.insert(errors.end(), faults.begin(), faults.end());
    }
    for (const auto& e : errors) std::fprintf(stderr, "error: %s\n", e.c_str());
    if (!errors.empty()) return 1;
    for (size_t i = 0; i < files.size(); ++i) {
        if (!Write(fs::path(out) / fs::path(files[i]).filename(), bytes[i])) {
            std::fprintf(stderr, "error: cannot write into %s\n", out.c_str());
            return 1;
        }
    }
    return 0;
}
