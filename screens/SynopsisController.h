#pragma once
// The popup that tells the story of the previous episode; the heading of
// its picture is a text of the layout, in the device's language.
#include "engine/Registry.h"
#include "frame/PopupController.h"
#include "frame/ObjectController.h"

class SynopsisController : public PopupController<SynopsisController> {
    ENGINE_COMPONENT(SynopsisController)
public:
    SynopsisController();
    void View() {}
};
