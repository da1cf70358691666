#pragma once
// The clear screen ("ClearScene") after the ending pages: back to the title,
// a review link, the maker's apps and social page.
#include "engine/Registry.h"
#include "frame/LayoutController.h"

class ClearManager : public LayoutController {
    ENGINE_COMPONENT(ClearManager)
public:
    ClearManager();
    engine::Task OnActiveLayout() override;

    void OnClickButtonTop();
    void OnClickButtonReview();
    void OnClickOtherApp();
    void OnClickBanner();
    void OnClickButtonTwitter();
};
