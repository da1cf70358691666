#include "rooms/room3/DetailExperimentQuestController.h"

#include "frame/UserData.h"
#include "play/GameManager.h"

ENGINE_REGISTER_COMPONENT(DetailExperimentQuestController);

DetailExperimentQuestController::DetailExperimentQuestController()
    : RoomController(Detail(),
                             {.clearFlag = "ExperimentQuestClear",
                              .correctAnswer = {0, 8, 6, 2, 5, 7},  // ニ ク キ ュ ウ
                              .lastValue = 9,
                              .cellPrefix = "Panel",
                              .atlas = &GameManager::atlasSprite0,
                              // the kana set shared with the capsule of room 2
                              .spriteName = [](int32_t, int32_t value) { return "KanaPanel" + std::to_string(value); },
                              .load = &UserData::GetExperimentQuestAnswer,
                              .save = &UserData::SetExperimentQuestAnswer}) {}

std::vector<DetailExperimentQuestController::Tap> DetailExperimentQuestController::Taps() {
    return Join({CloseButton()}, Cells([this](int32_t n) { OnClickPanel(n); }),
                {{"ButtonOK", [this] { OnClickButtonOK(); }}});
}

void DetailExperimentQuestController::OnClickButtonOK() {
    if (!Cleared()) {
        AnswerCheck();
        return;
    }
    gameManager->HideDetail();
    GoToRoom(2);
}
