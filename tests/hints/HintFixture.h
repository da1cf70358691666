#pragma once
// Shared ground of the hint-screen tests: the screen tests' world with the two
// persistent service nodes of the start-up ("AdController", "VideoScript")
// over the house ad services, and the flags that take a game to a stage.
#include <functional>
#include <string>
#include <vector>

#include "frame/Initializer.h"
#include "hints/HintManager.h"
#include "hints/HintSetting.h"
#include "services/VideoScript.h"
#include "tests/screens/ScreensFixture.h"

namespace hinttest {

// The flags that close each stage, in the order of play: stage n is reached
// with the first n - 1 entries set (the fourteenth ends with the lever pulled,
// the fifteenth needs both items, the nineteenth the last plate in place).
inline const std::vector<std::vector<std::string>> kStageClosers = {
    {"ButtonPush"}, {"UseItemAntenna"}, {"ExperimentQuestClear"}, {"GetItemShowcaseKey"},
    {"UseItemStonePlate1"}, {"UseItemHotMeatBun"}, {"GetItemLaserGun"}, {"GetItemSaturn"},
    {"GetItemStonePlate2"}, {"GetItemFloorDoorKey"}, {"UseItemTelescope"}, {"MisteryCircleQuestClear"},
    {"UseItemDriverPlus"}, {"GetItemLever", "UseItemLever", "OnClickLever"}, {"GetItemStonePlatePanel", "GetItemMemo"},
    {"MemoQuestClear"}, {"BackDoorQuestClear"}, {"BlackLightQuestClear"}, {"GetItemStonePlate3", "UseItemStonePlate3"},
};

// The stage's texts in a language, as the hint screen reads them there.
inline HintSettingBase HintsIn(const std::string& language, int n) {
    const std::string device = Initializer::language;
    Initializer::language = language;
    HintSettingBase row = HintSetting::GetHintData(n);
    Initializer::language = device;
    return row;
}

inline void ReachStage(int n) {
    for (int stage = 1; stage < n; ++stage)
        for (const auto& flag : kStageClosers[stage - 1]) UserData::SetFlag(flag, true);
}

class HintTest : public screentest::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        StartServiceNodes();
    }
    // After a restart of the process: what the start-up makes again.
    void StartServicesAgain() {
        Initializer::language = "Japanese";
        AdController::ResetForTests();
        VideoScript::ResetForTests();
        ads::AdServices::UseHouseAds();
        MakeFadeLayer();
        Sound::Initialize();
        StartServiceNodes();
    }
    void StartServiceNodes() {
        StartAdController();
        engine::Node* video = world().CreateNode("VideoScript");
        video->AddComponent<VideoScript>();
        world().KeepAcrossScenes(video);
        Steps(1);
    }

    // Enters the hint screen and runs it until it has started.
    HintManager* EnterHints() {
        Enter("HintScene");
        Steps(1);
        engine::Node* canvas = Find("Canvas");
        return canvas ? canvas->GetComponent<HintManager>() : nullptr;
    }
    bool Shown(const std::string& name) {
        engine::Node* n = Find(name);
        return n && n->activeInHierarchy();
    }
    // A node of the hint screen or its popups by name, shown or not.
    engine::Node* Node(const std::string& name) {
        std::function<engine::Node*(engine::Node*)> below = [&](engine::Node* n) -> engine::Node* {
            if (n->name() == name) return n;
            for (engine::Node* child : n->children())
                if (engine::Node* found = below(child)) return found;
            return nullptr;
        };
        engine::Node* canvas = world().FindByName("Canvas");
        engine::Node* found = canvas ? below(canvas) : nullptr;
        if (!found) ADD_FAILURE() << "the hint screen has no node " << name;
        return found;
    }
    // The name of the sprite a node's image shows, from the hint screen's atlas.
    std::string SpriteOf(const std::string& node) {
        const auto atlas = engine::Resources::LoadAtlas("Images/GameUI_Texture");
        engine::Node* n = Node(node);
        if (!n) return "<none>";
        const auto& shown = n->GetComponent<engine::Image>()->sprite();
        for (const auto& [name, sprite] : atlas->sprites)
            if (sprite == shown) return name;
        return "-";
    }
    std::string TextOf(const std::string& node) {
        engine::Node* n = Node(node);
        return n ? n->GetComponent<engine::Text>()->text : "";
    }
    bool MusicPlaying() { return Find("BGM_game") != nullptr; }

    // Taps a locked entry and confirms the offer, which asks for the video.
    void AskForVideo(const std::string& entry) {
        Tap(entry);
        Steps(2);
        ASSERT_TRUE(Shown("Popup_ShowMovie")) << "no offer after " << entry;
        Tap("ButtonYes");
        Steps(1);
    }
    // Plays the video on screen to its end (or not) and closes it; returns
    // when the service's last event has arrived.
    void FinishVideo(bool toTheEnd) {
        ASSERT_TRUE(FullScreenAdvertShowing());
        ASSERT_EQ(Stage()->fullScreenKind(), ads::FullScreenKind::RewardedVideo);
        if (toTheEnd) Seconds(ads::HouseAdStage::kVideoLength + 0.1);
        Stage()->CloseFullScreen();
        Steps(2);
    }
};

}  // namespace hinttest
