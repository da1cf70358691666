#pragma once
// On the title logo: its animation calls EndAnimation once at its end, which
// shows the company advert, or on every third title visit the review popup.
#include "engine/Component.h"
#include "engine/Registry.h"
#include "screens/TitleManager.h"

class LogoAnimationController : public engine::Component {
    ENGINE_COMPONENT(LogoAnimationController)
public:
    LogoAnimationController();
    void OnEnable() override;

    void EndAnimation();
    void ShowReviewPopup();
    void ShowCompanyAd();

    engine::Ref<TitleManager> titleManager;

private:
    bool found_ = false;
};
