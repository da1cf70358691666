// The ad events on the boot's "VideoScript" node: subscribed once, each
// handler's effect and log line, the reward's marks, the music around
// full-screen adverts, and a new mediation banner after each tap on it.
#include "services/VideoScript.h"
#include "tests/screens/ScreensFixture.h"

namespace screentest {
namespace {

// Each test starts with one running component: SetUp adds it to a node and runs a frame, so its
// start line is already in the log when the test body begins.
class VideoScriptTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        StartAdController();
        node = world().CreateNode("VideoScript");
        node->AddComponent<VideoScript>();
        world().KeepAcrossScenes(node);
        Steps(1);
    }
    static ads::MediationEvents& Events() { return ads::AdServices::Mediation().events(); }
    // The cast is to a reference, so a mediation of another type throws std::bad_cast here instead
    // of handing a test a null pointer.
    static ads::HouseMediationService& Mediation() {
        return dynamic_cast<ads::HouseMediationService&>(ads::AdServices::Mediation());
    }
    engine::Node* node = nullptr;
};

// Switching the first node off and on must neither subscribe again nor log another start. The
// second component logs its own start but adds no subscriber: two components, two lines, one
// subscriber per event.
TEST_F(VideoScriptTest, SubscribesOnceForTheProcess) {
    node->SetActive(false);
    node->SetActive(true);
    engine::Node* second = world().CreateNode("VideoScript");
    second->AddComponent<VideoScript>();
    EXPECT_EQ(Events().rewardedVideoAdRewarded.subscribers(), 1u);
    EXPECT_EQ(Events().bannerAdLeftApplication.subscribers(), 1u);
    EXPECT_EQ(CountLog("Tester VideoStart"), 2u) << "once per component, at its first activation";
}

