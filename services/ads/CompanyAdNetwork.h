#pragma once
// The company-ad network: an inline spot shown as a banner and a full-screen
// spot. It tells its observer node when a spot has become ready.
#include <cstdint>
#include <string>

#include "services/ads/AdTypes.h"

namespace ads {

// Implemented by a component on the observer node; the network finds it by
// the node's name.
class CompanySpotObserver {
public:
    virtual ~CompanySpotObserver() = default;
    virtual void SpotDidReady(int64_t spotId) = 0;
};

class CompanyAdNetwork {
public:
    virtual ~CompanyAdNetwork() = default;
    virtual void RegisterInlineSpot(int64_t partnerId, int64_t mediaId, int64_t spotId) = 0;
    virtual void RegisterFullScreenSpot(int64_t partnerId, int64_t mediaId, int64_t spotId) = 0;
    virtual void SetObserver(const std::string& observerNodeName) = 0;
    virtual void StartSpot(int64_t spotId) = 0;
    // Places a started inline spot as a banner; returns its view id.
    virtual int32_t ShowInlineBanner(int64_t spotId, AdPosition position, bool adjustToScreen) = 0;
    virtual void SetViewVisible(int32_t viewId, bool visible) = 0;
    virtual bool IsViewVisible(int32_t viewId) const = 0;
    virtual void ShowFullScreen(int64_t spotId) = 0;
};

}  // namespace ads
