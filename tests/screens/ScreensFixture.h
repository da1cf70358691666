#pragma once
// Shared ground of the title, story and clear screen tests: the game's own
// scenes and popups on the cooked content, the house ad services behind the
// ad controller (as the start-up attaches it), links that are only recorded,
// and analytics written to a data directory of the test's own.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <SDL_ttf.h>
#include <nlohmann/json.hpp>

#include "engine/Fonts.h"

#include "engine/Platform.h"
#include "engine/components/Graphic.h"
#include "engine/components/HitArea.h"
#include "engine/components/Text.h"
#include "services/AdController.h"
#include "services/VideoScript.h"
#include "services/ads/AdServices.h"
#include "services/ads/HouseAdStage.h"
#include "services/ads/HouseCompanyAdNetwork.h"
#include "services/ads/HouseMediationService.h"
#include "tests/frame/FrameFixture.h"

namespace screentest {

namespace fs = std::filesystem;

class ScreenTest : public frametest::FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        dataDirOwner_ = std::make_unique<testdir::TempDir>("escape-screens-data");
        dataDir_ = dataDirOwner_->path();
        engine::Platform::OverrideDataDirectory(dataDir_.string() + "/");
        engine::Platform::SetHeadless(true);
        Initializer::language = "Japanese";
        AdController::ResetForTests();
        VideoScript::ResetForTests();
        ads::AdServices::UseHouseAds();
        MakeFadeLayer();
        Sound::Initialize();
    }
    void TearDown() override {
        AdController::ResetForTests();
        VideoScript::ResetForTests();
        ads::AdServices::UseHouseAds();
        FrameTest::TearDown();
        // Texts measured for taps opened the font; the program closes it at its end.
        engine::Fonts::CloseAll();
        if (TTF_WasInit()) TTF_Quit();
        dataDirOwner_.reset();
    }

    // The persistent ad controller, as the start-up makes it; `closeLaunchAdvert`
    // closes a full-screen advert if one came up.
    void StartAdController(bool closeLaunchAdvert = true) {
        engine::Node* n = world().CreateNode("AdController");
        n->AddComponent<AdController>();
        world().KeepAcrossScenes(n);
        Steps(2);
        if (closeLaunchAdvert) CloseFullScreenAdvert();
    }
    static ads::HouseAdStage* Stage() { return ads::HouseAdStage::Existing(); }
    static bool FullScreenAdvertShowing() { return Stage() && Stage()->fullScreenShowing(); }
    static void CloseFullScreenAdvert() {
        if (FullScreenAdvertShowing()) Stage()->CloseFullScreen();
    }

    // Loads a scene and runs until its controllers have started.
    void Enter(const std::string& scene) {
        world().LoadScene(scene);
        Steps(3);
    }
    // Runs frames until no fade runs any more (a whole transition at most).
    void UntilFadeEnds() {
        Steps(1);
        for (int i = 0; i < 100 && BlackOutController::isBlackOuting; ++i) Steps(1);
    }

    engine::Node* Find(const std::string& name) { return world().FindByName(name); }
    // A finger's tap on the named active node, dispatched in the next frame.
    void Tap(const std::string& name) {
        engine::Node* n = Find(name);
        ASSERT_NE(n, nullptr) << "no active node " << name;
        auto* area = n->GetComponent<engine::HitArea>();
        TapAndStep(area ? area->CanvasCentre() : n->WorldMatrix().Apply({0, 0}));
    }
    bool Playing(const std::string& se) { return Find("SE_" + se) != nullptr; }

    // Addresses handed to the platform since `from` (an earlier count).
    static std::vector<std::string> OpenedSince(size_t from) {
        const auto& all = engine::Platform::OpenedAddresses();
        return {all.begin() + static_cast<long>(std::min(from, all.size())), all.end()};
    }
    // The analytics events written so far, by name.
    std::vector<std::string> AnalyticsEvents() const {
        std::vector<std::string> names;
        std::ifstream in(dataDir_ / "analytics.jsonl");
        for (std::string line; std::getline(in, line);) names.push_back(nlohmann::json::parse(line).at("event"));
        return names;
    }
    fs::path dataDir() const { return dataDir_; }

private:
    std::unique_ptr<testdir::TempDir> dataDirOwner_;
    fs::path dataDir_;
};

}  // namespace screentest
