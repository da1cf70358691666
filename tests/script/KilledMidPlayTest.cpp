// A phone may kill the game at any moment. The walkthroughs in tests/scripts
// (play_through_*, and the whole game, game_full_play) are played by the real game, and the game is stopped before
// every statement that would change the save file. Reopened, the save must be
// exactly a state the game was in between two actions: the one after the last
// action whose write had finished. A kill between the writes of one action
// (the slot, the count and the flag of a taken item) can never be seen.
//
// Every write point is looked at by copying the save file and its log as they
// are on disk at that moment, which is what a SIGKILL would leave (the store
// writes straight to the file, nothing is buffered in the process). A few
// points spread over the run are also tried with a real SIGKILL.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameCommands.h"
#include "app/Options.h"
#include "app/SaveInvariants.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/store/KeyValueStore.h"
#include "tests/TempDir.h"
#include "tests/script/RunGame.h"
#include "tests/script/ScriptFiles.h"

namespace {

namespace fs = std::filesystem;
using engine::KeyValueStore;
using Contents = std::vector<std::pair<std::string, int32_t>>;

const fs::path kScripts = fs::path(ESCAPE_TEST_SOURCE) / "tests" / "scripts";

std::vector<fs::path> Walkthroughs() {
    std::vector<fs::path> found;
    for (const auto& run : scripttest::FindScriptRuns(kScripts))
        if ((run.name.rfind("play_through_", 0) == 0 || run.name == "game_full_play") && run.parts.size() == 1 &&
            run.parts[0].stem() == run.name)
            found.push_back(run.parts[0]);
    return found;
}

std::string Encode(const Contents& contents) {
    std::string line;
    for (const auto& [key, value] : contents) line += key + "=" + std::to_string(value) + " ";
    return line;
}

// Plays `script` in this (child) process as the program would, with `hook`
// watching the save's writes; returns the program's exit code.
int PlayHere(const fs::path& script, const fs::path& dataDir, const std::function<void(KeyValueStore::WritePoint)>& hook) {
    std::vector<std::string> args = scripttest::GameArgs(script, dataDir, (dataDir / "final.png").string());
    args.insert(args.begin(), "escape");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    ParsedOptions parsed = ParseOptions(static_cast<int>(argv.size()), argv.data());
    if (parsed.exitCode >= 0) return 100 + parsed.exitCode;
    engine::AppOptions options = parsed.app;
    options.contentDir = ESCAPE_TEST_CONTENT;
    options.firstScene = "Boot";
    options.organisation = "StudioCat";
    options.application = "SpaceshipEscape";
    engine::SetLogToStderr(false);
    engine::SaveStore().SetWriteHook(hook);
    engine::Application app(options);
    if (!app.Init()) return 103;
    return app.Run(AddGameCommands);
}

// What one uninterrupted run wrote: after each commit, how many write
// statements had run and what the save held.
struct Commit {
    int statements;
    std::string contents;
};

struct Reference {
    int exitCode = -1;
    int statements = 0;
    std::vector<Commit> commits;
};

Reference ParseReference(const fs::path& file) {
    Reference r;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string kind;
        words >> kind;
        if (kind == "commit") {
            Commit c;
            words >> c.statements;
            words.get();
            std::getline(words, c.contents);
            r.commits.push_back(c);
        } else if (kind == "end") {
            words >> r.exitCode >> r.statements;
        }
    }
    return r;
}

// The state the save must hold when the game stopped before write statement
// `k`: the one after the last commit whose statements all ran.
std::string ExpectedBefore(const Reference& r, int k) {
    std::string state;
    for (const auto& c : r.commits)
        if (c.statements <= k) state = c.contents;
    return state;
}

SaveContents Decode(const std::string& line) {
    SaveContents contents;
    std::istringstream words(line);
    for (std::string word; words >> word;) {
        const size_t eq = word.rfind('=');
        contents.emplace_back(word.substr(0, eq), std::stoi(word.substr(eq + 1)));
    }
    return contents;
}

std::string ContentsOf(const fs::path& save) {
    KeyValueStore store;
    if (!store.Open(save.string())) return "<cannot open>";
    if (!store.QuarantinedPath().empty()) return "<set aside>";
    return Encode(store.Snapshot());
}

pid_t Fork() {
    std::fflush(nullptr);
    return fork();
}

