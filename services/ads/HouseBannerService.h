#pragma once
// The banner service of our house adverts: each view is a labelled
// placeholder of its size at its edge of the screen.
#include "services/ads/BannerService.h"

namespace ads {

class HouseBannerService : public BannerService {
public:
    std::unique_ptr<BannerView> CreateBannerView(const std::string& adUnitId, AdSize size,
                                                 AdPosition position) override;
};

}  // namespace ads
