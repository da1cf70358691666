#pragma once
// The control panel of the power room: a monitor that shows only noise until
// the antenna is plugged into the socket beside it; then the noise fades into
// the picture, whose close-up is the katakana half of the hall's code.
#include "engine/Registry.h"
#include "rooms/RoomController.h"

class DetailControlPanelR4Controller : public RoomController<DetailControlPanelR4Controller> {
    ENGINE_COMPONENT(DetailControlPanelR4Controller)
public:
    DetailControlPanelR4Controller() : RoomController(Detail()) {}

    void UseItemAntenna();
    void MonitorChange();

protected:
    std::vector<Tap> Taps() override;
    std::vector<FlagRule> Rules() const override;
};
