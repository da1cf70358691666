#pragma once
// The pedestal of the storage room: the battery slot, four colour buttons
// under their covers (set them to the colours of the floor) and the power
// switch under its plate.
//
// Clear animation, from the right answer: QuestClearChange (the buttons and
// the base mark light up), after 1 s PlateOpen (the plate rolls up), after
// 1.2 s more PlateOpenEnd. The close button ignores taps meanwhile.
#include "engine/Registry.h"
#include "rooms/CyclingQuest.h"

class DetailControlPanelR1Controller : public CyclingQuestController<DetailControlPanelR1Controller> {
    ENGINE_COMPONENT(DetailControlPanelR1Controller)
public:
    DetailControlPanelR1Controller();

    void UseItemBattery();
    void ButtonChange();
    void OnClickButton(int32_t buttonNumber);
    void AnswerCheck() override;
    void QuestClearChange();
    void PlateOpen();
    void PlateOpenEnd();
    void ButtonPush();

protected:
    std::vector<Tap> Taps() override;
    std::vector<FlagRule> Rules() const override;
    void OnSolved() override { QuestClearChange(); }
    void AfterStartUp() override;
};
