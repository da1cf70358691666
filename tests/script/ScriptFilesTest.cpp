// How the script tests find their runs and options in tests/scripts/.
#include "tests/script/ScriptFiles.h"

#include "tests/TempDir.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Checks how script files on disk become runs and options, by filling a temporary directory and
// comparing plain strings. Write puts each file in place, and Runs turns what FindScriptRuns
// returns into one line per run, so a whole result compares at once. The files must be written
// before Runs or GameArgs is called.
class ScriptFilesTest : public ::testing::Test {
protected:
    fs::path Write(const std::string& name, const std::string& text = "wait 1f\n") {
        std::ofstream(dir_ / name) << text;
        return dir_ / name;
    }
    // "name: part, part" for each run, or "name: problem".
    std::vector<std::string> Runs() {
        std::vector<std::string> out;
        for (const auto& run : scripttest::FindScriptRuns(dir_)) {
            std::string line = run.name + ":";
            if (!run.problem.empty()) line += " " + run.problem;
            else
                for (const auto& p : run.parts) line += " " + p.filename().string();
            out.push_back(line);
        }
        return out;
    }
    // Declared before dir_, because members are initialised in declaration order and dir_ takes
    // its path from tmp_.
    testdir::TempDir tmp_{"escape-scripts"};
    const fs::path dir_ = tmp_.path();
};

TEST_F(ScriptFilesTest, SinglesAndGroupsInNumberOrder) {
    Write("title_start.script");
    // Ten parts written out of order: sorted as text, "play_long.10" would come before
    // "play_long.2", so only a sort by number gives the expected list.
    for (int i : {10, 2, 1, 9, 3, 4, 5, 6, 7, 8}) Write("play_long." + std::to_string(i) + ".script");
    Write("notes.txt");
    Write("draft.script~");
    EXPECT_EQ(Runs(), (std::vector<std::string>{
                          "play_long: play_long.1.script play_long.2.script play_long.3.script play_long.4.script "
                          "play_long.5.script play_long.6.script play_long.7.script play_long.8.script "
                          "play_long.9.script play_long.10.script",
                          "title_start: title_start.script"}));
}

// The name shows twice in the results because Runs puts "gap:" in front of a problem text that
// itself starts with "gap:".
TEST_F(ScriptFilesTest, BadlyNumberedGroupsAreReportedNotSkipped) {
    Write("gap.1.script");
    Write("gap.3.script");
    Write("late.2.script");
    Write("both.script");
    Write("both.1.script");
    EXPECT_EQ(Runs(), (std::vector<std::string>{
                          "both: both.script and both.N.script both exist; a run is one or the other",
                          "gap: gap: part 2 is missing (parts count from 1)",
                          "late: late: part 1 is missing (parts count from 1)"}));
}

// The blank line and the missing space in "#args:" do not end the header, but "wait 1f" does, so
// "--fps 30" is ignored. The quotes keep "my save.db" one argument.
TEST_F(ScriptFilesTest, ArgsComeOnlyFromTheCommentsAtTheTop) {
    const fs::path script = Write("room1_door.script",
                                  "# Opens the door.\n"
                                  "# args: --language English\n"
                                  "\n"
                                  "#args: --save \"my save.db\"\n"
                                  "wait 1f\n"
                                  "# args: --fps 30\n");
    EXPECT_EQ(scripttest::ScriptArgs(script),
              (std::vector<std::string>{"--language", "English", "--save", "my save.db"}));
    const auto args = scripttest::GameArgs(script, dir_ / "data", "final.png");
    const std::vector<std::string> tail(args.end() - 4, args.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"--language", "English", "--save", "my save.db"}))
        << "the script's options come last, so they win";
}

}  // namespace
