/*
 * Runs the title screen: OnActiveLayout resets flags, music and banners and counts the visit, and
 * the bound handlers then lead to a scene, a popup or an outside page. The saved flag GameStart
 * decides between a new and a continued game. Popups are created from templates below this node,
 * and LogoAnimationController also calls in here to open the review popup.
 */
#include "screens/TitleManager.h"

#include <nlohmann/json.hpp>

#include "engine/World.h"
#include "frame/BlackOutController.h"
#include "frame/Sound.h"
#include "frame/UserData.h"
#include "frame/NodeParts.h"
#include "services/AdController.h"
#include "services/Analytics.h"
#include "services/URL.h"

ENGINE_REGISTER_COMPONENT(TitleManager);

TitleManager::TitleManager() {
    BindOp("OnClickStart", [this] { OnClickStart(); });
    BindOp("OnClickContinue", [this] { OnClickContinue(); });
    BindOp("OnClickOtherApp", [this] { OnClickOtherApp(); });
    BindOp("OnClickBanner", [this] { OnClickBanner(); });
    BindOp("OnClickPrivacyPolicy", [this] { OnClickPrivacyPolicy(); });
    BindOp("SoundSwitchChange", [this] { SoundSwitchChange(); });
}

// A path missing from the layout keeps the default set in the header.
void TitleManager::Configure(const nlohmann::json& f) {
    soundON = f.value("soundON", soundON);
    soundOFF = f.value("soundOFF", soundOFF);
    popup = f.value("popup", popup);
}

engine::Task TitleManager::OnActiveLayout() {
    UserData::SetFlag("IsHint", false);
    UserData::SetFlag("StartGameOverAnimation", false);
    Sound::StopAllSound();
    Sound::PlayBGM("Title", 1);
    // The logo's end reads this count to choose between advert and review popup, so the visit has
    // to be counted before then.
    UserData::SetPlayCount();
    SoundSwitchImageChange();
    AdController::ShowCompanyBanner();
    AdController::HideBottomBanner();
    AdController::HideTopBanner();
    co_await engine::NextFrame();
}

void TitleManager::OnClickStart() {
    Sound::PlaySE("pyoko", 1);
    // With a game in progress nothing is erased yet: the popup asks first, and its Yes deletes the
    // save and goes to MangaScene itself.
    if (UserData::GetFlag("GameStart")) {
        OpenPopupContinue();
        return;
    }
    if (BlackOutController::isBlackOuting) return;  // a scene change is already under way
    ChangeScene("MangaScene");
}

void TitleManager::OnClickContinue() {
    Sound::PlaySE("pyoko", 1);
    if (BlackOutController::isBlackOuting) return;
    // Without a started game there is nothing to resume, so continue leads to the story pages just
    // as start does.
    ChangeScene(UserData::GetFlag("GameStart") ? "GameScene" : "MangaScene");
}

void TitleManager::OnClickOtherApp() {
    Sound::PlaySE("pyoko", 1);
    Analytics::SendEvent("OnClickOtherApp");
    URL::Open(URL::OtherAppURL());
}

void TitleManager::OnClickBanner() {
    Sound::PlaySE("pyoko", 1);
    URL::Open(URL::BannerAppURL());
}

void TitleManager::OnClickPrivacyPolicy() {
    Sound::PlaySE("pyoko", 1);
    URL::Open(URL::PrivacyPolicyURL());
}

void TitleManager::SoundSwitchChange() {
    if (Sound::isEnable()) Sound::SetSoundDisable();
    else Sound::SetSoundEnable();
    SoundSwitchImageChange();
}

// Reads the sound state instead of flipping the pictures, so the same method serves the first
// showing and each switch. Exactly one of the two nodes is active afterwards.
void TitleManager::SoundSwitchImageChange() {
    const bool on = Sound::isEnable();
    Below(node(), soundON)->SetActive(on);
    Below(node(), soundOFF)->SetActive(!on);
}

void TitleManager::OpenPopup(const std::string& templatePath) {
    engine::World::Current()->Instantiate(templatePath, Below(node(), popup));
}

void TitleManager::OpenPopupContinue() { OpenPopup("Prefabs/Popup/Popup_Continue"); }
void TitleManager::OpenPopupReview() { OpenPopup("Prefabs/Popup/Popup_Review"); }
