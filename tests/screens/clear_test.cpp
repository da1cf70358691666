// The clear screen: its start-up, its buttons' sounds, events and links, the
// way back to the title, and the animation hooks of the end screens.
#include "screens/ClearManager.h"
#include "screens/GameOverAnimationController.h"
#include "services/URL.h"
#include "tests/screens/ScreensFixture.h"

namespace screentest {
namespace {

class ClearTest : public ScreenTest {
protected:
    // The base set-up resets the ad controller, so it has to run before the controller is started.
    // Starting it also closes a full-screen advert if one came up, so each test begins without
    // one.
    void SetUp() override {
        ScreenTest::SetUp();
        StartAdController();
    }
};

TEST_F(ClearTest, EntrySendsOneClearEventPlacesTheAdvertsAndPlaysTheJingle) {
    // Both banners are put up first, so that finding them hidden later shows that entering the
    // scene took them down.
    AdController::ShowBottomBanner();
    AdController::ShowTopBanner();
    UserData::SetFlag("GameClear", true);
    Enter("ClearScene");
    Seconds(1.0);
    // The whole list is compared, so a second Clear or any other event fails too. The log lies in
    // a directory made for this test and starts empty.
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
        // Playing only looks for a live sound node, so a pyoko left over from the previous row
        // would make a silent button seem to sound.
        Seconds(0.6);  // the last button sound has ended
        ASSERT_FALSE(Playing("pyoko"));
        // Addresses and events pile up over the rows, so each tap is measured against what was
        // there just before it. At the ButtonBanner row the log already holds OnClickButtonReview,
        // and only OnClickBanner may be added.
        const size_t opened = engine::Platform::OpenedAddresses().size();
        const auto before = AnalyticsEvents();
        Tap(c.button);
        EXPECT_EQ(Playing("pyoko"), c.sound);
        EXPECT_EQ(OpenedSince(opened), std::vector<std::string>{c.address});
        auto expected = before;
        // The first character of an empty string is its terminating zero, so rows without an event
        // expect an unchanged log.
        if (*c.event) expected.push_back(c.event);
        EXPECT_EQ(AnalyticsEvents(), expected);
    }
}

// The words on the banner and the corner buttons are texts in the device's
// language (the same buttons as on the title) over one picture for all.
TEST_F(ClearTest, ButtonWordsSpeakTheDeviceLanguageOverOnePictureForAll) {
    struct Case {
        const char* language;
        const char* otherApps;
        const char* social;
        const char* bannerTitle;
        const char* badge;
    };
    const Case cases[] = {
        {"Japanese", "ほかのアプリ", "公式SNS", "ほかの脱出ゲーム", "NEW"},
        {"English", "MORE APPS", "SOCIAL", "More escape games", "NEW"},
        {"Spanish", "MÁS APPS", "REDES", "Más juegos de escape", "NUEVO"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        // Set before the scene is loaded, so its controllers start in this row's language. The
        // next test's set-up puts Japanese back.
        Initializer::language = c.language;
        Enter("ClearScene");
        Steps(2);
        // Several buttons have a child called Label, so the text is found by its path below
        // ClearManager.
        const auto textOf = [&](const char* path) {
            return Find("ClearManager")->FindChild(path)->GetComponent<engine::Text>()->text;
        };
        EXPECT_EQ(textOf("ButtonOtherApp/Label"), c.otherApps);
        EXPECT_EQ(textOf("ButtonTwitter/Label"), c.social);
        EXPECT_EQ(textOf("ButtonBanner/LabelTitle"), c.bannerTitle);
        EXPECT_EQ(textOf("ButtonBanner/LabelBadge"), c.badge);
        const auto pictureOf = [&](const char* node) { return Find(node)->GetComponent<engine::Image>()->sprite(); };
        EXPECT_EQ(pictureOf("ButtonTwitter"), engine::Resources::LoadSprite("Images/Clear", "ButtonTwitter"));
        EXPECT_EQ(pictureOf("ButtonBanner"), engine::Resources::LoadSprite("Images/Title", "ButtonBanner"));
    }
}

TEST_F(ClearTest, TopButtonReturnsToTheTitleAndThatCountsAsAVisit) {
    Enter("ClearScene");
    Seconds(0.5);
    // Read after the clear screen is up, so the difference covers only the way back to the title.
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

    // EndAnimation left this false, so it is raised again to make the later check prove that the
    // scene change lowers it.
    UserData::isAnimation = true;
    UserData::SetInt("OnClickSwitch", 1);
    UserData::SetInt("GetItemSkull", 1);
    hooks->CallOp("ChangeSceneGameOver");
    EXPECT_FALSE(UserData::isAnimation);
    // The default of -1 tells a stored 0 from a missing key: the values must be written as 0, not
    // merely removed.
    EXPECT_EQ(engine::SaveStore().Get("OnClickSwitch", -1), 0);
    EXPECT_EQ(engine::SaveStore().Get("GetItemSkull", -1), 0);
    EXPECT_TRUE(BlackOutController::isBlackOuting) << "the scene change has begun";
    // The wait gives up after 101 steps, so a fade that never finishes shows up in the next check
    // instead of hanging the test.
    UntilFadeEnds();
    EXPECT_FALSE(BlackOutController::isBlackOuting) << "a missing scene never leaves the screen black";
}

}  // namespace
}  // namespace screentest
