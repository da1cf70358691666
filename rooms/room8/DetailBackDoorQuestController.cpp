// The back door's slider lock: four green knobs on upright tracks of five
// notches. A tap on a track moves its knob one notch down (from the bottom
// back to the top) and every move is compared at once: the lock opens the
// moment all four stand where room 2's animals carry their buttons. Wrong
// settings say nothing. Once open, any tap on a track closes the view.
#include <array>

#include "engine/Registry.h"
#include "frame/UserData.h"
#include "play/GameManager.h"
#include "rooms/CyclingQuest.h"

class DetailBackDoorQuestController : public CyclingQuestController<DetailBackDoorQuestController> {
    ENGINE_COMPONENT(DetailBackDoorQuestController)
public:
    // The knob's height for each position 1 (top) .. 5 (bottom).
    static constexpr std::array<float, 6> barPosition = {0, 110, 50, -25, -100, -170};

    DetailBackDoorQuestController()
        : RoomController(Detail(), {.clearFlag = "BackDoorQuestClear",
                                    .correctAnswer = {0, 3, 5, 2, 4},  // the heights of the animals' buttons
                                    .lastValue = 5,
                                    .cellPrefix = "Button",
                                    .load = &UserData::GetBackDoorQuestAnswer,
                                    .save = &UserData::SetBackDoorQuestAnswer}) {}

    void OnClickButton(int32_t buttonNumber) {
        if (Cleared()) {
            gameManager->HideDetail();
            return;
        }
        OnClickCell(buttonNumber);
        AnswerCheck();
    }

    // A wrong setting is no failure here: the player keeps moving knobs.
    void AnswerJudge() override {
        if (isEpual) CyclingQuest::AnswerJudge();
        else isEpual = true;
    }

protected:
    std::vector<Tap> Taps() override { return Join({CloseButton()}, Cells([this](int32_t n) { OnClickButton(n); })); }
    std::vector<std::string> UsedNodes() const override { return {"Knob1", "Knob2", "Knob3", "Knob4"}; }

    void ShowValue(int32_t slider) override {
        GO("Knob" + std::to_string(slider))->localPosition.y = barPosition.at(static_cast<size_t>(answer[slider]));
    }
};
ENGINE_REGISTER_COMPONENT(DetailBackDoorQuestController);
