/*
 * Sets up the banner views, the company network's spots and the mediation service once, then shows
 * or hides adverts through static calls. OnEnable drives the set-up and leaves the banner views
 * and the company banner hidden until a caller asks for them. The views and adViewId are static,
 * so callers need no component; while a view is null, its show and hide calls do nothing. Pause
 * callbacks keep the count that ShowInterstitial sets back to zero.
 */
#include "services/AdController.h"

#include <charconv>

#include "BuildSettings.h"
#include "engine/Log.h"
#include "frame/UserData.h"
#include "services/SettingForms.h"
#include "services/ads/AdServices.h"

ENGINE_REGISTER_COMPONENT(AdController);

bool AdController::watchMovie = false;
bool AdController::movieFailed = false;
int32_t AdController::adViewId = 0;
std::unique_ptr<ads::BannerView> AdController::bannerView;
std::unique_ptr<ads::BannerView> AdController::topBannerView;
std::unique_ptr<ads::BannerView> AdController::rectangleBannerView;

namespace {
using ads::AdServices;

// A numeric id from the settings; 0 (never a real id) when malformed.
int64_t SettingNumber(const char* text) {
    const std::string_view s(text);
    int64_t value = 0;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    // The whole text must parse: "123" gives 123, but "123a" stops early, and empty or overflowing
    // text reports an error, so each of these gives 0.
    return error == std::errc() && end == s.data() + s.size() ? value : 0;
}

int64_t PartnerId() { return SettingNumber(settings::CompanyPartnerId); }
int64_t MediaId() { return SettingNumber(settings::CompanyMediaId); }
int64_t BannerSpotId() { return SettingNumber(settings::CompanyBannerSpotId); }
int64_t FullScreenSpotId() { return SettingNumber(settings::CompanyFullScreenSpotId); }
}  // namespace

// Only reports: OnEnable goes on after a wrong form. A four-digit CompanyPartnerId logs one line,
// yet SettingNumber still turns it into a number.
void AdController::CheckSettings() {
    struct Check {
        const char* name;
        bool ok;
    };
    const Check checks[] = {
        {"MediationAppKey", settingforms::IsMediationAppKey(settings::MediationAppKey)},
        {"BottomBannerAdUnitId", settingforms::IsAdUnitId(settings::BottomBannerAdUnitId)},
        {"TopBannerAdUnitId", settingforms::IsAdUnitId(settings::TopBannerAdUnitId)},
        {"RectangleBannerAdUnitId", settingforms::IsAdUnitId(settings::RectangleBannerAdUnitId)},
        {"CompanyPartnerId", settingforms::IsDigits(settings::CompanyPartnerId, 5)},
        {"CompanyMediaId", settingforms::IsDigits(settings::CompanyMediaId, 6)},
        {"CompanyBannerSpotId", settingforms::IsDigits(settings::CompanyBannerSpotId, 7)},
        {"CompanyFullScreenSpotId", settingforms::IsDigits(settings::CompanyFullScreenSpotId, 7)},
    };
    for (const Check& c : checks)
        if (!c.ok) engine::Log(std::string("Tester ad setting ") + c.name + " has the wrong form; check settings.json");
}

void AdController::OnEnable() {
    if (started_) return;  // the placements are made once, at the first activation
    started_ = true;
    CheckSettings();
    CompanyAdInit();
    RequestBottomBanner();
    RequestTopBanner();
    RequestRectangleBanner();
    StartMediation();
    HideBottomBanner();
}

void AdController::CompanyAdInit() {
    ads::CompanyAdNetwork& company = AdServices::Company();
    company.RegisterInlineSpot(PartnerId(), MediaId(), BannerSpotId());
    company.StartSpot(BannerSpotId());
    // The spot must be started before this call, and the returned id stored before
    // HideCompanyBanner, which hides whichever view adViewId names.
    adViewId = company.ShowInlineBanner(BannerSpotId(), ads::AdPosition::Bottom, true);
    HideCompanyBanner();
    company.RegisterFullScreenSpot(PartnerId(), MediaId(), FullScreenSpotId());
    // The network finds its observer by node name, so the name is set before the full-screen spot
    // starts and its ready call can reach SpotDidReady.
    company.SetObserver(node().name());
    company.StartSpot(FullScreenSpotId());
}

// Assigning the new view destroys any view held before. It loads while hidden, and the top and
// rectangle banners follow the same steps.
void AdController::RequestBottomBanner() {
    bannerView = AdServices::Banner().CreateBannerView(settings::BottomBannerAdUnitId, ads::kStandardBanner,
                                                       ads::AdPosition::Bottom);
    request = ads::AdRequest::Build();
    bannerView->LoadAd(request);
    bannerView->Hide();
}

