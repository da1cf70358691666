#pragma once
// The on/off grid shared by the switch puzzles: n cells, each on or off and
// showing one of two sprites, saved position by position through the
// puzzle's pair of UserData operations. A tap flips the cell, saves it and
// compares the whole grid with the solution at once: the very tap that makes
// it match sets the clear flag and shows the clear text; a mismatch shows
// nothing and keeps the cells. Once solved, the cells no longer change.
//
// A grid detail passes its constants; the solution is drawn row by row
// ('#' on, '.' off), the same pattern another room's picture may show:
//
//   DetailBedQuestController() : RoomController(Detail(), {
//       .clearFlag = "BedQuestClear", .correctAnswer = Pattern("#.# .#. .##"),
//       .cellPrefix = "Button", .atlas = &GameManager::atlasSprite1,
//       .onSprite = "DetailBedQuest_ButtonGreen", .offSprite = "DetailBedQuest_ButtonRed",
//       .load = &UserData::GetBedQuestAnswer, .save = &UserData::SetBedQuestAnswer}) {}
//   std::vector<Tap> Taps() override {
//       return Join({CloseButton()}, Cells([this](int32_t n) { OnClickButton(n); }));
//   }
//   void OnClickButton(int32_t n) {
//       if (Cleared()) { ShowDetail("Safe"); return; }   // what a solved grid's tap does
//       OnClickCell(n);
//   }
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "frame/AtlasSprite.h"
#include "rooms/RoomController.h"

class OnOffGrid : public RoomControllerBase {
public:
    struct Grid {
        std::string clearFlag{};
        std::vector<bool> correctAnswer{};  // index 0 is off; positions 1..n
        std::string cellPrefix{};           // cells are cellPrefix + 1..n
        std::shared_ptr<AtlasSprite>* atlas = nullptr;  // one of GameManager's atlases
        std::string onSprite{}, offSprite{};
        bool (*load)(int32_t number) = nullptr;
        void (*save)(int32_t number, bool on) = nullptr;
        std::string clearText{};  // shown when solved; empty: the clear flag's name
    };

    std::vector<bool> answer;         // current cells; index 0 is off
    std::vector<bool> correctAnswer;  // the solution
    bool isEpual = true;              // the last check found every cell right

    // The solution drawn row by row: '#' (or 'x') on, '.' off; anything else
    // (spaces between rows) is skipped. Position 1 is the first mark.
    static std::vector<bool> Pattern(std::string_view rows);

    int32_t positions() const { return static_cast<int32_t>(correctAnswer.size()) - 1; }

    // Puts every cell back from the save and shows it.
    void SetImage();
    // The tap on cell p: nothing once solved; otherwise "pyoko", the cell
    // flipped, shown and saved, then AnswerCheck.
    void OnClickCell(int32_t p);
    // Solved exactly when every cell matches: the clear flag and its text.
    void AnswerCheck();

protected:
    OnOffGrid(View view, Grid grid);

    bool Cleared() const { return Flag(grid_.clearFlag); }
    // What the solving tap does after the clear text.
    virtual void OnSolved() {}
    std::vector<Tap> Cells(std::function<void(int32_t)> op) const {
        return RoomControllerBase::Cells(grid_.cellPrefix, positions(), std::move(op));
    }
    void RestorePuzzle() override { SetImage(); }

private:
    void ShowValue(int32_t p);
    Grid grid_;
};

template <class Derived>
using OnOffGridController = RoomController<Derived, OnOffGrid>;
