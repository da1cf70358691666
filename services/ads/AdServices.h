#pragma once
// The three advertising services the game talks to, one interface each. They
// are our house adverts unless an adapter of a real service is installed.
#include <memory>

#include "services/ads/BannerService.h"
#include "services/ads/CompanyAdNetwork.h"
#include "services/ads/MediationService.h"

namespace ads {

class AdServices {
public:
    static BannerService& Banner();
    static MediationService& Mediation();
    static CompanyAdNetwork& Company();
    // Replaces the services (nullptr keeps the current one).
    static void Install(std::unique_ptr<BannerService> banner, std::unique_ptr<MediationService> mediation,
                        std::unique_ptr<CompanyAdNetwork> company);
    // Fresh house services with their default behaviour (tests start from here).
    static void UseHouseAds();
};

}  // namespace ads
