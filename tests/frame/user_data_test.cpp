// The save data: the flag convention, the exact keys, and the erase.
#include "frame/UserData.h"

#include <functional>
#include <limits>
#include <optional>

#include "FrameFixture.h"

namespace frametest {
namespace {

using UserDataTest = FrameTest;
// The tests reach past UserData to the store, so that a key misspelled the same way in its reader
// and its writer is still noticed.
engine::KeyValueStore& Store() { return engine::SaveStore(); }

// Five stored states are tried on three readers. 2 and -1 read as unset, so the rule is equality
// with 1 and not a test for nonzero.
TEST_F(UserDataTest, FlagIsSetOnlyForExactlyOne) {
    struct Reader {
        const char* key;
        std::function<bool()> read;
    };
    const Reader readers[] = {
        {"GameClear", [] { return UserData::GetFlag("GameClear"); }},
        {"BedQuestAnswer3", [] { return UserData::GetBedQuestAnswer(3); }},
        {"GetNoReviewPopup", [] { return UserData::IsGetNoReviewPopup(); }},
    };
    const std::pair<std::optional<int32_t>, bool> stored[] = {
        {std::nullopt, false}, {0, false}, {1, true}, {2, false}, {-1, false}};
    for (const auto& r : readers)
        for (const auto& [value, set] : stored) {
            SCOPED_TRACE(std::string(r.key) + " = " + (value ? std::to_string(*value) : "missing"));
            Store().DeleteAll();
            // An empty optional stands for a key that is not in the store, so nothing is written
            // after the erase.
            if (value) Store().Set(r.key, *value);
            EXPECT_EQ(r.read(), set);
        }
}

TEST_F(UserDataTest, WritesGoToTheirExactKeys) {
    struct Write {
        std::function<void()> write;
        const char* key;
        int32_t value;
    };
    const Write writes[] = {
        {[] { UserData::SetFlag("OnClickTissue", true); }, "OnClickTissue", 1},
        {[] { UserData::SetFlag("OnClickTissue", false); }, "OnClickTissue", 0},
        {[] { UserData::SetInt("ItemCount", -3); }, "ItemCount", -3},
        {[] { UserData::SetItemNumber(1, 21); }, "Item1", 21},
        {[] { UserData::SetItemNumber(6, 0); }, "Item6", 0},
        {[] { UserData::SetBedQuestAnswer(3, true); }, "BedQuestAnswer3", 1},
        {[] { UserData::SetBedQuestAnswer(12, false); }, "BedQuestAnswer12", 0},
        {[] { UserData::SetGetNoReviewPopup(true); }, "GetNoReviewPopup", 1},
        {[] { UserData::SetFloorColorQuestAnswer(4, 2); }, "FloorColorQuestNumber4", 2},
        {[] { UserData::SetCapsuleQuestAnswer(1, 5); }, "CapsuleQuestNumber1", 5},
        {[] { UserData::SetExperimentQuestAnswer(2, 3); }, "ExperimentQuestNumber2", 3},
        {[] { UserData::SetMisteryCircleQuestAnswer(10, 7); }, "MisteryCircleQuestNumber10", 7},
        {[] { UserData::SetMemoQuestAnswer(3, 9); }, "MemoQuestNumber3", 9},
        {[] { UserData::SetBackDoorQuestAnswer(5, 4); }, "BackDoorQuestNumber5", 4},
        {[] { UserData::SetSaturnQuestAnswer(8, 6); }, "SaturnQuestNumber8", 6},
    };
    for (const auto& w : writes) {
        SCOPED_TRACE(w.key);
        // OnClickTissue is written by two cases; without the erase the second could find the first
        // one's entry and pass without writing.
        Store().DeleteAll();
        w.write();
        EXPECT_TRUE(Store().Has(w.key)) << "unset flags and empty slots are written too";
        // No case writes -99, so a missing key cannot pass for a stored value, not even for 0.
        EXPECT_EQ(Store().Get(w.key, -99), w.value);
    }
}

TEST_F(UserDataTest, ReadsComeFromTheSameKeys) {
    // Each key gets a different number, so a getter that reads a wrong key shows up. Keys left out
    // read as 0.
    Store().Set("Item2", 14);
    Store().Set("FloorColorQuestNumber4", 3);
    Store().Set("SaturnQuestNumber1", 2);
    Store().Set("ItemCount", 5);
    EXPECT_EQ(UserData::GetItemNumber(2), 14);
    EXPECT_EQ(UserData::GetItemNumber(3), 0);
    EXPECT_EQ(UserData::GetFloorColorQuestAnswer(4), 3);
    EXPECT_EQ(UserData::GetSaturnQuestAnswer(1), 2);
    EXPECT_EQ(UserData::GetCapsuleQuestAnswer(1), 0);
    EXPECT_EQ(UserData::GetInt("ItemCount"), 5);
    EXPECT_EQ(UserData::GetInt("showHintCount"), 0);
}

TEST_F(UserDataTest, PlayCountCountsUpFromAFreshStore) {
    EXPECT_EQ(UserData::GetPlayCount(), 0);
    // Takes no number: it adds one to what is stored, with a missing key counted as 0.
    UserData::SetPlayCount();
    EXPECT_EQ(Store().Get("PlayCount", -1), 1);
    UserData::SetPlayCount();
    EXPECT_EQ(UserData::GetPlayCount(), 2);
}

TEST_F(UserDataTest, CountersStopAtTheEndsOfTheirRange) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    // Sums are clamped, not wrapped: kMin + 1 plus -5 would fall below the range and ends at kMin.
    // The last case adds two extremes whose sum fits, 2147483647 - 2147483648 = -1, so the clamp
    // has to look at the sum and not at the operands.
    const struct {
        int32_t stored, delta, after;
    } cases[] = {{kMax, 1, kMax}, {kMax - 1, 1, kMax}, {kMin, -1, kMin}, {kMin + 1, -5, kMin}, {5, -7, -2}, {kMax, kMin, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.stored) + " + " + std::to_string(c.delta));
        Store().Set("PausedCount", c.stored);
        // AddInt returns the value it stored, already clamped.
        EXPECT_EQ(UserData::AddInt("PausedCount", c.delta), c.after);
        EXPECT_EQ(Store().Get("PausedCount"), c.after);
    }
    // The play count stops at the top as well, instead of wrapping to a negative number.
    Store().Set("PlayCount", kMax);
    UserData::SetPlayCount();
    EXPECT_EQ(UserData::GetPlayCount(), kMax);
}

TEST_F(UserDataTest, DeleteAllErasesEveryKeyAndLeavesRunTimeValues) {
    const char* keys[] = {"GameStart", "Item1", "FloorColorQuestNumber4", "BedQuestAnswer3",
                          "HintSecondOpen_5", "PlayCount", "GetNoReviewPopup", "Sound_enable"};
    for (const char* k : keys) Store().Set(k, 1);
    // These two are plain variables in memory, not entries of the store, so erasing the store has
    // to leave them as they are.
    UserData::nowRoomNumber = 4;
    UserData::selectedItem = 7;
    UserData::DeleteAll();
    for (const char* k : keys) EXPECT_FALSE(Store().Has(k)) << k;
    EXPECT_FALSE(UserData::GetFlag("GameStart"));
    EXPECT_EQ(UserData::GetItemNumber(1), 0);
    EXPECT_EQ(Store().Get("Sound_enable", 1), 1) << "the sound switch reads its default again";
    EXPECT_EQ(UserData::nowRoomNumber, 4);
    EXPECT_EQ(UserData::selectedItem, 7);
}

}  // namespace
}  // namespace frametest
