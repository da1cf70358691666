#pragma once
// The cycling puzzle shared by the quest details: n cells, each stepping
// through the values first..last and back to first on a tap, each showing
// the sprite of its value, saved position by position through the quest's
// pair of UserData operations. A check compares every position with the
// solution afresh; a right entry sets the clear flag and shows "QuestClear",
// a wrong one shows "QuestFailure" and resets every cell to the first value.
//
// A quest detail passes its constants and names its cell operation
// (rooms/room3/DetailExperimentQuestController is the plain case):
//
//   DetailExperimentQuestController() : RoomController(Detail(), {
//       .clearFlag = "ExperimentQuestClear", .correctAnswer = {0, 8, 6, 2, 5, 7}, .lastValue = 9,
//       .cellPrefix = "Panel", .atlas = &GameManager::atlasSprite0,
//       .spriteName = [](int32_t, int32_t v) { return "KanaPanel" + std::to_string(v); },
//       .load = &UserData::GetExperimentQuestAnswer, .save = &UserData::SetExperimentQuestAnswer}) {}
//   std::vector<Tap> Taps() override {
//       return Join({CloseButton()}, Cells([this](int32_t n) { OnClickPanel(n); }),
//                   {{"ButtonOK", [this] { OnClickButtonOK(); }}});
//   }
//   void OnClickPanel(int32_t panelNumber) { OnClickCell(panelNumber); }
//   void OnClickButtonOK() { CheckOrClose([this] { GoToRoom(2); }); }  // once open, OK walks through
//
// Digit locks that start at 0 pass .firstValue = 0 (a never-saved cell then
// reads and saves 0).
// Variants override AnswerCheck (built from CheckEntry), OnSolved (what a
// right entry does next), the cell operation, or ShowValue where a cell's
// value turns or moves a node instead of choosing its sprite (the dials and
// sliders of room 8; they leave .atlas and .spriteName empty).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "frame/AtlasSprite.h"
#include "rooms/RoomController.h"

class CyclingQuest : public RoomControllerBase {
public:
    struct Quest {
        std::string clearFlag{};
        std::vector<int32_t> correctAnswer{};  // index 0 holds 0; positions 1..n
        int32_t lastValue = 1;               // cells cycle firstValue..lastValue
        int32_t firstValue = 1;
        std::string cellPrefix{};              // cells are cellPrefix + 1..n
        std::shared_ptr<AtlasSprite>* atlas = nullptr;  // one of GameManager's atlases
        std::function<std::string(int32_t position, int32_t value)> spriteName{};
        int32_t (*load)(int32_t number) = nullptr;
        void (*save)(int32_t number, int32_t count) = nullptr;
    };

    std::vector<int32_t> answer;         // current values; index 0 holds 0
    std::vector<int32_t> correctAnswer;  // the solution
    bool isEpual = true;                 // the last check found every position right

    int32_t positions() const { return static_cast<int32_t>(correctAnswer.size()) - 1; }

    // Puts every cell back from the save (a never-saved cell is saved as the
    // first value) and shows it.
    void SetImage();
    // The tap on cell p: nothing once solved; otherwise "pyoko", the next
    // value, saved and shown.
    void OnClickCell(int32_t p);
    virtual void AnswerCheck();
    virtual void AnswerJudge();
    // Every cell back to the first value, saved and shown.
    void Reset();

protected:
    CyclingQuest(View view, Quest quest);

    bool Cleared() const { return Flag(quest_.clearFlag); }
    // Nothing once solved (false); otherwise "pyoko" and the comparison into
    // isEpual (true).
    bool CheckEntry();
    // What a right entry does after "QuestClear".
    virtual void OnSolved() {}
    // OK of a lock that is left once open: a check (AnswerCheck) until then;
    // afterwards it closes the view and runs `next`, where OK leads on to.
    void CheckOrClose(const std::function<void()>& next = {});
    // The cells' tap handlers, quick taps allowed, in the order 1..n.
    std::vector<Tap> Cells(std::function<void(int32_t)> op) const {
        return RoomControllerBase::Cells(quest_.cellPrefix, positions(), std::move(op));
    }

    void RestorePuzzle() override { SetImage(); }
    // Shows cell p at its value: by default the cell's sprite for it.
    virtual void ShowValue(int32_t p);

private:
    Quest quest_;
};

template <class Derived>
using CyclingQuestController = RoomController<Derived, CyclingQuest>;
