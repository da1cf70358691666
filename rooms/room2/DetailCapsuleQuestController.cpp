#include "rooms/room2/DetailCapsuleQuestController.h"

#include "frame/UserData.h"
#include "play/GameManager.h"

ENGINE_REGISTER_COMPONENT(DetailCapsuleQuestController);

DetailCapsuleQuestController::DetailCapsuleQuestController()
    : RoomController(Detail(),
                     {.clearFlag = "CapsuleQuestClear",
                      .correctAnswer = {0, 4, 2, 5, 7},  // チ キ ュ ウ
                      .lastValue = 9,
                      .cellPrefix = "Panel",
                      .atlas = &GameManager::atlasSprite0,
                      // the kana set shared with the hall's door
                      .spriteName = [](int32_t, int32_t value) { return "KanaPanel" + std::to_string(value); },
                      .load = &UserData::GetCapsuleQuestAnswer,
                      .save = &UserData::SetCapsuleQuestAnswer}) {}

std::vector<DetailCapsuleQuestController::Tap> DetailCapsuleQuestController::Taps() {
    return Join({CloseButton()}, Cells([this](int32_t n) { OnClickPanel(n); }),
                {{"ButtonOK", [this] { OnClickButtonOK(); }}});
}

void DetailCapsuleQuestController::OnClickButtonOK() {
    if (Cleared()) gameManager->HideDetail();
    else AnswerCheck();
}
