// The solver plays the real game from any save by the solution's data: from a
// fresh install, from a save midway with the items in other slots, and it
// says so when a save is stuck.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "engine/Log.h"
#include "tests/game/GameDriver.h"

namespace gametest {
namespace {

using SolverTest = GameDriver;

std::string Report(const SolveResult& r) {
    const char* kinds[] = {"cleared", "dead end"};
    std::string text = std::string(kinds[r.kind]) + " after " + std::to_string(r.stepsDone) + " steps";
    if (r.kind != SolveResult::Cleared)
        text += ", at step " + std::to_string(r.step) + " (" + SolutionSteps()[r.step].what + "): " + r.message;
    return text;
}

TEST_F(SolverTest, PlaysFromAFreshInstallToTheEscape) {
    UserData::SetFlag("TutorialFinish", false);  // a first game opens the tutorial
    // Everything the game asks for on the way is in the content. The log
    // keeps only its latest lines, so it is read after the start and again
    // at the end.
    auto expectNothingMissing = [] {
        for (const std::string& line : engine::LogHistory())
            EXPECT_EQ(line.rfind("missing resource", 0), std::string::npos) << line;
        engine::ClearLogHistory();
    };
    engine::ClearLogHistory();
    StartIn(1);
    expectNothingMissing();
    const SolveResult r = Solve();
    expectNothingMissing();
    std::cout << "[ solver ] from a fresh install: " << Report(r) << "\n";
    ASSERT_EQ(r.kind, SolveResult::Cleared) << Report(r);
    for (const Step& step : SolutionSteps()) EXPECT_TRUE(GameDriver::StepDone(step)) << step.what;
    EXPECT_TRUE(Flag("TutorialFinish"));
    EXPECT_TRUE(Flag("GameClear"));
}

TEST_F(SolverTest, SkipsWhatASaveHasDoneAndFindsItemsInAnySlot) {
    for (const char* flag : {"GetItemMeatBun", "OnClickTissue", "GetItemBattery", "UseItemBattery", "ButtonChange",
                             "FloorColorQuestClear", "QuestClearChange", "PlateOpenEnd", "FirstVisitR3",
                             "GetItemAntenna"})
        UserData::SetFlag(flag, true);
    UserData::SetInt("Item5", 7);
    UserData::SetInt("Item2", 2);
    UserData::SetInt("ItemCount", 2);
    // The slots just after the blueprint is taken (later steps use both items up).
    int32_t slot5 = -1, slot1 = -1;
    onStepDone = [&](size_t step) {
        if (SolutionSteps()[step].done != "GetItemKeyPanel") return;
        slot5 = UserData::GetItemNumber(5);
        slot1 = UserData::GetItemNumber(1);
    };
    StartIn(1);
    const SolveResult r = Solve();
    EXPECT_EQ(r.kind, SolveResult::Cleared) << Report(r);
    EXPECT_TRUE(Flag("ButtonPush"));
    EXPECT_TRUE(Flag("UseItemMeatBun")) << "the bun in slot 5 was found";
    EXPECT_EQ(slot5, 7) << "items stay in their slots";
    EXPECT_EQ(slot1, 3) << "the blueprint goes into the lowest empty slot";
}

// A save from elsewhere (a player's, a killed run's): ESCAPE_SOLVE_SAVE names
// a save file, or a folder whose save.db files below it are each solved; the
// game restarts on each as a player's would, and the solver must clear it.
TEST_F(SolverTest, ClearsTheSavesGiven) {
    namespace fs = std::filesystem;
    const char* given = std::getenv("ESCAPE_SOLVE_SAVE");
    if (!given || !*given) GTEST_SKIP() << "ESCAPE_SOLVE_SAVE names the save, or a folder of saves, to solve";
    std::vector<std::string> saves;
    if (fs::is_directory(given)) {
        for (const auto& entry : fs::recursive_directory_iterator(given))
            if (entry.is_regular_file() && entry.path().filename() == "save.db") saves.push_back(entry.path().string());
        std::sort(saves.begin(), saves.end());
    } else {
        saves.push_back(given);
    }
    ASSERT_FALSE(saves.empty()) << "no save.db below " << given;
    int cleared = 0;
    for (const std::string& save : saves) {
        if (!fs::exists(save)) {
            ADD_FAILURE() << save << " does not exist";
            continue;
        }
        LoadFrom(save);
        KillAndRestart();
        const SolveResult r = Solve();
        if (r.kind == SolveResult::Cleared) ++cleared;
        else ADD_FAILURE() << save << ": " << Report(r) << "\nthe save:\n" << SaveAsScript();
    }
    std::cout << "[ solver ] " << saves.size() << " saves given, " << cleared << " cleared\n";
}

TEST_F(SolverTest, ASaveThatIsStuckIsADeadEnd) {
    // The battery was taken but is neither in the bag nor in the pedestal,
    // and the play screen has already started: its bag repair, which would
    // give the battery back, is behind it.
    for (const char* flag : {"GetItemMeatBun", "OnClickTissue"}) UserData::SetFlag(flag, true);
    StartIn(1);
    UserData::SetFlag("GetItemBattery", true);
    const SolveResult r = Solve();
    ASSERT_EQ(r.kind, SolveResult::DeadEnd) << Report(r);
    EXPECT_EQ(SolutionSteps()[r.step].done, "UseItemBattery");
    EXPECT_NE(r.message.find("item 1 is not in the bag"), std::string::npos) << r.message;
}

}  // namespace
}  // namespace gametest

namespace gametest {
namespace {

using StretchTest = GameDriver;

// Each stretch of the solution played on its own, from a save as the steps
// before it leave it (with only the items it needs in the bag): a step that
// works only because of what an earlier one left behind fails here.
TEST_F(StretchTest, EveryStretchPlaysFromTheSaveBeforeIt) {
    for (const Stretch& s : SolutionStretches()) {
        SCOPED_TRACE(s.first);
        StartStretch(s);
        std::string why;
        EXPECT_TRUE(PlayStretch(s, why)) << why;
    }
    // The escape plays the ending pages into the clear screen.
    Normalize();
    EXPECT_EQ(world().sceneName(), "ClearScene");
}

}  // namespace
}  // namespace gametest
