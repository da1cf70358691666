/*
 * Binds the clear screen's buttons by name to handlers that change scene or open an outside page,
 * two of them with an analytics event. Showing the layout reports the clear and swaps the top and
 * bottom banners for the company banner.
 */
#include "screens/ClearManager.h"

#include "frame/BlackOutController.h"
#include "frame/Sound.h"
#include "services/AdController.h"
#include "services/Analytics.h"
#include "services/URL.h"

ENGINE_REGISTER_COMPONENT(ClearManager);

ClearManager::ClearManager() {
    BindOp("OnClickButtonTop", [this] { OnClickButtonTop(); });
    BindOp("OnClickButtonReview", [this] { OnClickButtonReview(); });
    BindOp("OnClickOtherApp", [this] { OnClickOtherApp(); });
    BindOp("OnClickBanner", [this] { OnClickBanner(); });
    BindOp("OnClickButtonTwitter", [this] { OnClickButtonTwitter(); });
}

engine::Task ClearManager::OnActiveLayout() {
    Analytics::SendEvent("Clear");
    AdController::HideBottomBanner();
    AdController::HideTopBanner();
    AdController::ShowCompanyBanner();
    co_await engine::NextFrame();
}

// The sound plays before the fade test, so a tap during the fade is still heard though it starts
// nothing. Without the test a second tap would ask for the scene change again.
void ClearManager::OnClickButtonTop() {
    Sound::PlaySE("pyoko", 1);
    if (BlackOutController::isBlackOuting) return;  // already on the way back
    ChangeScene("TitleScene");
}

void ClearManager::OnClickButtonReview() {
    Sound::PlaySE("pyoko", 1);
    Analytics::SendEvent("OnClickButtonReview");
    URL::Open(URL::GetStoreURL());
}

void ClearManager::OnClickOtherApp() {
    Sound::PlaySE("pyoko", 1);
    URL::Open(URL::OtherAppURL());
}

void ClearManager::OnClickBanner() {
    Analytics::SendEvent("OnClickBanner");
    URL::Open(URL::BannerAppURL());
}

void ClearManager::OnClickButtonTwitter() { URL::Open(URL::GetTwitterURL()); }
