// Store and web addresses by platform mode, the rule that only configured
// https addresses are opened, the account settings' forms, the reachability
// line and the analytics lines.
#include <array>
#include <fstream>

#include "BuildSettings.h"
#include "engine/services/NetworkReachability.h"
#include "services/Analytics.h"
#include "services/ConectCheck.h"
#include "services/SettingForms.h"
#include "services/URL.h"
#include "tests/screens/ScreensFixture.h"

namespace screentest {
namespace {

using LinksTest = ScreenTest;

TEST_F(LinksTest, StoreLinksFollowThePlatformModeAndTheOthersDoNot) {
    for (PlatformMode mode : {PlatformMode::Auto, PlatformMode::Editor, PlatformMode::Android, PlatformMode::iOS}) {
        const bool ios = mode == PlatformMode::iOS;
        SCOPED_TRACE(static_cast<int>(mode));
        EXPECT_EQ(URL::GetStoreURL(mode), ios ? settings::StoreUrlIos : settings::StoreUrlAndroid);
        EXPECT_EQ(URL::OtherAppURL(mode), ios ? settings::OtherAppUrlIos : settings::OtherAppUrlAndroid);
        EXPECT_EQ(URL::BannerAppURL(mode), ios ? settings::BannerAppUrlIos : settings::BannerAppUrlAndroid);
    }
    EXPECT_EQ(URL::PrivacyPolicyURL(), settings::PrivacyPolicyUrl);
    EXPECT_EQ(URL::GetTwitterURL(), settings::SocialPageUrl);
    EXPECT_NE(std::string(settings::StoreUrlIos), settings::StoreUrlAndroid);
}

TEST_F(LinksTest, InABrowserTheDeviceItRunsOnPicksTheStore) {
    using engine::BrowserSystem;
    const std::pair<BrowserSystem, std::array<const char*, 3>> cases[] = {
        {BrowserSystem::Android, {settings::StoreUrlAndroid, settings::OtherAppUrlAndroid, settings::BannerAppUrlAndroid}},
        {BrowserSystem::iOS, {settings::StoreUrlIos, settings::OtherAppUrlIos, settings::BannerAppUrlIos}},
        {BrowserSystem::Other, {settings::MakerPageUrl, settings::MakerPageUrl, settings::MakerPageUrl}},
    };
    for (const auto& [system, expected] : cases) {
        SCOPED_TRACE(static_cast<int>(system));
        engine::Platform::OverrideBrowserSystem(system);
        EXPECT_EQ(URL::GetStoreURL(PlatformMode::Web), expected[0]);
        EXPECT_EQ(URL::OtherAppURL(PlatformMode::Web), expected[1]);
        EXPECT_EQ(URL::BannerAppURL(PlatformMode::Web), expected[2]);
        // Only a browser build asks the page.
        EXPECT_EQ(URL::GetStoreURL(PlatformMode::Android), settings::StoreUrlAndroid);
        EXPECT_TRUE(URL::Open(URL::GetStoreURL(PlatformMode::Web)));
    }
    engine::Platform::OverrideBrowserSystem(std::nullopt);
    EXPECT_EQ(engine::Platform::BrowserSystemOfPage(), BrowserSystem::Other);
}

TEST_F(LinksTest, OnlyAConfiguredHttpsAddressIsOpened) {
    const std::string store = URL::GetStoreURL();
    const std::pair<std::string, bool> cases[] = {
        {store, true},
        {URL::PrivacyPolicyURL(), true},
        {"https://unknown.example.com/", false},
        {store + "&ref=1", false},
        {"http" + store.substr(5), false},
        {"", false},
        {"javascript:alert(1)", false},
    };
    for (const auto& [address, opens] : cases) {
        SCOPED_TRACE(address);
        const size_t before = engine::Platform::OpenedAddresses().size();
        EXPECT_EQ(URL::Open(address), opens);
        EXPECT_EQ(OpenedSince(before).size(), opens ? 1u : 0u);
    }
    for (const auto& line : engine::LogHistory()) EXPECT_EQ(line.find(store), std::string::npos) << "logged in full: " << line;
}

TEST_F(LinksTest, SettingFormsAndTheBuildsSettingsFitThem) {
    EXPECT_TRUE(settingforms::IsMediationAppKey("5e7d91ac"));
    for (const char* bad : {"5E7D91AC", "5e7d91a", "5e7d91acd", "5e7d91ag"}) EXPECT_FALSE(settingforms::IsMediationAppKey(bad)) << bad;
    EXPECT_TRUE(settingforms::IsAdUnitId("hs-app-pub-4829163057291846/7302915846"));
    for (const char* bad : {"hs-app-pub-4829163057291846-7302915846", "hs-app-pub-482916305729184/73029158461",
                            "HS-APP-PUB-4829163057291846/7302915846", "hs-app-pub-4829163057291846/730291584"})
        EXPECT_FALSE(settingforms::IsAdUnitId(bad)) << bad;
    EXPECT_TRUE(settingforms::IsDigits("41827", 5));
    EXPECT_FALSE(settingforms::IsDigits("4182a", 5));
    EXPECT_FALSE(settingforms::IsDigits("418270", 5));
    for (const char* bad : {"http://a.example", "https://", "https:///x", "https://a b", "ftp://a",
                            "https://good.example@evil.example/", "https://good.example:443@evil.example/",
                            "https://user:pw@good.example/", "https://good.example:/", "https://good.example:44x/",
                            "https://.example/", "https://a..example/", "https://[::1]/", "https://good.example\\@evil/"})
        EXPECT_FALSE(settingforms::IsHttpsAddress(bad)) << bad;
    for (const char* good : {"https://a.example", "https://a.example:8443/x?y=@z#w", "https://play.example/store?id=1"})
        EXPECT_TRUE(settingforms::IsHttpsAddress(good)) << good;

    EXPECT_TRUE(settingforms::IsMediationAppKey(settings::MediationAppKey));
    for (const char* id : {settings::BottomBannerAdUnitId, settings::TopBannerAdUnitId, settings::RectangleBannerAdUnitId})
        EXPECT_TRUE(settingforms::IsAdUnitId(id)) << id;
    EXPECT_TRUE(settingforms::IsDigits(settings::CompanyPartnerId, 5));
    EXPECT_TRUE(settingforms::IsDigits(settings::CompanyMediaId, 6));
    EXPECT_TRUE(settingforms::IsDigits(settings::CompanyBannerSpotId, 7));
    EXPECT_TRUE(settingforms::IsDigits(settings::CompanyFullScreenSpotId, 7));
    for (const char* url : {settings::StoreUrlIos, settings::StoreUrlAndroid, settings::OtherAppUrlIos, settings::OtherAppUrlAndroid,
                            settings::BannerAppUrlIos, settings::BannerAppUrlAndroid, settings::PrivacyPolicyUrl, settings::SocialPageUrl})
        EXPECT_TRUE(URL::IsConfigured(url)) << url;
}

TEST_F(LinksTest, ReachabilityIsLoggedInOneLine) {
    const std::pair<engine::Reachability, const char*> cases[] = {
        {engine::Reachability::NotReachable, "ネットワークには到達不可"},
        {engine::Reachability::ViaCarrierDataNetwork, "キャリアデータネットワーク経由で到達可能"},
        {engine::Reachability::ViaLocalAreaNetwork, "Wifiまたはケーブル経由で到達可能"},
    };
    for (const auto& [reachability, line] : cases) {
        engine::ClearLogHistory();
        engine::NetworkReachability::Override(reachability);
        ConectCheck::Check();
        EXPECT_EQ(engine::LogHistory(), std::deque<std::string>{line});
    }
    engine::NetworkReachability::Override(std::nullopt);
}

TEST_F(LinksTest, AnalyticsWritesOneJsonLinePerEvent) {
    Analytics::SendEvent("Clear");
    Analytics::SendEvent("HintSecond", {{"stage", 7}, {"entry", -1}});
    Analytics::SendEvent("");
    std::ifstream in(dataDir() / "analytics.jsonl");
    std::vector<nlohmann::ordered_json> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::ordered_json::parse(line));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["event"], "Clear");
    EXPECT_TRUE(lines[0]["params"].empty());
    EXPECT_EQ(lines[1]["params"].dump(), R"({"stage":7,"entry":-1})");
    EXPECT_GT(lines[1]["time"].get<int64_t>(), 1600000000);
    EXPECT_EQ(CountLog("Tester analytics: an event without a name is dropped"), 1u);
    EXPECT_TRUE(Logged("Tester analytics " + lines[0].dump()));
}

}  // namespace
}  // namespace screentest
