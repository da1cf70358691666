#include "hints/HintPlaceholderController.h"

#include "frame/BlackOutController.h"
#include "frame/Sound.h"
#include "frame/UserData.h"

ENGINE_REGISTER_COMPONENT(HintPlaceholderController);

HintPlaceholderController::HintPlaceholderController() {
    BindOp("OnClickButtonBack", [this] { OnClickButtonBack(); });
}

engine::Task HintPlaceholderController::OnActiveLayout() {
    // Tells the play screen to come back to the room the player left.
    UserData::SetFlag("IsHint", true);
    co_return;
}

void HintPlaceholderController::OnClickButtonBack() {
    if (BlackOutController::isBlackOuting) return;
    Sound::PlaySE("pyoko", 1);
    ChangeScene("GameScene");
}
