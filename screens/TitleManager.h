#pragma once
// The title screen ("TitleScene"): start, continue, the sound switch and the
// links. Every entry counts a visit; the logo animation's end then shows the
// company advert or, every third visit, the review popup.
#include <string>

#include "engine/Registry.h"
#include "frame/LayoutController.h"

class TitleManager : public LayoutController {
    ENGINE_COMPONENT(TitleManager)
public:
    TitleManager();
    void Configure(const nlohmann::json& fields) override;
    engine::Task OnActiveLayout() override;

    void OnClickStart();
    void OnClickContinue();
    void OnClickOtherApp();
    void OnClickBanner();
    void OnClickPrivacyPolicy();
    void SoundSwitchChange();
    void SoundSwitchImageChange();
    void OpenPopupContinue();
    void OpenPopupReview();

    // Paths below this node, set in the layout.
    std::string soundON = "SoundON", soundOFF = "SoundOFF", popup = "Popup";

private:
    void OpenPopup(const std::string& templatePath);
};
