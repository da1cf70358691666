#include "services/VideoScript.h"

#include "engine/Log.h"
#include "frame/Sound.h"
#include "frame/UserData.h"
#include "services/AdController.h"
#include "services/ads/AdServices.h"

ENGINE_REGISTER_COMPONENT(VideoScript);

bool VideoScript::subscribed = false;

namespace {
// std::to_string would print a bool as 1 or 0.
std::string TrueFalse(bool value) { return value ? "True" : "False"; }
}  // namespace

void VideoScript::OnEnable() {
    // Two guards with different reach: ran_ stops a second activation of this component, while the
    // static subscribed stops any further component from attaching the handlers again.
    if (ran_) return;
    ran_ = true;
    engine::Log("Tester VideoStart");
    if (subscribed) return;
    // An event has no way to unsubscribe and calls every handler it holds. Subscribed twice, a
    // single banner tap would take 2 off "PausedCount" instead of 1.
    subscribed = true;
    // The handlers are attached to the service object that exists at this moment, so an adapter of
    // a real service has to be installed before the first activation.
    Subscribe(ads::AdServices::Mediation());
}

void VideoScript::Subscribe(ads::MediationService& mediation) {
    ads::MediationEvents& e = mediation.events();
    e.rewardedVideoAdOpened.Subscribe(RewardedVideoAdOpenedEvent);
    e.rewardedVideoAdClosed.Subscribe(RewardedVideoAdClosedEvent);
    e.rewardedVideoAvailabilityChanged.Subscribe(RewardedVideoAvailabilityChangedEvent);
    e.rewardedVideoAdStarted.Subscribe(RewardedVideoAdStartedEvent);
    e.rewardedVideoAdEnded.Subscribe(RewardedVideoAdEndedEvent);
    e.rewardedVideoAdRewarded.Subscribe(RewardedVideoAdRewardedEvent);
    e.rewardedVideoAdShowFailed.Subscribe(RewardedVideoAdShowFailedEvent);
    e.interstitialAdReady.Subscribe(InterstitialAdReadyEvent);
    e.interstitialAdLoadFailed.Subscribe(InterstitialAdLoadFailedEvent);
    e.interstitialAdShowSucceeded.Subscribe(InterstitialAdShowSucceededEvent);
    e.interstitialAdShowFailed.Subscribe(InterstitialAdShowFailEvent);
    e.interstitialAdClicked.Subscribe(InterstitialAdClickedEvent);
    e.interstitialAdOpened.Subscribe(InterstitialAdOpenedEvent);
    e.interstitialAdClosed.Subscribe(InterstitialAdClosedEvent);
    e.interstitialAdRewarded.Subscribe(InterstitialAdRewardedEvent);
    e.bannerAdLoaded.Subscribe(BannerAdLoadedEvent);
    e.bannerAdLoadFailed.Subscribe(BannerAdLoadFailedEvent);
    e.bannerAdClicked.Subscribe(BannerAdClickedEvent);
    e.bannerAdScreenPresented.Subscribe(BannerAdScreenPresentedEvent);
    e.bannerAdScreenDismissed.Subscribe(BannerAdScreenDismissedEvent);
    e.bannerAdLeftApplication.Subscribe(BannerAdLeftApplicationEvent);
}

// --- rewarded video -----------------------------------------------------------

void VideoScript::RewardedVideoAdOpenedEvent() { engine::Log("Tester 開いた"); }

void VideoScript::RewardedVideoAdClosedEvent() {
    Sound::RestoreMusic();  // the offer stopped the music before the video
    engine::Log("Tester 閉じた" + TrueFalse(AdController::watchMovie));
}

void VideoScript::RewardedVideoAvailabilityChangedEvent(bool canShowAd) {
    engine::Log("Tester 広告在庫の有無, value = " + TrueFalse(canShowAd));
}

void VideoScript::RewardedVideoAdStartedEvent() { engine::Log("Tester 開始"); }

void VideoScript::RewardedVideoAdEndedEvent() { engine::Log("Tester 終了" + TrueFalse(AdController::watchMovie)); }

// Whether it comes before or after the close, the reward only leaves a mark:
// the hint screen unlocks on its next frame.
void VideoScript::RewardedVideoAdRewardedEvent(const ads::RewardPlacement& placement) {
    // A flag and not a counter: two rewards before the hint screen looks count as one. Nothing in
    // this class clears it.
    AdController::watchMovie = true;
    UserData::SetFlag("pause", false);  // no interstitial for a return the video caused
    UserData::SetInt("showHintCount", 0);
    engine::Log("Tester 報酬を受ける" + std::to_string(placement.rewardAmount) + " name = " + placement.rewardName);
}

void VideoScript::RewardedVideoAdShowFailedEvent(const ads::AdError& error) {
    AdController::movieFailed = true;  // the hint screen tells the player
    Sound::RestoreMusic();             // no video came, and no close will bring the music back
    engine::Log("Tester 失敗" + std::to_string(error.code) + ", description : " + error.description);
}

// --- interstitial -------------------------------------------------------------

void VideoScript::InterstitialAdReadyEvent() { engine::Log("Tester インステ表示可能"); }
// A failed load is not retried here; within this class only the closing of an interstitial asks
// for another.
void VideoScript::InterstitialAdLoadFailedEvent(const ads::AdError&) {}
void VideoScript::InterstitialAdShowSucceededEvent() {}

void VideoScript::InterstitialAdShowFailEvent(const ads::AdError& error) {
    engine::Log("Tester インステ表示失敗, code :  " + std::to_string(error.code) + ", description : " +
                error.description);
}

void VideoScript::InterstitialAdClickedEvent() {}

void VideoScript::InterstitialAdOpenedEvent() {
    // Pairs with the close handler, which starts the play music again.
    Sound::StopAllSound();
    engine::Log("Tester インステ表示");
}

// An interstitial asked for on the play screen may close on the next screen
// (one shown while the play screen fades out): that screen's music comes back.
void VideoScript::InterstitialAdClosedEvent() {
    Sound::RestoreMusic();
    ads::AdServices::Mediation().LoadInterstitial();
}

void VideoScript::InterstitialAdRewardedEvent() {}

// --- mediation banner ---------------------------------------------------------

void VideoScript::BannerAdLoadedEvent() {}
// No retry here either: the tap handler is the only one in this class that loads a banner.
void VideoScript::BannerAdLoadFailedEvent(const ads::AdError&) {}

// The tap took the player out of the app; that return should not count
// towards the next interstitial. The banner is made anew.
void VideoScript::BannerAdClickedEvent() {
    // With a count of 4, the tap leaves 3 and the return that follows brings it back to 4.
    UserData::AddInt("PausedCount", -1);
    ads::MediationService& mediation = ads::AdServices::Mediation();
    // The old banner goes first, so that the new one does not join it at the bottom of the screen.
    mediation.DestroyBanner();
    mediation.LoadBanner(ads::kStandardBanner, ads::AdPosition::Bottom);
}

void VideoScript::BannerAdScreenPresentedEvent() {}
void VideoScript::BannerAdScreenDismissedEvent() {}
void VideoScript::BannerAdLeftApplicationEvent() {}
