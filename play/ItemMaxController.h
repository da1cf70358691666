#pragma once
// The bag-full popup: says that no more items fit, until its close button.
#include "engine/Registry.h"
#include "frame/LayoutController.h"
#include "frame/ObjectController.h"

class ItemMaxController : public LayoutController {
    ENGINE_COMPONENT(ItemMaxController)
public:
    ItemMaxController();
    static NodeMapPtr popupGO;
    engine::Task OnActiveLayout() override;
    void Hide();
};
