// The ad controller over the house ad services: what its first activation
// places, the visibility operations, the background-return count, and that no
// account setting reaches the log in full.
#include "BuildSettings.h"
#include "tests/screens/ScreensFixture.h"

namespace screentest {
namespace {

using AdControllerTest = ScreenTest;

// Starts the controller in a test world and reads the results from its static views, the house
// services, the saved user data and the log. Each test calls StartAdController before it looks at
// a view or an id. Mediation() casts the general service to the house one; a reference cast throws
// std::bad_cast on a mismatch, so a wrong set-up cannot go on with a null service.
ads::HouseMediationService& Mediation() { return dynamic_cast<ads::HouseMediationService&>(ads::AdServices::Mediation()); }

TEST_F(AdControllerTest, FirstActivationMakesEveryPlacementAndShowsOnlyTheMediationBanner) {
    StartAdController(false);
    // An ASSERT, because the lines below dereference all three views.
    ASSERT_TRUE(AdController::bannerView && AdController::topBannerView && AdController::rectangleBannerView);
    EXPECT_FALSE(AdController::bannerView->IsShown());
    EXPECT_FALSE(AdController::topBannerView->IsShown());
    EXPECT_FALSE(AdController::rectangleBannerView->IsShown());
    // A nonzero id shows that the company view was made; the next line shows that it is still
    // hidden.
    EXPECT_NE(AdController::adViewId, 0);
    EXPECT_FALSE(ads::AdServices::Company().IsViewVisible(AdController::adViewId));
    EXPECT_TRUE(Mediation().IsBannerShown());
    EXPECT_TRUE(Mediation().IsInterstitialReady());
    // The company network reports its full-screen spot ready; the title's
    // logo end is what shows it.
    EXPECT_TRUE(Logged("Tester company spot ready: full screen"));
    EXPECT_FALSE(FullScreenAdvertShowing());
}

TEST_F(AdControllerTest, ShowAndHideOperationsReachTheirPlacements) {
    StartAdController();
    struct Case {
        const char* name;
        void (*show)();
        void (*hide)();
        bool (*shown)();
    };
    // Lambdas without captures convert to plain function pointers. They look up the view when
    // called, so the table can be built before any operation runs.
    const Case cases[] = {
        {"bottom", AdController::ShowBottomBanner, AdController::HideBottomBanner, [] { return AdController::bannerView->IsShown(); }},
        {"top", AdController::ShowTopBanner, AdController::HideTopBanner, [] { return AdController::topBannerView->IsShown(); }},
        {"rectangle", AdController::ShowRectangleBanner, AdController::HideRectangleBanner,
         [] { return AdController::rectangleBannerView->IsShown(); }},
        {"company", AdController::ShowCompanyBanner, AdController::HideCompanyBanner,
         [] { return ads::AdServices::Company().IsViewVisible(AdController::adViewId); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Show comes before hide, so the second check proves a change and not just a view that was
        // hidden from the start.
        c.show();
        EXPECT_TRUE(c.shown());
        c.hide();
        EXPECT_FALSE(c.shown());
    }
}

TEST_F(AdControllerTest, ReturnsFromTheBackgroundAreCountedThroughTheEngine) {
    StartAdController();
    for (int i = 1; i <= 3; ++i) {
        world().BroadcastPause(true);
        // Going to the background sets the flag; the count moves only on the return, to 1, 2 and
        // then 3.
        EXPECT_TRUE(UserData::GetFlag("pause"));
        world().BroadcastPause(false);
        EXPECT_EQ(UserData::GetInt("PausedCount"), i);
        // The count follows the closing tag directly, so the second return is logged as
        // "…</color>2".
        EXPECT_TRUE(Logged("<color=red>Tester onResume</color>" + std::to_string(i)));
    }
    EXPECT_EQ(CountLog("<color=red>onPause</color>"), 3u);

    AdController::ShowInterstitial();
    // Showing the interstitial takes the count from 3 back to 0.
    EXPECT_EQ(UserData::GetInt("PausedCount"), 0);
    EXPECT_TRUE(FullScreenAdvertShowing());
    EXPECT_EQ(Stage()->fullScreenKind(), ads::FullScreenKind::Interstitial);
}

TEST_F(AdControllerTest, OnlyTheFullScreenSpotIdShowsAnAdvert) {
    StartAdController();
    // The banner's id goes first: if it wrongly opened an advert, the check after the full-screen
    // id could not tell which of them did it.
    AdController::CompanySpotDidReady(std::stoll(settings::CompanyBannerSpotId));
    EXPECT_FALSE(FullScreenAdvertShowing());
    AdController::CompanySpotDidReady(std::stoll(settings::CompanyFullScreenSpotId));
    EXPECT_TRUE(FullScreenAdvertShowing());
}

TEST_F(AdControllerTest, NoAccountSettingIsLoggedInFull) {
    StartAdController(false);
    // Five frames let events that arrive later write their log lines too.
    Steps(5);
    for (const char* secret : {settings::MediationAppKey, settings::BottomBannerAdUnitId, settings::TopBannerAdUnitId,
                               settings::RectangleBannerAdUnitId, settings::CompanyPartnerId, settings::CompanyMediaId,
                               settings::CompanyBannerSpotId, settings::CompanyFullScreenSpotId, settings::PushAppId}) {
        // Looks for the whole value in every line of the history; a shortened form in the log
        // still passes.
        for (const auto& line : engine::LogHistory()) EXPECT_EQ(line.find(secret), std::string::npos) << line;
    }
}

}  // namespace
}  // namespace screentest
