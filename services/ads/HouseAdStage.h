#pragma once
// Where the house adverts appear: clearly labelled placeholders drawn above the
// game on a persistent node "HouseAds", a full-screen advert that swallows taps
// and closes with its own button, and the queue that hands the services'
// events to the game on the next frame, as a real ad service would.
//
// Placements are known by an id that is never reused, so a service that
// outlives a world (tests) never reaches a node of the next one.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Registry.h"
#include "services/ads/AdTypes.h"

namespace ads {

// How the house services behave; the script commands `ad stock` and `ad fail`
// change it to test the game against an empty or failing service.
struct HouseAdBehaviour {
    static bool rewardedStock;  // a rewarded video is available
    static bool failToShow;     // every service fails to show anything
    // A rewarded video pays out after its close rather than before it (real
    // services differ; the game must give the same result either way).
    static bool rewardAfterClose;
    static void Reset() { rewardedStock = true, failToShow = false, rewardAfterClose = false; }
};

enum class FullScreenKind { Interstitial, CompanyFullScreen, RewardedVideo };

// A placeholder's label of the texts' "Adverts" group whose "{size}" is
// the placement's size in points ("320×50").
std::string SizedLabel(const char* key, AdSize size);

class HouseAdStage : public engine::Component {
    ENGINE_COMPONENT(HouseAdStage)
public:
    static constexpr int kDrawLayer = 5000;        // above the fade layer
    static constexpr int kFrontBannerLayer = kDrawLayer + 1;  // a banner drawn over the others
    static constexpr int kFullScreenLayer = kDrawLayer + 2;   // over every banner
    static constexpr double kCloseCountdown = 3.0;  // seconds before an advert can be closed
    static constexpr double kVideoLength = 5.0;     // seconds of a rewarded video
    static constexpr float kUnitsPerPoint = 2.0f;   // 750 canvas units span a 375-point phone

    // The stage of the current world, made on first use; nullptr without a world.
    static HouseAdStage* Get();
    // The stage if there is one already (never makes one).
    static HouseAdStage* Existing();

    // Runs `event` on the game loop in the next frame's update pass.
    void Post(std::function<void()> event);
    size_t pendingEvents() const { return events_.size(); }
    // Forgets queued events and the full-screen advert's callbacks (the
    // services they point into are being replaced).
    void DropPendingEvents() {
        events_.clear();
        callbacks_ = {};
    }

    // --- banners: a placeholder of `size` points (or the screen's width) at an edge.
    // A banner `inFront` is drawn over the other banners at its edge and takes
    // the taps on it (the company banner, which shares the bottom edge with the
    // mediation banner that is never hidden).
    int32_t AddBanner(const std::string& label, AdSize size, AdPosition position, bool fullWidth,
                      std::function<void()> onTap = {}, bool inFront = false);
    void SetBannerDrawn(int32_t id, bool drawn);
    // Banners that share an edge stack up from it, so none covers another:
    // this one (the banner that is never hidden) lies at the edge itself, the
    // others above it in the order they were placed, each where it is shown.
    void KeepAtEdge(int32_t id);
    void RemoveBanner(int32_t id);
    bool IsBannerDrawn(int32_t id) const;

    // --- the full-screen advert; only one at a time
    struct FullScreenCallbacks {
        std::function<void()> onFinished;  // a video has played to its end
        std::function<void()> onClosed;    // closed by its button
    };
    bool ShowFullScreen(FullScreenKind kind, FullScreenCallbacks callbacks);
    bool fullScreenShowing() const;
    // Seconds of game time the full-screen advert has been on screen.
    double shownFor() const { return shownFor_; }
    FullScreenKind fullScreenKind() const { return kind_; }
    bool closeAvailable() const;
    bool videoFinished() const { return finished_; }
    // The close button's centre in canvas units (for a tap by the script runner).
    engine::Vec2 CloseButtonCentre() const;
    void CloseFullScreen();

    void Update() override;
    void OnDestroy() override;

private:
    struct Banner {
        engine::NodeHandle node;
        AdSize size;
        AdPosition position;
        bool fullWidth;
        bool atEdge = false;
    };
    float HeightOf(const Banner& b) const;
    // Shown banners between this one and its edge push it inwards.
    void Place(int32_t id, const Banner& b) const;
    engine::Node* BuildFullScreen(FullScreenKind kind);
    // Keeps the countdown and the close button in the window's corner (the
    // window may change shape while the advert is up) and counts down.
    void PlaceFullScreen(engine::Node& root) const;

    struct Posted {
        uint64_t frame;
        std::function<void()> event;
    };
    std::vector<Posted> events_;
    std::map<int32_t, Banner> banners_;
    engine::NodeHandle fullScreen_;
    FullScreenKind kind_ = FullScreenKind::Interstitial;
    FullScreenCallbacks callbacks_;
    double shownFor_ = 0;
    bool finished_ = false;
};

}  // namespace ads
