// The Saturn stand: four dials, each a little Saturn whose ring turns through
// four tilts. The third dial is missing until the Saturn ornament of room 6
// is set into its hole; until then the dials do not turn and OK is silent.
// The tilts of room 7's dishes, from the left, are the answer (a wrong one
// turns every dial back to the first tilt); solved, the hatch under the stand
// is open and OK goes back to the control panel.
#include <array>

#include "engine/Registry.h"
#include "frame/UserData.h"
#include "play/GameManager.h"
#include "rooms/CyclingQuest.h"
#include "rooms/room8/SaturnDials.h"

class DetailSaturnQuestController : public CyclingQuestController<DetailSaturnQuestController> {
    ENGINE_COMPONENT(DetailSaturnQuestController)
public:
    // The dial's turn in degrees for each value 1..4 (rooms/room8/SaturnDials.h).
    static constexpr std::array<float, 5> saturnRotate = room8::saturnRotate;

    DetailSaturnQuestController()
        : RoomController(Detail(), {.clearFlag = "SaturnQuestClear",
                                    .correctAnswer = {0, 4, 1, 2, 3},  // upright, rising, level, falling
                                    .lastValue = 4,
                                    .cellPrefix = "Dial",
                                    .load = &UserData::GetSaturnQuestAnswer,
                                    .save = &UserData::SetSaturnQuestAnswer}) {}

    void UseItemSaturn() {
        ApplyItem({.item = Item::Saturn, .flag = "UseItemSaturn", .beforeText = "UseItemSaturnBefore", .sound = "action"});
    }

    // The first opening stores the dials' starting values once ("AnswerSet").
    void AnswerSet() {
        if (!Flag("AnswerSet")) {
            for (int32_t dial = 1; dial <= positions(); ++dial) UserData::SetSaturnQuestAnswer(dial, answer[dial]);
            SetFlag("AnswerSet");
        }
        SetImage();
    }

    void OnClickPanel(int32_t dialNumber) {
        if (!Flag("UseItemSaturn")) return;  // the stand is not complete
        OnClickCell(dialNumber);
    }

    // Solved: back to the control panel, whose hatch now stands open.
    void OnClickButtonOK() {
        CheckOrClose([this] { ShowDetail("ControlPanelR8"); });
    }

    void AnswerCheck() override {
        if (!Flag("UseItemSaturn")) return;
        CyclingQuest::AnswerCheck();
    }

protected:
    std::vector<Tap> Taps() override {
        return Join({CloseButton(), {"Hole", [this] { UseItemSaturn(); }}},
                    Cells([this](int32_t n) { OnClickPanel(n); }),
                    {{"ButtonOK", [this] { OnClickButtonOK(); }}});
    }
    std::vector<FlagRule> Rules() const override {
        return {{.flag = "UseItemSaturn", .hide = {"Hole"}, .show = {"Dial3"}}};
    }
    void RestorePuzzle() override { AnswerSet(); }

    // The turn is absolute on screen, whatever the view's parents are turned by.
    void ShowValue(int32_t dial) override {
        engine::Node* node = GO("Dial" + std::to_string(dial));
        const float parentTurn = node->parent() ? node->parent()->WorldMatrix().RotationDegrees() : 0.0f;
        node->localRotation.z = saturnRotate.at(static_cast<size_t>(answer[dial])) - parentTurn;
    }
};
ENGINE_REGISTER_COMPONENT(DetailSaturnQuestController);
