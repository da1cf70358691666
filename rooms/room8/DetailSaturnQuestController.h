#pragma once
// The Saturn stand: four dials, each a little Saturn whose ring turns through
// four tilts. The third dial is missing until the Saturn ornament of room 6
// is set into its hole; until then the dials do not turn and OK is silent.
// The tilts of room 7's dishes, from the left, are the answer; solved, the
// hatch under the stand is open and OK goes back to the control panel.
#include <array>

#include "engine/Registry.h"
#include "rooms/CyclingQuest.h"

class DetailSaturnQuestController : public CyclingQuestController<DetailSaturnQuestController> {
    ENGINE_COMPONENT(DetailSaturnQuestController)
public:
    // The dial's turn in degrees (anticlockwise) for each value 1..4; the
    // dial sprites draw their rings tilted 25 degrees, so value 1 shows the
    // ring from upper right to lower left, 2 level, 3 from lower right to
    // upper left and 4 upright.
    static constexpr std::array<float, 5> saturnRotate = {0, 20, -25, -70, -115};

    DetailSaturnQuestController();

    void UseItemSaturn();
    void AnswerSet();
    void OnClickPanel(int32_t dialNumber);
    void OnClickButtonOK();
    void AnswerCheck() override;

protected:
    std::vector<Tap> Taps() override;
    std::vector<FlagRule> Rules() const override;
    void RestorePuzzle() override { AnswerSet(); }
    void ShowValue(int32_t dial) override;
};
