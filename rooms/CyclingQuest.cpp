#include "rooms/CyclingQuest.h"

#include "engine/components/Graphic.h"
#include "frame/NodeParts.h"

CyclingQuest::CyclingQuest(View view, Quest quest) : RoomControllerBase(std::move(view)), quest_(std::move(quest)) {
    correctAnswer = quest_.correctAnswer;
    answer.assign(correctAnswer.size(), quest_.firstValue);
    if (!answer.empty()) answer[0] = 0;
}

void CyclingQuest::SetImage() {
    for (int32_t p = 1; p <= positions(); ++p) {
        int32_t value = quest_.load(p);
        if (value == 0) {
            value = quest_.firstValue;
            quest_.save(p, value);
        }
        answer[p] = value;
        ShowValue(p);
    }
}

void CyclingQuest::OnClickCell(int32_t p) {
    if (Cleared()) return;
    PlaySE("pyoko");
    answer[p] = answer[p] >= quest_.lastValue ? quest_.firstValue : answer[p] + 1;
    quest_.save(p, answer[p]);
    ShowValue(p);
}

bool CyclingQuest::CheckEntry() {
    if (Cleared()) return false;
    PlaySE("pyoko");
    isEpual = true;
    for (size_t i = 0; i < answer.size(); ++i) {
        if (answer[i] != correctAnswer[i]) {
            isEpual = false;
            break;
        }
    }
    return true;
}

void CyclingQuest::AnswerCheck() {
    if (CheckEntry()) AnswerJudge();
}

void CyclingQuest::AnswerJudge() {
    if (isEpual) {
        SetFlag(quest_.clearFlag);
        ShowTapText("QuestClear");
        OnSolved();
    } else {
        ShowTapText("QuestFailure");
        Reset();
    }
}

void CyclingQuest::Reset() {
    for (int32_t p = 1; p <= positions(); ++p) {
        answer[p] = quest_.firstValue;
        quest_.save(p, answer[p]);
        ShowValue(p);
    }
    isEpual = true;
}

void CyclingQuest::ShowValue(int32_t p) {
    const std::string cell = quest_.cellPrefix + std::to_string(p);
    engine::Graphic* graphic = GraphicOf(GO(cell));
    const std::shared_ptr<AtlasSprite>& atlas = *quest_.atlas;
    graphic->SetSprite(atlas ? atlas->GetSprite(quest_.spriteName(p, answer[p])) : nullptr);
}
