// The house ad services: events arrive on the next frame, the full-screen
// advert swallows taps and closes with its own button after the countdown,
// the rewarded video pays out only when watched to its end, and the banners
// sit at their edges in their usual proportions.
#include <algorithm>
#include <set>
#include <vector>

#include "engine/Fonts.h"
#include "engine/View.h"
#include "engine/components/Button.h"
#include "engine/components/HitArea.h"
#include "tests/screens/ScreensFixture.h"

namespace screentest {
namespace {

class HouseAdsTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        auto& e = Mediation().events();
        e.rewardedVideoAdOpened.Subscribe([this] { seen.push_back("opened"); });
        e.rewardedVideoAdEnded.Subscribe([this] { seen.push_back("ended"); });
        e.rewardedVideoAdRewarded.Subscribe([this](ads::RewardPlacement) { seen.push_back("rewarded"); });
        e.rewardedVideoAdClosed.Subscribe([this] { seen.push_back("closed"); });
        e.rewardedVideoAdShowFailed.Subscribe([this](ads::AdError) { seen.push_back("failed"); });
        e.interstitialAdOpened.Subscribe([this] { seen.push_back("interstitial opened"); });
        e.interstitialAdShowFailed.Subscribe([this](ads::AdError) { seen.push_back("interstitial failed"); });
        e.interstitialAdClosed.Subscribe([this] { seen.push_back("interstitial closed"); });
        Mediation().Init("00000000");
        Steps(1);
    }
    static ads::HouseMediationService& Mediation() {
        return dynamic_cast<ads::HouseMediationService&>(ads::AdServices::Mediation());
    }
    void TapClose() { TapAndStep(Stage()->CloseButtonCentre()); }
    // The game started again (for another screen or language) with every
    // banner the game places shown.
    void ShowEveryBannerAfresh() {
        AdController::ResetForTests();
        ads::AdServices::UseHouseAds();
        world().Clear();
        StartAdController();
        AdController::ShowBottomBanner();
        AdController::ShowTopBanner();
        AdController::ShowRectangleBanner();
        AdController::ShowCompanyBanner();
        Steps(1);
    }
    std::vector<std::string> seen;
};

TEST_F(HouseAdsTest, InterstitialEventsComeOnTheNextFrame) {
    Mediation().LoadInterstitial();
    EXPECT_FALSE(Mediation().IsInterstitialReady());
    Steps(1);
    ASSERT_TRUE(Mediation().IsInterstitialReady());
    Mediation().ShowInterstitial();
    EXPECT_TRUE(seen.empty());
    Steps(1);
    EXPECT_EQ(seen, std::vector<std::string>{"interstitial opened"});
    Mediation().ShowInterstitial();  // shown once, not loaded again
    Steps(1);
    EXPECT_EQ(seen.back(), "interstitial failed");
}

TEST_F(HouseAdsTest, FullScreenAdvertSwallowsTapsAndClosesOnlyAfterItsCountdown) {
    int taps = 0;
    engine::Node* under = world().CreateNode("UnderTheAdvert");
    auto* image = under->AddComponent<engine::Image>();
    image->hasSize = true;
    image->size = {750, 1334};
    under->AddComponent<engine::Button>()->onClick = [&] { ++taps; };

    Mediation().LoadInterstitial();
    Steps(1);
    Mediation().ShowInterstitial();
    Steps(1);
    TapAndStep({0, 0});
    EXPECT_EQ(taps, 0);
    EXPECT_FALSE(Stage()->closeAvailable());
    Seconds(ads::HouseAdStage::kCloseCountdown - 0.2);
    EXPECT_FALSE(Stage()->closeAvailable());
    Seconds(0.3);
    ASSERT_TRUE(Stage()->closeAvailable());
    TapClose();
    Steps(1);
    EXPECT_FALSE(FullScreenAdvertShowing());
    EXPECT_EQ(seen.back(), "interstitial closed");
    TapAndStep({0, 0});
    EXPECT_EQ(taps, 1);
}

