#pragma once
// Runs the real game program as a child process, for the tests where the
// process itself matters: exit codes, a clean stop on bad input, whole
// scripted runs.
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace scripttest {

struct GameRun {
    bool started = false;   // the program could be started at all
    bool exited = false;    // it ended by itself (not by a signal, not timed out)
    int exitCode = -1;
    int signal = 0;         // the signal that ended it, if one did
    bool timedOut = false;
    std::string output;     // what it wrote to stderr and stdout

    bool Succeeded() const { return exited && exitCode == 0; }
    // "exit code 1", "killed by signal 11", ... for failure messages.
    std::string Outcome() const;
};

// The game's build directory (where the escape program is).
std::filesystem::path BuildDir();
// <build>/script-output/<name>, emptied (or made).
std::filesystem::path FreshOutputDir(const std::string& name);

// Changes to the game's environment: a variable set to a value, or removed
// (nullopt).
using EnvChanges = std::vector<std::pair<std::string, std::optional<std::string>>>;

// Runs the game with `args` in `workDir`; its stderr and stdout go to
// `logFile` and are returned in `output`. A run longer than `timeout` is
// killed (a hung game must not hang the tests). The game inherits the
// environment of the tests, changed by `env`. `program`: the words that
// start the game, before `args` (empty: the native program).
GameRun RunGame(const std::vector<std::string>& args, const std::filesystem::path& workDir,
                const std::filesystem::path& logFile,
                std::chrono::seconds timeout = std::chrono::seconds(600), const EnvChanges& env = {},
                const std::vector<std::string>& program = {});

std::string ReadFile(const std::filesystem::path& path);

}  // namespace scripttest
