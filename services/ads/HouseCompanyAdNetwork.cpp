/*
 * Turns registered spots into stage adverts. A spot has to be registered, then started, before
 * ShowInlineBanner or ShowFullScreen accepts it; starting also queues a ready message for the
 * observer node. Callers hold view ids handed out here, which views_ maps to the stage's banner
 * ids.
 */
#include "services/ads/HouseCompanyAdNetwork.h"

#include "engine/Log.h"
#include "engine/World.h"
#include "frame/Texts.h"
#include "services/ads/HouseAdStage.h"

namespace ads {

HouseCompanyAdNetwork::~HouseCompanyAdNetwork() {
    if (HouseAdStage* stage = HouseAdStage::Existing())
        for (const auto& [id, view] : views_) stage->RemoveBanner(view.bannerId);
}

void HouseCompanyAdNetwork::RegisterInlineSpot(int64_t, int64_t, int64_t spotId) { inlineSpots_.insert(spotId); }

void HouseCompanyAdNetwork::RegisterFullScreenSpot(int64_t, int64_t, int64_t spotId) {
    fullScreenSpots_.insert(spotId);
}

void HouseCompanyAdNetwork::StartSpot(int64_t spotId) {
    if (!inlineSpots_.count(spotId) && !fullScreenSpots_.count(spotId)) {
        engine::Log("Tester house company ads: a spot was started that was never registered");
        return;
    }
    started_.insert(spotId);
    // The event holds a bare `this`: before the network is destroyed, events still queued have to
    // be dropped with the stage's DropPendingEvents.
    if (HouseAdStage* stage = HouseAdStage::Get()) stage->Post([this, spotId] { NotifyReady(spotId); });
}

void HouseCompanyAdNetwork::NotifyReady(int64_t spotId) const {
    if (observer_.empty()) return;
    // Looked up when the event runs, not when the spot starts, so SetObserver may still follow
    // StartSpot in the same frame.
    engine::Node* node = engine::World::Current()->FindByName(observer_);
    if (!node) {
        engine::Log("Tester house company ads: no observer node " + observer_);
        return;
    }
    for (const auto& c : node->components())
        if (auto* observer = dynamic_cast<CompanySpotObserver*>(c.get())) observer->SpotDidReady(spotId);
}

int32_t HouseCompanyAdNetwork::ShowInlineBanner(int64_t spotId, AdPosition position, bool adjustToScreen) {
    HouseAdStage* stage = HouseAdStage::Get();
    if (!stage || !started_.count(spotId) || !inlineSpots_.count(spotId)) {
        engine::Log("Tester house company ads: the inline spot is not started");
        // 0 is never a view's id, since nextViewId_ starts at 1; SetViewVisible ignores it and
        // IsViewVisible gives false.
        return 0;
    }
    const int32_t viewId = nextViewId_++;
    const int32_t bannerId = stage->AddBanner(Texts::Get("Adverts.company"), kStandardBanner, position, adjustToScreen, {}, true);
    views_[viewId] = {bannerId, true};
    stage->SetBannerDrawn(bannerId, !HouseAdBehaviour::failToShow);
    return viewId;
}

void HouseCompanyAdNetwork::SetViewVisible(int32_t viewId, bool visible) {
    auto it = views_.find(viewId);
    if (it == views_.end()) return;  // no banner was placed: nothing to show
    // Stores what the caller wants; with failToShow on, the view counts as visible though nothing
    // is drawn.
    it->second.visible = visible;
    if (HouseAdStage* stage = HouseAdStage::Existing())
        stage->SetBannerDrawn(it->second.bannerId, visible && !HouseAdBehaviour::failToShow);
}

bool HouseCompanyAdNetwork::IsViewVisible(int32_t viewId) const {
    auto it = views_.find(viewId);
    return it != views_.end() && it->second.visible;
}

void HouseCompanyAdNetwork::ShowFullScreen(int64_t spotId) {
    HouseAdStage* stage = HouseAdStage::Get();
    if (!stage) return;
    if (!started_.count(spotId) || !fullScreenSpots_.count(spotId)) {
        engine::Log("Tester house company ads: the full-screen spot is not started");
        return;
    }
    if (HouseAdBehaviour::failToShow) {
        engine::Log("Tester house company ads: failing to show on purpose");
        return;
    }
    // No callbacks are given and the result is dropped: if another advert is up, the stage logs it
    // and the caller hears nothing.
    stage->ShowFullScreen(FullScreenKind::CompanyFullScreen, {});
}

}  // namespace ads
