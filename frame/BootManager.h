#pragma once
// Waits for the start-up to finish, then opens the title screen.
#include "engine/Registry.h"
#include "frame/LayoutController.h"

class BootManager : public engine::Component {
    ENGINE_COMPONENT(BootManager)
public:
    void OnEnable() override;
    engine::Task WaitInitialize();

private:
    bool ran_ = false;
};
