#include "rooms/room8/DetailMonitorR8Controller.h"

#include "frame/UserData.h"
#include "play/GameManager.h"

ENGINE_REGISTER_COMPONENT(DetailMonitorR8Controller);

namespace {
constexpr int32_t kMemo = 21;
}

DetailMonitorR8Controller::DetailMonitorR8Controller()
    : RoomController(Detail(), {.clearFlag = "MemoQuestClear",
                                .correctAnswer = {0, 9, 4, 1, 3},  // the memo's white cells
                                .lastValue = 9,
                                .firstValue = 0,
                                .cellPrefix = "Panel",
                                .atlas = &GameManager::atlasSprite4,
                                .spriteName = [](int32_t, int32_t value) {
                                    return "DetailMonitorR8_Number" + std::to_string(value);
                                },
                                .load = &UserData::GetMemoQuestAnswer,
                                .save = &UserData::SetMemoQuestAnswer}) {}

std::vector<DetailMonitorR8Controller::Tap> DetailMonitorR8Controller::Taps() {
    return Join({CloseButton()}, Cells([this](int32_t n) { OnClickPanel(n); }),
                {{"ButtonOK", [this] { OnClickButtonOK(); }}});
}

std::vector<DetailMonitorR8Controller::FlagRule> DetailMonitorR8Controller::Rules() const {
    return {{.flag = "MemoQuestClear", .hide = {"QuestScreen"}, .show = {"AfterScreen"}}};
}

void DetailMonitorR8Controller::OnClickButtonOK() {
    if (Cleared()) gameManager->HideDetail();
    else AnswerCheck();
}

// The code can be known without the memo in the bag: only a memo that is
// there is taken, so that a full bag without it stays full.
void DetailMonitorR8Controller::OnSolved() {
    LoseItemIfCarried(kMemo);
    Invoke("ChangeImagesByFlag", 1);
}
