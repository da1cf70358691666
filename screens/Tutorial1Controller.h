#pragma once
// The two-page tutorial popup: the first tap turns to the second page, the
// second marks the tutorial finished ("TutorialFinish") and closes it.
#include "engine/Registry.h"
#include "frame/LayoutController.h"
#include "frame/ObjectController.h"

class Tutorial1Controller : public LayoutController {
    ENGINE_COMPONENT(Tutorial1Controller)
public:
    Tutorial1Controller();
    void Awake() override { clickCount = 0; }
    engine::Task OnActiveLayout() override;

    void OnClickTutorial();
    void Next();
    void Finish();
    void Hide();

    static NodeMapPtr popupGO;
    static int32_t clickCount;

private:
    bool ready_ = false;  // the node map of this popup is built
};
