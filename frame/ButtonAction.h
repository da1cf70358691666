#pragma once
// Press feedback of a button, set up in the layout: type 0 shrinks the button
// by 10, type 2 by 0.1 (both with "pyoko"), type 1 tilts a lever by 5 degrees.
#include "engine/Component.h"
#include "engine/Registry.h"

class ButtonAction : public engine::Component {
    ENGINE_COMPONENT(ButtonAction)
public:
    int32_t actionType = 0;
    float scale = 1;
    int32_t lever = 0;

    void Configure(const nlohmann::json& fields) override;
    void Awake() override;
};