TEST_F(HouseAdsTest, TheCloseButtonStaysOnScreenWhenTheWindowChangesShape) {
    const float savedMatch = engine::View::Get().match();
    engine::View::Get().SetMatch(0);  // the canvas follows the width
    Mediation().LoadInterstitial();
    Steps(1);
    Mediation().ShowInterstitial();
    auto countdown = [&] {
        return Find("HouseFullScreenAd")->FindChild("AdCountdown")->GetComponent<engine::Text>()->text;
    };
    EXPECT_EQ(countdown(), "3") << "the countdown shows from the advert's first frame";
    // The player makes the window wider: the top edge comes down to y = 375.
    engine::View::Get().SetScreenSize(750, 750);
    Seconds(ads::HouseAdStage::kCloseCountdown + 0.1);
    ASSERT_TRUE(Stage()->closeAvailable());
    const engine::Vec2 close = Stage()->CloseButtonCentre();
    EXPECT_LT(close.y + 48, 375.0f) << "the close button is inside the window";
    EXPECT_LT(close.x + 48, 375.0f);
    TapClose();
    Steps(1);
    EXPECT_FALSE(FullScreenAdvertShowing()) << "the player can get past the advert";
    engine::View::Get().SetScreenSize(750, 1334);
    engine::View::Get().SetMatch(savedMatch);
}

TEST_F(HouseAdsTest, TheCompanyBannerAScreenAsksForIsSeenAndTakesItsOwnTaps) {
    // The title and the clear screen show the company banner at the bottom,
    // where the mediation banner (never hidden) also sits.
    StartAdController();
    int mediationClicks = 0;
    Mediation().events().bannerAdClicked.Subscribe([&] { ++mediationClicks; });
    AdController::ShowCompanyBanner();
    Steps(1);
    auto labelled = [&](const std::string& label) -> engine::Node* {
        for (engine::Node* n : Find("HouseAds")->children())
            if (engine::Node* l = n->FindChild("AdLabel"); l && l->GetComponent<engine::Text>()->text == label) return n;
        return nullptr;
    };
    engine::Node* company = labelled("会社バナー広告");
    engine::Node* mediation = labelled("メディエーション広告 320×50");
    ASSERT_TRUE(company && mediation && company->activeSelf() && mediation->activeSelf());
    const auto order = world().DrawOrder();
    const auto at = [&](engine::Node* n) { return std::find(order.begin(), order.end(), n) - order.begin(); };
    EXPECT_GT(at(company), at(mediation)) << "drawn in front of the mediation banner";

    TapAndStep({0, company->localPosition.y});
    Steps(1);
    EXPECT_EQ(mediationClicks, 0) << "a tap on the company banner is not the mediation banner's";

    AdController::ShowCompanyAd();
    Steps(1);
    const auto withAdvert = world().DrawOrder();
    const auto advertAt = std::find(withAdvert.begin(), withAdvert.end(), Find("HouseFullScreenAd")) - withAdvert.begin();
    EXPECT_GT(advertAt, std::find(withAdvert.begin(), withAdvert.end(), company) - withAdvert.begin())
        << "a full-screen advert covers every banner";
}

