/*
 * Wraps one stage banner per view. LoadAd creates the banner the first time and keeps its id;
 * Show, Hide and Destroy pass that id to the stage. The view remembers for itself whether it is
 * meant to be visible, so IsShown stays true even when failToShow keeps the banner off the screen.
 */
#include "services/ads/HouseBannerService.h"

#include "engine/Log.h"
#include "engine/services/PushNotifications.h"
#include "services/ads/HouseAdStage.h"

namespace ads {
namespace {

class HouseBannerView : public BannerView {
public:
    HouseBannerView(std::string adUnitId, AdSize size, AdPosition position)
        : adUnitId_(std::move(adUnitId)), size_(size), position_(position) {}
    ~HouseBannerView() override { Destroy(); }

    void LoadAd(const AdRequest&) override {
        HouseAdStage* stage = HouseAdStage::Get();
        if (!stage) return;
        // A repeated load reuses the banner; a new one is added only after Destroy has reset id_
        // to 0.
        if (id_ == 0) {
            const bool rectangle = size_.height > kStandardBanner.height;
            id_ = stage->AddBanner(SizedLabel(rectangle ? "Adverts.rectangle" : "Adverts.banner", size_), size_,
                                   position_, false);
        }
        engine::Log("Tester house banner " + engine::PushNotifications::Masked(adUnitId_) + " loaded");
        stage->SetBannerDrawn(id_, shown_ && !HouseAdBehaviour::failToShow);
    }
    void Show() override {
        // May come before LoadAd: the stage ignores id 0, and shown_ makes the later load draw the
        // banner.
        shown_ = true;
        if (HouseAdStage* stage = HouseAdStage::Get()) stage->SetBannerDrawn(id_, !HouseAdBehaviour::failToShow);
    }
    void Hide() override {
        shown_ = false;
        if (HouseAdStage* stage = HouseAdStage::Existing()) stage->SetBannerDrawn(id_, false);
    }
    void Destroy() override {
        // A load after Destroy therefore adds a banner that stays hidden until Show.
        shown_ = false;
        if (id_ == 0) return;
        if (HouseAdStage* stage = HouseAdStage::Existing()) stage->RemoveBanner(id_);
        id_ = 0;
    }
    bool IsShown() const override { return shown_; }

private:
    std::string adUnitId_;
    AdSize size_;
    AdPosition position_;
    int32_t id_ = 0;
    bool shown_ = true;  // a freshly loaded view shows until it is hidden
};

}  // namespace

std::unique_ptr<BannerView> HouseBannerService::CreateBannerView(const std::string& adUnitId, AdSize size,
                                                                 AdPosition position) {
    return std::make_unique<HouseBannerView>(adUnitId, size, position);
}

}  // namespace ads
