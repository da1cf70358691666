#pragma once
// Hook of the clear screen's closing animation: plays the closing jingle.
#include "engine/Component.h"
#include "engine/Registry.h"

class EndAnimationController : public engine::Component {
    ENGINE_COMPONENT(EndAnimationController)
public:
    EndAnimationController();
    void SetSoundFinish();
};
