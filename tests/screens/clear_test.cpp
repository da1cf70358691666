// The clear screen: its start-up, its buttons' sounds, events and links, the
// way back to the title, and the animation hooks of the end screens.
#include "screens/ClearManager.h"
#include "screens/GameOverAnimationController.h"
#include "services/URL.h"
#include "tests/screens/ScreensFixture.h"

namespace screentest {
namespace {

// Drives the clear scene frame by frame and checks what a player or the analytics would notice.
// Each case starts with the ad controller running, enters the scene, lets time pass and taps
// buttons by node name. Results are read back from state shared by the whole program: UserData and
// the save, the opened addresses, the sound nodes and the analytics file. The last case loads no
// scene and calls the animation hooks by their operation names.
class ClearTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        StartAdController();
    }
};

TEST_F(ClearTest, EntrySendsOneClearEventPlacesTheAdvertsAndPlaysTheJingle) {
    // Both banners are shown first, so the hidden checks below prove that entering the scene took
    // them away.
    AdController::ShowBottomBanner();
    AdController::ShowTopBanner();
    UserData::SetFlag("GameClear", true);
    Enter("ClearScene");
    Seconds(1.0);
    EXPECT_EQ(AnalyticsEvents(), std::vector<std::string>{"Clear"});
    EXPECT_TRUE(ads::AdServices::Company().IsViewVisible(AdController::adViewId));
    EXPECT_FALSE(AdController::bannerView->IsShown());
    EXPECT_FALSE(AdController::topBannerView->IsShown());
    EXPECT_TRUE(Playing("Owari"));
    EXPECT_TRUE(UserData::GetFlag("GameClear")) << "the clear screen changes no save data";
}

TEST_F(ClearTest, ButtonsSoundCountAndOpenAsTheyShould) {
    struct Case {
        const char* button;
        bool sound;
        const char* event;  // "" for none
        std::string address;
    };
    const Case cases[] = {
        {"ButtonReview", true, "OnClickButtonReview", URL::GetStoreURL()},
        {"ButtonOtherApp", true, "", URL::OtherAppURL()},
        {"ButtonBanner", false, "OnClickBanner", URL::BannerAppURL()},
        {"ButtonTwitter", false, "", URL::GetTwitterURL()},
    };
    Enter("ClearScene");
    Seconds(1.0);  // after the jingle
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        // A sound counts as playing while its node exists, so a leftover one would fail the silent
        // rows and pass the sounding ones for nothing.
        Seconds(0.6);  // the last button sound has ended
        ASSERT_FALSE(Playing("pyoko"));
        const size_t opened = engine::Platform::OpenedAddresses().size();
        const auto before = AnalyticsEvents();
        Tap(c.button);
        EXPECT_EQ(Playing("pyoko"), c.sound);
        EXPECT_EQ(OpenedSince(opened), std::vector<std::string>{c.address});
        auto expected = before;
        // An empty event name starts with the terminating zero, so nothing is appended and the
        // event list must stay as it was.
        if (*c.event) expected.push_back(c.event);
        EXPECT_EQ(AnalyticsEvents(), expected);
    }
}

TEST_F(ClearTest, TopButtonReturnsToTheTitleAndThatCountsAsAVisit) {
    Enter("ClearScene");
    Seconds(0.5);
    const int32_t visits = UserData::GetPlayCount();
    Tap("ButtonTop");
    EXPECT_TRUE(Playing("pyoko"));
    UntilFadeEnds();
    EXPECT_EQ(world().sceneName(), "TitleScene");
    EXPECT_EQ(UserData::GetPlayCount(), visits + 1);
}

TEST_F(ClearTest, GameOverHooks) {
    engine::Node* n = world().CreateNode("GameOverAnimation");
    auto* hooks = n->AddComponent<GameOverAnimationController>();
    hooks->CallOp("StartAnimation");
    EXPECT_TRUE(UserData::isAnimation);
    hooks->CallOp("EndAnimation");
    EXPECT_FALSE(UserData::isAnimation);
    hooks->CallOp("SetSoundStupid");
    EXPECT_TRUE(Playing("stupid"));

    // The values start non-zero so that the reset shows; the default of -1 below tells a stored 0
    // from a missing key.
    UserData::isAnimation = true;
    UserData::SetInt("OnClickSwitch", 1);
    UserData::SetInt("GetItemSkull", 1);
    hooks->CallOp("ChangeSceneGameOver");
    EXPECT_FALSE(UserData::isAnimation);
    EXPECT_EQ(engine::SaveStore().Get("OnClickSwitch", -1), 0);
    EXPECT_EQ(engine::SaveStore().Get("GetItemSkull", -1), 0);
    EXPECT_TRUE(BlackOutController::isBlackOuting) << "the scene change has begun";
    // The wait gives up after about a hundred frames, so a fade that hangs fails the next check
    // instead of blocking the run.
    UntilFadeEnds();
    EXPECT_FALSE(BlackOutController::isBlackOuting) << "a missing scene never leaves the screen black";
}

}  // namespace
}  // namespace screentest
