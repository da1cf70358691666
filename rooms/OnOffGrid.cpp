/*
 * Runs a grid of switches that judges itself on every tap, with no separate confirm step. Cells
 * live in `answer` from index 1, with a filler at index 0 that is off on both sides so that whole
 * vectors can be compared.
 */
#include "rooms/OnOffGrid.h"

#include "engine/components/Graphic.h"
#include "frame/NodeParts.h"

OnOffGrid::OnOffGrid(View view, Grid grid) : RoomControllerBase(std::move(view)), grid_(std::move(grid)) {
    correctAnswer = grid_.correctAnswer;
    // An empty solution becomes the filler alone, so positions() is 0, not -1, and index 0 exists
    // for the next line.
    if (correctAnswer.empty()) correctAnswer.push_back(false);
    correctAnswer[0] = false;
    answer.assign(correctAnswer.size(), false);
}

std::vector<bool> OnOffGrid::Pattern(std::string_view rows) {
    // "#. .#" gives {false, true, false, false, true}: the leading false is index 0, the marks
    // follow from 1.
    std::vector<bool> cells{false};
    for (char c : rows) {
        if (c == '#' || c == 'x') cells.push_back(true);
        else if (c == '.') cells.push_back(false);
    }
    return cells;
}

void OnOffGrid::SetImage() {
    for (int32_t p = 1; p <= positions(); ++p) {
        answer[p] = grid_.load(p);
        ShowValue(p);
    }
    isEpual = true;
}

void OnOffGrid::OnClickCell(int32_t p) {
    if (Cleared()) return;
    PlaySE("pyoko");
    answer[p] = !answer[p];
    ShowValue(p);
    // Saved before the check, so the solving cell is already stored when the clear flag is set.
    grid_.save(p, answer[p]);
    AnswerCheck();
}

void OnOffGrid::AnswerCheck() {
    if (Cleared()) return;
    isEpual = answer == correctAnswer;
    if (!isEpual) return;
    SetFlag(grid_.clearFlag);
    ShowTapText(grid_.clearText.empty() ? grid_.clearFlag : grid_.clearText);
    OnSolved();
}

void OnOffGrid::ShowValue(int32_t p) {
    engine::Graphic* graphic = GraphicOf(GO(grid_.cellPrefix + std::to_string(p)));
    const std::shared_ptr<AtlasSprite>& atlas = *grid_.atlas;
    graphic->SetSprite(atlas ? atlas->GetSprite(answer[p] ? grid_.onSprite : grid_.offSprite) : nullptr);
}
