#pragma once
// The kana lock of the hall's left door: five panels of kana. The alien word
// on the door, read with the two monitors, spells the code. Once open, OK
// walks through the door into room 2.
#include "engine/Registry.h"
#include "rooms/CyclingQuest.h"

class DetailExperimentQuestController : public CyclingQuestController<DetailExperimentQuestController> {
    ENGINE_COMPONENT(DetailExperimentQuestController)
public:
    DetailExperimentQuestController();

    void OnClickPanel(int32_t panelNumber) { OnClickCell(panelNumber); }
    void OnClickButtonOK();

protected:
    std::vector<Tap> Taps() override;
};