TEST_F(HouseAdsTest, RewardedVideoPaysOutOnlyWhenWatchedToItsEnd) {
    struct Case {
        const char* name;
        bool stock, fail, watch;
        std::vector<std::string> events;
        bool rewardAfterClose = false;
    };
    const Case cases[] = {
        {"watched", true, false, true, {"opened", "ended", "rewarded", "closed"}},
        {"left early", true, false, false, {"opened", "closed"}},
        {"out of stock", false, false, true, {"failed"}},
        {"service failing", true, true, true, {"failed"}},
        {"watched, paid after the close", true, false, true, {"opened", "ended", "closed", "rewarded"}, true},
        {"left early, paid after the close", true, false, false, {"opened", "closed"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        seen.clear();
        Mediation().SetRewardedStock(c.stock);
        ads::HouseAdBehaviour::failToShow = c.fail;
        ads::HouseAdBehaviour::rewardAfterClose = c.rewardAfterClose;
        EXPECT_EQ(Mediation().IsRewardedVideoAvailable(), c.stock);
        Mediation().ShowRewardedVideo();
        Steps(1);
        if (FullScreenAdvertShowing()) {
            if (c.watch) Seconds(ads::HouseAdStage::kVideoLength + 0.1);
            TapClose();
            Steps(1);
        }
        EXPECT_FALSE(FullScreenAdvertShowing());
        EXPECT_EQ(seen, c.events);
    }
}

// The stand-in video's bar fills from its left end, as a progress bar does,
// and is full when the video has played to its end.
TEST_F(HouseAdsTest, TheVideosProgressFillsFromTheLeftEndOfItsBar) {
    Mediation().ShowRewardedVideo();
    Steps(1);
    ASSERT_TRUE(FullScreenAdvertShowing());
    auto span = [](const engine::Node& n) {  // left and right ends in canvas units
        const engine::Rect r = engine::VisibleBounds(n);
        const engine::Affine m = n.WorldMatrix();
        return std::pair{m.Apply({r.x, r.y}).x, m.Apply({r.x + r.w, r.y}).x};
    };
    const auto [backLeft, backRight] = span(*Find("AdProgressBack"));
    const float inset = 4;  // the bar's outline
    for (double part : {0.25, 0.5, 1.0}) {
        SCOPED_TRACE(part);
        Seconds(ads::HouseAdStage::kVideoLength * part - Stage()->shownFor());
        const double progress = std::min(1.0, Stage()->shownFor() / ads::HouseAdStage::kVideoLength);
        const auto [left, right] = span(*Find("AdProgressFill"));
        EXPECT_NEAR(left, backLeft + inset, 0.01);
        EXPECT_NEAR(right, backLeft + inset + (backRight - backLeft - 2 * inset) * progress, 0.01);
    }
    TapClose();
}

TEST_F(HouseAdsTest, StockChangesAreReportedOnce) {
    std::vector<bool> reports;
    Mediation().events().rewardedVideoAvailabilityChanged.Subscribe([&](bool a) { reports.push_back(a); });
    Mediation().SetRewardedStock(false);
    Mediation().SetRewardedStock(false);
    Mediation().SetRewardedStock(true);
    Steps(1);
    EXPECT_EQ(reports, (std::vector<bool>{false, true}));
}

TEST_F(HouseAdsTest, BannersSitAtTheirEdgesInTheirProportions) {
    struct Case {
        const char* name;
        int w, h;  // screen pixels
        float match;
    };
    const Case screens[] = {{"9:16", 750, 1334, 1}, {"tall 9:19.5", 750, 1624, 0}};
    const float savedMatch = engine::View::Get().match();
    for (const auto& s : screens) {
        SCOPED_TRACE(s.name);
        engine::View::Get().SetScreenSize(s.w, s.h);
        engine::View::Get().SetMatch(s.match);
        ShowEveryBannerAfresh();
        const float halfH = s.h / 2.0f / engine::View::Get().Scale();
        std::vector<std::pair<engine::Vec2, engine::Vec2>> drawn;  // size, centre
        for (engine::Node* n : Find("HouseAds")->children()) {
            if (!n->activeSelf()) continue;
            const engine::Rect r = n->GetComponent<engine::Image>()->LocalBounds();
            drawn.push_back({{r.w, r.h}, {n->localPosition.x, n->localPosition.y}});
        }
        // At its edge, or stacked on a banner nearer the edge (banners of one
        // edge stand one above the other).
        auto has = [&](float w, float h, bool top) {
            const float sign = top ? 1.0f : -1.0f;
            for (const auto& [size, centre] : drawn) {
                if (std::abs(size.x - w) >= 0.5f || std::abs(size.y - h) >= 0.5f) continue;
                const float outer = centre.y + sign * h / 2;
                if (std::abs(outer - sign * halfH) < 0.5f) return true;
                for (const auto& [otherSize, otherCentre] : drawn)
                    if (std::abs(outer - (otherCentre.y - sign * otherSize.y / 2)) < 0.5f &&
                        sign * otherCentre.y > sign * centre.y)
                        return true;
            }
            return false;
        };
        EXPECT_TRUE(has(640, 100, false)) << "bottom banner";
        EXPECT_TRUE(has(640, 100, true)) << "top banner";
        EXPECT_TRUE(has(600, 500, false)) << "medium rectangle";
        // An even number of units tall, so that its edges fall on whole pixels.
        EXPECT_TRUE(has(750, 2 * std::round(750 * 50.0f / 320 / 2), false)) << "company banner across the screen";
    }
    // A screen that changes width (a turned phone, a resized page): the
    // company banner's badge stays at its left corner.
    auto badgeInset = [&] {
        for (engine::Node* n : Find("HouseAds")->children()) {
            if (!n->activeSelf() || !n->FindChild("AdBadge")) continue;
            const engine::Rect r = n->GetComponent<engine::Image>()->LocalBounds();
            if (r.w < 700) continue;  // the fixed-size banners
            return n->FindChild("AdBadge")->localPosition.x + r.w / 2;
        }
        return -1.0f;
    };
    const float before = badgeInset();
    ASSERT_GT(before, 0);
    engine::View::Get().SetScreenSize(900, 1624);
    Steps(1);
    EXPECT_EQ(badgeInset(), before);
    engine::View::Get().SetMatch(savedMatch);
}

// Every placeholder says what it is in the device's language, inside its
// banner or card: the words are the language file's, so a language added as
// a file labels them too (the pseudo language, English made longer, checks
// that a longer one still fits).
TEST_F(HouseAdsTest, EveryPlaceholderIsLabelledInTheDevicesLanguageAndFits) {
    struct Case {
        const char* language;
        std::multiset<std::string> banners;
        const char* title;
        const char* interstitial;
        const char* video;
    };
    const Case cases[] = {
        {"Japanese",
         {"バナー広告 320×50", "バナー広告 320×50", "レクタングル広告 300×250", "会社バナー広告", "メディエーション広告 320×50"},
         "広告", "インタースティシャル広告\nHouse interstitial", "動画広告\nHouse rewarded video"},
        {"English",
         {"Banner ad 320×50", "Banner ad 320×50", "Rectangle ad 300×250", "Company banner", "Mediation banner 320×50"},
         "Advert", "House interstitial", "House rewarded video"},
        {"Spanish",
         {"Anuncio de banner 320×50", "Anuncio de banner 320×50", "Anuncio rectangular 300×250", "Banner de la empresa",
          "Banner de mediación 320×50"},
         "Anuncio", "Anuncio intersticial propio", "Vídeo con recompensa propio"},
        {"Pseudo", {}, nullptr, nullptr, nullptr},  // the words unchecked: only that they fit
    };
    // The widest line of a label as drawn, at the size it is drawn at.
    const auto drawnWidth = [](engine::Node* label) {
        const auto* t = label->GetComponent<engine::Text>();
        int w = 0, h = 0;
        engine::Fonts::Measure(t->text, static_cast<int>(t->FittedFontSize()), t->lineSpacing, w, h);
        return static_cast<float>(w);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        Initializer::language = c.language;
        ShowEveryBannerAfresh();
        std::multiset<std::string> labels;
        for (engine::Node* n : Find("HouseAds")->children())
            if (engine::Node* label = n->FindChild("AdLabel"); label && n->activeSelf()) {
                const std::string& text = label->GetComponent<engine::Text>()->text;
                labels.insert(text);
                // Centred, it keeps clear of the badge in the banner's corner.
                const engine::Node* badge = n->FindChild("AdBadge");
                const float badgeEdge = badge->localPosition.x + badge->GetComponent<engine::Image>()->size.x / 2;
                EXPECT_LE(drawnWidth(label), -2 * badgeEdge) << text;
                // The badge's word keeps inside the badge.
                EXPECT_LE(drawnWidth(badge->FindChild("AdBadgeText")), badge->GetComponent<engine::Image>()->size.x);
            }
        if (c.title) {
            EXPECT_EQ(labels, c.banners);
        }
        EXPECT_EQ(labels.size(), 5u);
        for (const auto& [kind, words] : {std::pair{ads::FullScreenKind::Interstitial, c.interstitial},
                                          std::pair<ads::FullScreenKind, const char*>{ads::FullScreenKind::CompanyFullScreen, nullptr},
                                          std::pair{ads::FullScreenKind::RewardedVideo, c.video}}) {
            ASSERT_TRUE(Stage()->ShowFullScreen(kind, {}));
            engine::Node* card = Find("HouseFullScreenAd")->FindChild("AdCard");
            const float face = card->FindChild("AdFace")->GetComponent<engine::Image>()->size.x;
            for (const char* node : {"AdTitle", "AdKind"}) {
                EXPECT_LE(drawnWidth(card->FindChild(node)), face) << node;
            }
            const engine::Node* badge = card->FindChild("AdBadge");
            EXPECT_LE(drawnWidth(badge->FindChild("AdBadgeText")), badge->GetComponent<engine::Image>()->size.x);
            if (c.title) {
                EXPECT_EQ(card->FindChild("AdTitle")->GetComponent<engine::Text>()->text, c.title);
            }
            if (words) {
                EXPECT_EQ(card->FindChild("AdKind")->GetComponent<engine::Text>()->text, words);
            }
            Stage()->CloseFullScreen();
        }
    }
}

}  // namespace
}  // namespace screentest
