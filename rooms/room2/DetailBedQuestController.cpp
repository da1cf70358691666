#include "rooms/room2/DetailBedQuestController.h"

#include "frame/NodeParts.h"
#include "frame/UserData.h"
#include "play/GameManager.h"

ENGINE_REGISTER_COMPONENT(DetailBedQuestController);

std::vector<DetailBedQuestController::Tap> DetailBedQuestController::Taps() {
    std::vector<Tap> taps = {{"ButtonBatsu", [this] {
                                  BackToSafe();
                                  PlaySE("pyoko");
                              }}};
    for (int32_t p = 1; p <= 9; ++p) taps.push_back({"Button" + std::to_string(p), [this, p] { OnClickButton(p); }, true});
    return taps;
}

void DetailBedQuestController::SetImage() {
    for (int32_t p = 1; p <= 9; ++p) {
        answer[p] = UserData::GetBedQuestAnswer(p);
        ShowCell(p);
    }
    isEpual = true;
}

void DetailBedQuestController::OnClickButton(int32_t buttonNumber) {
    if (Flag("BedQuestClear")) {
        BackToSafe();
        return;
    }
    PlaySE("pyoko");
    answer[buttonNumber] = !answer[buttonNumber];
    ShowCell(buttonNumber);
    UserData::SetBedQuestAnswer(buttonNumber, answer[buttonNumber]);
    AnswerCheck();
}

// Checked after every tap; a grid that does not match yet says nothing.
void DetailBedQuestController::AnswerCheck() {
    if (answer != correctAnswer) return;
    SetFlag("BedQuestClear");
    ShowTapText("BedQuestClear");
}

void DetailBedQuestController::BackToSafe() {
    gameManager->HideDetail();
    ShowDetail("Safe");
}

void DetailBedQuestController::ShowCell(int32_t p) {
    const auto& atlas = GameManager::atlasSprite1;
    const std::string sprite = answer[p] ? "DetailBedQuest_ButtonGreen" : "DetailBedQuest_ButtonRed";
    GraphicOf(GO("Button" + std::to_string(p)))->SetSprite(atlas ? atlas->GetSprite(sprite) : nullptr);
}
