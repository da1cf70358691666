/*
 * Decides what follows the title logo: the company advert through AdController, or the review
 * popup through the TitleManager found in OnEnable. The choice rests on the play count, which
 * TitleManager raises when its layout is shown.
 */
#include "screens/LogoAnimationController.h"

#include "engine/Errors.h"
#include "engine/World.h"
#include "frame/UserData.h"
#include "services/AdController.h"

ENGINE_REGISTER_COMPONENT(LogoAnimationController);

LogoAnimationController::LogoAnimationController() { BindOp("EndAnimation", [this] { EndAnimation(); }); }

void LogoAnimationController::OnEnable() {
    if (found_) return;  // looked up once, when the logo first appears
    found_ = true;
    if (engine::Node* n = engine::World::Current()->FindByName("TitleManager")) titleManager = n->GetComponent<TitleManager>();
}

void LogoAnimationController::EndAnimation() {
    // Counts 1, 2, 4 and 5 give the advert, 3 and 6 the popup. A player who declined the popup
    // gets neither on those visits.
    if (UserData::GetPlayCount() % 3 != 0) ShowCompanyAd();
    else ShowReviewPopup();
}

void LogoAnimationController::ShowReviewPopup() {
    if (UserData::IsGetNoReviewPopup()) return;
    if (!titleManager) throw engine::ContentError("the title logo found no TitleManager");
    titleManager->OpenPopupReview();
}

void LogoAnimationController::ShowCompanyAd() { AdController::ShowCompanyAd(); }
