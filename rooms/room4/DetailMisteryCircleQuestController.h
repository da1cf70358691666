#pragma once
// The mystery circle beside the door to room 5: three letter windows of
// falling size (U F O, read from the planet's craters, big to small) and OK.
// Once solved, two cross-head screws hold the panel; with them out the panel
// lifts off onto the lever socket, and the lever placed there switches
// gravity in room 5 each time it is pulled.
#include "engine/Registry.h"
#include "rooms/CyclingQuest.h"

class DetailMisteryCircleQuestController : public CyclingQuestController<DetailMisteryCircleQuestController> {
    ENGINE_COMPONENT(DetailMisteryCircleQuestController)
public:
    DetailMisteryCircleQuestController();

    void UseItemDriverPlus();
    void OnClickQuestPanel();
    void UseItemLever();
    void OnClickLever();
    void OnClickPanel(int32_t panelNumber) { OnClickCell(panelNumber); }
    void OnClickButtonOK();

protected:
    std::vector<Tap> Taps() override;
    std::vector<FlagRule> Rules() const override;
};
