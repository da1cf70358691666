#pragma once
// The script tests in tests/scripts/: which runs there are, and the command
// line each part is run with.
//
//   NAME.script                     one run
//   NAME.1.script, NAME.2.script …  one run in parts, played in order against
//                                   the same save and data directory (the game
//                                   restarts between parts)
//
// Extra options for the game come from "# args: …" comment lines at the top of
// a script, before its first command.
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace scripttest {

struct ScriptRun {
    std::string name;
    std::vector<std::filesystem::path> parts;  // in order
    std::string problem;                       // a badly numbered group, …
};

// How a run shows in test names and failures: its files.
void PrintTo(const ScriptRun& run, std::ostream* os);

// Every run in the directory, sorted by name.
std::vector<ScriptRun> FindScriptRuns(const std::filesystem::path& dir);

// The options of the "# args:" lines at the top of the script.
std::vector<std::string> ScriptArgs(const std::filesystem::path& script);

// The game's command line for one part:
//   --headless --data-dir DIR --save DIR/save.db --script FILE --screenshot SHOT [args…]
std::vector<std::string> GameArgs(const std::filesystem::path& script, const std::filesystem::path& dataDir,
                                  const std::string& screenshot);

}  // namespace scripttest
