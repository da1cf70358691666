/*
 * Binds operations by name that raise and drop the shared flag UserData::isAnimation, play a
 * sound, and reset two progress flags before leaving for another scene.
 */
#include "screens/GameOverAnimationController.h"

#include "frame/LayoutController.h"
#include "frame/Sound.h"
#include "frame/UserData.h"

ENGINE_REGISTER_COMPONENT(GameOverAnimationController);

GameOverAnimationController::GameOverAnimationController() {
    BindOp("StartAnimation", [this] { StartAnimation(); });
    BindOp("EndAnimation", [this] { EndAnimation(); });
    BindOp("SetSoundStupid", [this] { SetSoundStupid(); });
    BindOp("ChangeSceneGameOver", [this] { ChangeSceneGameOver(); });
    BindOp("ShowText", [this] { ShowText(); });
    BindOp("HideText", [this] { HideText(); });
}

void GameOverAnimationController::StartAnimation() { UserData::isAnimation = true; }
void GameOverAnimationController::EndAnimation() { UserData::isAnimation = false; }
void GameOverAnimationController::SetSoundStupid() { Sound::PlaySE("stupid", 1); }

void GameOverAnimationController::ChangeSceneGameOver() {
    // The flag is static and outlives this scene, so it is dropped here too: a jump made before
    // EndAnimation ran would otherwise carry it into the next scene.
    UserData::isAnimation = false;
    UserData::SetFlag("OnClickSwitch", false);
    UserData::SetFlag("GetItemSkull", false);
    LayoutController::ChangeScene("MovieAdBeforeScene");
}
