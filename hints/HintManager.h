#pragma once
// The hint screen ("HintScene"). It works out the stage the game has reached
// from the progress flags and shows that stage's free first hint; the second
// hint and the answer of a stage stay locked until a rewarded video has been
// watched for them, and then stay open for good. The music of the play
// screen goes on playing; the back button returns to the same room.
//
// The layout: four panels, of which one shows at a time ("HintMenu",
// "HintFirst", "HintSecond", "Answer"); the menu's entries "ButtonHintFirst",
// "ButtonHintSecond" and "ButtonAnswer" with the locks "KeyHint" and
// "KeyAnswer"; the texts "TextFirst", "TextSecond", "TextAnswer"; a
// "ButtonMenu" on each text panel and "ButtonBack" above them all; the popup
// parent "Popup" and the table on the scene node "HintSetting".
#include <cstdint>
#include <memory>
#include <string>

#include "engine/Registry.h"
#include "frame/AtlasSprite.h"
#include "frame/LayoutController.h"
#include "frame/ObjectController.h"
#include "hints/HintSetting.h"

class HintManager : public LayoutController {
    ENGINE_COMPONENT(HintManager)
public:
    HintManager();
    void Configure(const nlohmann::json& fields) override;
    void Awake() override;
    engine::Task OnActiveLayout() override;
    // Consumes a rewarded video's reward, or tells of a video that could not
    // be shown.
    void Update() override;

    // The stage (1..20) of the current progress, from the flags, every time
    // (the stage table, hints/HintStage.h).
    static int32_t showHintNumber();

    // --- bound to the buttons of the layout
    void ShowHintMenu();
    void ShowHintFirst();
    void ShowHintSecond();
    void ShowAnswer();
    void OnClickButtonBack();
    void OpenPopupShowMovie();
    void OpenPopupNoMovie();
    void OpenPopupTutorial();

    void SetHintMenu();
    void SetHintFirst();
    void SetHintSecond();
    void SetAnswer();
    // A watched video: unlocks what the player asked for and redraws the menu.
    void MovieFinishAction();

    // The unlock keys of stage n.
    static std::string HintSecondOpenKey(int32_t n) { return "HintSecondOpen_" + std::to_string(n); }
    static std::string AnswerOpenKey(int32_t n) { return "AnswerOpen_" + std::to_string(n); }

    NodeMapPtr GO = std::make_shared<NodeMap>();
    std::shared_ptr<AtlasSprite> atlasSprite;  // "Images/GameUI_Texture"
    HintSettingBase hintData;                  // the record last fetched
    engine::Ref<HintSetting> hintSetting;
    std::string buttonName;  // the locked entry that asked for a video: "Hint" or "Answer"
    engine::NodeHandle popup;

private:
    // Shows one panel and hides the three others.
    void ShowPanel(const std::string& panel);
    // Taps wait until the screen has started and while it fades.
    bool TapsBlocked() const;
    void ApplyLabels();
    void SetLockImages(const std::string& plate, const std::string& key, bool open);
    void OpenPopup(const std::string& templatePath);
    bool started_ = false;
    std::string popupPath_ = "Popup";
};