class KilledMidPlay : public ::testing::TestWithParam<fs::path> {};

TEST_P(KilledMidPlay, TheSaveIsAlwaysAStateTheGameWasIn) {
    const fs::path script = GetParam();
    const fs::path out = scripttest::FreshOutputDir("KilledMidPlay/" + script.stem().string());
    const fs::path data = out / "data";
    // Hundreds of copies of the save: in memory where the system has room.
    const testdir::TempDir scratch("escape-kill-" + script.stem().string(),
                                   fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::path());
    const fs::path& copies = scratch.path();
    fs::create_directories(data);
    const fs::path save = data / "save.db";

    // The uninterrupted run: every commit's state, and a copy of the files
    // before every write statement.
    const fs::path record = out / "reference.txt";
    const pid_t child = Fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        fs::current_path(out);
        std::ofstream log(record);
        int statements = 0;
        const int code = PlayHere(script, data, [&](KeyValueStore::WritePoint point) {
            if (point == KeyValueStore::WritePoint::Committed) {
                log << "commit " << statements << " " << Encode(engine::SaveStore().Snapshot()) << "\n";
                return;
            }
            const fs::path at = copies / std::to_string(statements++);
            fs::create_directories(at);
            std::error_code ec;
            for (const char* suffix : {"", "-wal"})
                if (fs::exists(save.string() + suffix))
                    fs::copy_file(save.string() + suffix, at / (std::string("save.db") + suffix), ec);
        });
        log << "end " << code << " " << statements << "\n";
        log.close();
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the reference run crashed, status " << status;
    const Reference ref = ParseReference(record);
    ASSERT_EQ(ref.exitCode, 0) << script.filename().string() << " failed when played uninterrupted";
    ASSERT_GT(ref.statements, 0);
    ASSERT_FALSE(ref.commits.empty());

    int consistent = 0;
    for (int k = 0; k < ref.statements; ++k) {
        SCOPED_TRACE("stopped before write " + std::to_string(k) + " of " + std::to_string(ref.statements));
        const fs::path copy = copies / std::to_string(k) / "save.db";
        const std::string found = fs::exists(copy) ? ContentsOf(copy) : "";
        EXPECT_EQ(found, ExpectedBefore(ref, k));
        if (found == ExpectedBefore(ref, k)) ++consistent;
    }
    for (const auto& c : ref.commits) {
        const auto broken = BrokenSaveInvariants(Decode(c.contents));
        EXPECT_TRUE(broken.empty()) << "after write " << c.statements << ": " << broken << "\n" << c.contents;
    }

    // Real kills at a few points spread over the run; ESCAPE_REAL_KILLS=all
    // (make soak) kills at every one of them.
    const char* wanted = std::getenv("ESCAPE_REAL_KILLS");
    const bool everyPoint = wanted && std::string(wanted) == "all";
    const int kRealKills = everyPoint ? ref.statements : 4;
    for (int j = 1; j <= kRealKills; ++j) {
        const int k = everyPoint ? j - 1 : ref.statements * j / (kRealKills + 1);
        SCOPED_TRACE("SIGKILL before write " + std::to_string(k));
        const fs::path killedData = out / ("killed-" + std::to_string(k));
        fs::create_directories(killedData);
        const pid_t victim = Fork();
        ASSERT_GE(victim, 0);
        if (victim == 0) {
            fs::current_path(killedData);
            int statements = 0;
            PlayHere(script, killedData, [&](KeyValueStore::WritePoint point) {
                if (point == KeyValueStore::WritePoint::BeforeStatement && statements++ == k) raise(SIGKILL);
            });
            _exit(0);
        }
        ASSERT_EQ(waitpid(victim, &status, 0), victim);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
        EXPECT_EQ(ContentsOf(killedData / "save.db"), ExpectedBefore(ref, k));
    }
    std::printf("%s: %d write points, %d kept consistent, %zu actions, %d real kills\n",
                script.filename().string().c_str(), ref.statements, consistent, ref.commits.size(), kRealKills);
}

std::string ScriptName(const ::testing::TestParamInfo<fs::path>& info) { return info.param.stem().string(); }

INSTANTIATE_TEST_SUITE_P(Walkthroughs, KilledMidPlay, ::testing::ValuesIn(Walkthroughs()), ScriptName);

}  // namespace
