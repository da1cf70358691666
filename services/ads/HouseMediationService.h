#pragma once
// The mediation service of our house adverts: a full-screen interstitial that
// can be closed after a short countdown, a rewarded video that pays out when
// it has played to its end, and a banner at the bottom that reports its taps.
// Every outcome is an event delivered on the next frame.
#include "services/ads/MediationService.h"

namespace ads {

class HouseMediationService : public MediationService {
public:
    ~HouseMediationService() override;
    void ReportAppStart() override;
    void SetClientSideRewardCallbacks(bool enabled) override { clientSideCallbacks_ = enabled; }
    void Init(const std::string& appKey) override;
    void LoadInterstitial() override;
    bool IsInterstitialReady() const override { return interstitialLoaded_; }
    void ShowInterstitial() override;
    bool IsRewardedVideoAvailable() const override;
    void ShowRewardedVideo() override;
    void LoadBanner(AdSize size, AdPosition position) override;
    void DestroyBanner() override;
    bool IsBannerShown() const override { return bannerId_ != 0; }
    void OnApplicationPause(bool paused) override;

    // The `ad stock` command: tells the subscribers, as a service does when
    // its stock changes.
    void SetRewardedStock(bool available);

    static constexpr int32_t kErrorNoFill = 509;
    static constexpr int32_t kErrorShowFailed = 520;
    static constexpr int32_t kErrorNotLoaded = 524;

private:
    void Post(std::function<void(MediationEvents&)> emit);
    bool initialized_ = false;
    bool clientSideCallbacks_ = false;
    bool interstitialLoaded_ = false;
    bool lastReportedStock_ = false;
    int32_t bannerId_ = 0;
};

}  // namespace ads
