/*
 * Binds the name SetSoundFinish to a handler whose whole effect is one sound.
 */
#include "screens/EndAnimationController.h"

#include "frame/Sound.h"

ENGINE_REGISTER_COMPONENT(EndAnimationController);

EndAnimationController::EndAnimationController() { BindOp("SetSoundFinish", [this] { SetSoundFinish(); }); }

void EndAnimationController::SetSoundFinish() { Sound::PlaySE("Owari", 1); }
