#pragma once
// The big capsule's panel: four kana panels under a rocket sign. The rocket
// that flies past the cockpit window carries the word.
#include "engine/Registry.h"
#include "rooms/CyclingQuest.h"

class DetailCapsuleQuestController : public CyclingQuestController<DetailCapsuleQuestController> {
    ENGINE_COMPONENT(DetailCapsuleQuestController)
public:
    DetailCapsuleQuestController();

    void OnClickPanel(int32_t panelNumber) { OnClickCell(panelNumber); }
    void OnClickButtonOK();

protected:
    std::vector<Tap> Taps() override;
};
