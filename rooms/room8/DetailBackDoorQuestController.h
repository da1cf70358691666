#pragma once
// The back door's slider lock: four green knobs on upright tracks of five
// notches. A tap on a track moves its knob one notch down (from the bottom
// back to the top) and every move is compared at once: the lock opens the
// moment all four stand where room 2's animals carry their buttons. Wrong
// settings say nothing. Once open, any tap on a track closes the view.
#include <array>

#include "engine/Registry.h"
#include "rooms/CyclingQuest.h"

class DetailBackDoorQuestController : public CyclingQuestController<DetailBackDoorQuestController> {
    ENGINE_COMPONENT(DetailBackDoorQuestController)
public:
    // The knob's height for each position 1 (top) .. 5 (bottom).
    static constexpr std::array<float, 6> barPosition = {0, 110, 50, -25, -100, -170};

    DetailBackDoorQuestController();

    void OnClickButton(int32_t buttonNumber);
    void AnswerJudge() override;

protected:
    std::vector<Tap> Taps() override;
    void ShowValue(int32_t slider) override;
};
