// The solver plays the real game from any save by the solution's data: from a
// fresh install, from a save midway with the items in other slots, and it
// says so when a save is stuck.
#include <gtest/gtest.h>

#include "tests/game/GameDriver.h"

namespace gametest {
namespace {

using SolverTest = GameDriver;

std::string Report(const SolveResult& r) {
    const char* kinds[] = {"cleared", "stopped at a room not built yet", "dead end"};
    std::string text = std::string(kinds[r.kind]) + " after " + std::to_string(r.stepsDone) + " steps";
    if (r.kind != SolveResult::Cleared)
        text += ", at step " + std::to_string(r.step) + " (" + SolutionSteps()[r.step].what + "): " + r.message;
    return text;
}

// Every step before the one it stopped at is done, and it stopped only where
// the ship is not built yet.
void ExpectPlayedAsFarAsBuilt(const SolveResult& r) {
    ASSERT_NE(r.kind, SolveResult::DeadEnd) << Report(r);
    const size_t end = r.kind == SolveResult::Cleared ? SolutionSteps().size() : r.step;
    for (size_t i = 0; i < end; ++i) EXPECT_TRUE(GameDriver::StepDone(SolutionSteps()[i])) << SolutionSteps()[i].what;
}

TEST_F(SolverTest, PlaysFromAFreshInstallAsFarAsTheShipIsBuilt) {
    UserData::SetFlag("TutorialFinish", false);  // a first game opens the tutorial
    StartIn(1);
    const SolveResult r = Solve();
    std::cout << "[ solver ] from a fresh install: " << Report(r) << "\n";
    ExpectPlayedAsFarAsBuilt(r);
    EXPECT_GE(r.stepsDone, 8);  // rooms 1 and 3 up to the antenna at least
    EXPECT_TRUE(Flag("TutorialFinish"));
    // The battery went into the pedestal; the bun, the blueprint and the antenna are carried.
    EXPECT_FALSE(InBag(1));
    for (int item : {7, 3, 2}) EXPECT_TRUE(InBag(item)) << item;
}

TEST_F(SolverTest, SkipsWhatASaveHasDoneAndFindsItemsInAnySlot) {
    for (const char* flag : {"GetItemMeatBun", "OnClickTissue", "GetItemBattery", "UseItemBattery", "ButtonChange",
                             "FloorColorQuestClear", "QuestClearChange", "PlateOpenEnd", "FirstVisitR3",
                             "GetItemAntenna"})
        UserData::SetFlag(flag, true);
    UserData::SetInt("Item5", 7);
    UserData::SetInt("Item2", 2);
    UserData::SetInt("ItemCount", 2);
    StartIn(1);
    const SolveResult r = Solve();
    ExpectPlayedAsFarAsBuilt(r);
    EXPECT_TRUE(Flag("ButtonPush"));
    EXPECT_TRUE(Flag("GetItemKeyPanel"));
    EXPECT_EQ(UserData::GetItemNumber(5), 7) << "items stay in their slots";
    EXPECT_EQ(UserData::GetItemNumber(1), 3) << "the blueprint goes into the lowest empty slot";
}

TEST_F(SolverTest, ASaveThatIsStuckIsADeadEnd) {
    // The battery was taken but is neither in the bag nor in the pedestal.
    for (const char* flag : {"GetItemMeatBun", "OnClickTissue", "GetItemBattery"}) UserData::SetFlag(flag, true);
    StartIn(1);
    const SolveResult r = Solve();
    ASSERT_EQ(r.kind, SolveResult::DeadEnd) << Report(r);
    EXPECT_EQ(SolutionSteps()[r.step].done, "UseItemBattery");
    EXPECT_NE(r.message.find("item 1 is not in the bag"), std::string::npos) << r.message;
}

}  // namespace
}  // namespace gametest
