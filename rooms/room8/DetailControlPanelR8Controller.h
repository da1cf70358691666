#pragma once
// The corridor's control panel: the monitor with the code lock, the Saturn
// stand above a hatch, and stone plate 11 in the hatch once the dials are
// right.
#include "engine/Registry.h"
#include "rooms/RoomController.h"

class DetailControlPanelR8Controller : public RoomController<DetailControlPanelR8Controller> {
    ENGINE_COMPONENT(DetailControlPanelR8Controller)
public:
    DetailControlPanelR8Controller() : RoomController(Detail()) {}
    void GetItemStonePlate2();

protected:
    std::vector<Tap> Taps() override;
    std::vector<FlagRule> Rules() const override;
};
