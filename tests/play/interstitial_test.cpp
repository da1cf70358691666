// When the play screen shows an interstitial: at start-up after enough hint
// visits, and on the first frame after enough returns from the background.
#include <gtest/gtest.h>

#include "tests/play/PlayFixture.h"

namespace playtest {
namespace {

using InterstitialTest = PlayTest;

// The limit is tested from both sides: a count of 2 shows nothing and stays 2, while 3 and 7 each
// show one interstitial and go back to 0.
TEST_F(InterstitialTest, StartUpShowsOneAfterMoreThanTwoHintVisits) {
    struct Case {
        int hintCount;
        int shown, countAfter;
    };
    for (const Case c : {Case{2, 0, 2}, Case{3, 1, 0}, Case{7, 1, 0}}) {
        SCOPED_TRACE("showHintCount " + std::to_string(c.hintCount));
        CountingMediation::interstitials = 0;
        // Both counts must be stored before StartPlayScreen, since the check belongs to start-up.
        // PausedCount is set to 2 so that its reset to 0 can be seen.
        UserData::SetInt("showHintCount", c.hintCount);
        UserData::SetInt("PausedCount", 2);
        StartPlayScreen();
        Steps(5);
        EXPECT_EQ(CountingMediation::interstitials, c.shown);
        EXPECT_EQ(UserData::GetInt("showHintCount"), c.countAfter);
        EXPECT_EQ(UserData::GetInt("PausedCount"), c.shown ? 0 : 2) << "an interstitial also restarts the return count";
    }
}

TEST_F(InterstitialTest, ReturnsFromTheBackgroundCountTowardsOne) {
    StartPlayScreen();
    struct Case {
        bool pause;
        int pausedCount;
        int shown, countAfter;
    };
    // Three returns show one and clear the count; two show none and keep it. Without the "pause"
    // flag even a count of 5 is left alone.
    for (const Case c : {Case{true, 3, 1, 0}, Case{true, 2, 0, 2}, Case{false, 5, 0, 5}}) {
        SCOPED_TRACE("pause " + std::to_string(c.pause) + ", PausedCount " + std::to_string(c.pausedCount));
        CountingMediation::interstitials = 0;
        UserData::SetFlag("pause", c.pause);
        UserData::SetInt("PausedCount", c.pausedCount);
        Steps(1);
        EXPECT_EQ(CountingMediation::interstitials, c.shown);
        EXPECT_EQ(UserData::GetInt("PausedCount"), c.countAfter);
        // The flag is used up even when nothing is shown, which is why later frames do not check
        // again.
        EXPECT_FALSE(UserData::GetFlag("pause"));
        Steps(3);
        EXPECT_EQ(CountingMediation::interstitials, c.shown) << "one check per return, not one per frame";
    }
}

TEST_F(InterstitialTest, ThirdReturnOnThePlayScreenGivesOneOnTheNextFrame) {
    StartPlayScreen();
    engine::Node* ads = world().CreateNode("AdController");
    ads->AddComponent<AdController>();
    // Here the real AdController does the counting. A pause and its end make one return, so the
    // third pass reaches the limit and the next frame shows the interstitial and clears the count.
    for (int i = 0; i < 3; ++i) {
        world().BroadcastPause(true);
        world().BroadcastPause(false);
        Steps(1);
        EXPECT_EQ(CountingMediation::interstitials, i == 2 ? 1 : 0) << "after return " << i + 1;
    }
    EXPECT_EQ(UserData::GetInt("PausedCount"), 0);
}

}  // namespace
}  // namespace playtest
