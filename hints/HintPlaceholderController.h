#pragma once
// The hint screen until the hints are written: it only says so and leads
// back to the play screen, which then shows the same room again.
#include "engine/Registry.h"
#include "frame/LayoutController.h"

class HintPlaceholderController : public LayoutController {
    ENGINE_COMPONENT(HintPlaceholderController)
public:
    HintPlaceholderController();
    engine::Task OnActiveLayout() override;
    void OnClickButtonBack();
};
