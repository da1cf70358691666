// The stage the hint screen picks from the progress flags: along the order of
// play, and when puzzles were solved out of that order.
#include "hints/HintManager.h"
#include "hints/HintSetting.h"
#include "tests/frame/FrameFixture.h"
#include "tests/game/Solution.h"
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
    const Case cases[] = {
        {"a fresh game", 1, {}, 1},
        {"only a late flag: the first stage is still open", 1, {{"GetItemStonePlate3", 1}}, 1},
        {"the door code solved before the antenna", 2, {{"ExperimentQuestClear", 1}}, 2},
        {"the laser gun and the Saturn taken at once: 7 and 8 skipped", 7,
         {{"GetItemLaserGun", 1}, {"GetItemSaturn", 1}}, 9},
        {"the lever and the memo only", 15, {{"GetItemMemo", 1}}, 15},
        {"the lever and the plate panel only", 15, {{"GetItemStonePlatePanel", 1}}, 15},
        {"both items of the treasure room", 15, {{"GetItemStonePlatePanel", 1}, {"GetItemMemo", 1}}, 16},
        {"both items without the lever pulled: back to the lever", 15,
         {{"GetItemStonePlatePanel", 1}, {"GetItemMemo", 1}, {"OnClickLever", 0}}, 14},
        {"the lever taken, not set", 14, {{"GetItemLever", 1}}, 14},
        {"the last plate made, not set", 19, {{"GetItemStonePlate3", 1}}, 19},
        {"the last plate in", 20, {}, 20},
        {"after the escape", 20, {{"GameClear", 1}}, 20},
        {"a flag stored as 2 is not set", 2, {{"UseItemAntenna", 2}}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::SaveStore().DeleteAll();
        ReachStage(c.reached);
        for (const auto& [key, value] : c.stored) UserData::SetInt(key, value);
        EXPECT_EQ(HintManager::showHintNumber(), c.expected);
    }
}

// The save as the solution leaves it just before one of its steps: the done
// flags of every step before it.
void PlayUpTo(const std::string& doneFlag) {
    engine::SaveStore().DeleteAll();
    const auto& steps = gametest::SolutionSteps();
    const size_t until = gametest::StepIndex(doneFlag);
    ASSERT_LT(until, steps.size()) << "no step ends with " << doneFlag;
    for (size_t i = 0; i < until; ++i)
        if (!steps[i].done.empty()) UserData::SetFlag(steps[i].done, true);
}

// Along the whole solution the stage never goes back, and ends at the last.
TEST_F(HintNumberTest, TheStagesFollowTheSolution) {
    int last = 1;
    for (const auto& step : gametest::SolutionSteps()) {
        if (step.done.empty()) continue;
        PlayUpTo(step.done);
        const int stage = HintManager::showHintNumber();
        EXPECT_GE(stage, last) << "before \"" << step.what << "\"";
        last = stage;
    }
    EXPECT_EQ(last, HintSetting::kLastHint);
}

// Where play needs a step that is easy to miss, the stage shown says so in
// both languages: its three texts together name the place or the thing.
TEST_F(HintNumberTest, TheStageShownNamesTheNextStep) {
    struct Case {
        const char* before;  // the done flag of the step about to be taken
        int stage;
        const char* japanese;
        const char* english;
    };
    const Case cases[] = {
        // the button lies in the laboratory only once the dining room was seen
        {"FirstVisitR7", 6, "食堂", "Dining Room"},
        {"UseItemLever", 14, "レバー", "lever"},
        {"OnClickLever", 14, "倒し", "pull it"},
        {"GetItemStonePlatePanel", 15, "浮かんでいる", "floating"},
        // the third plate goes into the power room before the barrier is down
        {"UseItemStonePlate3", 19, "動力室の中央", "middle of the Power Room"},
        {"CapsuleQuestClear", 20, "チキュウ", "CHI-KYU-U"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        PlayUpTo(c.before);
        ASSERT_EQ(HintManager::showHintNumber(), c.stage);
        for (const bool japanese : {true, false}) {
            const HintSettingBase row = HintsIn(japanese ? "Japanese" : "English", c.stage);
            const std::string all = row.hintFirst + "\n" + row.hintSecond + "\n" + row.answer;
            const char* word = japanese ? c.japanese : c.english;
            EXPECT_NE(all.find(word), std::string::npos) << "stage " << c.stage << " never says " << word << ":\n" << all;
        }
    }
    // The first hint of stage 6 alone sends the player up to the dining room.
    PlayUpTo("FirstVisitR7");
    EXPECT_NE(HintsIn("Japanese", 6).hintFirst.find("2階の食堂"), std::string::npos);
    EXPECT_NE(HintsIn("English", 6).hintFirst.find("Dining Room on 2F"), std::string::npos);
}

}  // namespace
}  // namespace hinttest
