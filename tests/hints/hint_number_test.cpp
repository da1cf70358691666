// The stage the hint screen picks from the progress flags: along the order of
// play, and when puzzles were solved out of that order.
#include "hints/HintManager.h"
#include "tests/frame/FrameFixture.h"
#include "tests/hints/HintFixture.h"

namespace hinttest {
namespace {

using HintNumberTest = frametest::FrameTest;

// Walks stages 1 to 20. Twenty is the highest value ReachStage can take, because kStageClosers has
// 19 entries and stage n uses the first n - 1 of them.
TEST_F(HintNumberTest, EachStageOfThePlayInTurn) {
    for (int stage = 1; stage <= 20; ++stage) {
        SCOPED_TRACE("stage " + std::to_string(stage));
        // ReachStage only sets flags and never clears any, so the store is wiped to let each round
        // hold exactly the flags of its stage.
        engine::SaveStore().DeleteAll();
        ReachStage(stage);
        EXPECT_EQ(HintManager::showHintNumber(), stage);
    }
}

TEST_F(HintNumberTest, FlagsOutOfTheUsualOrder) {
    struct Case {
        const char* name;
        int reached;  // the stage of play the flags start from
        std::vector<std::pair<std::string, int32_t>> stored;  // then these values
        int expected;
    };
    // Stage 15 sets the closers of stages 1 to 14, GetItemLever last among them. Storing 0 over
    // the lever reopens stage 14, so 14 is expected although both later items are held.
    const Case cases[] = {
        {"a fresh game", 1, {}, 1},
        {"only a late flag: the first stage is still open", 1, {{"GetItemStonePlate3", 1}}, 1},
        {"the door code solved before the antenna", 2, {{"ExperimentQuestClear", 1}}, 2},
        {"the laser gun and the Saturn taken at once: 7 and 8 skipped", 7,
         {{"GetItemLaserGun", 1}, {"GetItemSaturn", 1}}, 9},
        {"the lever and the memo only", 15, {{"GetItemMemo", 1}}, 15},
        {"the lever and the plate panel only", 15, {{"GetItemStonePlatePanel", 1}}, 15},
        {"both items of the treasure room", 15, {{"GetItemStonePlatePanel", 1}, {"GetItemMemo", 1}}, 16},
        {"both items without the lever: back to the lever", 15, {{"GetItemStonePlatePanel", 1}, {"GetItemMemo", 1}, {"GetItemLever", 0}}, 14},
        {"the last plate in", 20, {}, 20},
        {"after the escape", 20, {{"GameClear", 1}}, 20},
        {"a flag stored as 2 is not set", 2, {{"UseItemAntenna", 2}}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::SaveStore().DeleteAll();
        ReachStage(c.reached);
        // Written after ReachStage so that a case can override a flag, and with SetInt because
        // SetFlag could not store the 2 that must count as unset.
        for (const auto& [key, value] : c.stored) UserData::SetInt(key, value);
        EXPECT_EQ(HintManager::showHintNumber(), c.expected);
    }
}

}  // namespace
}  // namespace hinttest
