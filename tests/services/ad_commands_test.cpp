// The script commands that act as the player on an advert and make the house
// services misbehave, run in-process against the ad controller.
#include "app/AdCommands.h"
#include "engine/script/ScriptRunner.h"
#include "tests/screens/ScreensFixture.h"

namespace screentest {
namespace {

// Plays short scripts against adverts that the test opens through the controller, then checks the
// outcome in the mediation events, the stage and the script's failure text. SetUp starts the
// controller and subscribes the two counters; Run makes a new runner over the same world each
// time. An advert opened before Run is therefore there for the script to act on, and a switch such
// as "ad stock off" still holds after its script has ended.
class AdCommandsTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        StartAdController();
        auto& e = ads::AdServices::Mediation().events();
        e.rewardedVideoAdRewarded.Subscribe([this](ads::RewardPlacement) { ++rewards; });
        e.rewardedVideoAdClosed.Subscribe([this] { ++closes; });
    }
    // Runs the script to its end (or a frame limit); returns the failure text, "" when it passed.
    std::string Run(const std::string& script) {
        engine::ScriptRunner runner(world(), {});
        AddAdCommands(runner);
        EXPECT_TRUE(runner.LoadText(script, "test.script"));
        // The world steps only while the script is unfinished, so a waiting command sees time
        // pass. A script that never ends stops after 2000 ticks and fails the check below.
        for (int frame = 0; frame < 2000 && !runner.finished(); ++frame) {
            runner.Tick();
            if (!runner.finished()) Steps(1);
        }
        EXPECT_TRUE(runner.finished());
        return runner.failure();
    }
    int rewards = 0, closes = 0;
};

TEST_F(AdCommandsTest, WatchPaysOutAndLeaveDoesNot) {
    const std::pair<const char*, int> cases[] = {{"ad watch", 1}, {"ad leave", 0}};
    for (const auto& [command, paid] : cases) {
        SCOPED_TRACE(command);
        // The counters belong to the fixture and would otherwise carry the first case's reward
        // into the second.
        rewards = closes = 0;
        AdController::ShowMovieAd();
        EXPECT_EQ(Run(std::string("until ad\n") + command + "\n"), "");
        // The services deliver their events a frame late, so the counts are read after one more
        // step.
        Steps(1);
        EXPECT_FALSE(FullScreenAdvertShowing());
        EXPECT_EQ(rewards, paid);
        EXPECT_EQ(closes, 1);
    }
}

TEST_F(AdCommandsTest, CloseWaitsForTheCountdownAndTapsTheButton) {
    AdController::ShowCompanyAd();
    EXPECT_EQ(Run("until ad\nad close\n"), "");
    EXPECT_FALSE(FullScreenAdvertShowing());
    EXPECT_GE(world().clock().time(), ads::HouseAdStage::kCloseCountdown);
}

TEST_F(AdCommandsTest, StockAndFailMakeTheServicesShowNothing) {
    EXPECT_EQ(Run("ad stock off\n"), "");
    AdController::ShowMovieAd();
    // The 30f bounds the wait, so the script gives up with its own message long before Run's
    // limit.
    EXPECT_NE(Run("until ad 30f\n").find("gave up waiting for a full-screen advert"), std::string::npos);

    // Stock comes back first, so that only the failure switch can keep the rewarded video away.
    EXPECT_EQ(Run("ad stock on\nad fail on\n"), "");
    AdController::ShowMovieAd();
    AdController::ShowCompanyAd();
    AdController::ShowInterstitial();
    Steps(2);
    EXPECT_FALSE(FullScreenAdvertShowing());
    // Counts the active children; each bool adds 0 or 1.
    const auto drawn = [&] {
        int n = 0;
        for (engine::Node* c : Find("HouseAds")->children()) n += c->activeSelf();
        return n;
    };
    // Other banners may already be drawn, so the count is compared with this one and not with
    // zero.
    const int before = drawn();
    AdController::ShowBottomBanner();
    EXPECT_TRUE(AdController::bannerView->IsShown());
    EXPECT_EQ(drawn(), before) << "asked for, but nothing is drawn";

    EXPECT_EQ(Run("ad fail off\n"), "");
    AdController::ShowMovieAd();
    Steps(1);
    EXPECT_TRUE(FullScreenAdvertShowing());
}

TEST_F(AdCommandsTest, MisuseFailsWithAClearMessage) {
    const std::pair<const char*, const char*> cases[] = {
        {"ad close\n", "no full-screen advert is on screen"},
        {"ad watch\n", "no rewarded video is on screen"},
        {"ad leave\n", "no rewarded video is on screen"},
        {"ad stock maybe\n", "usage: ad stock on|off"},
        {"ad fail\n", "usage: ad fail on|off"},
        {"ad reward soon\n", "usage: ad reward before-close|after-close"},
        {"until ad soon\n", "usage: until ad"},
    };
    for (const auto& [script, message] : cases) {
        SCOPED_TRACE(script);
        // Matches part of the text only, so the runner may put more around the message.
        EXPECT_NE(Run(script).find(message), std::string::npos);
    }
}

}  // namespace
}  // namespace screentest
