#pragma once
// The game's one gateway to its advertising services: every placement is
// created once at start, and the screens show or hide them at fixed moments.
// It also counts the returns from the background, which the play screen turns
// into an interstitial.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Registry.h"
#include "services/ads/AdTypes.h"
#include "services/ads/BannerService.h"
#include "services/ads/CompanyAdNetwork.h"

class AdController : public engine::Component, public ads::CompanySpotObserver {
    ENGINE_COMPONENT(AdController)
public:
    // A rewarded video has paid out and the hint screen has not consumed it yet.
    static bool watchMovie;
    // A rewarded video could not be shown and no hint screen has said so yet.
    static bool movieFailed;
    static int32_t adViewId;
    static std::unique_ptr<ads::BannerView> bannerView;
    static std::unique_ptr<ads::BannerView> topBannerView;
    static std::unique_ptr<ads::BannerView> rectangleBannerView;

    static void ShowBottomBanner();
    static void HideBottomBanner();
    static void ShowTopBanner();
    static void HideTopBanner();
    static void ShowRectangleBanner();
    static void HideRectangleBanner();
    static void ShowCompanyBanner();
    static void HideCompanyBanner();
    static void ShowCompanyAd();
    static void CompanySpotDidReady(int64_t spotId);
    static void ShowInterstitial();
    static void ShowMovieAd();
    static void ShowAdXBottomBanner();
    static void HideAdXBottomBanner();

    void OnEnable() override;                       // first activation: creates the placements
    void OnApplicationPause(bool isPaused) override;  // counts returns from the background

    // The company network's ready callback. A spot that becomes ready at
    // start-up is not shown by that alone: the title's logo end decides,
    // so a visit never meets the company advert and the review popup both.
    void SpotDidReady(int64_t spotId) override;

    // Drops the placements and statics (tests start from here).
    static void ResetForTests();

    std::string mediationAppKey;
    ads::AdRequest request, topRequest, requestRectangle;

private:
    void CompanyAdInit();
    void RequestBottomBanner();
    void RequestTopBanner();
    void RequestRectangleBanner();
    void StartMediation();
    static void CheckSettings();
    bool started_ = false;
};
