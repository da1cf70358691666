/*
 * Defines what the game can ask of a mediation network and the set of events through which it
 * answers. Load and show requests return nothing, so a caller learns their outcome by subscribing
 * through events(), while the Is queries answer at once. The base class owns the events, so
 * subscriptions belong to one service object and have to be made again on its replacement.
 */
#pragma once
// The ad-mediation service: interstitials, rewarded videos and one banner. Its
// outcomes arrive as events, always on the game loop.
#include <string>

#include "services/ads/AdTypes.h"

namespace ads {

struct MediationEvents {
    AdEvent<> rewardedVideoAdOpened;
    AdEvent<> rewardedVideoAdClosed;
    AdEvent<bool> rewardedVideoAvailabilityChanged;
    AdEvent<> rewardedVideoAdStarted;
    AdEvent<> rewardedVideoAdEnded;
    // May arrive before or after rewardedVideoAdClosed, so a close without a reward so far does
    // not mean that none is coming.
    AdEvent<RewardPlacement> rewardedVideoAdRewarded;
    AdEvent<AdError> rewardedVideoAdShowFailed;
    AdEvent<> interstitialAdReady;
    AdEvent<AdError> interstitialAdLoadFailed;
    AdEvent<> interstitialAdShowSucceeded;
    AdEvent<AdError> interstitialAdShowFailed;
    AdEvent<> interstitialAdClicked;
    AdEvent<> interstitialAdOpened;
    AdEvent<> interstitialAdClosed;
    AdEvent<> interstitialAdRewarded;
    AdEvent<> bannerAdLoaded;
    AdEvent<AdError> bannerAdLoadFailed;
    AdEvent<> bannerAdClicked;
    AdEvent<> bannerAdScreenPresented;
    AdEvent<> bannerAdScreenDismissed;
    AdEvent<> bannerAdLeftApplication;
};

class MediationService {
public:
    virtual ~MediationService() = default;
    virtual void ReportAppStart() = 0;
    virtual void SetClientSideRewardCallbacks(bool enabled) = 0;
    virtual void Init(const std::string& appKey) = 0;
    virtual void LoadInterstitial() = 0;
    virtual bool IsInterstitialReady() const = 0;
    virtual void ShowInterstitial() = 0;
    virtual bool IsRewardedVideoAvailable() const = 0;
    virtual void ShowRewardedVideo() = 0;
    virtual void LoadBanner(AdSize size, AdPosition position) = 0;
    virtual void DestroyBanner() = 0;
    virtual bool IsBannerShown() const = 0;
    virtual void OnApplicationPause(bool paused) = 0;

    // Handed out as a mutable reference because subscribers and the implementation that emits
    // share this one set.
    MediationEvents& events() { return events_; }

private:
    MediationEvents events_;
};

}  // namespace ads
