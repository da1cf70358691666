#pragma once
// The monitor's code lock: four digits, each 0 to 9, and OK. The memo's
// white cells give the code. Once right, the memo is used up and the keypad
// turns into the open-door screen a second later; OK then closes the view.
#include "engine/Registry.h"
#include "rooms/CyclingQuest.h"

class DetailMonitorR8Controller : public CyclingQuestController<DetailMonitorR8Controller> {
    ENGINE_COMPONENT(DetailMonitorR8Controller)
public:
    DetailMonitorR8Controller();

    void OnClickPanel(int32_t panelNumber) { OnClickCell(panelNumber); }
    void OnClickButtonOK();

protected:
    std::vector<Tap> Taps() override;
    std::vector<FlagRule> Rules() const override;
    void OnSolved() override;
};
