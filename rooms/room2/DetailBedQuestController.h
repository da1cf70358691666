#pragma once
// The 3 x 3 button panel of the laboratory shelf: each button flips between
// red and green; the grid opens the glass door the moment it matches the
// bed of room 6. Closing it (or any tap once solved) returns to the shelf.
#include <array>

#include "engine/Registry.h"
#include "rooms/RoomController.h"

class DetailBedQuestController : public RoomController<DetailBedQuestController> {
    ENGINE_COMPONENT(DetailBedQuestController)
public:
    DetailBedQuestController() : RoomController(Detail()) {}

    std::array<bool, 10> answer{};  // index 0 stays false
    // green at top left, top right, centre, bottom middle and bottom right
    static constexpr std::array<bool, 10> correctAnswer = {false, true,  false, true,  false,
                                                           true,  false, false, true,  true};
    bool isEpual = true;

    void SetImage();
    void OnClickButton(int32_t buttonNumber);
    void AnswerCheck();

protected:
    std::vector<Tap> Taps() override;
    void RestorePuzzle() override { SetImage(); }

private:
    void BackToSafe();
    void ShowCell(int32_t p);
};
