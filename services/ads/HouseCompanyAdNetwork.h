#pragma once
// The company-ad network of our house adverts: the inline spot becomes a
// labelled banner, the full-screen spot a full-screen advert. A started spot
// tells the observer node that it is ready on the next frame.
#include <map>
#include <set>

#include "services/ads/CompanyAdNetwork.h"

namespace ads {

class HouseCompanyAdNetwork : public CompanyAdNetwork {
public:
    ~HouseCompanyAdNetwork() override;
    void RegisterInlineSpot(int64_t partnerId, int64_t mediaId, int64_t spotId) override;
    void RegisterFullScreenSpot(int64_t partnerId, int64_t mediaId, int64_t spotId) override;
    void SetObserver(const std::string& observerNodeName) override { observer_ = observerNodeName; }
    void StartSpot(int64_t spotId) override;
    int32_t ShowInlineBanner(int64_t spotId, AdPosition position, bool adjustToScreen) override;
    void SetViewVisible(int32_t viewId, bool visible) override;
    bool IsViewVisible(int32_t viewId) const override;
    void ShowFullScreen(int64_t spotId) override;

private:
    void NotifyReady(int64_t spotId) const;
    std::set<int64_t> inlineSpots_, fullScreenSpots_, started_;
    std::string observer_;
    struct View {
        int32_t bannerId;
        bool visible;
    };
    std::map<int32_t, View> views_;
    int32_t nextViewId_ = 1;
};

}  // namespace ads
