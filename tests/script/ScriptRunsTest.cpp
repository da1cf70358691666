// Script tests: every script in tests/scripts/ is played by the real game,
// one test case per run, found when the tests start (adding a script needs no
// change here).
//
//   NAME.script                     one run
//   NAME.1.script, NAME.2.script …  one run in parts, played in order against
//                                   the same save and data directory: the game
//                                   restarts between parts, as a player would
//                                   quit and come back
//
// A run starts from an empty data directory and save file in
// <build>/script-output/NAME/ (emptied first), which is also the working
// directory of the game, so "screenshot room1.png" lands there. Each part runs
//
//   escape --headless --data-dir DIR --save DIR/save.db --script FILE
//          --screenshot final.png [options from "# args: …" at the top]
//
// with DIR = script-output/NAME/data
//
// (a part N of a group writes final.N.png). A part passes when the game exits
// with 0; otherwise the test prints what the game wrote to stderr, which names
// the script's file:line and what it saw there.
//
// With ESCAPE_NODE_GAME naming the browser build's game for node
// (build-wasm/node/escape_node.js; `make test-web`), every run is also played
// by it, by the same rules, in script-output/NAME.node/: each part must end
// with the native program's exit code, and the final saves must hold the
// same rows.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/script/RunGame.h"
#include "tests/script/ScriptFiles.h"

namespace {

namespace fs = std::filesystem;
using scripttest::ScriptRun;

const fs::path kScripts = fs::path(ESCAPE_TEST_SOURCE) / "tests" / "scripts";

// The end of a long log is where the failure is.
std::string Tail(const std::string& text, size_t limit = 20000) {
    return text.size() <= limit ? text : "…\n" + text.substr(text.size() - limit);
}

// The words that start node's game, or none when no such game is named.
std::vector<std::string> NodeGame() {
    const char* game = std::getenv("ESCAPE_NODE_GAME");
    if (!game || !*game) return {};
    std::string node = "node";
    if (const char* path = std::getenv("PATH")) {
        std::istringstream dirs(path);
        for (std::string dir; std::getline(dirs, dir, ':');)
            if (!dir.empty() && fs::exists(fs::path(dir) / "node")) {
                node = (fs::path(dir) / "node").string();
                break;
            }
    }
    // Node 20 would otherwise lend the program a fetch it must not use.
    return {node, "--no-experimental-fetch", game, "--content", ESCAPE_TEST_CONTENT};
}

// Every row of a save file, key to value ("cannot read" as its only row
// when the file cannot be read).
std::map<std::string, long long> SaveRows(const fs::path& file) {
    std::map<std::string, long long> rows;
    sqlite3* db = nullptr;
    sqlite3_stmt* select = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db, "SELECT key, value FROM kv", -1, &select, nullptr) != SQLITE_OK) {
        rows["cannot read " + file.string() + ": " + sqlite3_errmsg(db)] = 0;
    } else {
        while (sqlite3_step(select) == SQLITE_ROW)
            rows[reinterpret_cast<const char*>(sqlite3_column_text(select, 0))] = sqlite3_column_int64(select, 1);
    }
    sqlite3_finalize(select);
    sqlite3_close(db);
    return rows;
}

class ScriptRuns : public ::testing::TestWithParam<ScriptRun> {};

// Plays every part of the run in `out` (emptied first) with `program`; the
// exit code of each part, in order.
std::vector<int> PlayParts(const ScriptRun& run, const fs::path& out, const std::vector<std::string>& program,
                           bool mustSucceed) {
    const fs::path data = out / "data";
    fs::create_directories(data);
    const bool grouped = run.parts.size() > 1 || run.parts.front().stem() != run.name;
    std::vector<int> codes;
    for (size_t i = 0; i < run.parts.size(); ++i) {
        const std::string suffix = grouped ? "." + std::to_string(i + 1) : "";
        const fs::path& script = run.parts[i];
        const auto result = scripttest::RunGame(scripttest::GameArgs(script, data, "final" + suffix + ".png"), out,
                                                out / ("stderr" + suffix + ".txt"), std::chrono::seconds(600), {},
                                                program);
        codes.push_back(result.exited ? result.exitCode : -1);
        EXPECT_TRUE(!mustSucceed || result.Succeeded())
            << (program.empty() ? "" : "node: ") << script.filename().string() << ": " << result.Outcome() << "\n"
            << Tail(result.output);
        if (mustSucceed && !result.Succeeded()) break;
    }
    return codes;
}

TEST_P(ScriptRuns, PlaysToTheEnd) {
    const ScriptRun& run = GetParam();
    ASSERT_TRUE(run.problem.empty()) << run.problem;
    const fs::path out = scripttest::FreshOutputDir(run.name);
    const std::vector<int> native = PlayParts(run, out, {}, true);
    const std::vector<std::string> node = NodeGame();
    if (node.empty() || HasFailure()) return;
    const fs::path nodeOut = scripttest::FreshOutputDir(run.name + ".node");
    EXPECT_EQ(PlayParts(run, nodeOut, node, false), native) << "the exit codes of the parts, node's and native";
    EXPECT_EQ(SaveRows(nodeOut / "data" / "save.db"), SaveRows(out / "data" / "save.db"))
        << "the final save's rows, node's and native";
}

std::string RunName(const ::testing::TestParamInfo<ScriptRun>& info) {
    std::string name = info.param.name;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Scripts, ScriptRuns, ::testing::ValuesIn(scripttest::FindScriptRuns(kScripts)), RunName);

// Without this a missing or misplaced scripts directory would pass quietly.
TEST(ScriptRunsDirectory, HoldsScripts) {
    EXPECT_FALSE(scripttest::FindScriptRuns(kScripts).empty()) << "no *.script files in tests/scripts";
}

}  // namespace
