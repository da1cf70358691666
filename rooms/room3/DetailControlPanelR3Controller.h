#pragma once
// The monitor stand of the hall: the monitor, and a sliding lid on the left
// of the stand over the key blueprint. The lid is closed again at every visit.
#include "engine/Registry.h"
#include "rooms/RoomController.h"

class DetailControlPanelR3Controller : public RoomController<DetailControlPanelR3Controller> {
    ENGINE_COMPONENT(DetailControlPanelR3Controller)
public:
    DetailControlPanelR3Controller() : RoomController(Detail()) {}

    void DoorOpen();
    void GetItemKeyPanel();

protected:
    std::vector<Tap> Taps() override;
    std::vector<FlagRule> Rules() const override;
};
