/*
 * Holds the three advertising services for the whole process and hands out references to them.
 * Each accessor makes the house version on first use if nothing is installed, so callers need no
 * set-up and never get null. Install swaps services in place, and UseHouseAds goes through it too.
 */
#include "services/ads/AdServices.h"

#include "services/ads/HouseAdStage.h"
#include "services/ads/HouseBannerService.h"
#include "services/ads/HouseCompanyAdNetwork.h"
#include "services/ads/HouseMediationService.h"

namespace ads {
namespace {
struct Installed {
    std::unique_ptr<BannerService> banner;
    std::unique_ptr<MediationService> mediation;
    std::unique_ptr<CompanyAdNetwork> company;
};
// A static inside the function is built at the first call, so it does not depend on the order in
// which other files' statics are initialised.
Installed& installed() {
    static Installed services;
    return services;
}
}  // namespace

BannerService& AdServices::Banner() {
    auto& s = installed().banner;
    if (!s) s = std::make_unique<HouseBannerService>();
    return *s;
}

MediationService& AdServices::Mediation() {
    auto& s = installed().mediation;
    if (!s) s = std::make_unique<HouseMediationService>();
    return *s;
}

CompanyAdNetwork& AdServices::Company() {
    auto& s = installed().company;
    if (!s) s = std::make_unique<HouseCompanyAdNetwork>();
    return *s;
}

void AdServices::Install(std::unique_ptr<BannerService> banner, std::unique_ptr<MediationService> mediation,
                         std::unique_ptr<CompanyAdNetwork> company) {
    // Events already queued may point into the services being replaced.
    if (HouseAdStage* stage = HouseAdStage::Existing()) stage->DropPendingEvents();
    Installed& s = installed();
    // The assignment destroys the service held until now, so a reference taken earlier from an
    // accessor must not be used after this.
    if (banner) s.banner = std::move(banner);
    if (mediation) s.mediation = std::move(mediation);
    if (company) s.company = std::move(company);
}

void AdServices::UseHouseAds() {
    HouseAdBehaviour::Reset();
    Install(std::make_unique<HouseBannerService>(), std::make_unique<HouseMediationService>(),
            std::make_unique<HouseCompanyAdNetwork>());
}

}  // namespace ads