TEST_F(VideoScriptTest, EachEventIsLoggedAsTheDeveloperReadsIt) {
    struct Case {
        const char* name;
        std::function<void()> emit;
        const char* line;  // nullptr: the handler is silent
    };
    // No reward is emitted in this table, and the close and end lines expect False. The cases
    // share one fixture and run in order, so a reward added above them could change what they
    // print; the reward test below sees the close line with True.
    const Case cases[] = {
        {"video opened", [] { Events().rewardedVideoAdOpened.Emit(); }, "Tester 開いた"},
        {"video closed", [] { Events().rewardedVideoAdClosed.Emit(); }, "Tester 閉じたFalse"},
        {"stock", [] { Events().rewardedVideoAvailabilityChanged.Emit(false); }, "Tester 広告在庫の有無, value = False"},
        {"video started", [] { Events().rewardedVideoAdStarted.Emit(); }, "Tester 開始"},
        {"video ended", [] { Events().rewardedVideoAdEnded.Emit(); }, "Tester 終了False"},
        {"video failed", [] { Events().rewardedVideoAdShowFailed.Emit({509, "no fill"}); },
         "Tester 失敗509, description : no fill"},
        {"interstitial ready", [] { Events().interstitialAdReady.Emit(); }, "Tester インステ表示可能"},
        {"interstitial failed", [] { Events().interstitialAdShowFailed.Emit({520, "busy"}); },
         "Tester インステ表示失敗, code :  520, description : busy"},
        {"interstitial opened", [] { Events().interstitialAdOpened.Emit(); }, "Tester インステ表示"},
        {"interstitial load failed", [] { Events().interstitialAdLoadFailed.Emit({1, "x"}); }, nullptr},
        {"interstitial shown", [] { Events().interstitialAdShowSucceeded.Emit(); }, nullptr},
        {"interstitial clicked", [] { Events().interstitialAdClicked.Emit(); }, nullptr},
        {"interstitial rewarded", [] { Events().interstitialAdRewarded.Emit(); }, nullptr},
        {"banner loaded", [] { Events().bannerAdLoaded.Emit(); }, nullptr},
        {"banner load failed", [] { Events().bannerAdLoadFailed.Emit({1, "x"}); }, nullptr},
        {"banner screen", [] { Events().bannerAdScreenPresented.Emit(); }, nullptr},
        {"banner screen closed", [] { Events().bannerAdScreenDismissed.Emit(); }, nullptr},
        {"banner left the app", [] { Events().bannerAdLeftApplication.Emit(); }, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t before = engine::LogHistory().size();
        // No frame runs between the emit and the check, so a handler has to write its line within
        // Emit itself.
        c.emit();
        const auto& log = engine::LogHistory();
        if (c.line) {
            // ASSERT rather than EXPECT: unless exactly one line was added, back() might be an
            // older line and the comparison would mean nothing.
            ASSERT_EQ(log.size(), before + 1);
            EXPECT_EQ(log.back(), c.line);
        } else {
            EXPECT_EQ(log.size(), before);
        }
    }
}

TEST_F(VideoScriptTest, TheRewardMarksTheHintScreensUnlockAndRestartsTheHintCount) {
    Sound::PlayBGM("game", 1);  // the play screen's music, which the hint screen keeps
    Sound::StopBGM(0.5f);       // and the video offer stopped
    UserData::SetFlag("pause", true);
    UserData::SetInt("showHintCount", 2);
    UserData::SetInt("PausedCount", 2);
    Events().rewardedVideoAdRewarded.Emit({"Coins", 3});
    EXPECT_TRUE(AdController::watchMovie);
    EXPECT_FALSE(UserData::GetFlag("pause"));
    EXPECT_EQ(UserData::GetInt("showHintCount"), 0);
    EXPECT_EQ(UserData::GetInt("PausedCount"), 2);
    EXPECT_TRUE(Logged("Tester 報酬を受ける3 name = Coins"));
    Events().rewardedVideoAdClosed.Emit();
    EXPECT_TRUE(Logged("Tester 閉じたTrue"));
    EXPECT_TRUE(Find("BGM_game") != nullptr) << "the music comes back with the close";
}

TEST_F(VideoScriptTest, AnInterstitialSilencesTheGameAndItsCloseBringsMusicAndTheNextOne) {
    Sound::PlayBGM("game", 1);
    Sound::PlaySE("pyoko", 1);
    AdController::ShowInterstitial();
    // Checked before any frame runs, so showing must use up the loaded interstitial within the
    // call.
    EXPECT_FALSE(Mediation().IsInterstitialReady()) << "shown once";
    Steps(1);
    EXPECT_EQ(Find("BGM_game"), nullptr);
    EXPECT_EQ(Find("SE_pyoko"), nullptr);
    Stage()->CloseFullScreen();
    // One frame after the close the music must be back; the next interstitial is only looked for
    // after a second frame.
    Steps(1);
    EXPECT_TRUE(Find("BGM_game") != nullptr);
    Steps(1);
    EXPECT_TRUE(Mediation().IsInterstitialReady()) << "the next one is asked for at once";
}

// The music that comes back is the showing screen's: an interstitial asked
// for as the play screen fades out into the ending closes over the ending's
// music; a video that never came brings back the hint screen's.
TEST_F(VideoScriptTest, AfterAFullScreenAdvertTheShowingScreensMusicComesBack) {
    struct Case {
        const char* name;
        const char* music;  // the showing screen's
        std::function<void()> advert;
    };
    const Case cases[] = {
        {"interstitial over the ending", "manga",
         [] {
             Events().interstitialAdOpened.Emit();
             Events().interstitialAdClosed.Emit();
         }},
        {"video out of stock", "game", [] { Events().rewardedVideoAdShowFailed.Emit({509, "no fill"}); }},
        {"video closed early", "game", [] { Events().rewardedVideoAdClosed.Emit(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Sound::StopAllSound();
        Sound::PlayBGM("game", 1);
        Sound::StopAllSound();
        Sound::PlayBGM(c.music, 1);
        Sound::StopBGM(0.5f);  // the video offer, or the interstitial's opening
        Steps(1);
        c.advert();
        Steps(1);
        EXPECT_TRUE(Find(std::string("BGM_") + c.music) != nullptr);
        EXPECT_EQ(Sound::BGM.size(), 1u);
    }
}

TEST_F(VideoScriptTest, EachBannerTapLowersTheReturnCountAndMakesTheBannerAnew) {
    // Collects the names of the active direct children, in child order. Banners are told apart by
    // name alone, so a replacement has to carry a different name from the one it replaces.
    const auto bannerNodes = [this] {
        std::vector<std::string> names;
        for (engine::Node* c : Find("HouseAds")->children())
            if (c->activeSelf()) names.push_back(c->name());
        return names;
    };
    UserData::SetInt("PausedCount", 1);
    const auto before = bannerNodes();
    Events().bannerAdClicked.Emit();
    Events().bannerAdClicked.Emit();
    Steps(1);
    // Two taps take 1 down to -1: each lowers the count by one, and it isn't held at zero.
    EXPECT_EQ(UserData::GetInt("PausedCount"), -1);
    EXPECT_TRUE(Mediation().IsBannerShown());
    const auto after = bannerNodes();
    // Two taps without a frame between them must still leave as many active nodes as before, so
    // replaced banners don't pile up.
    EXPECT_EQ(after.size(), before.size());
    EXPECT_NE(after, before) << "the old banner is gone, a new one stands in its place";
}

}  // namespace
}  // namespace screentest