void AdController::RequestTopBanner() {
    topBannerView = AdServices::Banner().CreateBannerView(settings::TopBannerAdUnitId, ads::kStandardBanner,
                                                          ads::AdPosition::Top);
    topRequest = ads::AdRequest::Build();
    topBannerView->LoadAd(topRequest);
    topBannerView->Hide();
}

void AdController::RequestRectangleBanner() {
    rectangleBannerView = AdServices::Banner().CreateBannerView(settings::RectangleBannerAdUnitId,
                                                                ads::kMediumRectangle, ads::AdPosition::Bottom);
    requestRectangle = ads::AdRequest::Build();
    rectangleBannerView->LoadAd(requestRectangle);
    rectangleBannerView->Hide();
}

void AdController::StartMediation() {
    ads::MediationService& mediation = AdServices::Mediation();
    mediationAppKey = settings::MediationAppKey;
    mediation.ReportAppStart();
    mediation.SetClientSideRewardCallbacks(true);
    mediation.Init(mediationAppKey);
    // This load serves the first interstitial; VideoScript asks for the next one each time an
    // interstitial closes.
    mediation.LoadInterstitial();
    mediation.LoadBanner(ads::kStandardBanner, ads::AdPosition::Bottom);
}

void AdController::ShowBottomBanner() { ShowAdXBottomBanner(); }
void AdController::HideBottomBanner() { HideAdXBottomBanner(); }

void AdController::ShowAdXBottomBanner() {
    if (!bannerView) return;
    bannerView->Hide();
    bannerView->Show();
}

void AdController::HideAdXBottomBanner() {
    if (bannerView) bannerView->Hide();
}

void AdController::ShowTopBanner() {
    if (!topBannerView) return;
    topBannerView->Hide();
    topBannerView->Show();
}

void AdController::HideTopBanner() {
    if (topBannerView) topBannerView->Hide();
}

void AdController::ShowRectangleBanner() {
    if (rectangleBannerView) rectangleBannerView->Show();
}

void AdController::HideRectangleBanner() {
    if (rectangleBannerView) rectangleBannerView->Hide();
}

void AdController::ShowCompanyBanner() { AdServices::Company().SetViewVisible(adViewId, true); }
void AdController::HideCompanyBanner() { AdServices::Company().SetViewVisible(adViewId, false); }

void AdController::ShowCompanyAd() { CompanySpotDidReady(FullScreenSpotId()); }

void AdController::CompanySpotDidReady(int64_t spotId) {
    // A malformed setting makes FullScreenSpotId() 0, so equality alone would let spot 0 through.
    // ShowCompanyAd passes that same id, and for it the test comes down to the id not being 0.
    if (spotId != 0 && spotId == FullScreenSpotId()) AdServices::Company().ShowFullScreen(spotId);
}

void AdController::SpotDidReady(int64_t spotId) {
    engine::Log(std::string("Tester company spot ready: ") + (spotId == FullScreenSpotId() ? "full screen" : "banner"));
}

void AdController::ShowInterstitial() {
    AdServices::Mediation().ShowInterstitial();
    // The count starts over with each request, whether or not an advert was shown.
    UserData::SetInt("PausedCount", 0);
}

// Returns no result: VideoScript's handlers set watchMovie on a reward and movieFailed when the
// video cannot be shown.
void AdController::ShowMovieAd() { AdServices::Mediation().ShowRewardedVideo(); }

void AdController::OnApplicationPause(bool isPaused) {
    AdServices::Mediation().OnApplicationPause(isPaused);
    if (isPaused) {
        UserData::SetFlag("pause", true);
        engine::Log("<color=red>onPause</color>");
    } else {
        // Only the return counts: leaving and coming back once takes 2 to 3. A tap on the
        // mediation banner takes one off in VideoScript, so that trip goes from 2 to 1 and back to
        // 2.
        const int32_t count = UserData::AddInt("PausedCount", 1);
        engine::Log("<color=red>Tester onResume</color>" + std::to_string(count));
    }
}

// started_ belongs to the component and is not reset, so one that was already enabled will not
// create the placements again; a new component is needed for that.
void AdController::ResetForTests() {
    watchMovie = false;
    movieFailed = false;
    adViewId = 0;
    bannerView.reset();
    topBannerView.reset();
    rectangleBannerView.reset();
}
