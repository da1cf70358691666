#pragma once
// Hooks a game-over animation of the play screen calls at its chosen frames.
// No part of the game starts such an animation yet.
#include "engine/Component.h"
#include "engine/Registry.h"

class GameOverAnimationController : public engine::Component {
    ENGINE_COMPONENT(GameOverAnimationController)
public:
    GameOverAnimationController();
    void StartAnimation();
    void EndAnimation();
    void SetSoundStupid();
    void ChangeSceneGameOver();
    void ShowText() {}
    void HideText() {}
};
