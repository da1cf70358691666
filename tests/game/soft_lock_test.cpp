// The soft-lock search: from checkpoints along the solution, a seeded run of
// random play (taps anywhere, items tried on anything, views left in the
// middle of their animations, the app sent to the background, the game
// killed and started again); the solver must then still play on as far as a
// fresh game gets. CI runs a handful; `make soak` runs many (ESCAPE_SOAK_RUNS).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "tests/game/GameDriver.h"

namespace gametest {
namespace {

using SoftLockSearch = GameDriver;

int RunsAsked(int fallback) {
    const char* runs = std::getenv("ESCAPE_SOAK_RUNS");
    return runs && std::atoi(runs) > 0 ? std::atoi(runs) : fallback;
}

TEST_F(SoftLockSearch, RandomPlayFromAnyCheckpointLeavesTheGameSolvable) {
    namespace fs = std::filesystem;
    const testdir::TempDir scratch("escape-soft-lock");
    const fs::path& dir = scratch.path();

    // The checkpoints: the save after each step of a straight play.
    std::vector<std::string> checkpoints;
    SaveTo((dir / "checkpoint-0.db").string());
    checkpoints.push_back((dir / "checkpoint-0.db").string());
    onStepDone = [&](size_t) {
        const std::string file = (dir / ("checkpoint-" + std::to_string(checkpoints.size()) + ".db")).string();
        SaveTo(file);
        checkpoints.push_back(file);
    };
    StartIn(1);
    const SolveResult straight = Solve();
    onStepDone = nullptr;
    ASSERT_EQ(straight.kind, SolveResult::Cleared) << straight.message;

    const int runs = RunsAsked(6);
    const int actions = 40;
    int reached = 0, randomSteps = 0;
    const auto stepsDone = [] {
        int n = 0;
        for (const Step& step : SolutionSteps()) n += !step.done.empty() && GameDriver::StepDone(step);
        return n;
    };
    std::vector<std::string> deadEnds;
    for (int run = 0; run < runs; ++run) {
        const size_t checkpoint = static_cast<size_t>(run) % checkpoints.size();
        std::mt19937 rng(static_cast<uint32_t>(1000 + run));
        LoadFrom(checkpoints[checkpoint]);
        KillAndRestart();
        const int doneBefore = stepsDone();
        RandomPlay(rng, actions);
        randomSteps += stepsDone() - doneBefore;
        const std::string before = SaveAsScript();
        const SolveResult r = Solve();
        const bool ok = r.kind == SolveResult::Cleared;
        if (ok) {
            ++reached;
        } else {
            deadEnds.push_back("run " + std::to_string(run) + " (seed " + std::to_string(1000 + run) +
                               ", checkpoint " + std::to_string(checkpoint) + "): " + r.message +
                               "\nthe save after the random play:\n" + before);
        }
    }
    std::cout << "[ soft-lock search ] " << runs << " states tried (" << actions << " random actions each, "
              << checkpoints.size() << " checkpoints), " << reached << " reached the end; the random play did "
              << randomSteps << " steps of the solution by itself\n";
    for (const auto& d : deadEnds) ADD_FAILURE() << "dead end, " << d;
}

}  // namespace
}  // namespace gametest

namespace gametest {
namespace {

// The same inside each stretch of the solution: random play in the
// stretch's room from the save before it, then the stretch must still play
// to its end.
TEST_F(SoftLockSearch, RandomPlayInsideEachStretchLeavesItPlayable) {
    std::vector<const Stretch*> stretches;
    for (const Stretch& s : SolutionStretches()) stretches.push_back(&s);
    ASSERT_FALSE(stretches.empty());
    const int runs = RunsAsked(static_cast<int>(stretches.size()));
    int reached = 0;
    for (int run = 0; run < runs; ++run) {
        const Stretch& s = *stretches[static_cast<size_t>(run) % stretches.size()];
        std::mt19937 rng(static_cast<uint32_t>(5000 + run));
        StartStretch(s);
        std::string why;
        const Step& first = SolutionSteps()[StepIndex(s.first)];
        Step walk{.what = "walk there", .room = first.room};
        DoStep(walk, why);
        RandomPlay(rng, 30);
        const std::string before = SaveAsScript();
        if (PlayStretch(s, why))
            ++reached;
        else
            ADD_FAILURE() << "dead end, run " << run << " (seed " << 5000 + run << ", stretch from " << s.first
                          << "): " << why << "\nthe save after the random play:\n" << before;
    }
    std::cout << "[ soft-lock search ] " << runs << " states tried in the stretches of rooms 5 to 10, " << reached
              << " reached the stretch's end\n";
}

}  // namespace
}  // namespace gametest
