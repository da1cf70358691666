/*
 * Runs a lock whose cells step through values: a tap saves its cell at once, while the verdict
 * waits for a separate check. CheckEntry only compares and leaves the result in isEpual, which
 * AnswerJudge then reads, so the two must run in that order. `answer`, the save and the picture
 * change together, in taps, resets and restores alike.
 */
#include "rooms/CyclingQuest.h"

#include "engine/Log.h"
#include "engine/components/Graphic.h"
#include "frame/NodeParts.h"
#include "play/GameManager.h"

CyclingQuest::CyclingQuest(View view, Quest quest) : RoomControllerBase(std::move(view)), quest_(std::move(quest)) {
    correctAnswer = quest_.correctAnswer;
    answer.assign(correctAnswer.size(), quest_.firstValue);
    // Index 0 has no cell, yet CheckEntry compares it too: left at a firstValue of 1 it could
    // never match the solution's leading 0.
    if (!answer.empty()) answer[0] = 0;
}

void CyclingQuest::SetImage() {
    for (int32_t p = 1; p <= positions(); ++p) {
        int32_t value = quest_.load(p);
        const bool outside = value < quest_.firstValue || value > quest_.lastValue;
        // A value the cells cannot show (a tampered save) would leave a blank
        // cell that no tap could fix: it starts again at the first value.
        if (outside && value != 0)
            engine::Log(quest_.clearFlag + ": cell " + std::to_string(p) + " held " + std::to_string(value) + ", not " +
                        std::to_string(quest_.firstValue) + ".." + std::to_string(quest_.lastValue) +
                        "; it starts again at " + std::to_string(quest_.firstValue));
        // With firstValue 1 a stored 0 means never saved and is replaced without a log line; with
        // firstValue 0 it is simply written back.
        if (value == 0 || outside) {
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
    // With values 1..9, a 4 becomes 5 and a 9 wraps to 1.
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

void CyclingQuest::CheckOrClose(const std::function<void()>& next) {
    // The tap that solves the lock returns from here without closing the view; a later tap takes
    // the other path.
    if (!Cleared()) {
        AnswerCheck();
        return;
    }
    gameManager->HideDetail();
    if (next) next();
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
    // isEpual is a verdict only between CheckEntry and AnswerJudge; a reset makes it true whatever
    // the cells hold.
    isEpual = true;
}

void CyclingQuest::ShowValue(int32_t p) {
    const std::string cell = quest_.cellPrefix + std::to_string(p);
    engine::Graphic* graphic = GraphicOf(GO(cell));
    const std::shared_ptr<AtlasSprite>& atlas = *quest_.atlas;
    graphic->SetSprite(atlas ? atlas->GetSprite(quest_.spriteName(p, answer[p])) : nullptr);
}
