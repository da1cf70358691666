#pragma once
// The banner service: banner views of a given size at the top or bottom of the
// screen, each with its own ad-unit id.
#include <memory>
#include <string>

#include "services/ads/AdTypes.h"

namespace ads {

class BannerView {
public:
    virtual ~BannerView() = default;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void Destroy() = 0;
    // Shown by the game (whether an advert fills it is the service's matter).
    virtual bool IsShown() const = 0;
};

class BannerService {
public:
    virtual ~BannerService() = default;
    virtual std::unique_ptr<BannerView> CreateBannerView(const std::string& adUnitId, AdSize size,
                                                         AdPosition position) = 0;
};

}  // namespace ads
