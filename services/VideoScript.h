#pragma once
// Hears every event of the ad-mediation service, on the boot's persistent node
// "VideoScript". What matters to play is the reward of a rewarded video, which
// it marks for the hint screen to unlock what the player asked for. It also
// brings the music back after full-screen adverts and makes the mediation
// banner anew after a tap on it; everything else is only logged.
#include <string>

#include "engine/Component.h"
#include "engine/Registry.h"
#include "services/ads/AdTypes.h"

namespace ads {
class MediationService;
}

class VideoScript : public engine::Component {
    ENGINE_COMPONENT(VideoScript)
public:
    // First activation: subscribes the handlers, once for the process.
    void OnEnable() override;

    static void RewardedVideoAdOpenedEvent();
    static void RewardedVideoAdClosedEvent();
    static void RewardedVideoAvailabilityChangedEvent(bool canShowAd);
    static void RewardedVideoAdStartedEvent();
    static void RewardedVideoAdEndedEvent();
    static void RewardedVideoAdRewardedEvent(const ads::RewardPlacement& placement);
    static void RewardedVideoAdShowFailedEvent(const ads::AdError& error);
    static void InterstitialAdReadyEvent();
    static void InterstitialAdLoadFailedEvent(const ads::AdError& error);
    static void InterstitialAdShowSucceededEvent();
    static void InterstitialAdShowFailEvent(const ads::AdError& error);
    static void InterstitialAdClickedEvent();
    static void InterstitialAdOpenedEvent();
    static void InterstitialAdClosedEvent();
    static void InterstitialAdRewardedEvent();
    static void BannerAdLoadedEvent();
    static void BannerAdLoadFailedEvent(const ads::AdError& error);
    static void BannerAdClickedEvent();
    static void BannerAdScreenPresentedEvent();
    static void BannerAdScreenDismissedEvent();
    static void BannerAdLeftApplicationEvent();

    // The handlers are on the service's events (they stay for the process).
    static bool subscribed;
    // Forgets the subscription (tests start each with fresh services).
    static void ResetForTests() { subscribed = false; }

private:
    static void Subscribe(ads::MediationService& mediation);
    bool ran_ = false;
};
