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
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <string>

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

class ScriptRuns : public ::testing::TestWithParam<ScriptRun> {};

TEST_P(ScriptRuns, PlaysToTheEnd) {
    const ScriptRun& run = GetParam();
    ASSERT_TRUE(run.problem.empty()) << run.problem;
    const fs::path out = scripttest::FreshOutputDir(run.name);
    const fs::path data = out / "data";
    fs::create_directories(data);
    const bool grouped = run.parts.size() > 1 || run.parts.front().stem() != run.name;
    for (size_t i = 0; i < run.parts.size(); ++i) {
        const std::string suffix = grouped ? "." + std::to_string(i + 1) : "";
        const fs::path& script = run.parts[i];
        const auto result = scripttest::RunGame(scripttest::GameArgs(script, data, "final" + suffix + ".png"), out,
                                                out / ("stderr" + suffix + ".txt"));
        ASSERT_TRUE(result.Succeeded()) << script.filename().string() << ": " << result.Outcome() << "\n"
                                        << Tail(result.output);
    }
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
