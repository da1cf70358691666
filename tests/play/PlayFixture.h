#pragma once
// Shared ground of the play-screen tests: the real "GameScene" on the cooked
// content, with small stand-in rooms (so the tests do not depend on how a room
// is drawn), a stand-in tutorial popup, the silent audio back end, and an ad
// mediation service that only counts the interstitials it is asked for.
#include <memory>
#include <string>

#include "engine/Registry.h"
#include "engine/components/HitArea.h"
#include "engine/components/Text.h"
#include "frame/LayoutController.h"
#include "play/GameManager.h"
#include "services/AdController.h"
#include "services/ads/AdServices.h"
#include "tests/frame/FrameFixture.h"

namespace playtest {

// A room or detail view in its simplest form: it tells the play screen which
// view it is and which arrows it asks for, as every room does at start-up.
class StandInView : public LayoutController {
    ENGINE_COMPONENT(StandInView)
public:
    void Configure(const nlohmann::json& f) override {
        detail = f.value("detail", false);
        arrow = f.value("arrow", std::string());
    }
    engine::Task OnActiveLayout() override {
        UserData::isDetail = detail;
        if (GameManager* gm = GameManager::FindInScene()) gm->SetArrow(arrow);
        ++starts;
        co_return;
    }
    bool detail = false;
    std::string arrow;
    int starts = 0;
};

class CountingMediation : public ads::MediationService {
public:
    static inline int interstitials = 0;
    void ReportAppStart() override {}
    void SetClientSideRewardCallbacks(bool) override {}
    void Init(const std::string&) override {}
    void LoadInterstitial() override {}
    bool IsInterstitialReady() const override { return true; }
    void ShowInterstitial() override { ++interstitials; }
    bool IsRewardedVideoAvailable() const override { return false; }
    void ShowRewardedVideo() override {}
    void LoadBanner(ads::AdSize, ads::AdPosition) override {}
    void DestroyBanner() override {}
    bool IsBannerShown() const override { return false; }
    void OnApplicationPause(bool) override {}
};

class PlayTest : public frametest::FrameTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Loads the play screen and runs it until the room has started.
    GameManager* StartPlayScreen();
    GameManager* gm() const { return GameManager::FindInScene(); }

    // A tap on the named active node (or "Layer/Name"), as a finger would give it.
    void Tap(const std::string& name);
    // Runs frames until no fade is running (and at least one frame).
    void UntilFadeEnds();
    // Frames enough for a freshly built view to run its start-up.
    void LetViewStart() { Steps(3); }

    // Active or not, in the play screen; "Layer/Name" looks only below the
    // node Layer (rooms and detail views share names: "Detail/Iron").
    engine::Node* Node(const std::string& name) const;
    bool Active(const std::string& name) const { return Node(name)->activeInHierarchy(); }
    std::string TextOf(const std::string& name) const;
    // The sprite a node's image shows, "-" for none.
    std::string SpriteOf(const std::string& name) const;
    // The name of the view now under the room or detail layer, "" for none.
    std::string ViewUnder(const std::string& layer) const;
    // A sound effect is playing (its player node exists).
    bool Playing(const std::string& se) const;
    // Some log line contains `part`.
    static bool LogContains(const std::string& part);
    // Closes the save store and opens it again, as the next run of the game would.
    void ReopenSave();

    std::unique_ptr<frametest::TempContent> content_;
};

}  // namespace playtest
