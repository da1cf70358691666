/*
 * Finds the script runs in a directory and builds the command line that plays one script.
 * FindScriptRuns collects the files in whatever order the directory gives them and checks the
 * numbering afterwards, when a missing part can be told from one that was merely listed late; a
 * bad group stays in the list with its problem, so a test can report it. GameArgs reads the
 * script's own options through ScriptArgs and puts them after the fixed ones.
 */
#include "tests/script/ScriptFiles.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <regex>

#include "engine/script/ScriptRunner.h"

namespace scripttest {

namespace fs = std::filesystem;

void PrintTo(const ScriptRun& run, std::ostream* os) {
    if (run.parts.empty()) *os << run.name;
    for (size_t i = 0; i < run.parts.size(); ++i) *os << (i ? ", " : "") << run.parts[i].filename().string();
}

std::vector<ScriptRun> FindScriptRuns(const fs::path& dir) {
    static const std::regex part(R"((.+)\.([0-9]+))");
    std::map<std::string, ScriptRun> runs;
    // The inner key is a number, not text, so part 10 sorts after part 2.
    std::map<std::string, std::map<long, fs::path>> groups;
    // With an error code, a directory that cannot be opened gives an empty list instead of an
    // exception.
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        const fs::path path = entry.path();
        if (!entry.is_regular_file() || path.extension() != ".script") continue;
        const std::string stem = path.stem().string();
        std::smatch m;
        if (std::regex_match(stem, m, part)) {
            groups[m[1]][std::stol(m[2])] = path;
            runs[m[1]].name = m[1];
        } else {
            ScriptRun& run = runs[stem];
            run.name = stem;
            run.parts.push_back(path);
        }
    }
    for (auto& [name, numbered] : groups) {
        ScriptRun& run = runs[name];
        // Single files were added in the first loop, so parts found here mean that both forms
        // exist; the numbered ones are left out.
        if (!run.parts.empty()) {
            run.problem = name + ".script and " + name + ".N.script both exist; a run is one or the other";
            continue;
        }
        long expected = 1;
        for (auto& [number, path] : numbered) {
            // With parts 1 and 3, expected is 2 when number is 3: the run keeps part 1 and names
            // part 2.
            if (number != expected) {
                run.problem = name + ": part " + std::to_string(expected) + " is missing (parts count from 1)";
                break;
            }
            run.parts.push_back(path);
            ++expected;
        }
    }
    std::vector<ScriptRun> out;
    for (auto& [name, run] : runs) out.push_back(std::move(run));
    return out;
}

std::vector<std::string> ScriptArgs(const fs::path& script) {
    std::vector<std::string> args;
    std::ifstream in(script);
    for (std::string line; std::getline(in, line);) {
        const size_t start = line.find_first_not_of(" \t\r");
        if (start == std::string::npos) continue;
        if (line[start] != '#') break;  // the first command ends the top
        const size_t body = line.find_first_not_of(" \t", start + 1);
        if (body == std::string::npos || line.compare(body, 5, "args:") != 0) continue;
        if (line.back() == '\r') line.pop_back();
        // Split keeps a quoted value with spaces as one word.
        for (auto& word : engine::ScriptRunner::Split(line.substr(body + 5))) args.push_back(word);
    }
    return args;
}

std::vector<std::string> GameArgs(const fs::path& script, const fs::path& dataDir, const std::string& screenshot) {
    std::vector<std::string> args{"--headless",           "--data-dir", dataDir.string(),
                                  "--save",               (dataDir / "save.db").string(),
                                  "--script",             script.string(),
                                  "--screenshot",         screenshot};
    for (auto& a : ScriptArgs(script)) args.push_back(a);
    return args;
}

}  // namespace scripttest
