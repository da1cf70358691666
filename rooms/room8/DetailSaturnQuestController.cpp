#include "rooms/room8/DetailSaturnQuestController.h"

#include "frame/UserData.h"
#include "play/GameManager.h"

ENGINE_REGISTER_COMPONENT(DetailSaturnQuestController);

namespace {
constexpr int32_t kSaturn = 10;
}

DetailSaturnQuestController::DetailSaturnQuestController()
    : RoomController(Detail(), {.clearFlag = "SaturnQuestClear",
                                .correctAnswer = {0, 4, 1, 2, 3},  // upright, rising, level, falling
                                .lastValue = 4,
                                .cellPrefix = "Dial",
                                .load = &UserData::GetSaturnQuestAnswer,
                                .save = &UserData::SetSaturnQuestAnswer}) {}

std::vector<DetailSaturnQuestController::Tap> DetailSaturnQuestController::Taps() {
    return Join({CloseButton(), {"Hole", [this] { UseItemSaturn(); }}},
                Cells([this](int32_t n) { OnClickPanel(n); }),
                {{"ButtonOK", [this] { OnClickButtonOK(); }}});
}

std::vector<DetailSaturnQuestController::FlagRule> DetailSaturnQuestController::Rules() const {
    return {{.flag = "UseItemSaturn", .hide = {"Hole"}, .show = {"Dial3"}}};
}

void DetailSaturnQuestController::UseItemSaturn() {
    ApplyItem({.item = kSaturn, .flag = "UseItemSaturn", .beforeText = "UseItemSaturnBefore", .sound = "action"});
}

// The first opening stores the dials' starting values once ("AnswerSet").
void DetailSaturnQuestController::AnswerSet() {
    if (!Flag("AnswerSet")) {
        for (int32_t dial = 1; dial <= positions(); ++dial) UserData::SetSaturnQuestAnswer(dial, answer[dial]);
        SetFlag("AnswerSet");
    }
    SetImage();
}

void DetailSaturnQuestController::OnClickPanel(int32_t dialNumber) {
    if (!Flag("UseItemSaturn")) return;  // the stand is not complete
    OnClickCell(dialNumber);
}

void DetailSaturnQuestController::OnClickButtonOK() {
    if (!Cleared()) {
        AnswerCheck();
        return;
    }
    // Back to the control panel, whose hatch now stands open.
    gameManager->HideDetail();
    ShowDetail("ControlPanelR8");
}

void DetailSaturnQuestController::AnswerCheck() {
    if (!Flag("UseItemSaturn")) return;
    CyclingQuest::AnswerCheck();
}

// The turn is absolute on screen, whatever the view's parents are turned by.
void DetailSaturnQuestController::ShowValue(int32_t dial) {
    engine::Node* node = GO("Dial" + std::to_string(dial));
    const float parentTurn = node->parent() ? node->parent()->WorldMatrix().RotationDegrees() : 0.0f;
    node->localRotation.z = saturnRotate.at(static_cast<size_t>(answer[dial])) - parentTurn;
}
