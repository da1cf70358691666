#pragma once
// The two-page tutorial popup: the first tap turns to the second page, the
// second marks the tutorial finished ("TutorialFinish") and closes it.
#include "engine/Registry.h"
#include "frame/PopupController.h"
#include "frame/ObjectController.h"

class Tutorial1Controller : public PopupController<Tutorial1Controller> {
    ENGINE_COMPONENT(Tutorial1Controller)
public:
    Tutorial1Controller();
    void Awake() override { clickCount = 0; }

    void OnClickTutorial();
    void Next();
    void Finish();
    void Hide() override;

    static int32_t clickCount;

protected:
    void OnOpen() override;

private:
    bool ready_ = false;  // the node map of this popup is built
};
