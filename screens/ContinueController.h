#pragma once
// The popup that asks before a saved game is erased for a new one.
#include "engine/Registry.h"
#include "frame/PopupController.h"
#include "frame/ObjectController.h"

class ContinueController : public PopupController<ContinueController> {
    ENGINE_COMPONENT(ContinueController)
public:
    ContinueController();

    void OnClickButtonYes();
    void OnClickButtonNo();
};
