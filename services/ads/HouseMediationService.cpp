/*
 * Answers load and show requests with events that the stage's queue delivers on a later frame. The
 * methods check the state and the behaviour flags, hand the drawing to the stage and Post the
 * outcome; the stage's callbacks Post theirs in turn, so subscribers are not called from inside a
 * request. Events posted in one frame arrive in the order of posting. Without a world there is no
 * stage, and a request then reports nothing.
 */
#include "services/ads/HouseMediationService.h"

#include <memory>

#include "engine/Log.h"
#include "engine/services/PushNotifications.h"
#include "services/ads/HouseAdStage.h"

namespace ads {

HouseMediationService::~HouseMediationService() { DestroyBanner(); }

void HouseMediationService::Post(std::function<void(MediationEvents&)> emit) {
    // events() is called only when the queue runs this, through a bare `this`, so queued events
    // have to be dropped before the service goes.
    if (HouseAdStage* stage = HouseAdStage::Get()) stage->Post([this, emit] { emit(events()); });
}

void HouseMediationService::ReportAppStart() { engine::Log("Tester house mediation: app started"); }

void HouseMediationService::Init(const std::string& appKey) {
    initialized_ = true;
    engine::Log("Tester house mediation ready for app key " + engine::PushNotifications::Masked(appKey));
    lastReportedStock_ = HouseAdBehaviour::rewardedStock;
    const bool stock = lastReportedStock_;
    // Sends the stock as it was at Init: if that was true and SetRewardedStock(false) follows in
    // the same frame, subscribers hear true and then false.
    Post([stock](MediationEvents& e) { e.rewardedVideoAvailabilityChanged.Emit(stock); });
}

void HouseMediationService::LoadInterstitial() {
    Post([this](MediationEvents& e) {
        // Set when the event runs, not when the load is requested: a first load followed at once
        // by ShowInterstitial fails with kErrorNotLoaded.
        interstitialLoaded_ = true;
        e.interstitialAdReady.Emit();
    });
}

void HouseMediationService::ShowInterstitial() {
    HouseAdStage* stage = HouseAdStage::Get();
    if (!stage) return;
    if (!interstitialLoaded_ || HouseAdBehaviour::failToShow) {
        const AdError error = !interstitialLoaded_ ? AdError{kErrorNotLoaded, "no interstitial loaded"}
                                                   : AdError{kErrorShowFailed, "the house service fails on purpose"};
        Post([error](MediationEvents& e) { e.interstitialAdShowFailed.Emit(error); });
        return;
    }
    const bool shown = stage->ShowFullScreen(FullScreenKind::Interstitial, {{}, [this] {
        Post([](MediationEvents& e) { e.interstitialAdClosed.Emit(); });
    }});
    // A refusal leaves interstitialLoaded_ as it is, so the same advert can be tried again.
    if (!shown) {
        Post([](MediationEvents& e) { e.interstitialAdShowFailed.Emit({kErrorShowFailed, "another advert is on screen"}); });
        return;
    }
    interstitialLoaded_ = false;  // shown once; the next one has to be loaded
    Post([](MediationEvents& e) {
        e.interstitialAdOpened.Emit();
        e.interstitialAdShowSucceeded.Emit();
    });
}

bool HouseMediationService::IsRewardedVideoAvailable() const {
    return initialized_ && HouseAdBehaviour::rewardedStock;
}

void HouseMediationService::SetRewardedStock(bool available) {
    HouseAdBehaviour::rewardedStock = available;
    // Before Init only the flag changes, and Init reports it; afterwards a repeated value sends
    // nothing.
    if (!initialized_ || lastReportedStock_ == available) return;
    lastReportedStock_ = available;
    Post([available](MediationEvents& e) { e.rewardedVideoAvailabilityChanged.Emit(available); });
}

void HouseMediationService::ShowRewardedVideo() {
    HouseAdStage* stage = HouseAdStage::Get();
    if (!stage) return;
    if (!IsRewardedVideoAvailable() || HouseAdBehaviour::failToShow) {
        const AdError error = !IsRewardedVideoAvailable() ? AdError{kErrorNoFill, "no rewarded video in stock"}
                                                          : AdError{kErrorShowFailed, "the house service fails on purpose"};
        Post([error](MediationEvents& e) { e.rewardedVideoAdShowFailed.Emit(error); });
        return;
    }
    // Watched to its end, the video pays out once: at its end, or after its
    // close when the service is told to report in that order.
    const bool afterClose = HouseAdBehaviour::rewardAfterClose;
    // Shared by both callbacks, since closing has to know whether the end was reached. Played out,
    // the video reports Ended, Rewarded, Closed, or with afterClose Ended, Closed, Rewarded; left
    // early, it reports only Closed and nothing is paid.
    auto finished = std::make_shared<bool>(false);
    HouseAdStage::FullScreenCallbacks callbacks;
    callbacks.onFinished = [this, afterClose, finished] {
        *finished = true;
        Post([afterClose](MediationEvents& e) {
            e.rewardedVideoAdEnded.Emit();
            if (!afterClose) e.rewardedVideoAdRewarded.Emit({"Hint", 1});
        });
    };
    callbacks.onClosed = [this, afterClose, finished] {
        const bool reward = afterClose && *finished;
        Post([reward](MediationEvents& e) {
            e.rewardedVideoAdClosed.Emit();
            if (reward) e.rewardedVideoAdRewarded.Emit({"Hint", 1});
        });
    };
    if (!stage->ShowFullScreen(FullScreenKind::RewardedVideo, std::move(callbacks))) {
        Post([](MediationEvents& e) { e.rewardedVideoAdShowFailed.Emit({kErrorShowFailed, "another advert is on screen"}); });
        return;
    }
    Post([](MediationEvents& e) {
        e.rewardedVideoAdOpened.Emit();
        e.rewardedVideoAdStarted.Emit();
    });
}

void HouseMediationService::LoadBanner(AdSize size, AdPosition position) {
    HouseAdStage* stage = HouseAdStage::Get();
    if (!stage) return;
    if (HouseAdBehaviour::failToShow) {
        Post([](MediationEvents& e) { e.bannerAdLoadFailed.Emit({kErrorShowFailed, "the house service fails on purpose"}); });
        return;
    }
    // Comes after the failure check, so a load that fails on purpose keeps the old banner, while
    // one that goes through replaces it.
    DestroyBanner();
    bannerId_ = stage->AddBanner(SizedLabel("Adverts.mediation", size), size, position, false, [this] {
        Post([](MediationEvents& e) {
            e.bannerAdClicked.Emit();
            e.bannerAdLeftApplication.Emit();
        });
    });
    stage->KeepAtEdge(bannerId_);  // never hidden: the other banners of the edge stand above it
    stage->SetBannerDrawn(bannerId_, true);
    Post([](MediationEvents& e) { e.bannerAdLoaded.Emit(); });
}

void HouseMediationService::DestroyBanner() {
    if (bannerId_ == 0) return;
    // Existing, not Get: tearing down must not create a stage just to remove a banner from it.
    if (HouseAdStage* stage = HouseAdStage::Existing()) stage->RemoveBanner(bannerId_);
    bannerId_ = 0;
}

void HouseMediationService::OnApplicationPause(bool paused) {
    engine::Log(std::string("Tester house mediation: ") + (paused ? "paused" : "resumed"));
}

}  // namespace ads
