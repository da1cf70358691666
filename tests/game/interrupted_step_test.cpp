// The game killed in the middle of every step that animates (the covers that
// fade, the machine's transformation, the plates' glow, the warming, the
// key's cover, the levers): from the save before the step, its taps, a kill
// halfway through what they started, a restart; the solver must still take
// the game to the clear screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <map>

#include "tests/game/GameDriver.h"

namespace gametest {
namespace {

using InterruptedStep = GameDriver;

TEST_F(InterruptedStep, AKillInTheMiddleOfAnAnimatedStepLeavesTheGameSolvable) {
    namespace fs = std::filesystem;
    const testdir::TempDir scratch("escape-interrupted");
    const fs::path& dir = scratch.path();

    // The save before each step of a straight play.
    std::map<size_t, std::string> before;
    std::string last = (dir / "fresh.db").string();
    SaveTo(last);
    onStepDone = [&](size_t i) {
        before[i] = last;
        last = (dir / ("after-" + std::to_string(i) + ".db")).string();
        SaveTo(last);
    };
    StartIn(1);
    const SolveResult straight = Solve();
    onStepDone = nullptr;
    ASSERT_EQ(straight.kind, SolveResult::Cleared) << straight.message;

    int tried = 0, cut = 0;
    for (const auto& [i, save] : before) {
        const Step& step = SolutionSteps()[i];
        if (step.wait < 1) continue;  // nothing runs on long enough to be cut off
        SCOPED_TRACE(step.what);
        ++tried;
        LoadFrom(save);
        KillAndRestart();
        killAfter = step.wait / 2;
        std::string why;
        DoStep(step, why);
        killAfter = -1;
        cut += cutOff;
        const std::string state = SaveAsScript();
        const SolveResult r = Solve();
        EXPECT_EQ(r.kind, SolveResult::Cleared) << r.message << "\nthe save after the kill:\n" << state;
    }
    std::cout << "[ interrupted ] " << tried << " animated steps killed halfway, " << cut
              << " while still moving\n";
    EXPECT_GT(tried, 5);
    EXPECT_GT(cut, tried / 2) << "most kills must come while the step's animation runs";
}

}  // namespace
}  // namespace gametest
