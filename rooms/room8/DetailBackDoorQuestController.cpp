#include "rooms/room8/DetailBackDoorQuestController.h"

#include "frame/UserData.h"
#include "play/GameManager.h"

ENGINE_REGISTER_COMPONENT(DetailBackDoorQuestController);

DetailBackDoorQuestController::DetailBackDoorQuestController()
    : RoomController(Detail(), {.clearFlag = "BackDoorQuestClear",
                                .correctAnswer = {0, 3, 5, 2, 4},  // the heights of the animals' buttons
                                .lastValue = 5,
                                .cellPrefix = "Button",
                                .load = &UserData::GetBackDoorQuestAnswer,
                                .save = &UserData::SetBackDoorQuestAnswer}) {}

std::vector<DetailBackDoorQuestController::Tap> DetailBackDoorQuestController::Taps() {
    return Join({CloseButton()}, Cells([this](int32_t n) { OnClickButton(n); }));
}

void DetailBackDoorQuestController::OnClickButton(int32_t buttonNumber) {
    if (Cleared()) {
        gameManager->HideDetail();
        return;
    }
    OnClickCell(buttonNumber);
    AnswerCheck();
}

// A wrong setting is no failure here: the player keeps moving knobs.
void DetailBackDoorQuestController::AnswerJudge() {
    if (isEpual) CyclingQuest::AnswerJudge();
    else isEpual = true;
}

void DetailBackDoorQuestController::ShowValue(int32_t slider) {
    engine::Node* knob = GO("Knob" + std::to_string(slider));
    knob->localPosition.y = barPosition.at(static_cast<size_t>(answer[slider]));
}
