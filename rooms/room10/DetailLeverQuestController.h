#pragma once
// The lever console: five pulls on two levers, checked at the fifth; the
// black-light mark on room 1's wall gives the order. A wrong five starts a new
// entry; nothing of an entry is saved. Solved, the black light is used up and
// the rocket and the meteorite come (room 10). Between the levers, the
// floor-door key under a glass cover that dissolves when tapped.
#include <array>
#include <cstdint>

#include "engine/Registry.h"
#include "rooms/RoomController.h"

class DetailLeverQuestController : public RoomController<DetailLeverQuestController> {
    ENGINE_COMPONENT(DetailLeverQuestController)
public:
    DetailLeverQuestController();

    std::array<int32_t, 6> answer{};                           // lever numbers in tap order, 1..5
    static constexpr std::array<int32_t, 6> correctAnswer = {0, 2, 1, 1, 2, 1};  // right, left, left, right, left
    int32_t pushCount = 0;                                     // taps of the current entry
    bool isEpual = true;

    void OnClickLever(int32_t leverNumber);
    void AnswerCheck();
    void Reset();
    void KeyChangeAnimation();
    void GetItemFloorDoorKey();

protected:
    std::vector<Tap> Taps() override;
    std::vector<FlagRule> Rules() const override;
    void RestorePuzzle() override { Reset(); }
};
